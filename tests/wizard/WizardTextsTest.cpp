// Pins what the wizard shows from its setup: page captions, texts, pictures and labels
// in both languages, the language box, colours, the file-type rows and the help page.
#include "WizardWindowFixture.h"

#include "installer/wizard/Gauge.h"
#include "installer/wizard/WizardTexts.h"
#include "platform/Registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace wizard;
using platform::RegistryRoot;

namespace {

// The expected texts hold accented letters written as UTF-8 literals. U turns them into QStrings
// for comparison with the widgets.
QString U(const char* text) {
    return QString::fromUtf8(text);
}

// Caption and Text are indexed by language: 0 is HUN and 1 is ENG. Memo is null for START, so its
// text is not checked.
struct PageTexts {
    std::string Page;
    QGroupBox* Frame;
    QPlainTextEdit* Memo; // null for the start page
    const char* Caption[2];
    const char* Text[2];
};

// The strip colour is read from the Window role of that strip's palette.
QColor StripColor(const TFormTevanoInstall& window, int i) {
    return window.shStrip[size_t(i)]->palette().color(QPalette::Window);
}

} // namespace

// Every page's frame caption and memo text is checked in both languages. This includes ABORT,
// PROCESS and READY, which are filled through LoadPageTexts without being reached.
TEST_F(WizardWindowTest, EveryPageIsTextedInBothLanguages) {
    Start(PageEntries());
    TFormTevanoInstall& w = *window;
    const std::vector<PageTexts> pages = {
        {"START", w.gbStart, nullptr, {" Üdvözöljük ", " Welcome "}, {"", ""}},
        {"EULA",
         w.gbEULA,
         w.MemoEULA,
         {" Felhasználói szerződés ", " Licence agreement "},
         {"Licencszerződés\nMásodik sor.", "Licence agreement text\nSecond line."}},
        {"PLACE",
         w.gbPlace,
         w.MemoPlace,
         {" Telepítés helye ", " Destination folder "},
         {"Válassza ki a telepítés helyét.", "Choose where to install."}},
        {"MODULES",
         w.gbModules,
         w.MemoModules,
         {" Telepítendő modulok ", " Modules to install "},
         {"Modules of HUN\nsecond line", "Modules of ENG\nsecond line"}},
        {"DOCUMENTS",
         w.gbDocuments,
         w.memoDocuments,
         {" Molekulák tárolási helye ", " Where molecules are kept "},
         {"Documents HUN", "Documents ENG"}},
        {"ASSOC",
         w.gbAssoc,
         w.MemoAssoc,
         {" Fájltípus társítás ", " File types "},
         {"Types HUN", "Types ENG"}},
        {"ABORT",
         w.gbAbort,
         w.MemoAbort,
         {" Program eltávolítása ", " Removing the program "},
         {"Abort HUN", "Abort ENG"}},
        {"PROCESS",
         w.gbProcess,
         w.MemoProcess,
         {" A telepítés folyamatban ... ", " Installing ... "},
         {"Copy HUN", "Copy ENG"}},
        {"READY", w.gbReady, w.MemoReady, {" Kész ", " Done "}, {"Ready HUN", "Ready ENG"}},
    };
    // The window-wide texts for each language, in the same order as PageTexts.
    const struct {
        const char* Title;
        const char *Next, *Back, *Abort;
        const char* Licence;
        const char* Documents[3];
        const char* FirstModule[2]; // name and description
        const char* Copy;
        const char* Finish;
    } languages[] = {
        {" Tevano Kémia program telepítése",
         "Tovább >>",
         "<< Vissza",
         "Megszakítás",
         " A szerződést elfogadom.",
         {"a program mappájába", "a saját dokumentumok közé", "a közös dokumentumok közé"},
         {"Molekula szerkesztő", "Új molekulák készítésére szolgáló program."},
         "Másolás: ",
         "Befejezés"},
        {" Tevano Chemistry setup",
         "Next >>",
         "<< Back",
         "Cancel",
         " I accept the agreement.",
         {"in the program's folder", "among my documents", "among the shared documents"},
         {"Molecule editor", "The program that makes and edits molecules."},
         "Copying: ",
         "Finish"},
    };

    for (int language = 0; language < 2; ++language) {
        SCOPED_TRACE(language == 0 ? "HUN" : "ENG");
        const auto& texts = languages[language];
        // Pressing Down in the language box picks ENG. This happens on START, which the previous
        // pass has returned to.
        if (language == 1) {
            // The language box offers the second language; pages already shown follow it
            // when they are shown again.
            ASSERT_EQ(Page(), "START");
            QTest::keyClick(w.coLanguages, Qt::Key_Down);
        }
        // The start page's caption already follows the chosen language, before any walk.
        EXPECT_EQ(w.gbStart->title(), U(pages[0].Caption[language]));
        EXPECT_EQ(w.windowTitle(), U(texts.Title));
        EXPECT_EQ(w.btnNext->text(), U(texts.Next));
        // The walk to ASSOC passes each reachable page once in the current language. LoadPageTexts
        // then fills every page, including those the walk cannot reach.
        WalkTo("ASSOC");
        for (const PageTexts& page : pages) {
            SCOPED_TRACE(page.Page);
            w.LoadPageTexts(page.Page);
            EXPECT_EQ(page.Frame->title(), U(page.Caption[language]));
            if (page.Memo) {
                EXPECT_EQ(page.Memo->toPlainText(), U(page.Text[language]));
            }
        }
        EXPECT_FALSE(w.ImgStart->pixmap().isNull());
        EXPECT_FALSE(w.ImgPlace->pixmap().isNull());
        EXPECT_EQ(w.btnPrev->text(), U(texts.Back));
        EXPECT_EQ(w.btnAbort->text(), U(texts.Abort));
        EXPECT_EQ(w.cbLicence->text(), U(texts.Licence));
        EXPECT_EQ(w.lblDocProgram->text(), U(texts.Documents[0]));
        EXPECT_EQ(w.lblDocDocuments->text(), U(texts.Documents[1]));
        EXPECT_EQ(w.lblDocShared->text(), U(texts.Documents[2]));
        EXPECT_EQ(w.clbModules->item(0)->text(), U(texts.FirstModule[0]));
        // Setting the current row fills the description memo from that module.
        w.clbModules->setCurrentRow(0);
        EXPECT_EQ(w.MemoModuleDesc->toPlainText(), U(texts.FirstModule[1]));
        // CopyLabel is a std::string of the setup's own bytes, not UTF-8. So the HUN text is
        // spelled with byte escapes, while the ENG one is plain ASCII.
        EXPECT_EQ(w.CopyLabel, language == 0 ? "M\xe1sol\xe1s: " : "Copying: ");
        // FinishCaption is held the same way, so DisplayText converts it before it is compared.
        EXPECT_EQ(DisplayText(w.FinishCaption), U(texts.Finish));
        // Returning to START lets the next pass switch language there.
        while (Page() != "START")
            Back();
    }
    // A module description keeps its line break.
    w.clbModules->setCurrentRow(1);
    EXPECT_EQ(w.MemoModuleDesc->toPlainText(), U("A starting set\nof ready-made molecules."));
}

