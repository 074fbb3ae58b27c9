/*
 * Shows a bitmap drawn elsewhere. SetBitmap keeps only the pointer and asks for no repaint.
 * Painting copies the bitmap to the top-left corner, or draws nothing when it is unset or empty.
 */
#include "PaintBox.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::SetBitmap(const platform::TBitmap* bitmap) {
    Bitmap = bitmap;
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (Bitmap && !Bitmap->Empty())
        painter.drawImage(0, 0, Bitmap->Picture());
}
