#include "world/CountryComplete.h"

#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "world/Country.h"

namespace {

constexpr size_t kCompleteMinClubEntries = 10;
constexpr int kCompleteMinFirstLeagueTeams = 8;

}  // namespace

bool IsMasterCountryComplete(const CCountry& country, const CCompetitionRegistry* competitions)
{
    if (!competitions || country.Clubs().size() < kCompleteMinClubEntries)
        return false;
    const auto* first = competitions->FindAs<CDBLeague>(MakeCompetitionId(country.m_iIndex, COMP_LEAGUE, 0));
    if (!first || first->GetTeamCount() < kCompleteMinFirstLeagueTeams)
        return false;
    for (int type = COMP_LEAGUE; type <= COMP_FRIENDLY; ++type) {
        for (int index = 0; index <= 5; ++index) {
            const CDBCompetition* node = competitions->Find(country.m_iIndex, type, index);
            if (node && (node->Validate(0, country.m_u8FirstReserveLevel) & (TeamsMissing | ReserveTeamsBarred)))
                return false;
        }
    }
    return true;
}
