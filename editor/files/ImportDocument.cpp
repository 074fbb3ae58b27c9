/*
 * Turns an importer's held contents into .chem text through the XML document model. ToLines starts
 * from conv::StartDocument's declaration and root, then adds the header elements, the scale and
 * origx matrices, and the atoms and wires. Coordinates are written with four decimals and a point.
 * ValuesReadAsHeld and Title report what the reader would take from that text without building it.
 */
#include "ImportDocument.h"

#include "MarkupText.h"
#include "editor/files/ImportHelpers.h"
#include "platform/Numbers.h"
#include "shared/Texts.h"
#include "shared/XmlDocument.h"

#include <algorithm>

namespace {

// An empty value counts as readable; the first double quote, '>' or byte from 0x80 up makes the
// value unreadable.
bool ReadsAsHeld(std::string_view value) {
    for (char c : value)
        if (c == '"' || c == '>' || uint8_t(c) >= 0x80)
            return false;
    return true;
}

// A matrix without rows writes no element at all, whereas atoms and wires are written whenever
// their Has flag is set, even when empty.
void AddMatrix(mxml::TXMLNode& root, const char* name, const std::vector<TImportMatrixRow>& rows) {
    if (rows.empty())
        return;
    mxml::TXMLNode* element = root.AddChild(name);
    for (const TImportMatrixRow& row : rows) {
        mxml::TXMLNode* item = element->AddChild("item");
        item->SetAttribute("id", row.Id);
        item->SetAttribute("x", conv::FormatCoordinate(row.X));
        item->SetAttribute("y", conv::FormatCoordinate(row.Y));
        item->SetAttribute("z", conv::FormatCoordinate(row.Z));
    }
}

} // namespace

// Keeps at most sizeof text (15) bytes, so a 20-character value keeps its first 15; the length
// always fits the uint8_t.
TShortText::TShortText(std::string_view value) {
    length = uint8_t(std::min(value.size(), sizeof text));
    std::copy_n(value.data(), length, text);
}

platform::Lines TImportDocument::ToLines() const {
    mxml::TXML doc;
    mxml::TXMLNode* root = conv::StartDocument(doc);
    for (const TImportElement& header : Headers) {
        mxml::TXMLNode* element = root->AddChild(header.Name);
        for (const std::string& text : header.Texts) {
            // Escaping keeps a '<' or '&' in a foreign header line from being read as markup.
            if (header.HasItems)
                element->AddChild("item")->Text = EscapeMarkup(text);
            else
                element->Text = EscapeMarkup(text);
        }
    }
    AddMatrix(*root, "scale", Scale);
    AddMatrix(*root, "origx", Origx);
    if (HasAtoms) {
        mxml::TXMLNode* atoms = root->AddChild("atoms");
        for (const TImportAtom& atom : Atoms) {
            mxml::TXMLNode* item = atoms->AddChild("item");
            item->SetAttribute("id", atom.Id.View());
            item->SetAttribute("symbol", atom.Symbol.View());
            item->SetAttribute("x", conv::FormatCoordinate(atom.X));
            item->SetAttribute("y", conv::FormatCoordinate(atom.Y));
            item->SetAttribute("z", conv::FormatCoordinate(atom.Z));
        }
    }
    if (HasWires) {
        mxml::TXMLNode* wires = root->AddChild("wires");
        for (const TImportWire& wire : Wires) {
            mxml::TXMLNode* item = wires->AddChild("item");
            item->SetAttribute("id1", wire.Id1.View());
            item->SetAttribute("id2", wire.Id2.View());
            // Without WiresTyped the wire items carry only id1 and id2.
            if (WiresTyped)
                item->SetAttribute("typ", wire.Typ.View());
        }
    }
    return doc.ToLines();
}

bool TImportDocument::ValuesReadAsHeld() const {
    for (const TImportAtom& atom : Atoms)
        if (!ReadsAsHeld(atom.Id.View()) || !ReadsAsHeld(atom.Symbol.View()))
            return false;
    for (const TImportWire& wire : Wires)
        if (!ReadsAsHeld(wire.Id1.View()) || !ReadsAsHeld(wire.Id2.View()) ||
            !ReadsAsHeld(wire.Typ.View()))
            return false;
    return true;
}

// The texts are held before escaping, so no decoding is needed; only the first text of the first
// plain "title" header is used.
std::string TImportDocument::Title() const {
    for (const TImportElement& header : Headers)
        if (header.Name == "title" && !header.HasItems && !header.Texts.empty())
            return std::string(Trim(header.Texts.front()));
    return {};
}

// For example 1.23456 gives the double nearest 1.2346.
double FourDecimals(double value) {
    return platform::ReadBackFixed(value, 4);
}
