// The editor's toolbar glyphs and its application icon, as drawing routines.
#pragma once

#include <QPainter>
#include <vector>

namespace artwork {

// One toolbar glyph: the button's control name (the file name), the routine that draws
// it on the 30 x 30 unit grid, and whether the button also needs a disabled picture.
struct TGlyph {
    const char* Name;
    void (*Draw)(QPainter&);
    bool HasDisabled;
};
const std::vector<TGlyph>& ToolbarGlyphs();

// The application icon on a 256 x 256 unit grid: a small molecule of balls and wires on
// a dark tile like the editor's view.
void DrawAppIcon(QPainter& p);

} // namespace artwork
