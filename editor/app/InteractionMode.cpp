/*
 * One mode for the process, starting as Rotate, assignable through the returned reference.
 */
#include "InteractionMode.h"

TInteractionMode& InteractionMode() {
    static TInteractionMode mode = TInteractionMode::Rotate;
    return mode;
}
