// The About box: its version text, the splash closing by itself or on Esc, the dialog
// with the About button disabled while it is open, and the turning sample molecule.
#include "WindowFixture.h"

#include "editor/app/AboutBox.h"
#include "editor/app/Clock.h"
#include "editor/app/PaintBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using AboutBoxTest = WindowFixture;

// Major and minor keep only their low byte, and the third number is (release low byte)*256 +
// (build low byte), followed by a dot. For example, 3 and 4 give 772, and 0x101 and 0x1ff give
// 1*256+255 = 511.
TEST(AboutVersionTest, KeepsTheLowBytesAndJoinsReleaseAndBuild) {
    const struct {
        uint32_t major, minor, release, build;
        const char* text;
    } cases[] = {
        {1, 0, 0, 197, "1.0.197."},
        {0, 0, 0, 0, "0.0.0."},
        {1, 2, 3, 4, "1.2.772."},
        {257, 512, 0x101, 0x1ff, "1.0.511."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionText(c.major, c.minor, c.release, c.build), c.text) << c.text;
}

// The tick source is a counter the test advances by hand, so the two-second limit is checked at
// exactly 1999 and 2000 ms after the splash is shown.
TEST_F(AboutBoxTest, SplashClosesByItselfAfterTwoSeconds) {
    uint32_t now = 5000;
    SetTickSource([&now] { return now; });
    // The QPointer turns null once the splash deletes itself, which is how the test sees that the
    // splash has ended.
    QPointer<TFormAbout> splash = ShowSplash();
    ASSERT_TRUE(splash && splash->isVisible());
    EXPECT_FALSE(splash->DialogMode());
    EXPECT_EQ(splash->size(), QSize(380, 220));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(splash->btnOK->isVisible());
    EXPECT_EQ(splash->geometry().center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(splash->lblVersion->text().toStdString(), "Version: " + ProgramVersionText());

    // One tick short of 2000 ms; calling the timer handler directly must leave the splash open.
    now += 1999;
    splash->Timer2Timer();
    EXPECT_TRUE(splash && splash->isVisible());
    now += 1;
    // Its own timer sees the time is up; the box frees itself.
    QTRY_VERIFY(splash.isNull());
}

TEST_F(AboutBoxTest, EscClosesTheSplashEarly) {
    SetTickSource([] { return 0u; });
    QPointer<TFormAbout> splash = ShowSplash();
    QTest::keyClick(splash, Qt::Key_Escape);
    QTRY_VERIFY(splash.isNull());
}

// The modal responder stands in for the dialog's own event loop. It checks the box while it is
// open, clicks OK, and returns the result as exec would.
TEST_F(AboutBoxTest, DialogKeepsTheAboutButtonDisabledUntilClosed) {
    TFormTevanoChemistry& w = Start();
    int shown = 0;
    SetModalResponder([&](QDialog& dialog) {
        ++shown;
        auto* about = qobject_cast<TFormAbout*>(&dialog);
        EXPECT_TRUE(about && about->DialogMode());
        if (!about)
            return int(QDialog::Rejected);
        EXPECT_EQ(about->size(), QSize(380, 260));
        EXPECT_EQ(about->btnOK->geometry(), QRect(308, 220, 62, 33));
        EXPECT_TRUE(about->windowFlags() & Qt::Tool);
        about->show();
        EXPECT_TRUE(about->btnOK->isVisible());
        // The main window's About button stays off while the box is open; the check after the
        // click finds it enabled again.
        EXPECT_FALSE(w.btnAbout->isEnabled());
        EXPECT_FALSE(about->Timer2->isActive()) << "the dialog stays until closed";
        QTest::mouseClick(about->btnOK, Qt::LeftButton);
        EXPECT_FALSE(about->isVisible());
        return about->result();
    });
    EXPECT_TRUE(w.btnAbout->isEnabled());
    QTest::mouseClick(w.btnAbout, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(w.btnAbout->isEnabled());
}

// One call to Timer1Timer is one animation step. From zero angles it sets X, Y and Z to 5, 130 and
// 180 and redraws the inset.
TEST_F(AboutBoxTest, SampleMoleculeTurnsFromZeroAngles) {
    TFormAbout about;
    TMolekula& m = about.Molecule();
    EXPECT_EQ(m.AtomCount(), 35);
    EXPECT_EQ(m.Wires.size(), 36u);
    EXPECT_FALSE(m.ShowLegend);
    EXPECT_FALSE(m.ShowLegendButton);
    EXPECT_EQ(m.View.Width(), 125);
    EXPECT_EQ((std::array{m.AngleX, m.AngleY, m.AngleZ}), (std::array{0.0, 0.0, 0.0}));

    // The molecule is drawn into the artwork's black square, inside a silver frame.
    const QImage before = about.Picture().Picture().copy();
    EXPECT_EQ(before.size(), QSize(380, 175));
    // The view's 125x125 picture sits at (7,43) in the 380x175 artwork. It is converted to the
    // artwork's format so the two images compare pixel by pixel.
    EXPECT_EQ(before.copy(7, 43, 125, 125), m.View.Picture().convertToFormat(before.format()));
    EXPECT_EQ(QColor(before.pixel(0, 100)), QColor(0xc0, 0xc0, 0xc0));
    EXPECT_EQ(QColor(before.pixel(379, 0)), QColor(0xc0, 0xc0, 0xc0));

    about.Timer1Timer();
    EXPECT_EQ((std::array{m.AngleX, m.AngleY, m.AngleZ}), (std::array{5.0, 130.0, 180.0}));
    EXPECT_NE(about.Picture().Picture().copy(7, 43, 125, 125), before.copy(7, 43, 125, 125));
}

} // namespace
