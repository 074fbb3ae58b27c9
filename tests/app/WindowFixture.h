// A main window built offscreen for one test, with every modal step answered: messages
// are recorded and answered from a queue, file dialogs from SetNextFileName, and any
// other modal dialog fails the test instead of waiting.
#pragma once

#include "editor/app/MainWindow.h"

class QLineEdit;
#include "support/ProcessStateGuard.h"
#include "support/TempDir.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct ShownMessage {
    std::string Caption;
    std::string Text; // the message's lines joined by '\n'
};

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture();
    ~WindowFixture() override;

    // Builds and shows the window as start-up does, with the program folder in the
    // temporary folder; file is the document named on the command line.
    TFormTevanoChemistry& Start(const std::string& file = "");
    // Copies a fixture of tests/data into the temporary folder; returns its path.
    std::string Copy(const std::string& fixture, const std::string& name);

    // Answers the next modal dialogs, which must be of type TDialog, with script instead of
    // the user. Each dialog is shown first, so its controls are laid out; script drives it
    // and returns its result.
    template <class TDialog> void AnswerDialogs(std::function<int(TDialog&)> script) {
        SetModal([this, script](QDialog& dialog) {
            auto* typed = dynamic_cast<TDialog*>(&dialog);
            if (!typed) {
                ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            ++dialogsAnswered;
            dialog.show();
            const int result = script(*typed);
            dialog.hide();
            return result;
        });
    }

    ProcessStateGuard guard;
    TestDir dir;
    std::vector<ShownMessage> messages;
    std::deque<int> answers; // results of the next messages; OK when empty
    std::unique_ptr<TFormTevanoChemistry> window;
    int dialogsAnswered = 0;

private:
    static void SetModal(std::function<int(QDialog&)> responder);
};

// A double-click as the desktop delivers it: press, release, then the second press as a
// double-click event, and its release.
void DoubleClick(QWidget* widget, QPoint at);
// Replaces a field's text by typing, as a user who selected it all would.
void TypeInto(QLineEdit& field, const QString& text);

// The captions of the recorded messages, in order.
std::vector<std::string> Captions(const std::vector<ShownMessage>& messages);
std::vector<std::string> Texts(const std::vector<ShownMessage>& messages);
