#include "DialogParts.h"

#include "editor/texts/LanguageTexts.h"
#include "platform/Encoding.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString WindowText(const char* key, const char* english) {
    return platform::DecodeText(GetText(key, english), platform::DisplayCharset());
}

QFont DialogFont(std::string_view family, int pixels, bool bold) {
    QFont font = platform::FontFor(family, 8, bold);
    font.setPixelSize(pixels);
    // Controls are drawn as the desktop draws its own, not as the molecule pictures.
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

void MakeToolWindow(QDialog& dialog, const char* name, int width, int height) {
    dialog.setObjectName(name);
    dialog.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.resize(width, height);
}

QLabel* AddLabel(QWidget* parent, const char* name, int x, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(x, y);
    return label;
}

void SetLabelText(QLabel& label, const QString& text) {
    label.setText(text);
    label.adjustSize();
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QRect& place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Enter presses the default button, not the one that last had the focus.
    button->setAutoDefault(false);
    return button;
}

void ShowValid(QLineEdit& edit, bool valid) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text,
                     valid ? QApplication::palette(&edit).color(QPalette::Text) : QColor(Qt::red));
    edit.setPalette(palette);
}
