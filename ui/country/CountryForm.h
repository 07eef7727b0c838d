#pragma once

#include "world/CountrySettings.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>

class CSpinEditCtrl;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// Small builders shared by the country, continental and global settings dialogs:
// every control gets its caption as its accessible name and a label pointing at it.

QLineEdit* AddTextRow(QFormLayout* form, const QString& caption, int bufferSize);
CSpinEditCtrl* AddSpinRow(QFormLayout* form, const QString& caption, TValueRange range);
QComboBox* AddComboRow(QFormLayout* form, const QString& caption);
QCheckBox* AddCheck(QWidget* parent, const QString& caption);
QPushButton* AddButton(QWidget* parent, const QString& caption);

// A fixed-size Windows-1252 text into the edit, and back: the buffer is only
// written when the user changed the text, so what a file held comes back as it was.
void ShowText(QLineEdit* edit, const char* text);
void StoreText(const QLineEdit* edit, char* buffer, size_t size);

// A date as day, month and year spins.
class CDateSpins : public QWidget {
    Q_OBJECT
public:
    CDateSpins(const QString& caption, TValueRange years, QWidget* parent = nullptr);
    void Show(int32_t date);
    // The date the spins give; old when they still show it.
    int32_t Date(int32_t old) const;
    CSpinEditCtrl* Day() const { return m_day; }
    CSpinEditCtrl* Month() const { return m_month; }
    CSpinEditCtrl* Year() const { return m_year; }

private:
    TValueRange m_years;
    CSpinEditCtrl* m_day;
    CSpinEditCtrl* m_month;
    CSpinEditCtrl* m_year;
};

QFormLayout* NewForm(QWidget* parent);
