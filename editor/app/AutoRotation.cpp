/*
 * Turns the molecule by advancing three phases a fixed step per tick and setting the angles from
 * them, each rounded half to even within -180 to 180.
 */
#include "AutoRotation.h"

#include "editor/core/Molekula.h"
#include "platform/Numbers.h"

#include <cmath>
#include <numbers>

namespace {

// Phase steps per tick (radians) and the swing of each angle.
constexpr double PhaseSteps[3] = {0.03, 0.02, 0.004};
constexpr double Swing = 180;

} // namespace

void StepAutoRotation(std::array<double, 3>& phases, TMolekula& molecule) {
    for (size_t i = 0; i < phases.size(); ++i)
        phases[i] += PhaseSteps[i];
    // The first tick gives X = sin(0.03)·180 ≈ 5.4, rounded to 5.
    molecule.SetAngleX(platform::RoundHalfEven(std::sin(phases[0]) * Swing));
    molecule.SetAngleY(platform::RoundHalfEven(std::sin(phases[1] + std::numbers::pi / 4) * Swing));
    molecule.SetAngleZ(platform::RoundHalfEven(std::cos(phases[2]) * Swing));
}
