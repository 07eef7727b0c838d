// The "Assistenti" commands of the main window: player search with its squad loop,
// duplicates, fast transfers, free agents, comparison and club-name adaptation.
#include "ui/main/DlgMainMenu.h"

#include "app/Document.h"
#include "world/World.h"
#include "ui/assistants/DlgFastTransfer.h"
#include "ui/assistants/DlgLocalisation.h"
#include "ui/assistants/DlgPlayerCompare.h"
#include "ui/assistants/DlgPlayerSearch.h"
#include "ui/assistants/DlgPlayerWithoutClub.h"
#include "ui/assistants/DlgSearchResult.h"
#include "ui/assistants/PlayerDouble.h"
#include "ui/controls/MyListBox.h"

#include <QComboBox>

bool DlgMainMenu::RunAssistant(int commandId)
{
    switch (commandId) {
    case IDC_PLAYER_SEARCH: SearchPlayer(); return true;
    case IDC_DUPLICATES: ShowDuplicates(); return true;
    case IDC_FAST_TRANSFERS: FastTransfers(); return true;
    case IDC_FREE_AGENTS: FreeAgents(); return true;
    case IDC_COMPARE_PLAYERS: ComparePlayers(); return true;
    case ID_CLUB_LOCALISATION: AdaptClubNames(); return true;
    default: return false;
    }
}

void DlgMainMenu::RefreshAfterAssistant()
{
    RebuildClubList();
    RebuildWorldStatistics();
    UpdateHistoryState();
}

void DlgMainMenu::GoToClub(uint32_t clubId)
{
    const int country = ClubCountryOf(clubId);
    if (country < 1 || country > 205)
        return;
    SelectContinent(m_pWorld->Country(country).m_u8Continent & 7);
    SelectCountry(country);
    RebuildClubList(ClubChoice::Club, clubId & CLUB_ID_MASK);
}

void DlgMainMenu::SearchPlayer()
{
    // The squad loop: a player without a club sends the user back to the criteria.
    for (;;) {
        CDlgPlayerSearch search(this);
        if (RunDialog(search) != QDialog::Accepted)
            return;
        uint32_t club = 0, person = 0;
        {
            CDlgSearchResult result(*m_pDocument, CDlgPlayerSearch::Criteria(), 0, true, this);
            const int answer = RunDialog(result);
            RefreshAfterAssistant();
            if (answer != QDialog::Accepted)
                return;
            club = result.ChosenClub();
            person = result.ChosenPerson();
        }
        if (club) {
            // His club is shown in the lists, and its squad opens on him.
            GoToClub(club);
            OpenSquadEditor(club, person);
            return;
        }
    }
}

void DlgMainMenu::ShowDuplicates()
{
    const CClub* club = SelectedClub();
    CPlayerDouble dialog(*m_pDocument, m_iCountry, club && !club->IsNationalTeam() ? club->m_iId : 0, this);
    RunDialog(dialog);
    RefreshAfterAssistant();
}

void DlgMainMenu::FastTransfers()
{
    CDlgFastTransfer dialog(*m_pDocument, m_iCountry, this);
    RunDialog(dialog);
    RefreshAfterAssistant();
}

void DlgMainMenu::FreeAgents()
{
    CDlgPlayerWithoutClub dialog(*m_pDocument, m_iCountry, this);
    RunDialog(dialog);
    // The current club is read again from the club list.
    RefreshAfterAssistant();
}

void DlgMainMenu::ComparePlayers()
{
    CDlgPlayerCompare dialog(*m_pWorld, m_iCountry, this);
    RunDialog(dialog);
}

void DlgMainMenu::AdaptClubNames()
{
    CDlgLocalisation dialog(*m_pDocument, m_iCountry, m_uClub, this);
    RunDialog(dialog);
    // The names shown in the lists may have changed.
    RebuildCountryList();
    RefreshAfterAssistant();
}
