// The mouse on the main view and the panes: the drag arithmetic, rotate and spin drags,
// the selection rules with and without Ctrl, pane presses, the legend glyph and the
// title click, the ball-size slider with its deferred refresh, and the cursors.
#include "CanvasFixture.h"

#include "editor/app/Clock.h"
#include "editor/app/DragAngles.h"
#include "editor/app/PaintBox.h"
#include "editor/app/StatusBar.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using CanvasInputTest = CanvasFixture;

QPoint Centre(const TRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TEST(DragAnglesTest, RoundsThenWrapsIntoPlusMinus180) {
    const struct {
        double angle, degrees, expected;
    } cases[] = {
        {100, 90, -170},                 // 190 wraps
        {170, 10, 180},                  // 180 / 360 = 0.5 rounds to the even 0
        {100, 440, -180},                // 540 / 360 = 1.5 rounds to 2
        {-170, -20, 170}, {0, 0.5, 0},   // halves go to the even neighbour
        {0, 1.5, 2},      {12.5, 0, 12}, // an angle from a file is rounded as well
        {0, 24, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DraggedAngle(c.angle, c.degrees), c.expected) << c.angle << " + " << c.degrees;
}

TEST_F(CanvasInputTest, RotateAndSpinDragsOnA400By300View) {
    TFormTevanoChemistry& w = StartSmall();
    w.resize(w.width() + 400 - w.pb->width(), w.height() + 300 - w.pb->height());
    ASSERT_EQ(w.pb->size(), QSize(400, 300));
    TMolekula& m = w.Molecule();
    m.SetAngleX(100);

    // 100 pixels straight up turn Round(360 / 400 * 100) = 90 about x: 190, wrapped.
    Drag(Qt::LeftButton, {{200, 200}, {200, 150}, {200, 100}});
    EXPECT_EQ(m.AngleX, -170);
    EXPECT_EQ(m.AngleY, 0);
    EXPECT_EQ(w.DragKind, TFormTevanoChemistry::TDragKind::None);

    // Right button: (+10, +10) adds Round(360 / 300 * 20) = 24 about z, (+10, -10) nothing.
    ASSERT_LT(m.LegendRect.Bottom, 200);
    QTest::mousePress(w.pb, Qt::RightButton, {}, {300, 200});
    QTest::mouseMove(w.pb, {310, 210});
    EXPECT_EQ(m.AngleZ, 24);
    QTest::mouseMove(w.pb, {320, 200});
    EXPECT_EQ(m.AngleZ, 24);
    QTest::mouseRelease(w.pb, Qt::RightButton, {}, {320, 200});
    EXPECT_EQ(w.StatusBar->PanelText(2), "X:-170  Y:0  Z:24");

    // Turning the view changes nothing of the document.
    EXPECT_FALSE(w.Modified);
    EXPECT_FALSE(w.History.CanUndo());
}

TEST_F(CanvasInputTest, SelectionRules) {
    TFormTevanoChemistry& w = StartSmall();
    w.btnSelect->click();
    const QPoint c = AtomPoint(0), n = AtomPoint(1), o = AtomPoint(2);
    const QPoint cn = WirePoint(0), no = WirePoint(1);
    const QPoint empty{5, w.pb->height() / 2};
    const Qt::KeyboardModifiers none{}, ctrl = Qt::ControlModifier;
    const struct {
        const char* what;
        QPoint point;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> atoms, wires;
    } steps[] = {
        {"an atom", c, none, {0}, {}},
        {"the same atom again keeps it", c, none, {0}, {}},
        {"Ctrl adds an atom", n, ctrl, {0, 1}, {}},
        {"Ctrl toggles an atom off", c, ctrl, {1}, {}},
        {"a wire clears the atoms", cn, none, {}, {0}},
        {"Ctrl adds a wire", no, ctrl, {}, {0, 1}},
        {"Ctrl on empty space changes nothing", empty, ctrl, {}, {0, 1}},
        {"Ctrl on an atom clears the wires", o, ctrl, {2}, {}},
        {"Ctrl on a wire clears the atoms", cn, ctrl, {}, {0}},
        {"empty space clears both", empty, none, {}, {}},
    };
    for (const auto& step : steps) {
        Click(step.point, step.modifiers);
        EXPECT_EQ(SelectedAtoms(), step.atoms) << step.what;
        EXPECT_EQ(SelectedWires(), step.wires) << step.what;
        EXPECT_EQ(w.btnDelete->isEnabled(), !step.atoms.empty() || !step.wires.empty())
            << step.what;
    }
    EXPECT_FALSE(w.Modified);

    // The right button selects nothing.
    QTest::mouseClick(w.pb, Qt::RightButton, {}, c);
    EXPECT_TRUE(SelectedAtoms().empty());
}

TEST_F(CanvasInputTest, PaneClickSelectsInRotateModeAndLeavesTheDeleteButton) {
    TFormTevanoChemistry& w = StartSmall();
    w.btnSelect->click();
    Click({5, w.pb->height() / 2}); // nothing there: the delete button goes off
    ASSERT_FALSE(w.btnDelete->isEnabled());
    w.btnMove->click();
    const QPoint mainView = AtomPoint(3);

    // The sulphur atom where the front pane shows it.
    TMolekula& m = w.Molecule();
    TBitmap pane(w.PaneBitmap(0).Width(), w.PaneBitmap(0).Height());
    m.Draw(pane, 0, 0, 0, 0);
    const QPoint inPane = AtomPoint(3);
    w.RedrawViews(ViewAll);
    ASSERT_NE(inPane, mainView);

    QTest::mouseClick(w.pbFront, Qt::LeftButton, {}, inPane);
    EXPECT_EQ(SelectedAtoms(), std::vector<int>{3});
    EXPECT_FALSE(w.btnDelete->isEnabled());
    EXPECT_EQ(AtomPoint(3), mainView) << "positions are the main view's again";
    EXPECT_EQ(InteractionMode(), TInteractionMode::Rotate);

    // Ctrl keeps the selection; any button selects.
    const QPoint carbon = [&] {
        m.Draw(pane, 0, 0, 270, 0);
        return AtomPoint(0);
    }();
    w.RedrawViews(ViewAll);
    QTest::mouseClick(w.pbSide, Qt::RightButton, Qt::ControlModifier, carbon);
    EXPECT_EQ(SelectedAtoms(), (std::vector<int>{0, 3}));
}

TEST_F(CanvasInputTest, LegendGlyphDoesNotMoveTheClickPoint) {
    TFormTevanoChemistry& w = StartSmall();
    w.btnSelect->click();
    TMolekula& m = w.Molecule();
    const QPoint title{2, w.pb->height() - 2};

    // A click on the title opens its editor; the next click on the view closes it.
    Click(title);
    ASSERT_TRUE(w.EditTitle->isVisible());
    EXPECT_EQ(w.EditTitle->text(), "small");
    Click({w.pb->width() / 2, 5});
    EXPECT_FALSE(w.EditTitle->isVisible());
    Click(title);
    ASSERT_TRUE(w.EditTitle->isVisible());
    w.EditTitle->hide();

    // The glyph collapses the legend; its click tests the earlier press, on the title.
    ASSERT_TRUE(m.ShowLegend);
    const QPoint glyph = Centre(m.LegendButtonRect);
    Click(glyph);
    EXPECT_FALSE(m.ShowLegend);
    EXPECT_EQ(QPoint(w.DownPoint.X, w.DownPoint.Y), glyph);
    EXPECT_EQ(QPoint(w.ClickPoint.X, w.ClickPoint.Y), title);
    EXPECT_TRUE(w.EditTitle->isVisible());
    EXPECT_FALSE(w.Modified);

    // An empty title measures nothing and opens no editor.
    w.EditTitle->hide();
    m.SetTitle("");
    Click(title);
    EXPECT_FALSE(w.EditTitle->isVisible());
}

TEST_F(CanvasInputTest, BallSizeSliderActsOnceTheMouseRests) {
    uint32_t now = 5000;
    SetTickSource([&now] { return now; });
    TFormTevanoChemistry& w = StartSmall();
    TMolekula& m = w.Molecule();
    const TRect track = m.SliderRect;
    const QPoint knob = Centre(m.KnobRect);
    const int x = track.Left + (track.Right - track.Left) / 4;
    const double expected =
        m.MinFactor + (m.MaxFactor - m.MinFactor) * (x - track.Left) / (track.Right - track.Left);

    QTest::mousePress(w.pb, Qt::LeftButton, {}, knob);
    EXPECT_EQ(w.DragKind, TFormTevanoChemistry::TDragKind::BallSize);
    QTest::mouseMove(w.pb, {x, knob.y()});
    EXPECT_DOUBLE_EQ(m.BallFactor, expected);
    // Outside the legend the slider does not follow, and nothing turns.
    QTest::mouseMove(w.pb, {track.Right + 300, m.LegendRect.Bottom + 100});
    EXPECT_DOUBLE_EQ(m.BallFactor, expected);
    EXPECT_EQ(m.AngleX, 0);
    // Beyond the end of the track, inside the legend, the factor stops at its bound.
    QTest::mouseMove(w.pb, {m.LegendRect.Right - 1, knob.y()});
    EXPECT_DOUBLE_EQ(m.BallFactor, m.MaxFactor);
    QTest::mouseRelease(w.pb, Qt::LeftButton, {}, {m.LegendRect.Right - 1, knob.y()});
    EXPECT_EQ(w.DragKind, TFormTevanoChemistry::TDragKind::None);

    QCoreApplication::processEvents();
    EXPECT_FALSE(w.Modified) << "not due yet";
    now += 100;
    QTRY_VERIFY(w.Modified);
}

TEST_F(CanvasInputTest, Cursors) {
    TFormTevanoChemistry& w = StartSmall();
    const TMolekula& m = w.Molecule();
    const QPoint title{2, w.pb->height() - 2};
    const QPoint middle{w.pb->width() / 2, w.pb->height() / 2};
    const QPoint legend{m.LegendRect.Right - 3, m.LegendRect.Bottom - 3};
    const struct {
        const char* what;
        QToolButton* mode;
        QPoint point;
        Qt::CursorShape cursor;
    } cases[] = {
        {"rotate mode", w.btnMove, middle, Qt::SizeAllCursor},
        {"over the title", w.btnMove, title, Qt::IBeamCursor},
        {"legend glyph", w.btnMove, Centre(m.LegendButtonRect), Qt::PointingHandCursor},
        {"slider knob", w.btnMove, Centre(m.KnobRect), Qt::SizeHorCursor},
        {"elsewhere in the legend", w.btnMove, legend, Qt::ArrowCursor},
        {"select mode", w.btnSelect, middle, Qt::PointingHandCursor},
        {"select mode over the title", w.btnSelect, title, Qt::PointingHandCursor},
        {"select mode in the legend", w.btnSelect, Centre(m.KnobRect), Qt::SizeHorCursor},
    };
    for (const auto& c : cases) {
        c.mode->click();
        QTest::mouseMove(w.pb, c.point);
        EXPECT_EQ(w.pb->cursor().shape(), c.cursor) << c.what;
    }
    EXPECT_EQ(w.pbBottom->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
