// The .chem document an importer makes of a foreign file, held as its elements' contents
// rather than as text.
//
// An importer fills it in one pass over the file's lines: the header texts (elements the
// reader skips), the matrix rows of PDB files, the atom items and the wire items, each in
// file order. ToLines writes it as the .chem text, built with the XML document model;
// the reader loads it without that detour (LoadFromImport, ChemReader.h) and gives the
// molecule the text would give.
#pragma once

#include "platform/TextFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A short attribute value kept inside its record (ids, symbols, bond fields are a few
// characters); longer texts are cut, which no column width of the importers allows.
class TShortText {
public:
    TShortText() = default;
    explicit TShortText(std::string_view text);
    std::string_view View() const { return {text, length}; }

private:
    char text[15] = {};
    uint8_t length = 0;
};

struct TImportElement {
    std::string Name;      // "ofilename", "remark"
    bool HasItems = false; // the texts are "item" children, else the element's own text
    std::vector<std::string> Texts;
};

struct TImportMatrixRow {
    std::string Id; // the record name, "SCALE1"
    double X = 0, Y = 0, Z = 0;
};

struct TImportAtom {
    TShortText Id, Symbol;
    double X = 0, Y = 0, Z = 0; // as the document's four-decimal texts read back
};

struct TImportWire {
    TShortText Id1, Id2, Typ;
};

struct TImportDocument {
    std::vector<TImportElement> Headers; // in document order
    std::vector<TImportMatrixRow> Scale, Origx;
    bool HasAtoms = false; // the atoms element is written (possibly empty)
    std::vector<TImportAtom> Atoms;
    bool HasWires = false;  // the wires element is written (possibly empty)
    bool WiresTyped = true; // wire items carry "typ"
    std::vector<TImportWire> Wires;

    // The .chem text: the declaration, then the root element with the header elements,
    // "scale", "origx", "atoms" and "wires" in this order. Header texts are escaped.
    platform::Lines ToLines() const;
    // Whether every atom and wire value reads back from the text exactly as it is held:
    // no double quote or '>' (they would end the value or the tag) and no byte of the
    // upper half (the text holds those in UTF-8).
    bool ValuesReadAsHeld() const;
    // The title the reader takes from the text: the trimmed text of the "title" element.
    std::string Title() const;
};

// The value a coordinate written with four decimals reads back as.
double FourDecimals(double value);
