// The installer's package commands: listing the package appended to an installer file
// and writing one of its entries to a file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace wizard {

// Points the package reader at the installer file path: SourceFolder becomes its folder
// and the package appended to it is opened. False when it has no readable package, with
// the reason in error.
bool OpenInstallerPackage(const std::string& path, std::string& error);

// Writes one line per index entry of the open package: kind, stored size, unpacked size
// and name. An entry that cannot be loaded (a damaged chunk or stream, an unknown chunk
// tag) is reported on err with the reason extracting it gives, and listed with "?" sizes;
// false when there was any. decodedBytes receives how many bytes the listing decoded.
bool ListPackage(std::ostream& out, std::ostream& err, uint64_t* decodedBytes = nullptr);

// Writes the entry name (a loose file beside the installer, else the package entry) to
// path as every file writer does (platform/SafeWrite.h). False with the reason on err.
bool ExtractPackageEntry(const std::string& name, const std::string& path, std::ostream& err);

} // namespace wizard
