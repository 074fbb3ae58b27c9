/*
 * Finds installer entries by name and delivers them as text lines, pictures or files on disk. A
 * loose file in the installer's folder is used first, and the package appended to the executable
 * second. OpenPackage reads the trailer, checks the magic, reads the index chunk and keeps its
 * name=offset|length lines sorted; the package counts as open only when that index is non-empty.
 * Each packaged lookup runs through Locate, ReadChunk and ChunkBytes, which cap the decoded size
 * by the package file's size. Damaged data raises PackageError naming the entry, while a packed
 * entry that cannot be delivered yields false instead.
 */
#include "installer/package/PackageReader.h"

#include "installer/package/BzipStream.h"
#include "installer/package/LooseFiles.h"
#include "installer/package/PackageFormat.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "platform/TextFile.h"
#include "shared/Texts.h"

#include <QFile>

#include <algorithm>
#include <charconv>

namespace package {

namespace {

// On the first call only, the comma expression in the static's initializer sets the source folder
// to the running program's folder.
ReaderState& State() {
    static ReaderState state;
    [[maybe_unused]] static const bool started =
        (state.SourceFolder = platform::ExtractFilePath(platform::ProgramFilePath()), true);
    return state;
}

// Index text as lines; empty lines name nothing and are left out.
Lines IndexLines(const std::string& text) {
    Lines lines = platform::SplitLines(text);
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    return lines;
}

Lines ReadIndex(const PackageFile& file) {
    const uint64_t size = file.Size();
    // A file too short for a trailer simply has no package; this is not treated as damage.
    if (size < TrailerSize)
        return {};
    const std::string trailer = file.ReadAt(size - TrailerSize, TrailerSize);
    const uint64_t magicOffset = ReadU32(trailer.data() + 4);
    // A zero or out-of-range offset, or a missing magic, means the executable carries no package,
    // so the result is an empty index rather than an error. The size minus offset test keeps the
    // magic read inside the file.
    if (magicOffset == 0 || magicOffset >= size || size - magicOffset < Magic.size() ||
        file.ReadAt(magicOffset, Magic.size()) != Magic)
        return {};
    const uint64_t indexOffset = ReadU32(trailer.data());
    // The magic has matched at this point, so a bad index offset counts as damage and throws.
    if (indexOffset == 0 || indexOffset >= size)
        throw PackageError("the package index offset " + std::to_string(indexOffset) +
                           " lies outside the file");
    const std::string header = file.ReadAt(indexOffset, ChunkHeaderSize);
    const std::string_view tag(header.data(), 4);
    if (tag != TagIndexPacked && tag != TagIndexPlain)
        return {};
    const uint64_t length = ReadU32(header.data() + 4);
    // A plain index is bounded here, before its payload is read. A packed index is bounded instead
    // by the output limit passed to UnpackStream.
    if (tag == TagIndexPlain && length > MaxUnpackedIndexSize)
        throw PackageError("the package index is larger than " +
                           std::to_string(MaxUnpackedIndexSize) + " bytes");
    const std::string payload = file.ReadAt(indexOffset + ChunkHeaderSize, length);
    if (tag == TagIndexPlain)
        return IndexLines(payload);
    std::string text;
    UnpackStream(payload, text, MaxUnpackedIndexSize);
    return IndexLines(text);
}

// Re-throws a lower-level error with the entry's name in front, and never returns.
[[noreturn]] void ThrowForEntry(std::string_view name, const std::exception& e) {
    throw PackageError(EntryReason(name, e.what()));
}

// Where an entry comes from: a loose file, else a line of the package index.
struct EntrySource {
    std::string LoosePath;
    std::optional<std::string> IndexValue;
};

// A loose file beside the installer takes precedence over a packaged entry of the same name. The
// index is searched only when the package is open.
EntrySource Locate(std::string_view name) {
    EntrySource source;
    source.LoosePath = FindLooseFile(State().SourceFolder, name);
    if (source.LoosePath.empty() && State().PackageOpen)
        source.IndexValue = FindIndexValue(name);
    return source;
}

// Reads and decodes the entry of an index line. False when its chunk has an unknown tag;
// packed tells whether delivery errors are to be caught.
bool ReadEntry(std::string_view name, const std::string& indexValue, std::string& bytes,
               bool& packed, uint64_t limit = 0) {
    try {
        // Only the offset field of the index value is used. For example, 1234|567 reads the chunk
        // at offset 1234, and the chunk's own header supplies the length.
        PackageChunk chunk = ReadChunk(IndexOffset(indexValue));
        packed = chunk.Tag == TagPacked;
        return ChunkBytes(std::move(chunk), bytes, limit);
    } catch (const PackageError& e) {
        ThrowForEntry(name, e);
    }
}

// A delivery failure: false for a packed entry, an error for a stored one.
bool DeliveryFailed(std::string_view name, bool packed, const std::string& reason) {
    if (packed)
        return false;
    throw PackageError(EntryReason(name, reason));
}

// Writes a PACK or FILE chunk's entry to path, decoding straight into the file. False
// with the reason in error when the file cannot be written; throws PackageError on
// damaged data, leaving any earlier file at path as it was.
bool WriteEntryFile(const PackageChunk& chunk, const std::string& path, std::string& error) {
    platform::FileWriter file;
    if (!file.Open(path, error))
        return false;
    bool written = true;
    // Each decoded piece is written straight to the file, so the whole entry is never held in
    // memory. The callback hands the write result back to UnpackPieces and also keeps it in
    // written.
    if (chunk.Tag == TagPacked)
        UnpackPieces(chunk.Payload, MaxUnpackedEntrySize(State().PackageStream.Size()),
                     [&](std::string_view piece) { return written = file.Write(piece, error); });
    else
        written = file.Write(chunk.Payload, error);
    // Commit runs only after every piece has been written.
    return written && file.Commit(error);
}

const char* PictureFormat(std::string_view name) {
    // Only .BMP and .JPG get a format, in any letter case. Any other name gives null, and the
    // entry is then refused.
    const std::string ext = UpperAscii(platform::ExtractFileExt(name));
    if (ext == ".BMP")
        return "BMP";
    if (ext == ".JPG")
        return "JPG";
    return nullptr;
}

} // namespace

ReaderState& Reader() {
    return State();
}

void ResetReader() {
    ReaderState& s = State();
    // Closes the stream and forgets the index, error, prefix and language. The source folder is
    // then set again from the program path, as on the first call.
    s.PackageStream.Close();
    s.PackageIndex.clear();
    s.PackageOpen = false;
    s.OpenError.clear();
    s.PathPrefix.clear();
    s.LanguageCode.clear();
    s.LanguageTexts.clear();
    s.SourceFolder = platform::ExtractFilePath(platform::ProgramFilePath());
}

bool OpenPackage() {
    ReaderState& s = State();
    s.PackageIndex.clear();
    s.OpenError.clear();
    // With no stream open, the index stays empty and the package counts as closed.
    if (s.PackageStream.IsOpen()) {
        try {
            s.PackageIndex = ReadIndex(s.PackageStream);
        } catch (const std::exception& e) {
            // A damaged index leaves the package closed, with the reason kept in OpenError.
            s.PackageIndex.clear();
            s.OpenError = e.what();
        }
    }
    // FindIndexValue scans from the front and takes the first matching name, so among duplicate
    // names the line that sorts lowest as a whole wins.
    std::stable_sort(
        s.PackageIndex.begin(), s.PackageIndex.end(),
        [](const std::string& a, const std::string& b) { return LessTextAscii(a, b); });
    s.PackageOpen = !s.PackageIndex.empty();
    return s.PackageOpen;
}

std::optional<std::string> FindIndexValue(std::string_view name) {
    // Names are compared as paths, ignoring letter case, and the value is everything after the
    // first '='. For example, setup.txt=120|40 gives 120|40.
    for (const std::string& line : State().PackageIndex) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos &&
            platform::SamePathIgnoringCase(std::string_view(line).substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return std::nullopt;
}

std::string EntryReason(std::string_view name, std::string_view reason) {
    return "package entry \"" + std::string(name) + "\": " + std::string(reason);
}

std::string UnknownTagReason(const PackageChunk& chunk) {
    std::string tag = chunk.Tag;
    // Tag bytes outside printable ASCII become '?' so the message stays readable.
    for (char& c : tag)
        if (c < 0x20 || c > 0x7E)
            c = '?';
    return "the chunk at offset " + std::to_string(chunk.Offset) + " has the unknown tag \"" + tag +
           "\"";
}

PackageChunk ReadChunk(uint64_t offset) {
    const PackageFile& file = State().PackageStream;
    const std::string header = file.ReadAt(offset, ChunkHeaderSize);
    PackageChunk chunk;
    chunk.Tag = header.substr(0, 4);
    chunk.Offset = offset;
    // The payload length comes from the chunk header, not from the index line.
    chunk.Payload = file.ReadAt(offset + ChunkHeaderSize, ReadU32(header.data() + 4));
    return chunk;
}

uint64_t IndexOffset(std::string_view indexValue) {
    const std::string field = GetField(indexValue, 1, '|');
    uint64_t offset = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), offset);
    // The whole field must be digits. An empty field, 12a, a leading '-' or a value too large for
    // 64 bits all throw.
    if (field.empty() || ec != std::errc() || end != field.data() + field.size())
        throw PackageError("the index offset \"" + field + "\" is not a number");
    return offset;
}

