/*
 * Builds the labelled rows the settings dialogs are made of, and moves fixed-size Windows-1252
 * strings and day-number dates between data records and those controls. Each row builder creates
 * its control on the form's parent widget, pairs it with a label whose buddy is that control, and
 * copies the caption into its accessible name. StoreText and CDateSpins::Date both leave the
 * stored data alone while the control still shows it, so a value that would not survive a round
 * trip through the control is kept when the user did not touch it.
 */
#include "ui/country/CountryForm.h"

#include "common/Date.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/common/Win1252Validator.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/controls/SpinEditCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

namespace {

QString Text(const char* win1252)
{
    return FromWin1252(win1252);
}

QWidget* FormParent(QFormLayout* form)
{
    return form->parentWidget();
}

CMyStaticControl* LabelFor(QWidget* parent, const QString& caption, QWidget* buddy)
{
    auto* label = new CMyStaticControl(caption, parent);
    label->setWordWrap(false);
    label->setBuddy(buddy);
    SetAccessibleCaption(buddy, caption);
    return label;
}

CSpinEditCtrl* NewSpin(QWidget* parent, TValueRange range)
{
    auto* spin = new CSpinEditCtrl(parent);
    spin->SetIntRange(range.m_iLow, range.m_iHigh);
    // The minimum width allows one digit per character of the high bound plus one more, and a
    // fixed 40 pixels for the 16-pixel spin button and the margins; a high bound of 200000 gives
    // seven digit widths plus 40. The maximum is 40 pixels wider still.
    const int digits = static_cast<int>(QString::number(range.m_iHigh).size() + 1);
    spin->setMinimumWidth(spin->fontMetrics().horizontalAdvance(QLatin1Char('0')) * digits + 40);
    spin->setMaximumWidth(spin->minimumWidth() + 40);
    return spin;
}

}  // namespace

QFormLayout* NewForm(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return form;
}

QLineEdit* AddTextRow(QFormLayout* form, const QString& caption, int bufferSize)
{
    QWidget* parent = FormParent(form);
    auto* edit = new QLineEdit(parent);
    // One byte of the buffer is kept for the terminating zero, so a 32-byte field allows 31
    // characters.
    edit->setMaxLength(bufferSize - 1);
    edit->setValidator(new CWin1252Validator(edit));
    form->addRow(LabelFor(parent, caption, edit), edit);
    return edit;
}

CSpinEditCtrl* AddSpinRow(QFormLayout* form, const QString& caption, TValueRange range)
{
    QWidget* parent = FormParent(form);
    CSpinEditCtrl* spin = NewSpin(parent, range);
    form->addRow(LabelFor(parent, caption, spin), spin);
    return spin;
}

QComboBox* AddComboRow(QFormLayout* form, const QString& caption)
{
    QWidget* parent = FormParent(form);
    auto* combo = new QComboBox(parent);
    form->addRow(LabelFor(parent, caption, combo), combo);
    return combo;
}

QCheckBox* AddCheck(QWidget* parent, const QString& caption)
{
    auto* check = new QCheckBox(caption, parent);
    SetAccessibleCaption(check, caption);
    return check;
}

QPushButton* AddButton(QWidget* parent, const QString& caption)
{
    auto* button = new CMyButton(caption, parent);
    SetAccessibleCaption(button, caption);
    return button;
}

void ShowText(QLineEdit* edit, const char* text)
{
    edit->setText(FromWin1252(text));
    edit->setModified(false);
}

void StoreText(const QLineEdit* edit, char* buffer, size_t size)
{
    // The comparison is against the decoded buffer, so untouched text writes nothing, even when
    // the buffer holds bytes that a lossy encode would change.
    if (edit->text() == FromWin1252(buffer))
        return;
    const std::string bytes = ToWin1252Lossy(edit->text());
    // The whole buffer is zeroed first so no old bytes follow a shorter name, and at most size-1
    // bytes are copied so the last byte stays zero.
    std::memset(buffer, 0, size);
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), size - 1));
}

CDateSpins::CDateSpins(const QString& caption, TValueRange years, QWidget* parent)
    : QWidget(parent), m_years(years), m_day(NewSpin(this, {1, 31})), m_month(NewSpin(this, kMonthRange)),
      m_year(NewSpin(this, years))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QString parts[] = {Text("Giorno"), Text("Mese"), Text("Anno")};
    CSpinEditCtrl* spins[] = {m_day, m_month, m_year};
    for (int i = 0; i < 3; ++i) {
        // Each spin is named after the date and its part: "Data di nascita - Anno".
        auto* label = new CMyStaticControl(parts[i], this);
        label->setBuddy(spins[i]);
        SetAccessibleCaption(spins[i], caption + Text(" - ") + parts[i]);
        row->addWidget(label);
        row->addWidget(spins[i]);
    }
    row->addStretch();
}

void CDateSpins::Show(int32_t date)
{
    // A zero date means none and shows as 1 January of the first year in range.
    int y = m_years.m_iLow, m = 1, d = 1;
    if (date != 0)
        SplitDayNumber(date, y, m, d);
    // A stored date outside the range is shown as it is and kept unless changed;
    // a changed date is clamped into the range.
    m_year->SetIntRange(std::min(y, m_years.m_iLow), std::max(y, m_years.m_iHigh));
    m_day->SetValue(d);
    m_month->SetValue(m);
    m_year->SetValue(y);
}

int32_t CDateSpins::Date(int32_t old) const
{
    return KeepOrSetDate(old, m_year->GetValue(), m_month->GetValue(), m_day->GetValue(), m_years);
}