// The expected colours are those the setup in tests/data/wizard/pages gives. Strip 2 is not
// checked.
TEST_F(WizardWindowTest, ColoursOfTheSetup) {
    Start(PageEntries());
    EXPECT_EQ(StripColor(*window, 0), QColor(255, 0, 0));        // $000000FF
    EXPECT_EQ(StripColor(*window, 1), QColor(0xA6, 0xA6, 0xFF)); // "red" is no number
    EXPECT_EQ(StripColor(*window, 3), QColor(0xDF, 0xDF, 0xFF)); // not set: default
    // The current page's background comes from the setup as well.
    EXPECT_EQ(window->nb->currentWidget()->palette().color(QPalette::Window),
              QColor(0xF0, 0xF4, 0xF8));
    EXPECT_EQ(window->GaugeCopy->ForeColor(), QColor(0xFF, 0xB9, 0xB9));
    // The removal gauge takes both colours from the copy gauge.
    EXPECT_EQ(window->GaugeRemove->ForeColor(), window->GaugeCopy->ForeColor());
    EXPECT_EQ(window->GaugeRemove->BackColor(), window->GaugeCopy->BackColor());
}

// The LANGUAGES section is replaced by two languages, by one, or by none. The box shows only with
// two. Next's caption comes from the language in use, and with no language it is a bare ">>".
TEST_F(WizardWindowTest, LanguageBoxOnlyWithTwoLanguages) {
    const struct {
        const char* Languages; // lines of the LANGUAGES section
        bool BoxShown;
        const char* Next; // caption of Next in the language used
    } cases[] = {
        {"HUN=Magyar\r\nENG=English\r\n", true, "Tovább >>"},
        {"ENG=English\r\n", false, "Next >>"},
        {"", false, ">>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Languages);
        std::vector<pack::PackEntry> entries = PageEntries();
        // The 25 replaced bytes are "HUN=Magyar\r\n" (12) plus "ENG=English\r\n" (13), the whole
        // original section.
        for (pack::PackEntry& entry : entries)
            if (entry.Name == "Install.ini")
                entry.Bytes.replace(entry.Bytes.find("HUN=Magyar\r\nENG=English\r\n"), 25,
                                    c.Languages);
        Start(entries);
        EXPECT_EQ(window->coLanguages->isVisible(), c.BoxShown);
        EXPECT_EQ(window->btnNext->text(), U(c.Next));
        // Without a help file the box stands 5 pixels left of Next.
        EXPECT_FALSE(window->btnHelp->isVisible());
        // The 5-pixel gap is between the box's right edge (+1 to reach the next column) and Next's
        // left edge.
        EXPECT_EQ(window->coLanguages->geometry().right() + 1 + 5, window->btnNext->x());
        WalkTo("EULA");
        // The box is shown only on START, even with two languages. Going Back brings it back as in
        // the case.
        EXPECT_FALSE(window->coLanguages->isVisible());
        Back();
        EXPECT_EQ(window->coLanguages->isVisible(), c.BoxShown);
        // Resetting makes the next case build a window over its own entries.
        window.reset();
    }
}

TEST_F(WizardWindowTest, FileTypeRowsAndChoices) {
    platform::Registry registry;
    // The .pdb key is opened in ClassesRoot before the window starts, so that type is found
    // already in use.
    ASSERT_TRUE(registry.OpenKey(RegistryRoot::ClassesRoot, ".pdb", true));
    Start(PageEntries());
    WalkTo("ASSOC");
    const char* const captions[] = {" *.chem – Tevano Molecule", " *.mol – MDL Molfile",
                                    " *.pdb – Protein Data Bank"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window->cbAssoc[i]->text(), U(captions[i]));
        // Every row starts checked, even the one already in use.
        EXPECT_TRUE(window->cbAssoc[i]->isChecked());
    }
    EXPECT_EQ(window->lblAssoc[0]->text(), "");
    // Only the row whose type is in use gets the HUN note. Free types get an empty label.
    EXPECT_EQ(window->lblAssoc[2]->text(), U("(a fájltípus már foglalt!)"));
    // The setup has three file types, so the fourth row stays hidden.
    EXPECT_FALSE(window->cbAssoc[3]->isVisible());
    EXPECT_FALSE(window->lblAssoc[3]->isVisible());

    // Unticking .mol must leave it out of the registry records.
    Tick(window->cbAssoc[1]);
    Back();
    ASSERT_EQ(Page(), "DOCUMENTS");
    // A click on the text beside a choice picks it.
    QTest::mouseClick(window->lblDocDocuments, Qt::LeftButton);
    EXPECT_TRUE(window->rbDocDocuments->isChecked());
    WalkTo("PROCESS");
    QTRY_VERIFY(window->JobListBuilt());

    const Lines& records = window->Session.Jobs.Records();
    const auto any = [&](const std::string& part) {
        return std::any_of(records.begin(), records.end(), [&](const std::string& record) {
            return record.find(part) != std::string::npos;
        });
    };
    // The checked .chem and .pdb rows each give a CREATEKEY record under CLASSES. The unticked
    // .mol gives no CLASSES record at all.
    EXPECT_TRUE(any("CREATEKEY|CLASSES|.chem|"));
    EXPECT_FALSE(any("CLASSES|.mol"));
    EXPECT_TRUE(any("CREATEKEY|CLASSES|.pdb|"));
    // Choosing DOCUMENTS sets %DOCPATH% to the documents folder that SetUp gave the window.
    EXPECT_TRUE(std::find(window->Session.Variables.begin(), window->Session.Variables.end(),
                          "%DOCPATH%=" + dir.Path("documents")) != window->Session.Variables.end());
}

