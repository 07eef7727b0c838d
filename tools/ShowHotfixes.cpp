/*
 * Holds two report-only hotfixes. One lists each club's players who are on loan from an existing
 * club or whose contract ends on or after the season start, with the contract dates and the
 * lender. The other prints the timing profiles it is given as info entries.
 */
#include "tools/ShowHotfixes.h"

#include "common/Date.h"
#include "common/Text.h"
#include "tools/HotfixSupport.h"
#include "tools/ToolsContext.h"
#include "world/World.h"

namespace {

// Contracts that end before the season starts are not of interest.
const int32_t kSeasonStart = DayNumber(2006, 7, 2);

const CClub* LendingClub(const TCompleteWorld& world, const CPlayer& player)
{
    // A loan club ID the world does not know means no lender. Otherwise the club is looked up in
    // its country under the ID masked with CLUB_ID_MASK.
    if (!world.ClubExists(player.m_iLoanClub))
        return nullptr;
    return world.Country(ClubCountryOf(player.m_iLoanClub)).FindClub(player.m_iLoanClub & CLUB_ID_MASK);
}

}  // namespace

bool CFixShowContractPlayers::IsListed(const TCompleteWorld& world, const CPlayer& player)
{
    return LendingClub(world, player) != nullptr || player.m_ContractEnd >= kSeasonStart;
}

std::string CFixShowContractPlayers::Description(const TCompleteWorld& world, const CPlayer& player)
{
    const CClub* lender = LendingClub(world, player);
    // A player listed only for his contract end has no lender, so the lender prints as
    // "[invalid]". Lines end in CR LF.
    const std::string lenderName = lender ? ClubName(*lender) : std::string("[invalid]");
    return StrFormat("Player Name: %s %s\r\nStart of loan: %s\r\nEnd of loan: %s\r\nLoaned from: %s\r\n",
                     player.m_szFirstName, player.m_szLastName, HotfixDateText(player.m_ContractStart).c_str(),
                     HotfixDateText(player.m_ContractEnd).c_str(), lenderName.c_str());
}

void CFixShowContractPlayers::Apply(TToolsContext& context, CHotfixFile*, CReportModel& report)
{
    // Without a loaded world the report stays unchanged.
    if (!context.m_pWorld)
        return;
    TCompleteWorld& world = *context.m_pWorld;
    ForEachPlayerByClub(report, world, CountrySlots(), [&](CPlayer& player, CLazyCategory& club) {
        if (IsListed(world, player))
            club.Add(RITYPE_INFO, PlayerName(player), Description(world, player));
    });
}

void CShowProfile::Apply(TToolsContext&, CHotfixFile*, CReportModel& report)
{
    for (const TTimingProfile& profile : m_profiles) {
        // The average is an integer rounded down, and 0 when there are no measures, so nothing is
        // divided by zero: 250 ms over 4 measures gives 62.
        const int average = profile.m_iMeasures > 0 ? profile.m_iTotalMs / profile.m_iMeasures : 0;
        report.AddEntry(0, RITYPE_INFO, StrFormat("%s (ID: %d)", profile.m_strName.c_str(), profile.m_iId),
                        StrFormat("Total time (ms): %d\r\nNumber of measures: %d\r\nMinimum execution time (ms): "
                                  "%d\r\nMaximum execution time (ms): %d\r\nAverage execution time (ms): %d\r\n",
                                  profile.m_iTotalMs, profile.m_iMeasures, profile.m_iMinMs, profile.m_iMaxMs,
                                  average));
    }
}
