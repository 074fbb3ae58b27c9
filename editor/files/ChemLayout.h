// Which parts of a parsed .chem document the reader takes, and where they stand.
//
// One walk serves the reader and the writer, so that a save replaces exactly what a load
// reads: the settings elements and the atoms and wires sections after the first root
// start tag. A section starts at an "atoms" or "wires" start tag and ends at its own
// closing tag, or, when that is missing, with the last item before the next section or
// root start tag (or the end of the document). Everything else the reader ignores, and
// the writer keeps byte for byte.
#pragma once

#include "FlatXml.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TChemRole : uint8_t { Ignored, Settings, Atom, Wire };

// A stretch of the parsed text, [Begin, End) as offsets into TXML::Source().
struct TChemSpan {
    size_t Begin = 0, End = 0;
};

struct TChemLayout {
    std::vector<TChemRole> Roles; // one per item of TXML::Items()
    // Just past the first root start tag; npos when the document has none.
    size_t RootEnd = std::string::npos;
    // The settings tags outside the sections, and the sections, in document order and
    // without overlap.
    std::vector<TChemSpan> Read;
};

TChemLayout ChemLayout(const fxml::TXML& xml);
