/*
 * Implements the --list and --extract commands and the functions behind them. Both commands first
 * call OpenInstallerPackage on the running program, which resets the shared package reader and
 * points it at that file. ListPackage and ExtractPackageEntry then read that shared Reader()
 * state, so they rely on OpenInstallerPackage having run first. ListPackage measures each index
 * entry through ChunkSizes, which measures each chunk offset once and charges all decoding against
 * one budget.
 */
#include "installer/wizard/PackageCommands.h"

#include "installer/package/BzipStream.h"
#include "installer/package/PackageFormat.h"
#include "installer/package/PackageReader.h"
#include "installer/wizard/InstallerCommands.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

#include <iomanip>
#include <iostream>
#include <unordered_map>

namespace wizard {

using namespace package;

namespace {

// Kind is the chunk tag. Unpacked equals Stored for a stored chunk and is the decoded length for a
// packed one.
struct EntrySizes {
    std::string Kind;
    uint64_t Stored = 0;
    uint64_t Unpacked = 0;
    std::string Problem; // why the entry cannot be loaded; empty when it can
};

// Measures the chunks of the index lines. A chunk is read and decoded once however many
// lines name it, and all decoding shares one budget in proportion to the package's size,
// so a small package cannot make the listing decode without end.
class ChunkSizes {
public:
    // entryLimit caps one entry's unpacked size and budget caps the whole listing's decoding; both
    // scale with the package size.
    explicit ChunkSizes(uint64_t packageSize)
        : entryLimit(MaxUnpackedEntrySize(packageSize)),
          budget(MaxUnpackedListingSize(packageSize)) {}

    // The sizes of the chunk an index value points at; Problem without the entry's name.
    const EntrySizes& Of(const std::string& indexValue) {
        uint64_t offset = 0;
        try {
            offset = IndexOffset(indexValue);
        } catch (const PackageError& e) {
            // The single noOffset slot is refilled on every value without a readable offset.
            noOffset = {"", 0, 0, e.what()};
            return noOffset;
        }
        // Only a new offset is measured, so two index lines naming the same chunk decode it once
        // and share one cached result.
        const auto [at, added] = measured.try_emplace(offset);
        if (added)
            at->second = Measure(offset);
        return at->second;
    }
    uint64_t Decoded() const { return decoded; }

private:
    EntrySizes Measure(uint64_t offset) {
        try {
            const PackageChunk chunk = ReadChunk(offset);
            EntrySizes sizes{chunk.Tag, chunk.Payload.size(), chunk.Payload.size(), ""};
            if (chunk.Tag == TagStored)
                return sizes;
            if (chunk.Tag != TagPacked)
                return {"", 0, 0, UnknownTagReason(chunk)};
            // This is what remains of the budget; for example, with a budget of 1000 and 900
            // already decoded, left is 100.
            const uint64_t left = decoded < budget ? budget - decoded : 0;
            if (left == 0)
                return {"", 0, 0, NotDecoded()};
            uint64_t count = 0;
            bool overBudget = false;
            try {
                sizes.Unpacked =
                    UnpackPieces(chunk.Payload, entryLimit, [&](std::string_view piece) {
                        count += piece.size();
                        overBudget = count > left;
                        return !overBudget;
                    });
            } catch (const PackageError&) {
                // Bytes decoded before a failure still count against the budget before the error
                // is rethrown to the outer catch.
                decoded += count;
                throw;
            }
            // The bytes of a chunk that went over budget are counted too, so every later packed
            // chunk finds left at 0.
            decoded += count;
            if (overBudget)
                return {"", 0, 0, NotDecoded()};
            return sizes;
        } catch (const PackageError& e) {
            // The error text becomes Problem, with an empty Kind and zero sizes.
            return {"", 0, 0, e.what()};
        }
    }
    std::string NotDecoded() const {
        return "not decoded: the entries before it already expand to the " +
               std::to_string(budget) + " bytes a package of this size may hold";
    }

