#pragma once

#include "ui/controls/DialogB.h"
#include "world/World.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class CListCtrlEx;
class CSpinEditCtrl;
class QPushButton;

// "Modifica valutazione quinquennale" (template 132): one country's points of the
// last six years.
class CDlg5YearChange : public CDialogB {
    Q_OBJECT
public:
    CDlg5YearChange(const QString& country, std::array<uint16_t, 7>& values, QWidget* parent = nullptr);
    void OnOK() override;

    // By year back: m_years[0] is "Anno -6", m_years[5] "Anno -1".
    std::array<CSpinEditCtrl*, 6> m_years{};

private:
    std::array<uint16_t, 7>& m_Values;
};

// "Valutazione quinquennale" (template 131): the European countries' five-year
// points over a copy of them, with import and export of the table file.
class CDlg5Year : public CDialogB {
    Q_OBJECT
public:
    CDlg5Year(const TCompleteWorld& world, TAssessmentValues& values, QWidget* parent = nullptr);
    void OnOK() override;

    // The file to import from or export to; empty when the user gave none. Unset,
    // the file dialogs ask.
    std::function<QString(bool save)> m_chooseFile;

    CListCtrlEx* m_list = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_export = nullptr;

    void Change();
    void Import();
    void Export();

private:
    void Fill();
    QString ChooseFile(bool save);

    const TCompleteWorld& m_World;
    TAssessmentValues& m_Result;
    TAssessmentValues m_Work;
};
