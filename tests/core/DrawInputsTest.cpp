// The recorded inputs of a picture without legend: every change such a picture can show
// is noticed, whoever made it, while the angles and the projected values are no inputs.
#include "editor/core/DrawInputs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small molecule whose inputs have just been recorded.
struct Recorded {
    // Atoms go into slots 0 and 2, leaving slot 1 empty for the "empty slot" case; the view is
    // fitted before recording so the scale is settled.
    Recorded() {
        m.ClearAtoms();
        m.ClearWires();
        m.AddAtom(0, "C", 0, 0, 0);
        m.AddAtom(2, "O", 1.2, 0.5, -0.3);
        m.AddWire(0, 2, 1);
        m.SetViewSize(200, 150);
        m.FitToView();
        inputs.Record(m);
    }
    TMolekula m;
    TDrawInputs inputs;
};

TEST(DrawInputs, NothingRecordedIsNeverTheSame) {
    Recorded r;
    // A default TDrawInputs matches no molecule, even one never changed.
    EXPECT_FALSE(TDrawInputs().Same(r.m));
    EXPECT_TRUE(r.inputs.Same(r.m));
}

// Each change is one a picture can show, including field writes that bypass the molecule's setters
// and a background rebuilt at the same size.
TEST(DrawInputs, EveryChangeThePictureShowsIsNoticed) {
    const struct {
        const char* what;
        std::function<void(TMolekula&)> change;
    } cases[] = {
        {"x", [](TMolekula& m) { m.AtomAt(0)->X += 1; }},
        {"y", [](TMolekula& m) { m.AtomAt(2)->Y -= 1; }},
        {"z", [](TMolekula& m) { m.AtomAt(2)->Z += 0.5; }},
        {"ball size", [](TMolekula& m) { m.AtomAt(0)->Ball.Size *= 2; }},
        {"ball colour", [](TMolekula& m) { m.AtomAt(0)->Ball.Color = 0x123456; }},
        {"atom selected", [](TMolekula& m) { m.AtomAt(2)->Selected = true; }},
        {"atom re-typed", [](TMolekula& m) { m.SetAtomElement(*m.AtomAt(0), "N"); }},
        {"atom deleted", [](TMolekula& m) { m.DeleteAtom(0); }},
        {"atom into an empty slot", [](TMolekula& m) { m.AddAtom(1, "H", 0, 0, 0); }},
        {"atom appended", [](TMolekula& m) { m.AddAtom(-1, "H", 0, 0, 0); }},
        {"wire type", [](TMolekula& m) { m.Wires[0]->Typ = 4; }},
        {"wire selected", [](TMolekula& m) { m.Wires[0]->Selected = true; }},
        {"wire end", [](TMolekula& m) { m.Wires[0]->Id2 = 0; }},
        {"wire added", [](TMolekula& m) { m.AddWire(2, 0, 2); }},
        {"wires cleared", [](TMolekula& m) { m.ClearWires(); }},
        {"scale", [](TMolekula& m) { m.Scale *= 1.5; }},
        {"ball factor", [](TMolekula& m) { m.BallFactor = 2; }},
        {"back colour", [](TMolekula& m) { m.BackColor = 0x202020; }},
        {"wires hidden", [](TMolekula& m) { m.ShowWires = false; }},
        {"atoms hidden", [](TMolekula& m) { m.ShowAtoms = false; }},
        {"background rebuilt", [](TMolekula& m) { m.SetViewSize(200, 150); }},
        {"background pixel", [](TMolekula& m) { m.Background.SetPixel(3, 3, 0xFFFFFF); }},
        {"background dropped", [](TMolekula& m) { m.Background = TBitmap(); }},
    };
    // A fresh molecule per case keeps changes from piling up; recording again after the change
    // must make it the same once more.
    for (const auto& c : cases) {
        Recorded fresh;
        c.change(fresh.m);
        EXPECT_FALSE(fresh.inputs.Same(fresh.m)) << c.what;
        fresh.inputs.Record(fresh.m);
        EXPECT_TRUE(fresh.inputs.Same(fresh.m)) << c.what;
    }
}

// Angles, the title and drawing into a pane or the view leave the recorded inputs matching.
TEST(DrawInputs, AnglesAndDrawingsAreNoInputs) {
    Recorded r;
    r.m.SetAngleX(30);
    r.m.SetAngleY(-45);
    r.m.SetTitle("changed");
    TBitmap pane(185, 152);
    r.m.Draw(pane, 2, 90, 180, 180);
    r.m.DrawView();
    EXPECT_TRUE(r.inputs.Same(r.m));
}

} // namespace
