/*
 * Maps file extensions to importer functions through a fixed table that is searched in order.
 */
#include "Importers.h"

#include "editor/files/MolConverter.h"
#include "editor/files/PdbConverter.h"
#include "shared/Texts.h"

#include <vector>

namespace {

const std::vector<ImportFormat>& Formats() {
    // One row per importer: {".ext", ImportFunction}.
    static const std::vector<ImportFormat> formats = {{".mol", ImportMol}, {".pdb", ImportPdb}};
    return formats;
}

} // namespace

// The first matching row wins, and the extension must include its point: ".MOL" finds ImportMol.
const ImportFormat* FindImportFormat(std::string_view extension) {
    for (const ImportFormat& format : Formats())
        if (SameTextAscii(format.Extension, extension))
            return &format;
    return nullptr;
}
