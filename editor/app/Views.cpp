// The four views of the main window: the main view and the three fixed projection panes,
// their bitmaps, labels and sizes, the angle readout, the display toggles and the
// auto-rotation.
//
// Every view is drawn into its own bitmap by RedrawViews and only copied on paint. The
// panes are drawn before the main view, so after a redraw the atoms' screen positions
// are the main view's, which the mouse handling hit-tests. A pane is drawn again only
// when something its picture depends on changed (TDrawInputs), since its angles never
// do; rotating the molecule redraws the main view alone.
#include "MainWindow.h"

#include "AutoRotation.h"
#include "PaintBox.h"
#include "StatusBar.h"

#include "editor/texts/LanguageTexts.h"
#include "platform/Canvas.h"
#include "platform/Encoding.h"
#include "platform/Fonts.h"
#include "platform/Numbers.h"

#include <QFrame>
#include <QPainter>
#include <QToolButton>
#include <string_view>

namespace {

struct PaneView {
    double AngleX, AngleY, AngleZ;
    std::string_view TopLeft;
    std::string_view BottomRight;
    const char* CaptionKey;
    const char* Caption;
};

// Front, side and bottom; their redraw flags are 2, 4 and 8.
constexpr PaneView Panes[3] = {
    {0, 0, 0, "Y", "X", "1020", "front view"},
    {0, 270, 0, "Y", "Z", "1021", "side view"},
    {90, 180, 180, "Z", "X", "1022", "bottom view"},
};

uint8_t PaneFlag(int pane) {
    return uint8_t(ViewFront << pane);
}

} // namespace

void TFormTevanoChemistry::RedrawViews(uint8_t flags) {
    if (BatchRunning)
        return;
    if ((flags & (ViewFront | ViewSide | ViewBottom)) && !PaneInputs.Same(*Molekula)) {
        PaneInputs.Record(*Molekula);
        PanesDrawn = {};
    }
    const std::array<TPaintBox*, 3> boxes{pbFront, pbSide, pbBottom};
    for (int pane = 0; pane < 3; ++pane) {
        TBitmap& bitmap = PaneBitmaps[size_t(pane)];
        if (!(flags & PaneFlag(pane)) || bitmap.Width() < 1)
            continue;
        const PaneView& view = Panes[pane];
        const std::string caption = GetText(view.CaptionKey, view.Caption);
        TPaneDrawn& drawn = PanesDrawn[size_t(pane)];
        if (drawn.Valid && drawn.Picture == bitmap.Picture().cacheKey() &&
            drawn.Caption == caption) {
            Molekula->Changed = false; // as the drawing it stands for would
        } else {
            Molekula->Draw(bitmap, 2, view.AngleX, view.AngleY, view.AngleZ);
            DrawPaneLabels(pane, caption);
            drawn = {true, bitmap.Picture().cacheKey(), caption};
        }
        boxes[size_t(pane)]->repaint();
    }
    if (flags & ViewMain) {
        Molekula->DrawView();
        pb->repaint();
        UpdateAngleReadout();
    }
}

void TFormTevanoChemistry::ProjectPane(int pane) {
    const PaneView& view = Panes[pane];
    Molekula->Draw(PaneBitmaps[size_t(pane)], 0, view.AngleX, view.AngleY, view.AngleZ);
}

void TFormTevanoChemistry::DrawPaneLabels(int pane, const std::string& caption) {
    TBitmap& bitmap = PaneBitmaps[size_t(pane)];
    const PaneView& view = Panes[pane];
    platform::TCanvas canvas(bitmap);
    canvas.SetFont(TFont{"Arial", colors::Silver, 9, true});
    canvas.TextOut(5, 3, view.TopLeft, false);
    canvas.TextOut(bitmap.Width() - canvas.TextWidth(view.BottomRight) - 5,
                   bitmap.Height() - canvas.TextHeight() - 3, view.BottomRight, false);
    canvas.SetFont(TFont{"Arial", colors::Silver, 9, false});
    canvas.TextOut((bitmap.Width() - canvas.TextWidth(caption)) / 2, 3, caption, false);
}

