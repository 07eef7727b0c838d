#include "ui/shell/Background.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>

namespace {

constexpr int kSize = 512;  // a power of two: the pattern repeats seamlessly
constexpr int kStripe = 64;

// A light mown-pitch pattern: soft stripes and a faint grain, periodic in both
// directions so that tiling shows no seam.
QPixmap MakeBackground()
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSize; ++x) {
            const bool light = ((x + y) / kStripe) % 2 == 0;
            uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            const int grain = static_cast<int>(h % 7) - 3;
            const int base = light ? 236 : 228;
            line[x] = qRgb(base - 6 + grain, base + grain, base - 8 + grain);
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

const QPixmap& SharedBackground()
{
    static const QPixmap picture = MakeBackground();
    return picture;
}

QPoint BackgroundOrigin(const QWidget* widget)
{
    const QWidget* top = widget;
    while (top->parentWidget() && !top->isWindow())
        top = top->parentWidget();
    return -widget->mapTo(top, QPoint(0, 0));
}

void PaintSharedBackground(QWidget* widget, QPainter& painter, const QRect& rect)
{
    const QPixmap& picture = SharedBackground();
    // drawTiledPixmap's offset names the picture point drawn at rect's top-left.
    const QPoint origin = BackgroundOrigin(widget);
    const QPoint offset = rect.topLeft() - origin;
    painter.drawTiledPixmap(rect, picture,
                            QPoint(((offset.x() % kSize) + kSize) % kSize,
                                   ((offset.y() % kSize) + kSize) % kSize));
}
