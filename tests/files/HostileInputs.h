// Generated molfiles and PDB files that stress the importers: odd columns, decimal
// commas, missing fields, duplicate CONECT records, several models, huge and negative
// numbers, truncated lines, CR-only and mixed line ends, markup in header texts.
//
// The set is the same on every run and every machine (a fixed seed and a generator of our
// own, no library distributions), so the outputs of one build can be kept and compared
// with those of another.
#pragma once

#include <string>
#include <vector>

struct THostileInput {
    std::string Name;  // file name with its extension: "mol_017.mol", "pdb_markup_03.pdb"
    std::string Bytes; // the file's content
};

// Every input, in a fixed order. Names holding "markup" put '<', '>' or '&' into header
// texts; no other input holds those characters in a header line.
std::vector<THostileInput> HostileInputs();
