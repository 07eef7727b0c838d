#pragma once

#include "tools/PlayerAssistants.h"
#include "ui/controls/DialogB.h"

#include <vector>

class CDocument;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// Fast transfers (template 178): a player of one country to a club of another (or
// the same), with a shirt number free in his new team.
class CDlgFastTransfer : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDD = 178,
        IDC_COUNTRY = 1780,
        IDC_PLAYERS = 1781,
        IDC_NEW_COUNTRY = 1782,
        IDC_NEW_CLUB = 1783,
        IDC_RESERVE = 1784,
        IDC_NUMBER = 1785,
        IDC_CURRENT_NUMBER = 1786,
        IDC_APPLY = 1787,
    };

    CDlgFastTransfer(CDocument& document, int country, QWidget* parent = nullptr);

    QComboBox* CountryCombo() const { return m_country; }
    QListWidget* PlayerList() const { return m_players; }
    QComboBox* NewCountryCombo() const { return m_newCountry; }
    QListWidget* NewClubList() const { return m_newClubs; }
    QCheckBox* ReserveBox() const { return m_reserve; }
    QComboBox* NumberCombo() const { return m_number; }
    QLabel* CurrentNumber() const { return m_current; }

    // Selects as the user would.
    bool SelectPlayer(uint32_t personId);
    bool SelectNewClub(uint32_t clubId);
    // "Applica trasferimento": one step; false when nothing was moved.
    bool Apply();

private:
    void FillPlayers(uint32_t select);
    void FillClubs();
    void FillNumbers();
    void ShowCurrentNumber();
    uint32_t SelectedPerson() const;
    uint32_t SelectedClub() const;

    CDocument& m_document;
    std::vector<TFastTransferPlayer> m_aPlayers;
    QComboBox* m_country = nullptr;
    QListWidget* m_players = nullptr;
    QComboBox* m_newCountry = nullptr;
    QListWidget* m_newClubs = nullptr;
    QCheckBox* m_reserve = nullptr;
    QComboBox* m_number = nullptr;
    QLabel* m_current = nullptr;
    QPushButton* m_apply = nullptr;
};
