// The shipped language files: every text id the editor's code looks up is in both, with
// a value; they are text of their code pages; filters and button lists keep their shape.
#include "editor/texts/LanguageTexts.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"

#include "support/ProcessStateGuard.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

const fs::path SourceDir = TEVANO_SOURCE_DIR;
const fs::path SystemDir = SourceDir / "dist" / "system";

struct TShippedLanguage {
    const char* Code;
    const char* DisplayName;
    int Charset;
};
const TShippedLanguage Shipped[] = {
    {"HUN", "Magyar", 238},
    {"ENG", "English", 1},
};

std::string FileOf(const char* code) {
    return (SystemDir / ("tevanochem_" + std::string(code) + ".lng")).string();
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
    return bytes;
}

platform::Lines ReadLines(const char* code) {
    platform::Lines lines;
    EXPECT_TRUE(platform::ReadFileLines(FileOf(code), lines)) << FileOf(code);
    return lines;
}

// The keys the editor's sources ask for, in each form the code uses: a literal key given
// to GetText, an id literal followed by its English default (tables of ids and texts),
// and ids kept as named constants whose comment quotes the default (the failure texts of
// the document layer). LNG is set by the loader, not read from a file.
std::set<std::string> KeysUsedByTheEditor() {
    static const QRegularExpression forms[] = {
        QRegularExpression(R"re(GetText\(\s*"([^"]+)")re"),
        QRegularExpression(R"re("(\d{2,4}[a-z]?)"\s*,\s*")re"),
        QRegularExpression(R"re(constexpr\s+int\s+Text\w*\s*=\s*(\d+)\s*;\s*//\s*")re"),
    };
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir / "editor")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::string bytes;
        EXPECT_TRUE(platform::ReadFileBytes(entry.path().string(), bytes)) << entry.path();
        const QString source = QString::fromLatin1(bytes);
        for (const QRegularExpression& form : forms)
            for (const QRegularExpressionMatch& match : form.globalMatch(source))
                keys.insert(match.captured(1).toStdString());
    }
    keys.erase("LNG");
    return keys;
}

// Keys of a file's lines, upper-cased; lines without '=' hold none.
std::set<std::string> KeysOf(const platform::Lines& lines) {
    std::set<std::string> keys;
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            keys.insert(UpperAscii(line.substr(0, eq)));
    }
    return keys;
}

TEST(LanguageFilesTest, EveryKeyTheEditorAsksForHasAValueInEachFile) {
    const std::set<std::string> used = KeysUsedByTheEditor();
    // The scan itself must see the lookups that exist today, or it proves nothing.
    ASSERT_TRUE(used.count("CharSet")) << "no GetText call found under editor/";
    ASSERT_TRUE(used.count("122")) << "no text id constant found under editor/";
    for (const TShippedLanguage& language : Shipped) {
        const platform::Lines lines = ReadLines(language.Code);
        for (const std::string& key : used)
            EXPECT_NE(LookupText(lines, key, ""), "")
                << language.Code << " file has no text for " << key;
    }
}

TEST(LanguageFilesTest, BothFilesHoldTheSameKeys) {
    EXPECT_EQ(KeysOf(ReadLines("HUN")), KeysOf(ReadLines("ENG")));
}

TEST(LanguageFilesTest, LoaderTakesNameAndCharacterSetFromTheFile) {
    ProcessStateGuard processState;
    for (const TShippedLanguage& language : Shipped) {
        LoadLanguage(SystemDir.string(), language.Code);
        EXPECT_EQ(GetText("Language", ""), language.DisplayName);
        EXPECT_EQ(Language().DialogCharset, language.Charset) << language.Code;
        EXPECT_EQ(GetText("CharSet", ""), std::to_string(language.Charset)) << language.Code;
    }
}

TEST(LanguageFilesTest, FilesAreTextOfTheirCodePage) {
    // Hungarian letters beyond ASCII; a file saved as UTF-8 or in another code page
    // decodes to other characters.
    const QString hungarian = QString::fromUtf8("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    for (const TShippedLanguage& language : Shipped) {
        const std::string bytes = ReadBytes(FileOf(language.Code));
        ASSERT_FALSE(bytes.empty());
        const QString text = platform::DecodeText(bytes, language.Charset);
        bool sawAccent = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == '\r') {
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n')
                    << language.Code << ": line not ended by CR LF at " << i;
                continue;
            }
            if (c == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << language.Code << " at " << i;
                continue;
            }
            const bool ascii = c.unicode() >= 0x20 && c.unicode() < 0x7F;
            const bool accent = language.Charset == 238 && hungarian.contains(c);
            sawAccent = sawAccent || accent;
            EXPECT_TRUE(ascii || accent) << language.Code << ": character U+" << std::hex
                                         << int(c.unicode()) << " at " << std::dec << i;
        }
        EXPECT_TRUE(bytes.ends_with("\r\n")) << language.Code;
        if (language.Charset == 238) {
            EXPECT_TRUE(sawAccent) << "Hungarian texts without a single accented letter";
        }
    }
}

TEST(LanguageFilesTest, FiltersAndButtonListsKeepTheirShape) {
    // File-dialog filters pair a description with a pattern; only the descriptions may be
    // translated. Button lists give one caption per button of their set.
    struct Case {
        const char* Key;
        std::vector<std::string> Patterns; // every second field; empty for button lists
        size_t Fields;
    } cases[] = {
        {"1030", {"*.chem;*.mol;*.pdb", "*.chem"}, 4},
        {"1031", {"*.mol;*.pdb"}, 2},
        {"MB_OK", {}, 1},
        {"MB_YESNO", {}, 2},
        {"MB_YESNOCANCEL", {}, 3},
    };
    for (const TShippedLanguage& language : Shipped) {
        const platform::Lines lines = ReadLines(language.Code);
        for (const Case& c : cases) {
            const std::string value = LookupText(lines, c.Key, "");
            std::vector<std::string> fields(1);
            for (char ch : value) {
                if (ch == '\r')
                    fields.emplace_back();
                else
                    fields.back() += ch;
            }
            ASSERT_EQ(fields.size(), c.Fields) << language.Code << " " << c.Key;
            for (size_t i = 0; i < c.Patterns.size(); ++i)
                EXPECT_EQ(fields[2 * i + 1], c.Patterns[i]) << language.Code << " " << c.Key;
        }
    }
}

} // namespace
