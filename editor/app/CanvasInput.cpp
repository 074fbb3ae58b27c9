// The mouse on the main view and the projection panes: selecting atoms and wires, turning
// the view by dragging (rotate with the left button, spin with the right), the ball-size
// slider and the legend glyph drawn inside the view, the click on the title, and the
// cursors that tell which of these a press would start.
//
// Hit tests work on the screen positions that the last projection left in the atoms. A
// redraw of all views projects the main view last, so the main view's handlers can test
// at once; a pane press first projects the molecule for that pane.
#include "MainWindow.h"

#include "Clock.h"
#include "DragAngles.h"
#include "PaintBox.h"

#include "platform/Canvas.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// Whether a point lies in a rectangle, right and bottom edges excluded.
bool Inside(const TRect& r, int x, int y) {
    return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}

// A ball-size drag takes effect once the mouse has rested this long.
constexpr uint32_t SliderRefreshDelay = 100;

} // namespace

void TFormTevanoChemistry::SelectAt(int x, int y, bool keep) {
    TMolekula& m = *Molekula;
    if (m.HitAtom(x, y, keep))
        m.UnselectWires();
    else if (m.HitWire(x, y, keep))
        m.UnselectAtoms();
    RedrawViews(ViewAll);
}

QSize TFormTevanoChemistry::TitleSize() const {
    platform::TCanvas canvas(Molekula->View);
    canvas.SetFont(Molekula->TitleFont);
    return {canvas.TextWidth(Molekula->Title), canvas.TextHeight()};
}

void TFormTevanoChemistry::pbMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                       int y) {
    TMolekula& m = *Molekula;
    DownPoint = {x, y};
    if (Inside(m.LegendButtonRect, x, y)) {
        m.SetShowLegend(!m.ShowLegend);
        RedrawViews(ViewMain);
        return;
    }
    if (Inside(m.KnobRect, x, y)) {
        DragKind = TDragKind::BallSize;
        SliderStep.emplace(m);
        return;
    }
    if (InteractionMode() == TInteractionMode::Rotate) {
        DragKind = button == Qt::RightButton ? TDragKind::Spin : TDragKind::Rotate;
    } else if (button == Qt::LeftButton) {
        SelectAt(x, y, shift & Qt::ControlModifier);
        DeleteEnabled = m.SelectedAtomCount() + m.SelectedWireCount() > 0;
        UpdateActions();
    }
    ClickPoint = DragPoint = {x, y};
}

void TFormTevanoChemistry::pbMouseMove(int x, int y) {
    TMolekula& m = *Molekula;
    if (Inside(m.LegendRect, x, y)) {
        if (Inside(m.LegendButtonRect, x, y))
            pb->setCursor(Qt::PointingHandCursor);
        else if (Inside(m.KnobRect, x, y))
            pb->setCursor(Qt::SizeHorCursor);
        else
            pb->setCursor(Qt::ArrowCursor);
        const TRect& track = m.SliderRect;
        if (DragKind == TDragKind::BallSize && track.Right != track.Left) {
            // The model clamps the factor; the views follow once the mouse rests.
            m.SetBallFactor(m.MinFactor + (m.MaxFactor - m.MinFactor) * double(x - track.Left) /
                                              double(track.Right - track.Left));
            PostDeferredRefresh(TickCount() + SliderRefreshDelay);
        }
        return;
    }
    if (InteractionMode() == TInteractionMode::Select)
        return;
    switch (DragKind) {
    case TDragKind::None: {
        const QSize title = TitleSize();
        const bool overTitle = x < title.width() && y > pb->height() - title.height();
        pb->setCursor(overTitle ? Qt::IBeamCursor : Qt::SizeAllCursor);
        break;
    }
    case TDragKind::Rotate:
        // Vertical motion turns about the x axis, scaled by the view's width; horizontal
        // motion about the y axis, scaled by its height.
        m.SetAngleX(DraggedAngle(m.AngleX, 360.0 / pb->width() * (DragPoint.Y - y)));
        m.SetAngleY(DraggedAngle(m.AngleY, 360.0 / pb->height() * (x - DragPoint.X)));
        DragPoint = {x, y};
        RedrawViews(ViewMain);
        break;
    case TDragKind::Spin:
        m.SetAngleZ(
            DraggedAngle(m.AngleZ, 360.0 / pb->height() * ((x + y) - (DragPoint.X + DragPoint.Y))));
        DragPoint = {x, y};
        RedrawViews(ViewMain);
        break;
    case TDragKind::BallSize:
        break; // the slider follows the mouse only inside the legend
    }
}

void TFormTevanoChemistry::pbMouseUp() {
    DragKind = TDragKind::None;
    if (SliderStep) {
        RecordChange(std::move(*SliderStep));
        SliderStep.reset();
    }
}

void TFormTevanoChemistry::pbClick() {
    if (EditTitle->isVisible()) {
        EditTitle->hide();
        return;
    }
    // The press that made the click, unless it fell on the legend glyph or the knob.
    const QSize title = TitleSize();
    if (ClickPoint.X < title.width() && ClickPoint.Y > pb->height() - title.height())
        ShowTitleEditor();
}

void TFormTevanoChemistry::PaneMouseDown(int pane, Qt::KeyboardModifiers shift, int x, int y) {
    ProjectPane(pane);
    // The redraw of all views lays the atoms out for the main view again.
    SelectAt(x, y, shift & Qt::ControlModifier);
}

void TFormTevanoChemistry::pbFrontMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    PaneMouseDown(0, shift, x, y);
}

void TFormTevanoChemistry::pbSideMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    PaneMouseDown(1, shift, x, y);
}

void TFormTevanoChemistry::pbBottomMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    PaneMouseDown(2, shift, x, y);
}
