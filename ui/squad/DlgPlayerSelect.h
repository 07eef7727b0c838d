#pragma once

#include "ui/controls/DialogB.h"

#include <cstdint>

class QComboBox;
class QLineEdit;
class QListWidget;
class TCompleteWorld;

// Choose a player by country, club and name (template 151, "KORA Manager 07 -
// Seleziona giocatore"). The club list of every country starts with the free agents.
// Result: the person id, 0 when nothing was chosen.
class CDlgPlayerSelect : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 151, IDC_COUNTRY = 1510, IDC_CLUB = 1511, IDC_PLAYERS = 1512, IDC_NAME = 1513 };
    // The club combo's value of the free-agent entry (no club id is 0xFFFFFFFF).
    static constexpr uint32_t kFreeAgents = 0xFFFFFFFFu;

    CDlgPlayerSelect(const TCompleteWorld& world, int country, QWidget* parent = nullptr);

    // Leave this club out (the club that hires is no source).
    void ExcludeClub(uint32_t clubId);
    // Shows the club's players (kFreeAgents: the free agents); false when not offered.
    bool SelectClub(uint32_t clubId);
    bool SelectPlayer(uint32_t personId);

    uint32_t Result() const { return m_uResult; }
    QComboBox* CountryCombo() const { return m_country; }
    QComboBox* ClubCombo() const { return m_club; }
    QListWidget* PlayerList() const { return m_players; }
    // Shows only the players whose name contains the text.
    QLineEdit* NameEdit() const { return m_name; }

    void OnOK() override;

private:
    void FillClubs();
    void FillPlayers();

    const TCompleteWorld& m_world;
    QComboBox* m_country = nullptr;
    QComboBox* m_club = nullptr;
    QListWidget* m_players = nullptr;
    QLineEdit* m_name = nullptr;
    uint32_t m_uExcluded = 0;
    uint32_t m_uResult = 0;
};
