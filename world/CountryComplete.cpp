/*
 * Decides whether a country is ready for the game and, if not, why. MasterCountryIncompleteReason
 * runs its checks in a fixed order and returns the first rule that fails as text.
 * IsMasterCountryComplete only tests that text for emptiness, and CountryHasLeagues just looks for
 * any league node. All three give the negative answer when no registry is passed.
 */
#include "world/CountryComplete.h"

#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "world/Country.h"

namespace {

constexpr size_t kCompleteMinClubEntries = 10;
constexpr int kCompleteMinFirstLeagueTeams = 8;
constexpr int kLeagueIndices = 20;

}  // namespace

std::string MasterCountryIncompleteReason(const CCountry& country, const CCompetitionRegistry* competitions)
{
    if (!competitions)
        return "Nessuna competizione caricata";
    // Every entry of the club map counts; with the threshold at 10, nine entries fail and ten
    // pass.
    const size_t entries = country.Clubs().size();
    if (entries < kCompleteMinClubEntries)
        return StrFormat("Solo %d club, nazionale compresa: ne servono almeno %d",
                         static_cast<int>(entries), static_cast<int>(kCompleteMinClubEntries));
    // Only a CDBLeague under index 0 counts as the first division; without one the check stops
    // here.
    const auto* first = competitions->FindAs<CDBLeague>(MakeCompetitionId(country.m_iIndex, COMP_LEAGUE, 0));
    if (!first)
        return "Manca la prima divisione";
    if (first->GetTeamCount() < kCompleteMinFirstLeagueTeams)
        return StrFormat("%s: solo %d squadre, ne servono almeno %d", first->GetDisplayName(), first->GetTeamCount(),
                         kCompleteMinFirstLeagueTeams);
    // Lower types come first, then lower indices, so the first failing node decides the text. A
    // node that both misses teams and bars reserves reports the missing teams, since that flag is
    // tested first.
    for (int type = COMP_LEAGUE; type <= COMP_FRIENDLY; ++type) {
        for (int index = 0; index <= 5; ++index) {
            const CDBCompetition* node = competitions->Find(country.m_iIndex, type, index);
            if (!node)
                continue;
            const uint32_t flags = node->Validate(0, country.m_u8FirstReserveLevel);
            if (flags & TeamsMissing) {
                // Leagues are the only competitions that miss teams; their counts say how many.
                if (const auto* league = dynamic_cast<const CDBLeagueBase*>(node))
                    return StrFormat("%s: %d squadre su %d", node->GetDisplayName(), league->GetTeamCount(),
                                     league->GetSize());
                return StrFormat("%s: mancano squadre", node->GetDisplayName());
            }
            if (flags & ReserveTeamsBarred)
                return StrFormat("%s: ci sono squadre riserve, che qui non possono giocare", node->GetDisplayName());
        }
    }
    return {};
}

bool IsMasterCountryComplete(const CCountry& country, const CCompetitionRegistry* competitions)
{
    return MasterCountryIncompleteReason(country, competitions).empty();
}

bool CountryHasLeagues(const CCountry& country, const CCompetitionRegistry* competitions)
{
    if (!competitions)
        return false;
    // Walks indices 0..19, wider than the 0..5 the completeness check visits.
    for (int index = 0; index < kLeagueIndices; ++index)
        if (competitions->Find(country.m_iIndex, COMP_LEAGUE, index))
            return true;
    return false;
}
