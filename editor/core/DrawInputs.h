// What a picture without legend (Draw in mode 2) depends on besides its bitmap's size and
// its angles: every atom's slot, position, ball and selection, every wire, the factors,
// the display switches and the background.
//
// A projection pane draws at fixed angles, so while none of this changes its last picture
// is still right and need not be drawn again. The fields are public and written from many
// places, so a change is found by comparing the values themselves, never by trusting that
// a setter ran: no change can be missed, whoever made it.
#pragma once

#include "editor/core/Molekula.h"

#include <cstdint>
#include <vector>

class TDrawInputs {
public:
    // Whether the model holds the same inputs as when Record last ran (false before it).
    bool Same(const TMolekula& m) const;
    void Record(const TMolekula& m);

private:
    struct TAtomInputs {
        int32_t Slot;
        double X, Y, Z, Size;
        TColor Color;
        bool Selected;
        bool operator==(const TAtomInputs&) const = default;
    };
    struct TWireInputs {
        int32_t Id1, Id2, Typ;
        bool Selected;
        bool operator==(const TWireInputs&) const = default;
    };
    struct TModelInputs {
        size_t Slots;
        double Scale, BallFactor, DegToRad;
        TColor BackColor;
        bool ShowWires, ShowAtoms;
        int64_t Background; // the background bitmap's contents key, 0 when it is empty
        bool operator==(const TModelInputs&) const = default;
    };
    static TModelInputs ModelInputs(const TMolekula& m);
    static TAtomInputs AtomInputs(int32_t slot, const TAtom& atom);
    static TWireInputs WireInputs(const TWire& wire);

    bool Recorded = false;
    TModelInputs Model{};
    std::vector<TAtomInputs> Atoms; // occupied slots in slot order
    std::vector<TWireInputs> Wires;
};