bool ChunkBytes(PackageChunk&& chunk, std::string& bytes, uint64_t limit) {
    bytes.clear();
    // A limit of 0 selects the package's default cap: 64 times the file size, held between 64 MiB
    // and 1 GiB. For example, a 2 MiB package allows 128 MiB.
    if (limit == 0)
        limit = MaxUnpackedEntrySize(State().PackageStream.Size());
    if (chunk.Tag == TagStored) {
        // Stored bytes are held to the same limit as decoded ones.
        if (chunk.Payload.size() > limit)
            throw PackageError("the entry is larger than " + std::to_string(limit) + " bytes");
        bytes = std::move(chunk.Payload);
        return true;
    }
    // An unknown tag returns false without throwing, and bytes stays empty.
    if (chunk.Tag != TagPacked)
        return false;
    const std::string payload = std::move(chunk.Payload);
    UnpackStream(payload, bytes, limit);
    return true;
}

bool LoadPackageEntry(std::string_view name, Lines& lines) {
    // An empty name returns before lines is cleared, so the caller's lines are left as they were.
    if (name.empty())
        return false;
    lines.clear();
    const EntrySource source = Locate(name);
    if (source.IndexValue) {
        std::string bytes;
        bool packed = false;
        // Text entries are capped at MaxTextEntrySize, which is tighter than the default cap for
        // other entries.
        if (!ReadEntry(name, *source.IndexValue, bytes, packed, MaxTextEntrySize))
            return false;
        lines = platform::SplitLines(bytes);
        return true;
    }
    if (source.LoosePath.empty())
        return false;
    if (platform::ReadFileLines(source.LoosePath, lines))
        return true;
    // Cleared so that a failed read leaves no partial lines behind.
    lines.clear();
    return false;
}

