// Whole-file reading and writing.
//
// Texts stay 8-bit bytes: no character-set conversion. Lines are written ended by CR LF
// and read ended by CR LF, LF or CR. Writing goes through FileWriter (SafeWrite.h):
// atomic, through links, keeping the mode, and only ever replacing a regular file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Lines = std::vector<std::string>;

// Splits bytes into lines at CR LF, LF or CR; a final line ending adds no empty line.
Lines SplitLines(const std::string& bytes);

// The lines of SplitLines one at a time, as views into the bytes.
class TLineReader {
public:
    explicit TLineReader(std::string_view bytes) : bytes(bytes) {}
    // The next line; false after the last one.
    bool Next(std::string_view& line);

private:
    std::string_view bytes;
    size_t position = 0;
    size_t nextLf = std::string_view::npos; // the next LF once looked for; size() for none
};

// Joins lines, each followed by CR LF.
std::string JoinLines(const Lines& lines);

// JoinLines(SplitLines(bytes)) in one pass, without a string per line: the same text with
// every line ended by CR LF.
std::string JoinedLines(std::string bytes);

// Reads a whole file. On failure returns false and puts the reason in error.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);
bool ReadFileLines(const std::string& path, Lines& lines, std::string* error = nullptr);
// Reads a whole file as JoinedLines gives it.
bool ReadFileText(const std::string& path, std::string& text, std::string* error = nullptr);

// Writes a whole file atomically. On failure returns false, leaves any earlier file
// untouched and puts the reason in error.
bool WriteFileBytes(const std::string& path, const std::string& bytes,
                    std::string* error = nullptr);
bool WriteFileLines(const std::string& path, const Lines& lines, std::string* error = nullptr);

} // namespace platform
