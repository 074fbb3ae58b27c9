// The controls on the wizard's pages: the language box, the licence box, the module list,
// the documents choice and the browse button beside the destination.
#include "installer/package/PackageReader.h"
#include "installer/wizard/GetPathDlg.h"
#include "installer/wizard/WizardTexts.h"
#include "installer/wizard/WizardWindow.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace wizard {

void TFormTevanoInstall::coLanguagesClick() {
    const std::string code = coLanguages->currentData().toString().toStdString();
    SetLanguage(code);
    // The page on screen changes language at once; the others when they are next shown.
    LoadPageTexts(CurrentPage());
    btnHelp->setEnabled(!InstallSession::FindHelpFile(code).empty());
}

void TFormTevanoInstall::cbLicenceClick() {
    btnNext->setEnabled(cbLicence->isChecked());
    if (cbLicence->isChecked())
        btnNext->setFocus();
}

void TFormTevanoInstall::clbModulesClick() {
    const int row = clbModules->currentRow();
    MemoModuleDesc->setPlainText(row >= 0 && row < int(Session.Modules.size())
                                     ? DisplayText(Session.Modules[size_t(row)].Description)
                                     : QString());
}

void TFormTevanoInstall::clbModulesClickCheck() {
    for (int row = 0; row < clbModules->count() && row < int(Session.Modules.size()); ++row)
        Session.Modules[size_t(row)].Checked = clbModules->item(row)->checkState() == Qt::Checked;
    Session.UpdateSelectedModules();
}

void TFormTevanoInstall::lblDocProgramClick() {
    rbDocProgram->setChecked(true);
}

void TFormTevanoInstall::lblDocDocumentsClick() {
    rbDocDocuments->setChecked(true);
}

void TFormTevanoInstall::lblDocSharedClick() {
    rbDocShared->setChecked(true);
}

void TFormTevanoInstall::btnBrowseClick() {
    TGetPathDlg dialog(this);
    dialog.Path = platform::ExtractFilePath(HostPath(ePath->text()));
    if (!dialog.Execute())
        return;
    ePath->setText(DisplayPath(WithProductFolder(dialog.Path, Session.ProjectId)));
}

} // namespace wizard
