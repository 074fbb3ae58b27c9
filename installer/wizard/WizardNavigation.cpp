// Moving between the wizard's pages: Next, Back, Abort and Help, which pages are skipped,
// the destination check on leaving the destination page, and the set-up of the progress,
// final and abort pages, which drive the job engine's steps (InstallSession), one posted
// event per step.
//
// Two choices of ours where the flow was open:
// - Abort on the destination page goes straight to the abort page. The destination is
//   only checked when the user goes on with the installation, so aborting never asks to
//   create a folder, and a kept page never carries a pending abort.
// - Without a job script the installer has nothing to do: after saying so it closes
//   instead of walking on to an empty installation.
#include "installer/package/PackageFormat.h"
#include "installer/package/PackageReader.h"
#include "installer/package/SetupTexts.h"
#include "installer/wizard/Gauge.h"
#include "installer/wizard/ModalSeams.h"
#include "installer/wizard/WizardTexts.h"
#include "installer/wizard/WizardWindow.h"
#include "platform/Paths.h"
#include "platform/SystemFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <cstdio>
#include <stdlib.h>
#include <unistd.h>

namespace wizard {

namespace {

const char* const PageOrder[] = {"START", "EULA",  "PLACE",   "MODULES", "DOCUMENTS",
                                 "ASSOC", "ABORT", "PROCESS", "READY"};

} // namespace

int TFormTevanoInstall::PageRank(const std::string& name) {
    for (size_t i = 0; i < std::size(PageOrder); ++i)
        if (name == PageOrder[i])
            return int(i);
    return -1;
}

TFormTevanoInstall::Page* TFormTevanoInstall::FindPage(const std::string& name) {
    for (Page& page : Pages)
        if (page.Name == name)
            return &page;
    return nullptr;
}

void TFormTevanoInstall::btnNextClick() {
    btnHelp->hide();
    coLanguages->hide();
    if (Current == "START" && !Session.PrepareInstall()) {
        ShowMessage(this, {InstallSession::MissingScriptText(), package::GetText("103", "Error"),
                           MessageIcon::Error, MessageButtons::Ok});
        close();
        return;
    }
    ShowPage(Session.NextPage);
}

void TFormTevanoInstall::btnPrevClick() {
    ShowPage(Session.PrevPage);
}

void TFormTevanoInstall::btnAbortClick() {
    Session.Aborted = true;
    ShowPage("ABORT");
}

void TFormTevanoInstall::btnHelpClick() {
    const std::string name = InstallSession::FindHelpFile(package::Reader().LanguageCode);
    if (name.empty())
        return;
    // A private file of our own in the temporary folder, never a fixed name another user
    // could have placed there.
    std::string temp =
        IncludeSlash(platform::TempFolder()) + "install-XXXXXX" + platform::ExtractFileExt(name);
    const int fd = ::mkstemps(temp.data(), int(platform::ExtractFileExt(name).size()));
    if (fd < 0)
        return;
    ::close(fd);
    package::FileTarget target{temp};
    bool loaded = false;
    try {
        loaded = package::LoadPackageEntry(name, target);
    } catch (const package::PackageError&) {
        loaded = false;
    }
    if (target.Path != temp || !loaded)
        std::remove(temp.c_str());
    else
        Session.TempFiles.push_back(temp);
    if (loaded && platform::FileExists(target.Path))
        OpenWithDesktop(target.Path);
}

void TFormTevanoInstall::ShowPage(std::string name) {
    coLanguages->setVisible(Session.Languages.size() >= 2 && name == "START");
    if (Current == "PLACE" && name != "ABORT" && PageRank(name) > PageRank("PLACE") &&
        !DestinationAccepted())
        name = "PLACE";
    LoadPageTexts(name);

    if (name == "START") {
        Session.PrevPage.clear();
        Session.NextPage = "EULA";
        btnAbort->hide();
        btnPrev->hide();
        btnHelp->setVisible(Session.HelpAvailable);
        btnHelp->setEnabled(!InstallSession::FindHelpFile(package::Reader().LanguageCode).empty());
        btnNext->show();
        btnNext->setEnabled(true);
    } else if (name == "EULA") {
        Session.PrevPage = "START";
        Session.NextPage = "PLACE";
        btnHelp->hide();
        PlaceAbortLeftOfBack();
        btnNext->setEnabled(cbLicence->isChecked());
    } else if (name == "PLACE") {
        Session.PrevPage = "EULA";
        Session.NextPage = PageAfterPlace();
        PlaceAbortLeftOfBack();
        ePath->setText(DisplayPath(Session.Destination));
    } else if (name == "MODULES") {
        Session.PrevPage = "PLACE";
        Session.NextPage = PageAfterModules();
        clbModulesClickCheck();
        clbModules->setCurrentRow(clbModules->count() > 0 ? 0 : -1);
        clbModulesClick();
    } else if (name == "DOCUMENTS") {
        Session.PrevPage = Session.Modules.empty() ? "PLACE" : "MODULES";
        Session.NextPage = Session.Associations.empty() ? "PROCESS" : "ASSOC";
    } else if (name == "ASSOC") {
        Session.PrevPage = Session.DocChoiceEnabled  ? "DOCUMENTS"
                           : Session.Modules.empty() ? "PLACE"
                                                     : "MODULES";
        Session.NextPage = "PROCESS";
        PlaceAbortLeftOfBack();
    } else if (name == "PROCESS") {
        Session.PrevPage.clear();
        SetUpProcess();
        return;
    } else if (name == "READY") {
        Session.PrevPage.clear();
        Session.NextPage = "CLOSE";
        SetUpReady();
        return;
    } else if (name == "ABORT") {
        SetUpAbort();
        return;
    } else if (name == "CLOSE") {
        close();
        return;
    } else {
        return;
    }
    ShowSheet(name);
}

std::string TFormTevanoInstall::PageAfterPlace() const {
    return Session.Modules.empty() ? PageAfterModules() : "MODULES";
}

std::string TFormTevanoInstall::PageAfterModules() const {
    if (Session.DocChoiceEnabled)
        return "DOCUMENTS";
    return Session.Associations.empty() ? "PROCESS" : "ASSOC";
}

void TFormTevanoInstall::ShowSheet(const std::string& name) {
    if (const Page* page = FindPage(name)) {
        nb->setCurrentWidget(page->Sheet);
        Current = name;
    }
}

void TFormTevanoInstall::PlaceAbortLeftOfBack() {
    btnHelp->hide();
    btnAbort->move(btnPrev->x() - btnAbort->width(), btnAbort->y());
    btnAbort->show();
    btnPrev->show();
    btnNext->show();
}

bool TFormTevanoInstall::DestinationAccepted() {
    Session.Destination = IncludeSlash(HostPath(ePath->text()));
    const InstallerMessage notWritable{
        package::GetText("1007",
                         "The given path is invalid or write-protected.|Define a new folder!"),
        QuestionCaption, MessageIcon::Error, MessageButtons::Ok};
    // An empty or relative destination would land wherever the installer was started.
    if (!platform::IsAbsolutePath(Session.Destination)) {
        ShowMessage(this, notWritable);
        return false;
    }
    if (!platform::DirectoryExists(Session.Destination)) {
        const InstallerMessage create{
            package::GetText("1006", "Path not exists.|Do you want to create folder?"),
            QuestionCaption, MessageIcon::Question, MessageButtons::YesNo};
        if (ShowMessage(this, create) != ResultYes)
            return false;
        // Only folders that were made are recorded, so that the installation undoes them.
        Session.MakeDestinationFolder();
    }
    if (InstallSession::CanWriteTo(Session.Destination))
        return true;
    ShowMessage(this, notWritable);
    return false;
}

void TFormTevanoInstall::SetUpProcess() {
    btnAbort->move(btnNext->x() + btnNext->width() - btnAbort->width(), btnAbort->y());
    btnAbort->show();
    btnHelp->hide();
    btnPrev->hide();
    btnNext->hide();
    lblCopy->setText(DisplayText(UnpackLabel));
    GaugeCopy->SetProgress(0);
    Session.PrepareProcess();
    Session.Labels.Copy = CopyLabel;
    Session.Labels.Folder = FolderLabel;
    Session.Labels.Registry = RegistryLabel;
    Session.Labels.Saving = package::GetText("1010", "Saving uninstall information ...");
    Session.ShowProgress = [this] { ShowStepProgress(); };
    Session.Pause = [](int ms) { WaitMs(ms); };
    Session.StartProcess();
    ShowSheet("PROCESS");
    QCoreApplication::processEvents();
    SetBusyCursor(true);
    JobListDone = false;
    PostStep(InstallStep::Build);
}

void TFormTevanoInstall::PostStep(InstallStep kind) {
    QMetaObject::invokeMethod(
        this, [this, kind] { WMInstallStep(kind); }, Qt::QueuedConnection);
}

void TFormTevanoInstall::WMInstallStep(InstallStep kind) {
    // A step posted before the window closed or the page changed has nothing to drive.
    if (!isVisible() || (kind == InstallStep::Rollback) != (Current == "ABORT"))
        return;
    const StepResult result = Session.WMInstallStep(kind);
    if (Session.NextStep == InstallStep::Run && !JobListDone) {
        JobListDone = true;
        GaugeCopy->SetMaxValue(Session.CopyMax);
        SetBusyCursor(false);
    }
    GaugeCopy->SetProgress(Session.CopyProgress);
    GaugeRemove->SetProgress(Session.RemoveProgress);
    switch (result) {
    case StepResult::Next:
        PostStep(Session.NextStep);
        break;
    case StepResult::Ready:
        if (!Session.StepError.empty())
            ShowMessage(this, {Session.StepError, package::GetText("103", "Error"),
                               MessageIcon::Error, MessageButtons::Ok});
        ShowPage("READY");
        break;
    case StepResult::Close:
        close();
        break;
    case StepResult::Failed:
        // The chain stops here; Abort stays for a rollback.
        SetBusyCursor(false);
        ShowMessage(this, {Session.StepError, package::GetText("103", "Error"), MessageIcon::Error,
                           MessageButtons::Ok});
        break;
    case StepResult::Ignored:
        break;
    }
}

void TFormTevanoInstall::ShowStepProgress() {
    QLabel* line = Current == "ABORT" ? lblRemove : lblCopy;
    // A long path keeps its start and its file name.
    line->setText(line->fontMetrics().elidedText(DisplayText(Session.ProgressLine), Qt::ElideMiddle,
                                                 line->width()));
    line->repaint();
    // Once the uninstall record is being saved the installation is complete.
    if (Session.Saving)
        btnAbort->hide();
}

void TFormTevanoInstall::SetUpReady() {
    SetBusyCursor(false);
    btnHelp->hide();
    btnAbort->hide();
    btnPrev->hide();
    btnNext->setText(DisplayText(FinishCaption));
    btnNext->setEnabled(true);
    btnNext->show();
    ShowSheet("READY");
    btnNext->setFocus();
}

void TFormTevanoInstall::SetUpAbort() {
    SetBusyCursor(false);
    // Until the wait shows that something is to be undone, the text takes the place of the
    // removal line and gauge.
    MemoAbort->resize(MemoAbort->width(), 200);
    lblRemove->hide();
    GaugeRemove->hide();
    btnAbort->hide();
    btnPrev->hide();
    btnNext->hide();
    btnHelp->hide();
    Session.Labels.Remove = RemoveLabel;
    Session.ShowProgress = [this] { ShowStepProgress(); };
    Session.Pause = [](int ms) { WaitMs(ms); };
    Session.StartRollback();
    GaugeRemove->SetMaxValue(GaugeCopy->MaxValue());
    GaugeRemove->SetProgress(GaugeCopy->Progress());
    lblRemove->setText(QString());
    ShowSheet("ABORT");
    AbortWait.start(2000);
}

void TFormTevanoInstall::AbortWaitDone() {
    if (GaugeRemove->Progress() > 0) {
        MemoAbort->resize(MemoAbort->width(), 150);
        lblRemove->show();
        GaugeRemove->show();
    }
    PostStep(InstallStep::Rollback);
}

void TFormTevanoInstall::SetBusyCursor(bool busy) {
    if (busy == Busy)
        return;
    Busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace wizard
