// What the wizard shows, from the setup description and the language file: colours,
// frame captions, pictures, page texts and the labels of the pages.
//
// Page texts are loaded when a page is first shown after a language change, so a
// language picked on the start page re-texts each page as it comes.
#include "installer/package/PackageFormat.h"
#include "installer/package/PackageReader.h"
#include "installer/package/SetupTexts.h"
#include "installer/package/TopIni.h"
#include "installer/wizard/Gauge.h"
#include "installer/wizard/WizardTexts.h"
#include "installer/wizard/WizardWindow.h"
#include "shared/Texts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace wizard {

namespace {

// A colour value of the setup, laid out 0x00BBGGRR.
void ReadColor(const Lines& setup, const char* key, const char* defaultValue, QColor& color) {
    // If ReadSetupNumber cannot read the value, the colour is left as it was. For example,
    // 0xFF8080 gives red 0x80, green 0x80 and blue 0xFF.
    int32_t value = 0;
    if (package::ReadSetupNumber(package::ReadString(setup, "GENERAL", key, defaultValue), value))
        color = QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    // The widget's palette is changed in one role only, so all its other colours are kept.
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

std::string PageValue(const Lines& setup, const std::string& section, const char* key,
                      const char* defaultValue = "") {
    return package::ResolveText(package::ReadString(setup, section, key, defaultValue));
}

} // namespace

// If the entry is missing or reading it throws PackageError, the label keeps whatever picture it
// had.
void TFormTevanoInstall::LoadPicture(const std::string& name, QLabel* label) {
    QImage picture;
    try {
        if (!package::LoadPackageEntry(name, picture))
            return;
    } catch (const package::PackageError&) {
        return;
    }
    label->setPixmap(QPixmap::fromImage(picture));
}

void TFormTevanoInstall::LoadStartPicture() {
    LoadPicture(package::Reader().PathPrefix +
                    PageValue(Session.SetupLines, "START", "IMG", "start.jpg"),
                ImgStart);
}

void TFormTevanoInstall::ApplyGeneralAppearance() {
    ApplyColors();
    // QuestionCaption is the title of the destination page's question and error dialogs.
    QuestionCaption = package::GetText("101", "Attention");
}

void TFormTevanoInstall::ApplyColors() {
    const Lines& setup = Session.SetupLines;
    ReadColor(setup, "COLOR", "$FFFFFF", PageColor);
    const char* const stripKeys[] = {"COLOR_STRIP1", "COLOR_STRIP2", "COLOR_STRIP3",
                                     "COLOR_STRIP4"};
    const char* const stripDefaults[] = {"$FF8080", "$FFA6A6", "$FFC1C1", "$FFDFDF"};
    // The key and default arrays hold four entries, so StripColors and shStrip must have no more
    // than four.
    for (size_t i = 0; i < StripColors.size(); ++i) {
        ReadColor(setup, stripKeys[i], stripDefaults[i], StripColors[i]);
        Paint(shStrip[i], QPalette::Window, StripColors[i]);
    }
    ReadColor(setup, "COLOR_GAUGE_BACK", "$FFFFFF", GaugeBack);
    ReadColor(setup, "COLOR_GAUGE", "$FFC1C1", GaugeFore);
    GaugeCopy->SetColors(GaugeBack, GaugeFore);
    // The removal gauge takes the colours the copy gauge reports, so both gauges look the same.
    GaugeRemove->SetColors(GaugeCopy->BackColor(), GaugeCopy->ForeColor());
    for (const Page& page : Pages)
        Paint(page.Sheet, QPalette::Window, PageColor);
}

void TFormTevanoInstall::LoadPageTexts(const std::string& section) {
    // GENERAL is not a page; its values and colours are reloaded on every call, with no
    // TextsLoaded guard.
    if (section == "GENERAL") {
        Session.LoadGeneralValues();
        ApplyGeneralAppearance();
        return;
    }
    Page* page = FindPage(section);
    // An unknown page, or one whose texts are already loaded, is left as it is.
    if (!page || page->TextsLoaded)
        return;
    const std::string name = page->Name;
    // The abort page takes its texts from the REMOVE section.
    const std::string setupSection = name == "ABORT" ? "REMOVE" : name;
    const Lines& setup = Session.SetupLines;

    const std::string caption = package::ReadString(setup, setupSection, "CAPTION", "");
    // An empty caption clears the frame title; otherwise the caption is padded with a space on
    // each side.
    page->Frame->setTitle(caption.empty() ? QString()
                                          : DisplayText(" " + package::ResolveText(caption) + " "));
    if (name != "EULA" && page->Picture)
        LoadPicture(package::Reader().PathPrefix + PageValue(setup, setupSection, "IMG"),
                    page->Picture);
    // A memo that cannot be loaded is shown empty instead of stopping the page.
    if (name != "START" && page->Memo) {
        Lines lines;
        try {
            package::LoadMemoText(lines, PageValue(setup, setupSection, "MEMO"));
        } catch (const package::PackageError&) {
            lines.clear();
        }
        page->Memo->setPlainText(DisplayLines(lines));
    }
    LoadPageOwnTexts(name, setupSection);
    // This flag is set only after every text has loaded, so a page that throws anything but
    // PackageError is tried again the next time it is shown.
    page->TextsLoaded = true;
}

void TFormTevanoInstall::LoadPageOwnTexts(const std::string& name, const std::string& section) {
    const Lines& setup = Session.SetupLines;
    if (name == "EULA") {
        cbLicence->setText(DisplayText(PageValue(setup, section, "LICENCE", "Accept")));
    } else if (name == "ASSOC") {
        VacantLabel = PageValue(setup, section, "labelVacant");
        LoadAssocRows();
    } else if (name == "ABORT") {
        // Labels that get text appended end with a space; the remaining labels are stored as read.
        RemoveLabel = PageValue(setup, section, "LabelRemove", "Uninstall:") + " ";
    } else if (name == "PROCESS") {
        CopyLabel = PageValue(setup, section, "LabelCOPY", "Copying:") + " ";
        // These labels are handed to the session when the progress page is set up.
        FolderLabel = PageValue(setup, section, "MAKEDIR", "Making directory:");
        RegistryLabel = PageValue(setup, section, "REGISTRY", "Updating registry ...");
        UnpackLabel = PageValue(setup, section, "LabelUnZIP", "Unzip data ...");
    } else if (name == "DOCUMENTS") {
        lblDocProgram->setText(DisplayText(PageValue(setup, section, "RB1", "Program folder")));
        lblDocDocuments->setText(DisplayText(PageValue(setup, section, "RB2", "My Documents")));
        lblDocShared->setText(DisplayText(PageValue(setup, section, "RB3", "Shared documents")));
    } else if (name == "READY") {
        FinishCaption = PageValue(setup, section, "BUTTON", "Finish");
    }
}

void TFormTevanoInstall::LoadAssocRows() {
    // Only the first four file types of the script have a row; a type that another program
    // has registered already carries a note under its box and stays checked.
    for (size_t i = 0; i < cbAssoc.size(); ++i) {
        // Rows beyond the number of associations are hidden.
        const bool used = i < Session.Associations.size();
        cbAssoc[i]->setVisible(used);
        lblAssoc[i]->setVisible(used);
        if (!used)
            continue;
        const std::string& type = Session.Associations[i];
        // An association is read as "extension=description", e.g. ".abc=Data file" gives the row "
        // *.abc", the separator, then "Data file", with variables in the description expanded.
        const std::string extension = GetField(type, 1, '=');
        const std::string description = ExpandVariables(Session.Variables, GetField(type, 2, '='));
        cbAssoc[i]->setText(DisplayText(" *" + extension + " \x96 " + description));
        const bool taken =
            Session.Registry.KeyExists(platform::RegistryRoot::ClassesRoot, extension);
        lblAssoc[i]->setText(taken ? DisplayText(VacantLabel) : QString());
    }
}

} // namespace wizard
