// Conversion of an MDL molfile (connection table V2000) into .chem lines.
//
// The three header lines, the counts line, the atom block and the bond block are read by
// fixed columns; everything after the bond block is ignored. Header line 3 becomes the
// title. Bond types are copied unchanged and become the wire types.
#pragma once

#include "platform/TextFile.h"

#include <string>

// Fills output with the .chem document and returns true; returns false with the reason
// (for example "V3000 molfiles are not supported") and an empty output when the lines are
// not a molfile this reader knows.
bool ConvertMol(const platform::Lines& input, platform::Lines& output, std::string& reason);
