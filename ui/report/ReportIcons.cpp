/*
 * Draws the icon of each report entry type once and hands out copies afterwards. Draw paints one
 * 16 x 16 picture on a transparent pixmap, and ReportTypeIcon builds a table of all RITYPE_COUNT
 * icons on its first call, then only indexes into it. Types outside the table fall back to the
 * category icon.
 */
#include "ui/report/ReportIcons.h"

#include "report/ReportModel.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace {

// Each listed type gets its own shape; the default branch, a folder, covers every other value, the
// category among them.
QPixmap Draw(int type)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it is cleared first so that only the drawn shapes
    // show.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (type) {
    case RITYPE_INFO:
        p.setBrush(QColor(40, 100, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(8, 7), QPointF(8, 12));
        p.drawPoint(QPointF(8, 4.5));
        break;
    case RITYPE_SUCCESS:
        p.setBrush(QColor(40, 150, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
        break;
    // The braces give the path its own scope inside the case; the triangle is filled with no
    // outline.
    case RITYPE_WARNING: {
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 14.5);
        triangle.lineTo(1, 14.5);
        triangle.closeSubpath();
        p.fillPath(triangle, QColor(235, 180, 20));
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
        break;
    }
    case RITYPE_ERROR:
        p.setBrush(QColor(200, 35, 35));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    default:  // a folder
        p.setPen(QColor(150, 110, 30));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 6, 2));
        break;
    }
    return pixmap;
}

}  // namespace

QIcon ReportTypeIcon(int type)
{
    // A function-local static is built only on the first call, and C++ makes that first build
    // thread-safe.
    static const std::array<QIcon, RITYPE_COUNT> icons = [] {
        std::array<QIcon, RITYPE_COUNT> made;
        for (int t = 0; t < RITYPE_COUNT; ++t)
            made[static_cast<size_t>(t)] = QIcon(Draw(t));
        return made;
    }();
    // For example, -1 and RITYPE_COUNT are both out of range and get the category icon.
    return type >= 0 && type < RITYPE_COUNT ? icons[static_cast<size_t>(type)] : icons[RITYPE_CATEGORY];
}