void TFormTevanoChemistry::UpdateAngleReadout() {
    const TMolekula& m = *Molekula;
    StatusBar->SetPanelText(2, "X:" + std::to_string(platform::RoundHalfEven(m.AngleX)) +
                                   "  Y:" + std::to_string(platform::RoundHalfEven(m.AngleY)) +
                                   "  Z:" + std::to_string(platform::RoundHalfEven(m.AngleZ)));
    StatusBar->repaint();
}

void TFormTevanoChemistry::StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect) {
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    if (panel == 0) {
        // The name, raised: white, then black one pixel down and right.
        painter.setFont(platform::FontFor("Arial", 9, true));
        painter.setPen(Qt::white);
        painter.drawText(rect.translated(3, 0), flags, "Tevano");
        painter.setPen(Qt::black);
        painter.drawText(rect.translated(4, 1), flags, "Tevano");
    } else if (panel == 2) {
        painter.setFont(platform::FontFor("Courier New", 8));
        painter.setPen(Qt::black);
        painter.drawText(rect.translated(3, 2), flags,
                         platform::DecodeText(StatusBar->PanelText(2), platform::DisplayCharset()));
    }
}

void TFormTevanoChemistry::PanelWorkResize() {
    pb->setGeometry(PanelWork->rect());
    Molekula->SetViewSize(pb->width(), pb->height());
    RedrawViews(ViewMain);
}

void TFormTevanoChemistry::ppViewResize() {
    const int width = ppView->width();
    const int height = ppView->height();
    const int third = height / 3;
    ppTop->setGeometry(0, 0, width, third);
    ppBottom->setGeometry(0, height - third, width, third);
    ppClient->setGeometry(0, third, width, height - 2 * third);
}

void TFormTevanoChemistry::PaneResize(int pane) {
    const std::array<QFrame*, 3> panels{ppTop, ppClient, ppBottom};
    const std::array<TPaintBox*, 3> boxes{pbFront, pbSide, pbBottom};
    QFrame* panel = panels[size_t(pane)];
    // The bitmap has the panel's size; the box inside the one-pixel border shows all of
    // it but the last two columns and rows.
    TBitmap& bitmap = PaneBitmaps[size_t(pane)];
    bitmap.SetSize(panel->width(), panel->height());
    bitmap.Fill(0);
    boxes[size_t(pane)]->setGeometry(1, 1, std::max(0, panel->width() - 2),
                                     std::max(0, panel->height() - 2));
    RedrawViews(PaneFlag(pane));
}

void TFormTevanoChemistry::btnNormalizeClick() {
    // Centring moves every atom: a change, kept as the one offset it applies.
    TEditStep step(*Molekula);
    step.NoteTranslation(*Molekula);
    Molekula->FitToView();
    RecordChange(std::move(step));
    RedrawViews(ViewAll);
}

void TFormTevanoChemistry::btnShowAtomsClick() {
    Molekula->SetShowAtoms(btnShowAtoms->isChecked());
    RedrawViews(ViewAll);
}

void TFormTevanoChemistry::btnShowWiresClick() {
    Molekula->SetShowWires(btnShowWires->isChecked());
    RedrawViews(ViewAll);
}

void TFormTevanoChemistry::btnGoOrigClick() {
    Molekula->SetAngleX(ReferenceAngles[0]);
    Molekula->SetAngleY(ReferenceAngles[1]);
    Molekula->SetAngleZ(ReferenceAngles[2]);
    RedrawViews(ViewAll);
}

void TFormTevanoChemistry::TimerPlayTimer() {
    if (!btnPlay->isChecked())
        return;
    StepAutoRotation(Phases, *Molekula);
    RedrawViews(ViewMain);
}
