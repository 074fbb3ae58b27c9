// A control that shows an off-screen bitmap drawn elsewhere.
//
// Painting only copies the bitmap: all drawing happens when the view is redrawn, so a
// repaint (an exposed window, a moved dialog) costs one copy. The control is opaque, so
// nothing is erased under it first.
#pragma once

#include "platform/Bitmap.h"

#include <QWidget>

class TPaintBox : public QWidget {
public:
    TPaintBox(QWidget* parent, const char* name);
    // The bitmap shown from now on; it must outlive the control or be replaced first.
    void SetBitmap(const platform::TBitmap* bitmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const platform::TBitmap* Bitmap = nullptr;
};
