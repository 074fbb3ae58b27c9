// Where the editor's windows open.
#pragma once

class QWidget;

// Moves a window so that it is centred on the primary screen's free area.
void CentreOnScreen(QWidget& window);
// Moves a dialog so that it is centred on a window.
void CentreOver(QWidget& dialog, const QWidget& window);
// Moves a dialog to the top edge of a window, roughly centred across it: its left edge is
// the view's left edge on the screen plus the view's offset in its parent, plus half of
// what the window is wider than the dialog.
void PlaceOverView(QWidget& dialog, const QWidget& window, const QWidget& view);
