// The language button and its menu: the languages present, the current one checked; a
// choice takes effect at once and is kept for the next start.
#include "MainWindow.h"

#include "EditorSettings.h"

#include "editor/texts/LanguageTexts.h"
#include "platform/Encoding.h"

#include <QFrame>
#include <QMenu>
#include <QToolButton>

// Each item's data holds its index in Languages, which ChooseLanguage reads back. The button and
// its bevel are shown only with two or more languages; with fewer the menu stays empty.
void TFormTevanoChemistry::BuildLanguageMenu() {
    Languages = ListLanguages(Paths.SystemFolder);
    pmLanguages->clear();
    const bool choice = Languages.size() >= 2;
    btnLanguage->setVisible(choice);
    bevelBtn3->setVisible(choice);
    if (!choice)
        return;
    const std::string current = GetText("LNG", "");
    for (size_t tag = 0; tag < Languages.size(); ++tag) {
        const TLanguageEntry& entry = Languages[tag];
        QAction* item =
            pmLanguages->addAction(platform::DecodeText(entry.DisplayName, entry.Charset));
        item->setCheckable(true);
        // The current language's LNG text is matched against each code in upper case.
        item->setChecked(UpperAscii(entry.Code) == current);
        item->setData(int(tag));
        connect(item, &QAction::triggered, this, [this, item] { ChooseLanguage(item); });
    }
}

void TFormTevanoChemistry::btnLanguageClick() {
    pmLanguages->popup(btnLanguage->mapToGlobal(QPoint(0, btnLanguage->height() + 1)));
}

// Loads the chosen language, renews every text and view, leaves only this item checked and stores
// the code for the next start.
void TFormTevanoChemistry::ChooseLanguage(QAction* item) {
    const std::string code = Languages[size_t(item->data().toInt())].Code;
    LoadLanguage(Paths.SystemFolder, code);
    ApplyTexts();
    RedrawViews(ViewAll);
    for (QAction* other : pmLanguages->actions())
        other->setChecked(other == item);
    StoreLanguage(code);
}
