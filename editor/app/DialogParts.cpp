/*
 * Builds the pieces that the editor's fixed-layout dialogs share: controls created as children of
 * their parent at given coordinates, language texts decoded with the display charset, pixel-sized
 * fonts, and the OK and Cancel wiring. Key handling for the three position fields goes through one
 * event filter object that is parented to the owner and installed on all three fields, and it
 * passes only key presses on to the handler. A field's validity is shown by swapping the text
 * colour in that field's own palette.
 */
#include "DialogParts.h"

#include "editor/texts/LanguageTexts.h"
#include "platform/Encoding.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Filters key presses on the fields it is installed on; as a child of the owner, it is deleted
// together with the owner.
class TFieldKeyWatcher : public QObject {
public:
    TFieldKeyWatcher(QObject& owner, TFieldKeyHandler step)
        : QObject(&owner), Step(std::move(step)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The cast relies on the filter being installed only on line edits, as WatchFieldKeys
        // does; returning true consumes the key so the field never sees it.
        return Step(*static_cast<QLineEdit*>(watched), key->key(),
                    key->modifiers() & Qt::ShiftModifier);
    }

private:
    TFieldKeyHandler Step;
};

} // namespace

QString WindowText(const char* key, const char* english) {
    return platform::DecodeText(GetText(key, english), platform::DisplayCharset());
}

QFont DialogFont(std::string_view family, int pixels, bool bold) {
    // The point size 8 only seeds the font; the pixel size set next replaces it.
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
    // With no layout to size it, the label is resized here to fit its new text.
    label.adjustSize();
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    return edit;
}

std::pair<QPushButton*, QPushButton*> AddOkCancel(QDialog& dialog, const QRect& okPlace,
                                                  const QRect& cancelPlace) {
    auto* ok = new QPushButton(&dialog);
    ok->setObjectName("btnOK");
    ok->setGeometry(okPlace);
    auto* cancel = new QPushButton(&dialog);
    cancel->setObjectName("btnCancel");
    cancel->setGeometry(cancelPlace);
    // Enter presses OK, not whichever button last had the focus.
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {ok, cancel};
}

void SetAxisLabels(const std::array<QLabel*, 3>& labels) {
    SetLabelText(*labels[0], WindowText("1204x", "X") + ":");
    SetLabelText(*labels[1], WindowText("1204y", "Y") + ":");
    SetLabelText(*labels[2], WindowText("1204z", "Z") + ":");
}

void SetOkCancelTexts(QPushButton& ok, QPushButton& cancel) {
    ok.setText(WindowText("1205", "OK"));
    cancel.setText(WindowText("1206", "Cancel"));
}

void WatchFieldKeys(QObject& owner, const std::array<QLineEdit*, 3>& fields,
                    TFieldKeyHandler step) {
    auto* watcher = new TFieldKeyWatcher(owner, std::move(step));
    for (QLineEdit* field : fields)
        field->installEventFilter(watcher);
}

void ShowValid(QLineEdit& edit, bool valid) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text,
                     valid ? QApplication::palette(&edit).color(QPalette::Text) : QColor(Qt::red));
    edit.setPalette(palette);
}
