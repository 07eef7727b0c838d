/*
 * Slider that paints the shared background under the dirty area before the base draws the groove,
 * ticks and thumb.
 */
#include "ui/controls/MySliderControl.h"

#include "ui/shell/Background.h"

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
