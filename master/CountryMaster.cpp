/*
 * Writes a country's header and body blocks of the master file. The header carries the league
 * count, names, level names and the first league's top clubs. The body carries settings, the clubs
 * numbered by the context, the competition part, each club block, referees, free staff and the
 * player pool. Both read the leagues through MasterCountryLeagues; in single-language mode the
 * body has a tag instead of a block and only one language's texts.
 */
#include "master/CountryMaster.h"

#include "common/StringTable.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "master/ClubMaster.h"
#include "master/CompetitionMaster.h"
#include "master/MasterClubNumbers.h"
#include "master/MasterNames.h"
#include "master/PersonMaster.h"
#include "persistence/MasterWriter.h"
#include "world/Country.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Only league levels 0..4 are counted.
constexpr int kLevels = 5;
// Number of clubs identified by position in the header and by number in the body.
constexpr int kIdentifiedClubs = 8;

template <size_t N>
std::string_view Text(const char (&buffer)[N])
{
    return std::string_view(buffer, strnlen(buffer, N));
}

// Levels 0.. that have leagues, without a gap.
int ConsecutiveLevels(const std::vector<const CDBLeague*>& leagues)
{
    // Levels 5 and above are ignored; leagues at levels 0, 1 and 3 give 2.
    bool has[kLevels] = {};
    for (const CDBLeague* league : leagues)
        if (league->GetLevel() < kLevels)
            has[league->GetLevel()] = true;
    int m = 0;
    while (m < kLevels && has[m])
        ++m;
    return m;
}

}  // namespace

std::vector<const CDBLeague*> MasterCountryLeagues(const CCompetitionRegistry* competitions, int country)
{
    std::vector<const CDBLeague*> leagues;
    if (!competitions)
        return leagues;
    // The scan stops at the first missing index, so leagues at indices 0, 1 and 3 give two.
    for (int index = 0; index < MASTER_LEAGUE_INDICES; ++index) {
        const auto* league = competitions->FindAs<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, index));
        if (!league)
            break;
        leagues.push_back(league);
    }
    return leagues;
}

bool WriteMasterCountryHeader(TMasterContext& context, const CCountry& country)
{
    CMasterWriter& w = context.m_writer;
    const bool complete = IsMasterCountryComplete(country, context.m_pCompetitions);
    const auto leagues = MasterCountryLeagues(context.m_pCompetitions, country.m_iIndex);

    // An incomplete country reports 0 leagues even when some exist.
    w.Byte(complete ? static_cast<uint32_t>(leagues.size()) : 0u);
    for (const auto& name : country.m_aszName)
        w.Text(Text(name));
    const int levels = ConsecutiveLevels(leagues);
    w.Byte(static_cast<uint32_t>(levels));
    for (int level = 0; level < levels; ++level)
        for (const auto& name : country.m_aaszLevelName[level])
            w.Text(Text(name));
    // The first league's teams at positions 0..7 are written only for a complete country that has
    // a league.
    if (complete && !leagues.empty()) {
        for (int position = 0; position < kIdentifiedClubs; ++position)
            w.U32(context.ClubRef(leagues.front()->GetTeam(position)));
    }
    w.U32(0);
    return complete;
}