TEST_F(WizardWindowTest, HelpOpensTheLanguagesHelpPage) {
    std::vector<std::string> opened;
    std::vector<std::string> contents;
    // The opener records each opened path and that file's contents at the moment of opening, with
    // "?" when it cannot be read. It returns true, so opening counts as done.
    SetDesktopOpener([&](const std::string& path) {
        opened.push_back(path);
        QFile file(QString::fromStdString(path));
        contents.push_back(file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "?");
        return true;
    });
    std::vector<pack::PackEntry> entries = PageEntries();
    // Only ENG has a help page, and HUN is the first language.
    SetEntry(entries, "install_ENG.html", "<html>English help</html>");
    Start(entries);
    // Some language has help, but not the first one.
    EXPECT_TRUE(window->btnHelp->isVisible());
    // Help is visible because some language has help, but disabled while HUN is chosen. With Help
    // shown, the language box moves to x 165.
    EXPECT_FALSE(window->btnHelp->isEnabled());
    EXPECT_EQ(window->coLanguages->x(), 165);

    QTest::keyClick(window->coLanguages, Qt::Key_Down);
    ASSERT_TRUE(window->btnHelp->isEnabled());
    QTest::mouseClick(window->btnHelp, Qt::LeftButton);
    // Both the click and Esc open the packed page. Each extracts it to its own file, so the two
    // paths differ.
    QTest::keyClick(window.get(), Qt::Key_Escape); // Esc presses Help on the start page
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(contents[0], "<html>English help</html>");
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_TRUE(opened[0].ends_with(".html"));

    // A loose help page beside the installer is opened where it is.
    const std::string loose = dir.Write("media/install_ENG.html", "<html>loose</html>");
    QTest::mouseClick(window->btnHelp, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], loose);

    window.reset();
    // Destroying the window deletes the extracted copies but leaves the loose page.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(opened[0])));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(opened[1])));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(loose)));
}

