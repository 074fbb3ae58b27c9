// Feeds arbitrary bytes to the .chem reader as a file's text, as the editor opens it, writes
// the molecule back into that text with the layout the reader found, and reads the result
// again.
#include "editor/core/Molekula.h"
#include "editor/files/ChemReader.h"
#include "editor/files/ChemWriter.h"
#include "platform/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TMolekula molecule;
    const std::string text =
        platform::JoinedLines(std::string(reinterpret_cast<const char*>(data), size));
    TChemLayout layout;
    LoadFromText(molecule, text, nullptr, &layout);
    const std::string written = BuildText(molecule, text, &layout);
    LoadFromText(molecule, written);
    return 0;
}
