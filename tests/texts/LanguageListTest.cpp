// The languages offered for choice: every tevanochem_*.lng of the folder, its code from
// the file name and its display name from the file, ordered by display name.
#include "editor/texts/LanguageList.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageListTest, CodesFromFileNamesNamesFromTheFilesInNameOrder) {
    TestDir dir;
    dir.Write("system/tevanochem_HUN.lng", "Language=Magyar\r\nCharSet=238\r\n");
    dir.Write("system/tevanochem_ENG.lng", "Language=English\r\n");
    dir.Write("system/TevanoChem_deu.LNG", "language=deutsch\r\n");
    dir.Write("system/tevanochem_XX.lng", "1000=no name\r\n");
    dir.Write("system/install_ENG.lng", "Language=English\r\n");
    dir.Write("system/tevanochem_FRA.txt", "Language=Fran\xe7"
                                           "ais\r\n");

    std::vector<std::string> names, codes;
    for (const TLanguageEntry& entry : ListLanguages(dir.Path("system"))) {
        names.push_back(entry.DisplayName);
        codes.push_back(entry.Code);
    }
    // A file without a name comes first, with an empty caption.
    EXPECT_EQ(names, (std::vector<std::string>{"", "deutsch", "English", "Magyar"}));
    EXPECT_EQ(codes, (std::vector<std::string>{"XX", "deu", "ENG", "HUN"}));
    EXPECT_EQ(ListLanguages(dir.Path("system")).back().Charset, 238);
    EXPECT_TRUE(ListLanguages(dir.Path("missing")).empty());
}

} // namespace
