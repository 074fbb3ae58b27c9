// The arithmetic of turning the view with the mouse.
#pragma once

// The view angle after a drag turned it by the given degrees: rounded to whole degrees
// (halves to even), then wrapped into -180..180 (an angle of 180 stays 180, since
// 180 / 360 rounds to the even 0).
double DraggedAngle(double angle, double degrees);
