/*
 * Push button that paints the shared background under the dirty area, then lets the base draw
 * itself on top.
 */
#include "ui/controls/MyButton.h"

#include "ui/shell/Background.h"

#include <QPainter>
#include <QPaintEvent>

void CMyButton::paintEvent(QPaintEvent* event)
{
    {
        // Scoped so this painter is gone before the base opens its own on the same widget.
        QPainter painter(this);
        PaintSharedBackground(this, painter, event->rect());
    }
    QPushButton::paintEvent(event);
}
