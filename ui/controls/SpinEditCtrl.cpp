#include "ui/controls/SpinEditCtrl.h"

#include "ui/common/ControlId.h"
#include "ui/common/NumberText.h"
#include "ui/controls/SpinEditNotify.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <cmath>

CSpinEditCtrl::CSpinEditCtrl(QWidget* parent) : QLineEdit(parent), m_spin(new CPrivateEditSpinCtrlSpin(this))
{
    SetControlId(m_spin, kSpinId);
    m_spin->SetRange(m_iLow, m_iHigh);
    // Only what can be part of a number; everything else is refused at input.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.,\\s]*")), this));
    connect(m_spin, &CMySpin::Stepped, this, &CSpinEditCtrl::StepBy);
    m_spin->show();
    Display();
}

void CSpinEditCtrl::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int w = 16;
    m_spin->setGeometry(width() - w - 1, 1, w, height() - 2);
    setTextMargins(0, 0, w, 0);
}

void CSpinEditCtrl::SetIntRange(int low, int high)
{
    m_iDecimals = 0;
    m_iScale = 1;
    m_iLow = low;
    m_iHigh = high;
    m_spin->SetRange(low, high);
    Apply(m_iValue, true);
}

void CSpinEditCtrl::SetDecimalRange(double low, double high, int decimals)
{
    if (decimals >= 0) {
        m_iDecimals = std::min(decimals, kMaxDecimals);
        m_iScale = 1;
        for (int i = 0; i < m_iDecimals; ++i)
            m_iScale *= 10;
    }
    const auto scaled = [this](double v) {
        const double s = std::trunc(v * static_cast<double>(m_iScale));
        if (!(s == s))
            return 0;
        return static_cast<int>(std::clamp(s, -2147483648.0, 2147483647.0));
    };
    m_iLow = scaled(low);
    m_iHigh = scaled(high);
    m_spin->SetRange(m_iLow, m_iHigh);
    Apply(m_iValue, true);
}

void CSpinEditCtrl::SetValue(int value)
{
    Apply(value, false);
}

int CSpinEditCtrl::GetValue() const
{
    if (m_iDecimals == 0)
        return ParseEditInt(text());
    return ParseEditScaled(text(), m_iScale);
}

void CSpinEditCtrl::Apply(int value, bool force)
{
    if (value == m_iValue && !force)
        return;
    const int clamped = ClampToRange(value, m_iLow, m_iHigh);
    const bool changed = clamped != m_iValue;
    m_iValue = clamped;
    Display();
    m_spin->SetPos(clamped);
    // A forced re-apply that leaves the value as it was tells nobody.
    if (changed || !force) {
        if (m_notify)
            m_notify->OnSpinEditChanged(this);
        emit ValueChanged(m_iValue);
    }
}

void CSpinEditCtrl::Display()
{
    setText(FormatScaled(m_iValue, m_iDecimals));
    selectAll();
}

void CSpinEditCtrl::StepBy(int delta)
{
    const long long next = static_cast<long long>(GetValue()) + delta;
    SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
    // Stepping from a value that was just clamped must still show the clamped text.
    if (text() != FormatScaled(m_iValue, m_iDecimals))
        Display();
}

void CSpinEditCtrl::focusOutEvent(QFocusEvent* event)
{
    const int typed = GetValue();
    if (typed == m_iValue)
        Display();  // "0,50" reads as the value it already has: show it the usual way
    else
        SetValue(typed);
    QLineEdit::focusOutEvent(event);
}

void CSpinEditCtrl::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys work the spin button, as its arrow-keys style asks.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const int direction = event->key() == Qt::Key_Up ? 1 : -1;
        StepBy(m_iLow <= m_iHigh ? direction : -direction);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
