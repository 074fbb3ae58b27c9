// A main window built offscreen for one test, with every modal step answered: messages
// are recorded and answered from a queue, file dialogs from SetNextFileName, and any
// other modal dialog fails the test instead of waiting.
#pragma once

#include "editor/app/MainWindow.h"
#include "support/ProcessStateGuard.h"
#include "support/TempDir.h"

#include <deque>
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

    ProcessStateGuard guard;
    TestDir dir;
    std::vector<ShownMessage> messages;
    std::deque<int> answers; // results of the next messages; OK when empty
    std::unique_ptr<TFormTevanoChemistry> window;
};

// The captions of the recorded messages, in order.
std::vector<std::string> Captions(const std::vector<ShownMessage>& messages);
std::vector<std::string> Texts(const std::vector<ShownMessage>& messages);
