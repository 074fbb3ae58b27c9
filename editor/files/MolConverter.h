// Conversion of an MDL molfile (connection table V2000) into a .chem document.
//
// The three header lines, the counts line, the atom block and the bond block are read by
// fixed columns; everything after the bond block is ignored. Header line 3 becomes the
// title. Bond types are copied unchanged and become the wire types.
#pragma once

#include "editor/files/ImportDocument.h"
#include "platform/TextFile.h"

#include <string>
#include <string_view>

// Fills the document from the file's bytes and returns true; returns false with the
// reason (for example "V3000 molfiles are not supported") when the bytes are not a
// molfile this reader knows.
bool ImportMol(std::string_view bytes, TImportDocument& document, std::string& reason);

// The same from the file's lines, written as .chem lines (empty on failure).
bool ConvertMol(const platform::Lines& input, platform::Lines& output, std::string& reason);
