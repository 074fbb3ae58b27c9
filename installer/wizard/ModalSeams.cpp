/*
 * Routes message boxes, modal dialogs and desktop opens through one process-wide set of hooks, and
 * falls back to Qt when a hook is empty. ShowMessage builds a QMessageBox and runs it through
 * RunModal, so a modal runner set without a message responder still receives every message box.
 * Each setter replaces one hook, and ResetModalSeams empties all of them.
 */
#include "installer/wizard/ModalSeams.h"

#include "installer/wizard/WizardTexts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>

namespace wizard {

namespace {

struct Hooks {
    MessageResponder Responder;
    ModalRunner Runner;
    DesktopOpener Opener;
};

// A function-local static, so the hooks exist on first use whatever the order of static
// initialisation.
Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

} // namespace

int ShowMessage(QWidget* owner, const InstallerMessage& message) {
    if (TheHooks().Responder)
        return TheHooks().Responder(message);
    const bool question = message.Buttons == MessageButtons::YesNo;
    QMessageBox box(message.Icon == MessageIcon::Question      ? QMessageBox::Question
                    : message.Icon == MessageIcon::Information ? QMessageBox::Information
                                                               : QMessageBox::Critical,
                    DisplayText(message.Caption), DisplayText(message.Text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    box.setObjectName("InstallerMessage");
    // Esc and the close box answer No for a question and OK otherwise.
    box.setEscapeButton(question ? QMessageBox::No : QMessageBox::Ok);
    const int answer = RunModal(box);
    // Any answer other than Yes maps to the button set's fallback; for example, a runner that
    // returns 0 gives ResultNo for a YesNo message and ResultOk for an Ok one.
    if (answer == QMessageBox::Yes)
        return ResultYes;
    return question ? ResultNo : ResultOk;
}

int RunModal(QDialog& dialog) {
    if (TheHooks().Runner)
        return TheHooks().Runner(dialog);
    return dialog.exec();
}

bool OpenWithDesktop(const std::string& path) {
    if (TheHooks().Opener)
        return TheHooks().Opener(path);
    // The 8-bit path is decoded in the local encoding and handed over as a file URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(path)));
}

void SetMessageResponder(MessageResponder responder) {
    TheHooks().Responder = std::move(responder);
}

void SetModalRunner(ModalRunner runner) {
    TheHooks().Runner = std::move(runner);
}

void SetDesktopOpener(DesktopOpener opener) {
    TheHooks().Opener = std::move(opener);
}

void ResetModalSeams() {
    TheHooks() = Hooks();
}

} // namespace wizard
