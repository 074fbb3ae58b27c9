// Conversion of a Protein Data Bank coordinate file into a .chem document.
//
// ATOM and HETATM records become atoms placed by their serial numbers, CONECT records
// become wires (each bonded pair once, without a type), and a few header records are
// copied into elements of their own that the .chem reader ignores. Reading stops after
// the first END record.
#pragma once

#include "editor/files/ImportDocument.h"
#include "platform/TextFile.h"

#include <string>
#include <string_view>

// Fills the document from the file's bytes and returns true; returns false with the
// reason ("no atom records": no ATOM or HETATM record with readable coordinates) when
// there is nothing to show.
bool ImportPdb(std::string_view bytes, TImportDocument& document, std::string& reason);

// The same from the file's lines, written as .chem lines (empty on failure).
bool ConvertPdb(const platform::Lines& input, platform::Lines& output, std::string& reason);
