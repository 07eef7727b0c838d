/*
 * Label that paints the shared background, then its own text in black. The text is always
 * top-aligned and wrapped, and it keeps the label's horizontal alignment and the parent's font.
 * Once SetText has been called, the text stored there is painted, even if the text is later
 * changed through QLabel::setText.
 */
#include "ui/controls/MyStaticControl.h"

#include "ui/shell/Background.h"

#include <QPainter>
#include <QPaintEvent>

CMyStaticControl::CMyStaticControl(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
}

CMyStaticControl::CMyStaticControl(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setWordWrap(true);
}

void CMyStaticControl::SetText(const QString& text)
{
    m_strText = text;
    m_bOverride = true;
    setText(text);  // keeps size hints and accessibility in step
    // repaint() rather than update(), so the new text shows before control returns to the caller.
    repaint();
}

void CMyStaticControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintSharedBackground(this, painter, event->rect());
    painter.setPen(Qt::black);
    const QFont font = parentWidget() ? parentWidget()->font() : this->font();
    painter.setFont(font);
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    painter.drawText(contentsRect(), static_cast<int>(horizontal | Qt::AlignTop) | Qt::TextWordWrap, ShownText());
}
