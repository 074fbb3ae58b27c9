/*
 * Turns a view angle by a drag, rounding and wrapping by turns.
 */
#include "DragAngles.h"

#include "platform/Numbers.h"

double DraggedAngle(double angle, double degrees) {
    const double turned = platform::RoundHalfEven(angle + degrees);
    return turned - 360.0 * platform::RoundHalfEven(turned / 360);
}
