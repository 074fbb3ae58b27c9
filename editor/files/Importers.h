// The foreign molecule formats that opening a file converts to .chem lines first.
//
// Each importer takes the bytes of its file and yields a .chem document
// (ImportDocument.h), which the .chem reader then loads. Adding a format is one row in
// Importers.cpp.
#pragma once

#include "editor/files/ImportDocument.h"

#include <string>
#include <string_view>

// Converts a file's bytes into a .chem document; false, with the reason for a terminal,
// when the input could not be converted.
using ImportFunction = bool (*)(std::string_view bytes, TImportDocument& document,
                                std::string& reason);

struct ImportFormat {
    std::string_view Extension; // with its point, lower case: ".mol"
    ImportFunction Import;
};

// The importer for a file extension compared without regard to letter case, or nullptr.
const ImportFormat* FindImportFormat(std::string_view extension);
