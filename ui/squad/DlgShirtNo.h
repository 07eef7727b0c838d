#pragma once

#include "ui/controls/DialogB.h"
#include "world/SquadDialogRules.h"

#include <cstdint>
#include <vector>

class CSpinEditCtrl;
class QListWidget;
class TCompleteWorld;

// The shirt numbers of a club's players (template 106, "KORA Manager 07 - Numeri di
// maglia"): first team, reserves and the numbers still free in the selected player's
// team part. Numbers are changed on a copy; a number worn by another player of the
// same part is swapped with him. OK writes the copy into the world (the caller's
// history step covers it); Cancel leaves the world alone.
class CDlgShirtNo : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDD = 106,
        IDC_FIRST_TEAM = 1060,
        IDC_RESERVES = 1061,
        IDC_FREE_NUMBERS = 1062,
        IDC_NUMBER = 1063,
        IDC_SMALL_VALUE = 1064,
    };

    CDlgShirtNo(TCompleteWorld& world, uint32_t clubId, QWidget* parent = nullptr);

    QListWidget* FirstTeamList() const { return m_lists[0]; }
    QListWidget* ReserveList() const { return m_lists[1]; }
    QListWidget* FreeNumberList() const { return m_free; }
    CSpinEditCtrl* NumberEdit() const { return m_number; }
    CSpinEditCtrl* SmallValueEdit() const { return m_small; }
    // Selects the player in his list; false when he is not listed.
    bool SelectPlayer(uint32_t personId);
    // Whether OK changed the world.
    bool Changed() const { return m_bChanged; }

    void OnOK() override;

private:
    void Fill();
    void ShowSelected();
    int SelectedEntry() const;
    void SetNumber(int number);
    void SetSmallValue(int value);

    TCompleteWorld& m_world;
    std::vector<TShirtNumberEntry> m_entries;
    QListWidget* m_lists[2] = {};
    QListWidget* m_free = nullptr;
    CSpinEditCtrl* m_number = nullptr;
    CSpinEditCtrl* m_small = nullptr;
    uint32_t m_uSelected = 0;
    bool m_bFilling = false;
    bool m_bChanged = false;
};
