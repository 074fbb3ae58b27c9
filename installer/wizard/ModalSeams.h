// The installer's waits on the user and its hand-overs to the desktop: message boxes,
// modal dialogs and opening a file with the desktop's handler.
//
// Each goes through a hook that tests and scripted runs can set, so nothing waits for a
// person: a message responder receives the message and returns the answer, a modal
// runner receives each dialog instead of its event loop, and a desktop opener receives
// the file instead of the desktop. Empty hooks (the default) show and open for real.
#pragma once

#include <functional>
#include <string>

class QDialog;
class QWidget;

namespace wizard {

enum class MessageIcon { Question, Error, Information };
enum class MessageButtons { Ok, YesNo };
// Results, numbered as the system message box numbers them.
enum MessageResult : int { ResultOk = 1, ResultCancel = 2, ResultYes = 6, ResultNo = 7 };

// Texts are 8-bit texts of the installer's language; a carriage return breaks a line.
struct InstallerMessage {
    std::string Text;
    std::string Caption;
    MessageIcon Icon = MessageIcon::Error;
    MessageButtons Buttons = MessageButtons::Ok;
};

// Shows the message modally over owner and returns the button pressed (Esc and the close
// box give No for a question and OK otherwise).
int ShowMessage(QWidget* owner, const InstallerMessage& message);

// Runs the dialog modally and returns its result code.
int RunModal(QDialog& dialog);

// Opens the file with the desktop's default handler; false when nothing could open it.
bool OpenWithDesktop(const std::string& path);

using MessageResponder = std::function<int(const InstallerMessage&)>;
using ModalRunner = std::function<int(QDialog&)>;
using DesktopOpener = std::function<bool(const std::string& path)>;

void SetMessageResponder(MessageResponder responder);
void SetModalRunner(ModalRunner runner);
void SetDesktopOpener(DesktopOpener opener);
// Empties all three hooks.
void ResetModalSeams();

} // namespace wizard
