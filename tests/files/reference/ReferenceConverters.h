// The importers as they were before they stopped building a document tree: each builds
// the .chem document with the XML document model and writes it to lines. The comparison
// tests hold the fast importers to them.
#pragma once

#include "platform/TextFile.h"

#include <string>

bool ReferenceConvertMol(const platform::Lines& input, platform::Lines& output,
                         std::string& reason);
bool ReferenceConvertPdb(const platform::Lines& input, platform::Lines& output,
                         std::string& reason);
