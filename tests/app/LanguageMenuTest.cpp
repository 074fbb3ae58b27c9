// The language menu: which languages it offers and which is checked, and a choice taking
// effect at once in the window's texts and being kept in the settings store.
#include "WindowFixture.h"

#include "editor/app/EditorSettings.h"
#include "editor/app/StatusBar.h"
#include "editor/texts/LanguageTexts.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

namespace {

// Adds to the window fixture a way to ship real language files into the temporary system folder
// and to start the window with one of them already loaded.
class LanguageMenuTest : public WindowFixture {
protected:
    // Puts a shipped language file into the window's system folder.
    void Ship(const std::string& code) {
        // For example Ship("ENG") copies tevanochem_ENG.lng from the source tree's dist/system
        // folder.
        const std::string name = "tevanochem_" + code + ".lng";
        QFile source(QString(TEVANO_SOURCE_DIR) + "/dist/system/" + QString::fromStdString(name));
        // An ASSERT in a void helper ends only this helper, not the test; the file name labels the
        // failure.
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name;
        // The relative path lands in the temporary folder's system subfolder, which Start names as
        // the window's system folder.
        dir.Write("system/" + name, source.readAll().toStdString());
    }
    TFormTevanoChemistry& StartIn(const std::string& code) {
        // The language is loaded before the window is built, so the window starts with these
        // texts; dir.Path("system") is the same folder Start passes on.
        LoadLanguage(dir.Path("system"), code);
        return Start();
    }
};

// A menu entry reduced to its caption and check mark, so whole menus compare with one EXPECT_EQ;
// PrintTo makes gtest print failing entries readably.
struct MenuItem {
    std::string Caption;
    bool Checked;
    bool operator==(const MenuItem&) const = default;
    friend void PrintTo(const MenuItem& item, std::ostream* out) {
        *out << item.Caption << (item.Checked ? " (checked)" : "");
    }
};

// Keeps the menu's order, so comparisons check the order of entries as well.
std::vector<MenuItem> Items(const QMenu& menu) {
    std::vector<MenuItem> items;
    for (const QAction* action : menu.actions())
        items.push_back({action->text().toStdString(), action->isChecked()});
    return items;
}

QAction* ItemNamed(const QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions())
        if (action->text() == caption)
            return action;
    // Records a non-fatal failure naming the missing caption and returns nullptr.
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
}

std::string StoredLanguage() {
    // The "(none)" label keeps a missing stored language distinguishable in failure output.
    return ReadEditorSettings(platform::Registry()).Language.value_or("(none)");
}

TEST_F(LanguageMenuTest, OneLanguageFileHidesTheButtonAndItsSeparator) {
    Ship("HUN");
    TFormTevanoChemistry& w = StartIn("HUN");
    EXPECT_FALSE(w.btnLanguage->isVisible());
    EXPECT_FALSE(w.bevelBtn3->isVisible());
    EXPECT_TRUE(w.pmLanguages->actions().isEmpty());
}

TEST_F(LanguageMenuTest, ListsTheLanguagesByNameWithTheCurrentOneChecked) {
    Ship("HUN");
    Ship("ENG");
    // A file that is not a language file, which the expected menus below never list.
    dir.Write("system/readme.txt", "not a language file");
    const struct {
        std::string code;
        std::vector<MenuItem> items;
    } cases[] = {
        {"HUN", {{"English", false}, {"Magyar", true}}},
        {"ENG", {{"English", true}, {"Magyar", false}}},
        // A language without a file falls back to the English texts, and says so.
        {"DEU", {{"English", true}, {"Magyar", false}}},
    };
    for (const auto& c : cases) {
        // Each case builds a fresh window, replacing the previous one held by the fixture.
        TFormTevanoChemistry& w = StartIn(c.code);
        EXPECT_TRUE(w.btnLanguage->isVisible()) << c.code;
        EXPECT_TRUE(w.bevelBtn3->isVisible()) << c.code;
        EXPECT_EQ(Items(*w.pmLanguages), c.items) << c.code;
    }
}

TEST_F(LanguageMenuTest, AChoiceTakesEffectAtOnceAndIsKept) {
    Ship("HUN");
    Ship("ENG");
    TFormTevanoChemistry& w = StartIn("HUN");
    // Marks the document so status panel 1 holds a translatable text that must change with the
    // language.
    w.SetModified(true);
    // The Hungarian hint and pane picture are kept to show that switching back restores them
    // exactly.
    const QString hungarianHint = w.btnNew->toolTip();
    const TBitmap hungarianPane = w.PaneBitmap(0);
    EXPECT_EQ(w.Molecule().CountSuffix, "db");

    ItemNamed(*w.pmLanguages, "English")->trigger();
    EXPECT_EQ(Items(*w.pmLanguages), (std::vector<MenuItem>{{"English", true}, {"Magyar", false}}));
    EXPECT_EQ(w.btnNew->toolTip(), "Create new molecule");
    EXPECT_EQ(w.btnLanguage->toolTip(), "Set language");
    EXPECT_EQ(w.StatusBar->PanelText(1), "modified");
    EXPECT_EQ(w.Molecule().CountSuffix, "pc");
    EXPECT_EQ(w.windowTitle(), " Tevano Chemistry");
    EXPECT_NE(w.PaneBitmap(0).Picture(), hungarianPane.Picture()) << "pane caption redrawn";
    EXPECT_EQ(GetText("LNG", ""), "ENG");
    EXPECT_EQ(StoredLanguage(), "ENG");

    ItemNamed(*w.pmLanguages, "Magyar")->trigger();
    EXPECT_EQ(Items(*w.pmLanguages), (std::vector<MenuItem>{{"English", false}, {"Magyar", true}}));
    EXPECT_EQ(w.btnNew->toolTip(), hungarianHint);
    // The literal is split so the hex escape does not absorb the following letters.
    EXPECT_EQ(w.StatusBar->PanelText(1), "m\xf3"
                                         "dos\xedtva");
    EXPECT_EQ(w.PaneBitmap(0).Picture(), hungarianPane.Picture());
    EXPECT_EQ(StoredLanguage(), "HUN");
}

TEST_F(LanguageMenuTest, TheMenuOpensUnderTheButton) {
    Ship("HUN");
    Ship("ENG");
    TFormTevanoChemistry& w = StartIn("HUN");
    w.btnLanguage->click();
    ASSERT_TRUE(w.pmLanguages->isVisible());
    // The menu's expected top-left corner: the button's left edge, one pixel below its bottom, in
    // screen coordinates.
    const QPoint under = w.btnLanguage->mapToGlobal(QPoint(0, w.btnLanguage->height() + 1));
    EXPECT_EQ(w.pmLanguages->pos(), under);
    // Closed so the popup does not outlive the test's window.
    w.pmLanguages->close();
}

} // namespace
