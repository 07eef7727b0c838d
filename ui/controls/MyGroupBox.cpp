/*
 * Group box that paints the shared background, then an etched frame: a dark outline with a light
 * one laid one pixel down and right. The top line is broken from x = 6 to the caption's end, and
 * the caption is drawn in black in that gap. The caption is measured and drawn in the parent's
 * font, so the gap and the text always agree.
 */
#include "ui/controls/MyGroupBox.h"

#include "ui/shell/Background.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace {
constexpr int kCaptionLeft = 9;
constexpr int kGapLeft = 6;
constexpr int kMaxCaptionWidth = 800;
}  // namespace

CMyGroupBox::CMyGroupBox(QWidget* parent) : QGroupBox(parent) {}

CMyGroupBox::CMyGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QColor CMyGroupBox::DarkLine(bool enabled)
{
    return enabled ? QColor(132, 130, 132) : QColor(66, 66, 66);
}

QColor CMyGroupBox::LightLine(bool enabled)
{
    return enabled ? QColor(255, 255, 255) : QColor(128, 128, 128);
}

int CMyGroupBox::CaptionEnd() const
{
    const QFont font = parentWidget() ? parentWidget()->font() : this->font();
    // Capped at 800 pixels; for example, a 40-pixel-wide caption gives 9 + 40 = 49.
    const int width = std::min(QFontMetrics(font).horizontalAdvance(title()), kMaxCaptionWidth);
    return kCaptionLeft + width;
}

void CMyGroupBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintSharedBackground(this, painter, event->rect());

    const bool enabled = isEnabled();
    // With no title the gap runs from 6 to 6, so the top line is drawn whole.
    const int gapEnd = title().isEmpty() ? kGapLeft : CaptionEnd();
    const auto outline = [&](int offset, const QColor& colour) {
        const int top = 4 + offset;
        const int left = offset;
        const int right = width() - 2 + offset;
        const int bottom = height() - 2 + offset;
        painter.setPen(colour);
        // The top line is drawn in two pieces, up to the gap start and from the gap end on,
        // leaving the caption's gap open.
        painter.drawLine(left, top, kGapLeft, top);
        painter.drawLine(gapEnd, top, right, top);
        painter.drawLine(left, top, left, bottom);
        painter.drawLine(left, bottom, right, bottom);
        painter.drawLine(right, top, right, bottom);
    };
    outline(0, DarkLine(enabled));
    // The light outline is drawn second, so where the two cross it shows on top.
    outline(1, LightLine(enabled));

    if (!title().isEmpty()) {
        painter.setPen(Qt::black);
        painter.setFont(parentWidget() ? parentWidget()->font() : font());
        const QFontMetrics metrics(painter.font());
        // The caption box spans from x = 9 to the gap end and is one line high.
        painter.drawText(QRect(kCaptionLeft, 0, gapEnd - kCaptionLeft, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
    }
}
