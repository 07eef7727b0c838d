/*
 * A widget that paints one of three things, chosen by the last call to ShowBitmap, ShowColour or
 * Clear: the shared background alone, a solid colour over its whole area, or its own copy of an
 * image drawn at the top-left corner over that background. Each setter records the mode and
 * schedules a repaint; paintEvent only reads the stored state.
 */
#include "ui/controls/ShowBitmap.h"

#include "ui/shell/Background.h"

#include <QPainter>
#include <QPaintEvent>

CShowBitmap::CShowBitmap(QWidget* parent) : QWidget(parent) {}

void CShowBitmap::ShowBitmap(const QImage& image)
{
    m_image = image.copy();  // the caller may change or free its own
    // A null image falls back to Empty, so the widget shows the background instead of a blank
    // bitmap.
    m_mode = m_image.isNull() ? Mode::Empty : Mode::Bitmap;
    update();
}

void CShowBitmap::ShowColour(const QColor& colour)
{
    m_colour = colour;
    m_image = QImage();
    m_mode = Mode::Colour;
    update();
}

void CShowBitmap::Clear()
{
    m_image = QImage();
    m_mode = Mode::Empty;
    update();
}

void CShowBitmap::DrawTransparent(QImage& dst, const QImage& src, const QPoint& pos)
{
    // Converting to RGB32 drops alpha, so only the colour decides transparency; pixels landing
    // outside dst are skipped one by one.
    const QImage source = src.convertToFormat(QImage::Format_RGB32);
    const QRgb key = qRgb(8, 8, 8);
    for (int y = 0; y < source.height(); ++y) {
        const int ty = pos.y() + y;
        if (ty < 0 || ty >= dst.height())
            continue;
        for (int x = 0; x < source.width(); ++x) {
            const int tx = pos.x() + x;
            if (tx < 0 || tx >= dst.width())
                continue;
            const QRgb pixel = source.pixel(x, y);
            if ((pixel & 0xFFFFFF) != (key & 0xFFFFFF))
                dst.setPixel(tx, ty, pixel);
        }
    }
}

void CShowBitmap::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    switch (m_mode) {
    case Mode::Empty:
        PaintSharedBackground(this, painter, event->rect());
        break;
    case Mode::Colour:
        painter.fillRect(rect(), m_colour);
        break;
    case Mode::Bitmap:
        PaintSharedBackground(this, painter, event->rect());
        painter.drawImage(QPoint(0, 0), m_image);
        break;
    }
}
