/*
 * Paints the shared background under the damaged area, then the standard button over it; the inner
 * scope ends that painter first.
 */
#include "ui/MyButton.h"

#include "ui/Background.h"

#include <QPainter>
#include <QPaintEvent>

void CMyButton::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        PaintSharedBackground(this, painter, event->rect());
    }
    QPushButton::paintEvent(event);
}
