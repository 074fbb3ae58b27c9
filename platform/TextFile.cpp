/*
 * Reads files as raw bytes, as lines or as text with CR LF line ends, and writes bytes or lines
 * through FileWriter. A line ends at CR LF, LF or a lone CR, and each line written ends in CR LF.
 */
#include "TextFile.h"
#include "SafeWrite.h"

#include <QFile>
#include <cstring>

namespace platform {

namespace {

// Decodes the 8-bit path into the form QFile opens.
QString HostName(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

void SetError(std::string* error, const QString& message) {
    if (error)
        *error = message.toStdString();
}

bool Fail(std::string* error, const std::string& message) {
    if (error)
        *error = message;
    return false;
}

} // namespace

// position and nextLf persist between calls. For "a\r\nb\rc", the first call finds the LF at 2 and
// the CR at 1, giving "a" and position 3. The next call searches again and finds no LF, so nextLf
// becomes 6; it gives "b" and then "c". A final line break yields no empty last line.
bool TLineReader::Next(std::string_view& line) {
    const size_t start = position;
    if (start >= bytes.size())
        return false;
    // The line ends at the first CR or LF: the next LF (found once, so text without any
    // stays linear), then a CR before it.
    if (nextLf == std::string_view::npos || nextLf < start) {
        const void* lf = std::memchr(bytes.data() + start, '\n', bytes.size() - start);
        nextLf = lf ? size_t(static_cast<const char*>(lf) - bytes.data()) : bytes.size();
    }
    const char* begin = bytes.data() + start;
    size_t length = nextLf - start;
    if (const void* cr = std::memchr(begin, '\r', length))
        length = size_t(static_cast<const char*>(cr) - begin);
    size_t i = start + length;
    line = bytes.substr(start, i - start);
    if (i < bytes.size())
        i += (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    position = i;
    return true;
}

Lines SplitLines(const std::string& bytes) {
    Lines lines;
    TLineReader reader(bytes);
    for (std::string_view line; reader.Next(line);)
        lines.emplace_back(line);
    return lines;
}

// Every line, the last included, ends with CR LF, and the exact size is reserved first.
std::string JoinLines(const Lines& lines) {
    size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string JoinedLines(std::string bytes) {
    // Most texts already end every line with CR LF; they are kept as they are. That is
    // so when each LF follows a CR, no other CR comes before it, and the text ends with one.
    bool joined = true;
    for (size_t start = 0; joined && start < bytes.size();) {
        const char* begin = bytes.data() + start;
        const void* lf = std::memchr(begin, '\n', bytes.size() - start);
        // With no LF left, length is 0 and joined turns false, so a last line without a break is
        // rebuilt with CR LF. Empty bytes are returned unchanged.
        const size_t length = lf ? size_t(static_cast<const char*>(lf) - begin) : 0;
        joined = length > 0 && begin[length - 1] == '\r' && !std::memchr(begin, '\r', length - 1);
        start += length + 1;
    }
    if (joined)
        return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    TLineReader reader(bytes);
    for (std::string_view line; reader.Next(line);) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error) {
    QFile file(HostName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    // Straight into the string when the size is known, so a large file is held once.
    const qint64 size = file.size();
    if (size > 0 && !file.isSequential()) {
        bytes.resize(size_t(size));
        const qint64 read = file.read(bytes.data(), size);
        if (read < 0) {
            SetError(error, file.errorString());
            return false;
        }
        bytes.resize(size_t(read));
        // When the read falls short, or more data follows, readAll appends the rest; a sequential
        // or empty-sized file is read by readAll alone.
        if (read == size && file.atEnd())
            return true;
    } else {
        bytes.clear();
    }
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        SetError(error, file.errorString());
        return false;
    }
    bytes.append(rest.constData(), size_t(rest.size()));
    return true;
}

bool ReadFileLines(const std::string& path, Lines& lines, std::string* error) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    lines = SplitLines(bytes);
    return true;
}

bool ReadFileText(const std::string& path, std::string& text, std::string* error) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    text = JoinedLines(std::move(bytes));
    return true;
}

// error may be null. The reason is reported from whichever step failed first.
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string* error) {
    FileWriter file;
    std::string reason;
    if (file.Open(path, reason) && file.Write(bytes, reason) && file.Commit(reason))
        return true;
    return Fail(error, reason);
}

bool WriteFileLines(const std::string& path, const Lines& lines, std::string* error) {
    // In pieces of about 64 KiB, so a large document is not held twice.
    FileWriter file;
    std::string reason;
    if (!file.Open(path, reason))
        return Fail(error, reason);
    std::string piece;
    piece.reserve(size_t(1) << 16);
    for (const std::string& line : lines) {
        piece += line;
        piece += "\r\n";
        // Flushing once the piece is within 256 bytes of 64 KiB means that adding a line of up to
        // 254 bytes never grows it past its reserve.
        if (piece.size() >= (size_t(1) << 16) - 256) {
            if (!file.Write(piece, reason))
                return Fail(error, reason);
            piece.clear();
        }
    }
    // The final piece may be empty; Commit runs only after it is written.
    if (file.Write(piece, reason) && file.Commit(reason))
        return true;
    return Fail(error, reason);
}

} // namespace platform