    uint64_t entryLimit, budget, decoded = 0;
    std::unordered_map<uint64_t, EntrySizes> measured;
    EntrySizes noOffset;
};

std::string OwnFile() {
    return platform::ProgramFilePath();
}

int RunList(const std::vector<std::string>& args) {
    if (!args.empty()) {
        // Usage errors exit with 2, while failures to read or write exit with 1.
        std::cerr << "install: --list takes no parameters\n";
        return 2;
    }
    std::string error;
    if (!OpenInstallerPackage(OwnFile(), error)) {
        std::cerr << "install: " << error << "\n";
        return 1;
    }
    return ListPackage(std::cout, std::cerr) ? 0 : 1;
}

int RunExtract(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[1] != "-o") {
        std::cerr << "install: use --extract NAME -o PATH\n";
        return 2;
    }
    std::string error;
    // Without a package the entry may still be a loose file beside the installer.
    OpenInstallerPackage(OwnFile(), error);
    return ExtractPackageEntry(args[0], args[2], std::cerr) ? 0 : 1;
}

// Each registration pairs a command name, its usage text and its handler.
const CommandRegistration listCommand{"--list", "--list", RunList};
const CommandRegistration extractCommand{"--extract", "--extract NAME -o PATH", RunExtract};

} // namespace

bool OpenInstallerPackage(const std::string& path, std::string& error) {
    // Clears any earlier reader state so that packages are not mixed across calls.
    ResetReader();
    ReaderState& reader = Reader();
    reader.SourceFolder = platform::ExtractFilePath(path);
    if (!reader.PackageStream.Open(path)) {
        error = "cannot open " + path;
        return false;
    }
    if (OpenPackage())
        return true;
    // An empty OpenError means the file opened but no appended package was found in it.
    error = reader.OpenError.empty() ? "no package is appended to " + path
                                     : path + ": " + reader.OpenError;
    return false;
}

bool ListPackage(std::ostream& out, std::ostream& err, uint64_t* decodedBytes) {
    bool allRead = true;
    out << std::left << std::setw(6) << "kind" << std::right << std::setw(12) << "stored"
        << std::setw(12) << "unpacked"
        << "  name\n";
    ChunkSizes chunks(Reader().PackageStream.Size());
    for (const std::string& line : Reader().PackageIndex) {
        // A line without '=' is taken whole as the name, with an empty value.
        const size_t eq = line.find('=');
        const std::string name = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        const EntrySizes& sizes = chunks.Of(value);
        // The width applies to the next item only: the kind, or "?".
        out << std::left << std::setw(6);
        if (sizes.Problem.empty()) {
            out << sizes.Kind << std::right << std::setw(12) << sizes.Stored << std::setw(12)
                << sizes.Unpacked;
        } else {
            err << "install: " << EntryReason(name, sizes.Problem) << "\n";
            out << "?" << std::right << std::setw(12) << "?" << std::setw(12) << "?";
            allRead = false;
        }
        out << "  " << name << "\n";
    }
    if (decodedBytes)
        *decodedBytes = chunks.Decoded();
    return allRead;
}

bool ExtractPackageEntry(const std::string& name, const std::string& path, std::ostream& err) {
    // LoadPackageEntry may redirect target.Path to a loose file instead of writing to path.
    FileTarget target{path};
    try {
        if (!LoadPackageEntry(name, target)) {
            err << "install: " << target.Error << "\n";
            return false;
        }
    } catch (const PackageError& e) {
        err << "install: " << e.what() << "\n";
        return false;
    }
    // An unchanged path means the entry was written to path directly.
    if (target.Path == path)
        return true;
    // A loose file is used in place by the installer; here it is copied to the path.
    std::string error;
    if (!platform::CopyFile(target.Path, path, error)) {
        err << "install: " << EntryReason(name, error) << "\n";
        return false;
    }
    return true;
}

} // namespace wizard
