// What the editor's small dialogs are made of: language texts for their controls, fonts
// by pixel size, controls at fixed places, and the red text of a field whose value is
// not taken.
//
// The dialogs keep the fixed layouts they were designed with, so every control is placed
// by its coordinates instead of a layout.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

class QDialog;
class QObject;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The current language's text for key (English default otherwise), decoded for display.
QString WindowText(const char* key, const char* english);

// A font of the named family whose characters are the given number of pixels high.
QFont DialogFont(std::string_view family, int pixels, bool bold = false);

// A tool window (small caption bar with a close box) with a client area of the given size.
void MakeToolWindow(QDialog& dialog, const char* name, int width, int height);

QLabel* AddLabel(QWidget* parent, const char* name, int x, int y);
// Puts a text on a label, which grows to fit it.
void SetLabelText(QLabel& label, const QString& text);
QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& place);
// The dialog's btnOK, its default button, closing it with OK, and btnCancel closing it
// with Cancel (as Esc and the close box do), in that order.
std::pair<QPushButton*, QPushButton*> AddOkCancel(QDialog& dialog, const QRect& okPlace,
                                                  const QRect& cancelPlace);

// The labels of the three axes, "X:", "Y:" and "Z:" in the current language.
void SetAxisLabels(const std::array<QLabel*, 3>& labels);
// The captions of the OK and Cancel buttons in the current language.
void SetOkCancelTexts(QPushButton& ok, QPushButton& cancel);

// A key pressed in one of the fields goes to step first (with the Shift state), and no
// further when step uses it up. The watcher belongs to owner.
using TFieldKeyHandler = std::function<bool(QLineEdit& field, int key, bool shift)>;
void WatchFieldKeys(QObject& owner, const std::array<QLineEdit*, 3>& fields, TFieldKeyHandler step);

// Shows whether a field's text is taken: the normal text colour or red.
void ShowValid(QLineEdit& edit, bool valid);
