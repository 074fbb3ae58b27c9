/*
 * Sets up the test window: the constructor installs responders so messages are recorded and
 * answered from the answers queue and any other modal dialog fails the test, Start builds the
 * window over the temporary folder, and helpers copy fixtures, list recorded captions and texts,
 * and simulate typing and double-clicks.
 */
#include "WindowFixture.h"

#include "editor/app/Clock.h"
#include "editor/texts/MsgDialog.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

WindowFixture::WindowFixture() {
    SetMsgDialogResponder([this](TMsgDialog& dialog) {
        // The caption and all label texts, joined by newlines, are recorded before the answer is
        // chosen.
        ShownMessage shown{dialog.windowTitle().toStdString(), {}};
        for (const QLabel* label : dialog.Labels)
            shown.Text += (shown.Text.empty() ? "" : "\n") + label->text().toStdString();
        messages.push_back(shown);
        // With no queued answer every message gets OK; otherwise answers are used front first.
        if (answers.empty())
            return int(idOk);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    // The default until a test calls AnswerDialogs, which replaces it through SetModal.
    SetModalResponder([](QDialog& dialog) {
        ADD_FAILURE() << "unexpected modal dialog " << dialog.objectName().toStdString();
        return int(QDialog::Rejected);
    });
}

WindowFixture::~WindowFixture() {
    window.reset(); // before the seams go back to showing dialogs
}

TFormTevanoChemistry& WindowFixture::Start(const std::string& file) {
    TWindowSetup setup;
    // Both folders end with a separator; the system folder is where Ship writes language files.
    setup.Paths.ProgramFolder = dir.Path() + "/";
    setup.Paths.SystemFolder = dir.Path() + "/system/";
    setup.FileName = file;
    // The new window is constructed before the assignment destroys any earlier one.
    window = std::make_unique<TFormTevanoChemistry>(setup);
    window->show();
    return *window;
}

std::string WindowFixture::Copy(const std::string& fixture, const std::string& name) {
    QFile source(QString::fromStdString(TestData(fixture)));
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + fixture);
    return dir.Write(name, source.readAll().toStdString());
}

std::vector<std::string> Captions(const std::vector<ShownMessage>& messages) {
    std::vector<std::string> captions;
    for (const ShownMessage& m : messages)
        captions.push_back(m.Caption);
    return captions;
}

std::vector<std::string> Texts(const std::vector<ShownMessage>& messages) {
    std::vector<std::string> texts;
    for (const ShownMessage& m : messages)
        texts.push_back(m.Text);
    return texts;
}

void WindowFixture::SetModal(std::function<int(QDialog&)> responder) {
    SetModalResponder(std::move(responder));
}

void TypeInto(QLineEdit& field, const QString& text) {
    field.selectAll();
    // Empty text types nothing, so Delete clears the selected text instead.
    if (text.isEmpty())
        QTest::keyClick(&field, Qt::Key_Delete);
    else
        QTest::keyClicks(&field, text);
}

void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}
