/*
 * Paints the shared background under the damaged area, then the standard slider over it; the inner
 * scope ends that painter before the base paints.
 */
#include "ui/MySliderControl.h"

#include "ui/Background.h"

#include <QPainter>
#include <QPaintEvent>

void CMySliderControl::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        PaintSharedBackground(this, painter, event->rect());
    }
    QSlider::paintEvent(event);
}
