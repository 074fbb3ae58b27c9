// The editor's interaction mode: dragging on the main view turns the molecule (rotate)
// or clicks select atoms and wires (select). One value for the process, shown by the two
// mode buttons of the main window.
#pragma once

enum class TInteractionMode { Rotate, Select };

TInteractionMode& InteractionMode();
