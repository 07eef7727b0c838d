#pragma once

#include "ui/controls/DialogB.h"

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;
class TCompleteWorld;

// A country's national team squad (template 179, "KORA Manager 07 - Nazionali") with
// "&Rimuovi dalla nazionale". Removals are collected; the caller applies them on OK
// (RemoveFromNationalTeam for each) as one step. Cancel leaves the world alone.
class CDlgNationalteam : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 179, IDC_SQUAD = 1790, IDC_REMOVE = 1791 };

    CDlgNationalteam(const TCompleteWorld& world, int country, QWidget* parent = nullptr);

    QListWidget* SquadList() const { return m_list; }
    QPushButton* RemoveButton() const { return m_remove; }
    // Selects the player in the list; false when he is not listed.
    bool SelectPlayer(uint32_t personId);
    // Removes the selected player from the list.
    void RemoveSelected();
    // The players removed, in the order they were removed.
    const std::vector<uint32_t>& Removed() const { return m_aRemoved; }
    int Country() const { return m_iCountry; }

private:
    void UpdateButtons();

    int m_iCountry = 0;
    QListWidget* m_list = nullptr;
    QPushButton* m_remove = nullptr;
    std::vector<uint32_t> m_aRemoved;
};
