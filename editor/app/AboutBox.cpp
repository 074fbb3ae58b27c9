/*
 * Composes the upper picture off screen (artwork, then the sample molecule's view, then a grey
 * frame) and shows it through the paint box, while the dialog paints the white lower band, its
 * frame and the logo itself. Timer1 advances the auto-rotation on each tick, redraws the molecule
 * and composes the picture again. Timer2 runs only in splash mode and closes the box once SplashMs
 * have passed since construction. SetDialogMode switches the window flags, fixed size, OK button
 * and Timer2, then centres the box; show and hide events disable and re-enable the main window's
 * About button.
 */
#include "AboutBox.h"

#include "AutoRotation.h"
#include "Clock.h"
#include "DialogParts.h"
#include "PaintBox.h"
#include "WindowPlacement.h"

#include "editor/core/Molekula.h"
#include "editor/files/ChemReader.h"
#include "platform/Fonts.h"
#include "platform/TextFile.h"

#include <QAbstractButton>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int ClientWidth = 380;
constexpr int PictureHeight = 175;
constexpr int SplashHeight = 220;
constexpr int SplashMs = 2000;
// How often the splash looks at the clock to see whether its time is up.
constexpr int SplashCheckInterval = 50; // ms
constexpr int MoleculeSide = 125;
const QPoint MoleculeAt(7, 43);
const QPoint LogoAt(328, 175);
const QRect OkPlace(308, 220, 62, 33);
const QColor FrameColor(0xc0, 0xc0, 0xc0);

// A small green tick for the OK button.
QIcon TickIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x27, 0xae, 0x60), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4.5)}));
    return QIcon(pixmap);
}

} // namespace

std::string VersionText(uint32_t major, uint32_t minor, uint32_t release, uint32_t build) {
    return std::to_string(major & 0xff) + '.' + std::to_string(minor & 0xff) + '.' +
           std::to_string((release & 0xff) * 256 + (build & 0xff)) + '.';
}

std::string ProgramVersionText() {
    return VersionText(TEVANO_VERSION_MAJOR, TEVANO_VERSION_MINOR, TEVANO_VERSION_PATCH,
                       TEVANO_VERSION_TWEAK);
}