bool LoadPackageEntry(std::string_view name, QImage& picture) {
    if (name.empty())
        return false;
    const EntrySource source = Locate(name);
    if (source.IndexValue) {
        std::string bytes;
        bool packed = false;
        if (!ReadEntry(name, *source.IndexValue, bytes, packed))
            return false;
        // The format is chosen only after the chunk is read, so a damaged chunk throws even when
        // the name has an unsupported extension.
        const char* format = PictureFormat(name);
        if (!format)
            return false;
        QImage image;
        if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                qsizetype(bytes.size()), format))
            return DeliveryFailed(name, packed, "not a readable picture");
        picture = std::move(image);
        return true;
    }
    if (source.LoosePath.empty())
        return false;
    QImage image;
    // For a loose file, Qt detects the format itself, and a failure to load returns false.
    if (!image.load(QFile::decodeName(source.LoosePath.c_str())))
        return false;
    picture = std::move(image);
    return true;
}

bool LoadPackageEntry(std::string_view name, FileTarget& target) {
    target.Error.clear();
    // An empty name skips the search and ends in the not-found error below.
    const EntrySource source = name.empty() ? EntrySource() : Locate(name);
    if (source.IndexValue) {
        bool packed = false;
        std::string error;
        bool written = false;
        try {
            const PackageChunk chunk = ReadChunk(IndexOffset(*source.IndexValue));
            packed = chunk.Tag == TagPacked;
            // An unknown tag is reported through target.Error and a false result rather than an
            // exception.
            if (!packed && chunk.Tag != TagStored) {
                target.Error = EntryReason(name, UnknownTagReason(chunk));
                return false;
            }
            written = WriteEntryFile(chunk, target.Path, error);
        } catch (const PackageError& e) {
            ThrowForEntry(name, e);
        }
        if (!written)
            target.Error = EntryReason(name, error);
        // After a failed write, target.Error holds the reason. The call then returns false for a
        // packed entry and throws for a stored one.
        return written || DeliveryFailed(name, packed, error);
    }
    if (source.LoosePath.empty()) {
        target.Error =
            EntryReason(name, "no such file beside the installer or entry in its package");
        return false;
    }
    // A loose file is used where it lies: target.Path is replaced by its path and nothing is
    // copied.
    target.Path = source.LoosePath;
    return true;
}

void LoadMemoText(Lines& lines, std::string_view value) {
    if (value.empty()) {
        lines.clear();
        return;
    }
    // A value starting with '$' is the text itself. Each '|' becomes a carriage return before the
    // text is split into lines.
    if (value.front() == '$') {
        lines = platform::SplitLines(ReplaceChar(std::string(value.substr(1)), '|', '\r'));
        return;
    }
    // The result is ignored. A missing entry or an unknown tag leaves lines empty, while damaged
    // data still throws.
    LoadPackageEntry(State().PathPrefix + std::string(value), lines);
}

} // namespace package