void WriteMasterCountryBody(TMasterContext& context, CCountry& country)
{
    CMasterWriter& w = context.m_writer;
    const bool single = context.SingleLanguage();
    const int language = std::clamp(context.m_iLanguage, 0, 4);
    const int index = country.m_iIndex;

    size_t block = 0;
    if (single)
        w.U32(MasterTag("CNTY"));
    else
        block = w.BeginBlock();

    for (int k = 0; k < 5; ++k) {
        if (single && k != language)
            continue;
        w.Text(Text(country.m_aszAbbreviation[k]));
        w.Byte(country.m_au8NameAttribute[k]);
    }
    w.Byte(country.m_u8Continent);
    w.Text(Text(country.m_szAssociation));
    w.Raw(country.m_au8Language, 4);
    // The first share is adjusted so the four add up to 100: 60, 30, 0, 0 sums to 90 and becomes
    // 70, 30, 0, 0; a sum of 0, or of 100 and above, is left alone.
    if (!single) {
        uint8_t shares[4];
        std::memcpy(shares, country.m_au8LanguageShare, 4);
        const int sum = shares[0] + shares[1] + shares[2] + shares[3];
        if (sum >= 1 && sum <= 99)
            shares[0] = static_cast<uint8_t>(shares[0] + (100 - sum));
        w.Raw(shares, 4);
    }
    w.Byte(country.m_u8FirstReserveLevel);
    w.Byte(country.m_u8Misc198);
    w.Byte(country.m_u8ReserveMoveRule);
    w.Byte(country.m_u8Climate);
    w.Byte(country.m_au8Language[0]);

    const uint8_t group = country.m_au8Language[0];
    // President names are written as indexes into the name table of the country's first language
    // group.
    w.U16(context.m_names.Index(group, MASTER_NAME_FIRST, Text(country.m_President.m_szFirstName)));
    w.U16(context.m_names.Index(group, MASTER_NAME_SURNAME, Text(country.m_President.m_szLastName)));
    w.S32(country.m_President.m_BirthDate);
    for (uint8_t rule : {country.m_uBanYellowCard, country.m_uBanYellowCardCup, country.m_uRedMode, country.m_uRedRule,
                         country.m_uCardsAllCompetition, country.m_uBanAfterYR})
        w.Byte(rule);
    w.Raw(country.m_au8TieBreakRule, 5);
    w.Raw(country.m_au8ForeignerRule, 5);
    w.Raw(country.m_u8Relegation, 5);

    const auto leagues = MasterCountryLeagues(context.m_pCompetitions, index);
    // Levels below the deepest league get 17/20 of the level above, rounded down and chained: with
    // deepest 1 and rating 60, levels 2..4 become 51, 43, 36. With no leagues, deepest stays 0.
    int deepest = 0;
    for (const CDBLeague* league : leagues)
        if (league->GetLevel() < kLevels)
            deepest = std::max<int>(deepest, league->GetLevel());
    for (int level = deepest + 1; level < kLevels; ++level)
        country.m_au8AveragePlayerRating[level] =
            static_cast<uint8_t>(country.m_au8AveragePlayerRating[level - 1] * 17 / 20);
    w.Raw(country.m_au8AveragePlayerRating, 5);

    w.Byte(country.m_u8FACupMisc);
    w.Byte(country.m_u8NaturalisationYears);
    w.Raw(country.m_au8Misc203, 2);
    w.Raw(country.m_au8Misc205, 3);
    // The last byte is raised to at least 1.
    w.Byte(std::max<uint8_t>(country.m_au8Misc205[3], 1));
    w.Byte(country.m_u8CountryFlags);
    w.Byte(country.m_u8StartSeason);
    w.Byte(country.m_u8GeneratedRating);

    w.U32Array(country.m_aYouthLookMasks, 9);
    w.Byte(country.m_u8YouthHeight);
    w.Byte(country.m_u8YouthWeight);
    // Stored as continental, continental runner-up, world, world runner-up.
    for (int title : {0, 2, 1, 3})
        w.U16(country.m_au16Titles[title]);
    // Years 1..6 are written; entry 0 is not.
    for (int year = 1; year <= 6; ++year)
        w.U16(country.m_au16Assessment[year]);
    w.Byte(country.m_u8ProbTransfer);
    w.S32(country.m_aiTransferWindow[0]);
    w.S32(country.m_aiTransferWindow[1]);

    // The clubs the game receives: those with a number, best placed first.
    std::vector<CClub*> clubs;
    // Game numbers index<<16 | n are mapped back to clubs; the first number without a club ends
    // the list, so it holds no gaps.
    for (uint32_t n = 1; n <= MASTER_CLUBS_PER_COUNTRY; ++n) {
        const uint32_t id = context.m_clubs.ClubOf((static_cast<uint32_t>(index) << 16) | n);
        CClub* club = id ? country.FindClub(id) : nullptr;
        if (!club)
            break;
        clubs.push_back(club);
    }
    w.U32(static_cast<uint32_t>(clubs.size()));

    // Only countries with at least eight clubs besides the national team get this section. Names
    // come from the first league and national cup, or from string-table defaults without a first
    // league, with an empty cup name when no cup exists.
    if (country.ClubCountWithoutNational() >= kIdentifiedClubs) {
        const CDBLeague* first = leagues.empty() ? nullptr : leagues.front();
        const CDBCompetition* cup =
            context.m_pCompetitions ? context.m_pCompetitions->Find(index, COMP_FA_CUP, 0) : nullptr;
        for (int k = 0; k < 5; ++k) {
            if (first) {
                w.Text(first->GetName(k));
                w.Text(cup ? cup->GetName(k) : "");
            } else {
                w.Text(LoadString(IDS_FIRST_DIVISION));
                w.Text(LoadString(IDS_NATIONAL_CUP));
            }
        }
        // Numbers 1..8 of the country, with bit 0x100 of its index cleared.
        for (uint32_t n = 1; n <= kIdentifiedClubs; ++n)
            w.U32(((static_cast<uint32_t>(index) & ~0x100u) << 16) | n);
        // Multipliers default to 1.0 and 0.5 without a first league.
        w.Float(first ? MasterHundredths(first->GetAttendanceMultiplier()) : 1.0f);
        w.Float(first ? MasterHundredths(first->GetTransferMultiplier()) : 0.5f);
    }

    // The competition part is a block of its own, ended by a 32-bit and a 16-bit zero even when no
    // registry is set.
    const size_t competitionPart = w.BeginBlock();
    if (context.m_pCompetitions) {
        const CMasterClubNumbers& numbers = context.m_clubs;
        // Club ids in competition records go through the same numbering as the clubs.
        const TCompExportContext records{w, [&numbers](uint32_t id) { return numbers.Convert(id); }};
        WriteMasterCompetitions(records, *context.m_pCompetitions, index);
    }
    w.U32(0);
    w.U16(0);
    w.EndBlock(competitionPart);

    // The capacity rule counts every club entry, national team included.
    const size_t clubEntries = country.Clubs().size();
    for (CClub* club : clubs)
        WriteMasterClub(context, *club, clubEntries);
    if (CClub* national = country.NationalTeam())
        WriteMasterClub(context, *national, clubEntries);

    w.U32(static_cast<uint32_t>(country.Referees().size()));
    for (const CReferee& referee : country.Referees())
        WriteMasterReferee(context, referee);
    w.U32(static_cast<uint32_t>(country.FreeStaffs().size()));
    for (const CFreeStaff& staff : country.FreeStaffs())
        WriteMasterFreeStaff(context, staff);
    w.U32(0);
    const auto& pool = country.PlayerPool();
    // Only valid pool entries are counted, matching those written below.
    w.U32(static_cast<uint32_t>(std::count_if(pool.begin(), pool.end(), [](const CPoolEntry& e) { return e.IsValid(); })));
    for (const CPoolEntry& entry : pool)
        if (entry.IsValid())
            WriteMasterPoolEntry(context, entry, country.m_au8Language[0]);

    // Closes the block only in multi-language mode, where one was opened.
    if (!single)
        w.EndBlock(block);
}