// CreatedAt is read here, so the splash's two seconds count from construction, not from the first
// show.
TFormAbout::TFormAbout(QWidget* owner)
    : QDialog(owner), Offscreen(ClientWidth, PictureHeight), Artwork(":/about/artwork.jpg"),
      Logo(":/about/logo.jpg"), CreatedAt(TickCount()) {
    setObjectName("FormAbout");
    setWindowTitle(" " + WindowText("1017", "About"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    pb = new TPaintBox(this, "pb");
    pb->setGeometry(0, 0, ClientWidth, PictureHeight);
    pb->SetBitmap(&Offscreen);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName("lblVersion");
    lblVersion->move(140, 155);
    QFont versionFont = platform::FontFor("Verdana", 8, true);
    versionFont.setPixelSize(11);
    lblVersion->setFont(versionFont);
    lblVersion->setStyleSheet("QLabel { color: #707070; background: transparent; }");

    btnOK = new QPushButton(TickIcon(), "OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setGeometry(OkPlace);
    btnOK->setFlat(true);
    btnOK->setCursor(Qt::PointingHandCursor);
    btnOK->setFont(platform::FontFor("Tahoma", 8, true));
    btnOK->setStyleSheet("QPushButton { color: #505050; }");
    connect(btnOK, &QPushButton::clicked, this, &TFormAbout::btnOKClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(AutoRotateInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormAbout::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(SplashCheckInterval);
    connect(Timer2, &QTimer::timeout, this, &TFormAbout::Timer2Timer);

    // Placed after the label, button and Timer2 exist, since it sets the label's text and the
    // button's visibility and starts Timer2.
    SetDialogMode(false);

    Molekula = std::make_unique<TMolekula>();
    Molekula->SetShowLegend(false);
    Molekula->SetShowLegendButton(false);
    QFile sample(":/about/sample.chem");
    // Without the sample the molecule stays empty, and the box still shows the artwork and
    // version.
    if (sample.open(QIODevice::ReadOnly))
        LoadFromStrings(*Molekula, platform::SplitLines(sample.readAll().toStdString()));
    Molekula->SetViewSize(MoleculeSide, MoleculeSide);
    Molekula->DrawView();
    ComposePicture();
    Timer1->start();
}

TFormAbout::~TFormAbout() {
    Timer1->stop();
    // QPointer is null once the button is destroyed, so this check covers a main window torn down
    // first.
    if (AboutButton)
        AboutButton->setEnabled(true);
}

void TFormAbout::SetDialogMode(bool value) {
    Dialog = value;
    lblVersion->setText(WindowText("1111", "Version") + ": " +
                        QString::fromStdString(ProgramVersionText()));
    lblVersion->adjustSize();
    if (Dialog) {
        setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::WindowStaysOnTopHint);
        // The dialog's height is the OK button's bottom plus a margin: 220 + 33 + 7 = 260. The
        // width follows the artwork, or is 380 if the artwork failed to load.
        setFixedSize(Artwork.isNull() ? ClientWidth : Artwork.width(),
                     OkPlace.top() + OkPlace.height() + 7);
    } else {
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setFixedSize(ClientWidth, SplashHeight);
    }
    btnOK->setVisible(Dialog);
    if (Dialog)
        Timer2->stop();
    else
        Timer2->start();
    CentreOnScreen(*this);
}

void TFormAbout::SetAboutButton(QAbstractButton* button) {
    AboutButton = button;
    // If the box is already visible, showEvent has passed, so the button is disabled now;
    // otherwise showEvent does it.
    if (AboutButton && isVisible())
        AboutButton->setEnabled(false);
}

void TFormAbout::btnOKClick() {
    Timer1->stop();
    accept();
}

void TFormAbout::Timer1Timer() {
    StepAutoRotation(Phases, *Molekula);
    Molekula->DrawView();
    ComposePicture();
}

void TFormAbout::Timer2Timer() {
    // Polled every 50 ms, so the splash closes at 2000 ms or up to one interval later.
    if (!Dialog && TickCount() - CreatedAt >= uint32_t(SplashMs))
        close();
}

void TFormAbout::ComposePicture() {
    // Redraws the molecule only when its Changed flag is set, before its view is pasted.
    if (Molekula->Changed)
        Molekula->DrawView();
    QPainter p(&Offscreen.Picture());
    p.drawImage(0, 0, Artwork);
    p.drawImage(MoleculeAt, Molekula->View.Picture());
    p.setPen(FrameColor);
    // For the 380-pixel splash the right edge is x = 379; the bottom is left open for paintEvent's
    // frame to join at y = 175.
    const int right = width() - 1;
    p.drawPolyline(QPolygon(
        {QPoint(0, PictureHeight), QPoint(0, 0), QPoint(right, 0), QPoint(right, PictureHeight)}));
    // The painter ends before the update, so the paint box draws a finished bitmap.
    p.end();
    pb->update();
}

void TFormAbout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only the band below PictureHeight is painted here; the paint box covers the area above.
    p.fillRect(QRect(0, PictureHeight, width(), height() - PictureHeight), Qt::white);
    p.setPen(FrameColor);
    const int right = width() - 1;
    const int bottom = height() - 1;
    p.drawPolyline(QPolygon({QPoint(0, PictureHeight), QPoint(0, bottom), QPoint(right, bottom),
                             QPoint(right, PictureHeight)}));
    p.drawImage(LogoAt, Logo);
}

void TFormAbout::keyPressEvent(QKeyEvent* event) {
    // Other keys return without reaching QDialog's handler.
    if (event->key() != Qt::Key_Escape)
        return;
    event->accept();
    Timer1->stop();
    // reject ends the modal dialog; close on a splash made by ShowSplash also frees it, through
    // WA_DeleteOnClose.
    if (Dialog)
        reject();
    else
        close();
}

void TFormAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (AboutButton)
        AboutButton->setEnabled(false);
}

void TFormAbout::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (AboutButton)
        AboutButton->setEnabled(true);
}

TFormAbout* ShowSplash() {
    auto* splash = new TFormAbout;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    // repaint paints within this call instead of waiting for the event loop.
    splash->repaint();
    return splash;
}
