// Building the .chem text of the current molecule.
//
// A molecule that came from a .chem file is written into the lines of that file: exactly
// what the reader reads there (the settings elements and the atoms and wires sections,
// ChemLayout.h) is left out, wherever it starts or ends on a line, and the new blocks
// follow the first root start tag. Everything else survives byte for byte: a title,
// comments, elements of other programs, the lines around the root. A line shared with the
// blocks is split at their edges, and one that then holds only white space is dropped.
// So one save settles a document: saving it again writes the same bytes.
#pragma once

#include "ChemLayout.h"
#include "platform/TextFile.h"

#include <string>
#include <string_view>

class TMolekula;

// The .chem lines of the molecule, built into keptLines (the lines of the file it was
// opened from) or into a new document when there are none. Settings are written with a
// decimal point; coordinates in the general number format with the locale's separator.
platform::Lines BuildDocument(const TMolekula& molecule, const platform::Lines& keptLines);
// The same as one text, each line followed by CR LF, built into the kept text of the
// file's lines (platform::JoinedLines); an empty kept text starts a new document.
// keptLayout, when given, must be the layout of keptText (as the reader found it); it
// spares parsing the text again.
std::string BuildText(const TMolekula& molecule, std::string_view keptText,
                      const TChemLayout* keptLayout = nullptr);
