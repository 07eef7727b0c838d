/*
 * Stand-alone spin control built from two auto-repeating arrow buttons that split its height. A
 * range and a clamped position are kept here. A click only emits Stepped with a signed step and
 * leaves the position unchanged.
 */
#include "ui/controls/MySpin.h"

#include "ui/common/NumberText.h"

#include <QToolButton>

CMySpin::CMySpin(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // The arrows never take the keyboard focus, so clicking them leaves the focus where it
        // was.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { Click(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Click(-1); });
}

QSize CMySpin::sizeHint() const
{
    return QSize(16, 22);
}

void CMySpin::resizeEvent(QResizeEvent* /*event*/)
{
    // With an odd height the lower arrow gets the extra pixel; a height of 23 gives 11 and 12.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

void CMySpin::SetRange(int low, int high)
{
    m_iLow = low;
    m_iHigh = high;
    // The current position is pulled into the new range right away.
    m_iPos = ClampToRange(m_iPos, low, high);
}

void CMySpin::SetPos(int pos)
{
    m_iPos = ClampToRange(pos, m_iLow, m_iHigh);
}

void CMySpin::Click(int direction)
{
    // A reversed range counts the other way, as the arrows then mean.
    const int delta = (m_iLow <= m_iHigh ? direction : -direction) * m_iStep;
    // Example: with the range 100..0 and a step of 1, the up arrow emits -1.
    emit Stepped(delta);
}
