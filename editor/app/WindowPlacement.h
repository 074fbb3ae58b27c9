// Where the editor's windows open.
#pragma once

class QWidget;

// Moves a window so that it is centred on the primary screen's free area.
void CentreOnScreen(QWidget& window);