// Runs the staged installer, with its shipped setup, through both languages. Every caption, memo,
// control and held label must show a real text, and each page text must differ between the two
// languages.
TEST_F(WizardWindowTest, ShippedSetupTextsEveryPageInBothLanguages) {
    dir.Write("programs/TevanoChem/keep", "");
    StartStaged();
    TFormTevanoInstall& w = *window;
    const struct {
        std::string Page;
        QGroupBox* Frame;
        QPlainTextEdit* Memo;
        QLabel* Picture;
    } pages[] = {
        {"START", w.gbStart, nullptr, w.ImgStart},
        {"EULA", w.gbEULA, w.MemoEULA, nullptr},
        {"PLACE", w.gbPlace, w.MemoPlace, w.ImgPlace},
        {"MODULES", w.gbModules, w.MemoModules, w.ImgModules},
        {"DOCUMENTS", w.gbDocuments, w.memoDocuments, w.imgDocuments},
        {"ASSOC", w.gbAssoc, w.MemoAssoc, w.imgAssoc},
        {"ABORT", w.gbAbort, w.MemoAbort, w.ImgAbort},
        {"PROCESS", w.gbProcess, w.MemoProcess, w.ImgProcess},
        {"READY", w.gbReady, w.MemoReady, w.ImgReady},
    };
    // A text that is still a reference names an id the language file lacks.
    const auto shown = [](const QString& text) {
        // A text counts as shown when it is not blank and does not start with '#'. Per the comment
        // above, a text starting with '#' is an unresolved reference.
        return !text.trimmed().isEmpty() && !text.trimmed().startsWith('#');
    };
    // Each language collects its titles and memos in the same order, so index i pairs the same
    // text in both.
    std::vector<QString> seen[2];
    for (int language = 0; language < 2; ++language) {
        SCOPED_TRACE(language == 0 ? "HUN" : "ENG");
        if (language == 1)
            QTest::keyClick(w.coLanguages, Qt::Key_Down);
        // The box's item data is the language code, so each pass runs in the intended language.
        ASSERT_EQ(w.coLanguages->currentData().toString(), language == 0 ? "HUN" : "ENG");
        // The shipped setup lets the walk reach ASSOC without stopping on an earlier page.
        EXPECT_EQ(WalkTo("ASSOC").back(), "ASSOC");
        for (const auto& page : pages) {
            SCOPED_TRACE(page.Page);
            w.LoadPageTexts(page.Page);
            EXPECT_TRUE(shown(page.Frame->title()));
            seen[language].push_back(page.Frame->title());
            if (page.Memo) {
                EXPECT_TRUE(shown(page.Memo->toPlainText()));
                seen[language].push_back(page.Memo->toPlainText());
            }
            if (page.Picture) {
                EXPECT_FALSE(page.Picture->pixmap().isNull());
            }
        }
        for (QAbstractButton* control :
             std::initializer_list<QAbstractButton*>{w.btnNext, w.btnPrev, w.btnAbort, w.cbLicence,
                                                     w.cbAssoc[0], w.cbAssoc[1], w.cbAssoc[2]})
            EXPECT_TRUE(shown(control->text())) << control->objectName().toStdString();
        for (QLabel* label : {w.lblDocProgram, w.lblDocDocuments, w.lblDocShared})
            EXPECT_TRUE(shown(label->text())) << label->objectName().toStdString();
        // These strings are held as setup bytes, so DisplayText converts them before the check.
        for (const std::string* held : {&w.CopyLabel, &w.FolderLabel, &w.RegistryLabel,
                                        &w.UnpackLabel, &w.RemoveLabel, &w.FinishCaption})
            EXPECT_TRUE(shown(DisplayText(*held)));
        EXPECT_TRUE(shown(w.MemoModuleDesc->toPlainText()));
        while (Page() != "START")
            Back();
    }
    // Each page reads differently in the two languages.
    for (size_t i = 0; i < seen[0].size(); ++i)
        EXPECT_NE(seen[0][i], seen[1][i]);
}
