// Conversion of a Protein Data Bank coordinate file into .chem lines.
//
// ATOM and HETATM records become atoms placed by their serial numbers, CONECT records
// become wires (each bonded pair once, without a type), and a few header records are
// copied into elements of their own that the .chem reader ignores. Reading stops after
// the first END record.
#pragma once

#include "platform/TextFile.h"

#include <string>

// Fills output with the .chem document and returns true; returns false with the reason
// ("no atom records": no ATOM or HETATM record with readable coordinates) and an empty
// output when there is nothing to show.
bool ConvertPdb(const platform::Lines& input, platform::Lines& output, std::string& reason);
