/*
 * Checks GetText and ResolveText against a Hungarian text table that SetUp places in the
 * process-wide Reader() before each test, with a ProcessStateGuard held for the test's lifetime.
 */
#include "installer/package/SetupTexts.h"
#include "installer/package/PackageReader.h"

#include "support/ProcessStateGuard.h"

#include <gtest/gtest.h>

using namespace package;

class SetupTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Reader().LanguageCode = "HUN";
        // Each text is an "id=text" line. A '|' in the text comes back as '\r' from GetText.
        Reader().LanguageTexts = {"1000=%s program telepítése", "1006=Nem létezik.|Létrehozza?",
                                  "1021=Felhasználói szerződés", "1022= A szerződést elfogadom.",
                                  "1030="};
    }
    ProcessStateGuard processState;
};

TEST_F(SetupTexts, GetTextFallsBackAndBreaksLines) {
    EXPECT_EQ(GetText("1006", "Path not exists."), "Nem létezik.\rLétrehozza?");
    EXPECT_EQ(GetText("1022", ""), " A szerződést elfogadom."); // not trimmed
    // An id whose text is empty counts as missing, and the default gets the same '|' to '\r'
    // conversion.
    EXPECT_EQ(GetText("1030", "Unzip|data"), "Unzip\rdata");    // empty text: the default
    EXPECT_EQ(GetText("9999", "Attention"), "Attention");
}

TEST_F(SetupTexts, ResolveText) {
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {
        {"EULA_[LNG].txt", "EULA_HUN.txt"},
        {"[lng]/[Lng]", "HUN/HUN"},
        {"#1021", "Felhasználói szerződés"},
        {"#9999", "#9999"}, // a missing id shows the reference itself
        {"#[LNG]", "#HUN"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveText(c.value), c.expected) << c.value;
}
