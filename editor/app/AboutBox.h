// The About box: the product's artwork with a slowly turning sample molecule and the
// version. It serves as the splash window at start-up (borderless, on top, closing by
// itself after two seconds by the editor's clock) and as the modal About dialog.
//
// Each showing builds a new box with a new molecule, so the turning always starts from
// the same angles. While the box is shown the main window's About button is disabled.
#pragma once

#include "platform/Bitmap.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QAbstractButton;
class QLabel;
class QPushButton;
class QTimer;
class TMolekula;
class TPaintBox;

// The version as the box shows it: the low 8 bits of each number, the release and build
// as one number: 1.0.0.197 gives "1.0.197." (with the final point).
std::string VersionText(uint32_t major, uint32_t minor, uint32_t release, uint32_t build);
// The program's own version in that form.
std::string ProgramVersionText();

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget* owner = nullptr);
    ~TFormAbout() override;

    bool DialogMode() const { return Dialog; }
    // false: the splash window; true: the About dialog with its OK button.
    void SetDialogMode(bool value);
    // The main window's About button, disabled while this box is shown.
    void SetAboutButton(QAbstractButton* button);

    void btnOKClick();
    // One step of the turning molecule.
    void Timer1Timer();
    // Closes the splash once two seconds have passed since the box was made.
    void Timer2Timer();

    TMolekula& Molecule() { return *Molekula; }
    // The composed picture of the upper part, as last drawn.
    const platform::TBitmap& Picture() const { return Offscreen; }

    TPaintBox* pb;
    QLabel* lblVersion;
    QPushButton* btnOK;
    QTimer* Timer1;
    QTimer* Timer2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Draws the artwork, the molecule and the frame into the off-screen picture.
    void ComposePicture();

    bool Dialog = false;
    std::unique_ptr<TMolekula> Molekula;
    platform::TBitmap Offscreen;
    QImage Artwork;
    QImage Logo;
    std::array<double, 3> Phases{0, 0, 0};
    uint32_t CreatedAt;
    QPointer<QAbstractButton> AboutButton;
};

// Shows the About box as the splash window and paints it at once, so that it is seen
// while the main window is being built. The box frees itself when it closes.
TFormAbout* ShowSplash();
