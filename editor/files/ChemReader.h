// Reading a .chem document into the molecule model.
//
// The reader is tolerant: it skips what it does not know and defaults what it cannot
// read, so almost every text gives some molecule (possibly an empty one). It lives here
// rather than in the model because the model knows nothing of file formats.
#pragma once

#include "ChemLayout.h"
#include "platform/TextFile.h"

#include <string>
#include <string_view>

class TMolekula;

// Replaces the whole molecule by the one the lines describe and fits it to the view.
// Atom ids are slot numbers and honoured as given; a document naming an integer atom id
// beyond MaxAtomSlots is refused: false, with the reason, and the molecule untouched.
bool LoadFromStrings(TMolekula& molecule, const platform::Lines& lines,
                     std::string* reason = nullptr);
// The same for the lines in one text, each followed by CR LF (platform::JoinedLines).
// layout, when given, receives the text's layout, which BuildText can use for the same
// text instead of parsing it again.
bool LoadFromText(TMolekula& molecule, std::string_view text, std::string* reason = nullptr,
                  TChemLayout* layout = nullptr);

struct TImportDocument;

// Loads an importer's document: the molecule LoadFromStrings makes of its text
// (document.ToLines()), read from the document's records without writing the text.
bool LoadFromImport(TMolekula& molecule, const TImportDocument& document,
                    std::string* reason = nullptr);
