// The auto-rotation the main window and the About box both play: three phases advance on
// every tick of a timer and swing the molecule's angles between -180 and 180 degrees.
#pragma once

#include <array>

class TMolekula;

constexpr int AutoRotateInterval = 73; // ms between two steps

// Advances the phases by one step and sets the molecule's angles from them.
void StepAutoRotation(std::array<double, 3>& phases, TMolekula& molecule);
