/*
 * Writes one club's block of the master file through the context's writer, in a fixed field order
 * that is the file layout. WriteMasterClub opens a block and writes names per language (all five,
 * or only the context's language when SingleLanguage is set), texts, converted club references,
 * coordinates, badge, league level, honours, records, members through the person writers,
 * attendance, capacity, stadium names and kit. It then closes the block.
 */
#include "master/ClubMaster.h"

#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "master/MasterClubNumbers.h"
#include "master/PersonMaster.h"
#include "persistence/BadgeFiles.h"
#include "persistence/MasterWriter.h"
#include "world/Club.h"
#include "world/PersonRegister.h"
#include "world/Player.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// A short name under two characters is replaced by this many leading characters of the full name.
constexpr size_t kShortNameFallback = 10;
constexpr size_t kMaxOpponent = 21;
// Honour years below this, or above 65535, end a list.
constexpr int kFirstHonourYear = 1800;
// Facilities in the game's order: headquarters, medical department, merchandising,
// youth department, training grounds, media, research.
constexpr int kFacilityOrder[7] = {0, 2, 1, 3, 4, 5, 6};
// Honour lists in the order of the club section.
constexpr int kHonourOrder[HONOUR_COUNT] = {
    HONOUR_LEAGUE,         HONOUR_NATIONAL_CUP,     HONOUR_SUPER_CUP,
    HONOUR_LEAGUE_CUP,     HONOUR_EUROPEAN_CUP,     HONOUR_CHAMPIONS_LEAGUE,
    HONOUR_CLUB_WORLD_CHAMPIONSHIP, HONOUR_WORLD_CHAMPIONSHIP,
};

// Views the buffer up to its first NUL, or the whole buffer when there is none, so an unterminated
// field never reads past its array.
template <size_t N>
std::string_view Text(const char (&buffer)[N])
{
    return std::string_view(buffer, strnlen(buffer, N));
}

// For short "A" and full "Borussia Dortmund" the result is "Borussia D"; a short name of two or
// more characters is kept as it is.
std::string_view ShortOr(std::string_view shortName, std::string_view fullName)
{
    if (shortName.size() >= 2)
        return shortName;
    return fullName.substr(0, std::min(fullName.size(), kShortNameFallback));
}

// Each pair of spaces becomes ", ": "Main St  Town" gives "Main St, Town", and three spaces give a
// comma followed by two spaces.
std::string AddressForGame(std::string_view address)
{
    std::string out;
    out.reserve(address.size());
    for (size_t i = 0; i < address.size(); ++i) {
        if (address[i] == ' ' && i + 1 < address.size() && address[i + 1] == ' ') {
            out += ", ";
            ++i;
        } else {
            out += address[i];
        }
    }
    return out;
}

// Writes each year of a comma-separated list as a 16-bit value, then a 0 terminator; a leading
// quote is skipped, and a list not starting with a digit gets the terminator alone. "1990,2001,x"
// gives 1990, 2001, 0, because strtol reads x as 0.
void WriteHonours(CMasterWriter& w, const std::string& list)
{
    std::string_view rest(list);
    if (!rest.empty() && rest.front() == '"')
        rest.remove_prefix(1);
    if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string item(rest.substr(0, comma));
            const long year = std::strtol(item.c_str(), nullptr, 10);
            if (year < kFirstHonourYear || year > 0xFFFF)
                break;
            w.U16(static_cast<uint32_t>(year));
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
    w.U16(0);
}

void WriteKit(CMasterWriter& w, const TClubKit& kit)
{
    // A base kit of 0 stays 0; any other gets the top bit, so 5 is written as 0x80000005.
    w.U32(kit.m_iBaseKit == 0 ? 0u : (static_cast<uint32_t>(kit.m_iBaseKit) | 0x80000000u));
    uint8_t designs[6];
    uint8_t colours[24];
    // Gathers the three design bytes of both kits, then their twelve colour bytes, so each group
    // is written kit 0 then kit 1.
    for (int k = 0; k < 2; ++k) {
        std::memcpy(designs + 3 * k, kit.m_aKit[k].m_au8Design, 3);
        std::memcpy(colours + 12 * k, kit.m_aKit[k].m_au8Colour, 12);
    }
    w.Blob(designs, sizeof(designs));
    w.Blob(colours, sizeof(colours));
    w.Byte(kit.m_aKit[0].m_u8NumberColour);
    w.Byte(kit.m_aKit[1].m_u8NumberColour);
    w.Byte(kit.m_aKit[0].m_u8BadgePosition);
    w.Byte(kit.m_aKit[1].m_u8BadgePosition);
}

// A stadium name that is empty in one language takes the first one that is set.
std::string_view StadiumName(const CClub& club, int language)
{
    // language must be 0..4; the fallback tries languages 0..4 in order and gives an empty view
    // only when every name is empty.
    std::string_view name = Text(club.m_aszStadiumName[language]);
    for (int k = 0; name.empty() && k < 5; ++k)
        name = Text(club.m_aszStadiumName[k]);
    return name;
}

}  // namespace

// Unlike MasterCountryLeagues, a missing index is skipped here rather than ending the scan; a null
// registry gives -1.
int MasterLeagueLevelOf(const CCompetitionRegistry* competitions, int country, uint32_t clubId)
{
    if (!competitions)
        return -1;
    for (int index = 0; index < MASTER_LEAGUE_INDICES; ++index) {
        const auto* league = competitions->FindAs<CDBLeagueBase>(MakeCompetitionId(country, COMP_LEAGUE, index));
        if (league && league->FindTeam(clubId) >= 0)
            return league->GetLevel();
    }
    return -1;
}

std::string MasterBadgePath(const char* badge)
{
    // At most 40 characters are taken; a null badge gives an empty path.
    std::string path(badge ? badge : "", badge ? strnlen(badge, 40) : 0);
    // badges\badge%d\x.png becomes BADGES/BADGE%D/X.PNG here and BADGES/Badge%d/X.PNG after the
    // loop below.
    for (char& c : path) {
        if (c == '\\')
            c = '/';
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    // The size folder stays a placeholder the game fills in.
    for (size_t at = path.find("BADGE%D"); at != std::string::npos; at = path.find("BADGE%D", at + 7))
        path.replace(at, 7, "Badge%d");
    return path;
}

int32_t MasterMinutes(int32_t position)
{
    // Taking the magnitude in 64 bits keeps negation of the most negative input from overflowing;
    // 48 x 65536 + 8 gives 48 x 60 + 8 = 2888, and its negation gives -2888.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(position));
    const int64_t minutes = (magnitude >> 16) * 60 + (magnitude & 0xFFFF);
    return static_cast<int32_t>(position < 0 ? -minutes : minutes);
}

int32_t MasterCapacity(const CClub& club, size_t clubsInCountry)
{
    // A national team gets 25000 for up to 7 entries, 35000 for 8..11, 55000 for 12..39 and 75000
    // from 40.
    if (club.m_iCapacity > 10)
        return club.m_iCapacity;
    if (!club.IsNationalTeam())
        return 8000;
    return clubsInCountry <= 7 ? 25000 : clubsInCountry <= 11 ? 35000 : clubsInCountry < 40 ? 55000 : 75000;
}

void WriteMasterClub(TMasterContext& context, CClub& club, size_t clubsInCountry)
{
    CMasterWriter& w = context.m_writer;
    const bool single = context.SingleLanguage();
    const int language = std::clamp(context.m_iLanguage, 0, 4);

    // The position returned here is closed by EndBlock at the end, so every field below belongs to
    // this block.
    const size_t block = w.BeginBlock();
    w.U32(MasterTag("CLUB"));
    w.U32(context.m_clubs.Convert(club.m_iId));

    for (int k = 0; k < 5; ++k) {
        if (single && k != language)
            continue;
        const std::string_view name = Text(club.m_aszName[k]);
        const std::string_view shortName = ShortOr(Text(club.m_aszShortName[k]), name);
        w.Text(name);
        w.Text(shortName);
        // With one language the second name pair repeats the first, keeping four texts per written
        // language.
        if (single) {
            w.Text(name);
            w.Text(shortName);
        } else {
            const std::string_view name2 = Text(club.m_aszName2[k]);
            w.Text(name2);
            w.Text(ShortOr(Text(club.m_aszShortName2[k]), name2));
        }
    }
    // Articles and name forms are written for all languages even in single-language mode.
    w.Blob(&club.m_aau8Article[0][0], sizeof(club.m_aau8Article));
    w.Raw(club.m_au8NameForm, 5);
    w.Raw(club.m_au8NameForm2, 5);
    for (int k = 0; k < 5; ++k) {
        if (single && k != language)
            continue;
        w.Text(Text(club.m_aszAbbreviation[k]));
        w.Text(Text(club.m_aszTown[k]));
    }

    w.Text(Text(club.m_szFanTerm));
    w.Text(Text(club.m_szFanTerm2));
    w.Text(Text(club.m_szMascot));
    w.Text(AddressForGame(Text(club.m_szAddress)));
    w.Text(Text(club.m_szPhone));
    w.Text(Text(club.m_szWeb));
    w.Text(Text(club.m_szFanSites));

    w.U32(context.ClubRef(club.m_iFriendClub));
    for (uint32_t rival : club.m_aiRivalClub)
        w.U32(context.ClubRef(rival));
    w.U16(club.m_u16FoundingYear);
    w.S32(MasterMinutes(club.m_iLatitude));
    w.S32(MasterMinutes(club.m_iLongitude));

    const std::string_view stored = Text(club.m_szBadge);
    // The stored path is used only when a badge library is set and has the badge in every size;
    // otherwise a generic path from the first badge setting is used.
    if (context.m_pBadges && context.m_pBadges->ExistsInEverySize(stored))
        w.Text(MasterBadgePath(club.m_szBadge));
    else
        w.Text(GenericBadgePath(club.m_au8BadgeSettings[0]));
    w.S32(club.m_iKoraId);
    for (uint8_t setting : club.m_au8BadgeSettings)
        w.Byte(context.m_bBadgeCap ? std::min<uint8_t>(setting, 15) : setting);

    if (!single) {
        const int level = MasterLeagueLevelOf(context.m_pCompetitions, club.Country(), club.m_iId);
        // Level and the low four flag bits share one byte, so level 2 with flags 0x35 gives 0x25;
        // a club in no league keeps all its flags with bits 0x60 set.
        w.Byte(level >= 0 ? static_cast<uint32_t>(level) * 16 + (club.m_u8PointsFlags & 0x0F)
                          : (club.m_u8PointsFlags | 0x60u));
    }
    w.Byte(static_cast<uint8_t>(club.m_s8StartPoints));
    w.S32(club.m_iCapital);
    w.S32(club.m_iCapital2);
    w.Byte(club.m_bNoITTournament);
    w.Byte(club.m_u8Misc721);
    // Stored indices 1 and 2 swap places in the written order.
    for (int facility : kFacilityOrder)
        w.Byte(club.m_au8Facility[facility]);

    w.U16(club.m_u16Flags);
    for (int32_t value : {club.m_iLeaguePoints, club.m_iWins, club.m_iDraws, club.m_iLosses, club.m_iGoalsFor,
                          club.m_iGoalsAgainst, club.m_iFirstPosition})
        w.S32(value);
    for (int honour : kHonourOrder)
        WriteHonours(w, club.m_strHonours[static_cast<size_t>(honour)]);

    for (int r = 0; r < RECORD_COUNT; ++r) {
        const TClubRecord& record = club.m_aRecord[r];
        // Single-language files get an empty record of the same shape for each slot.
        if (single) {
            w.Byte(0);
            w.Byte(0);
            w.U32(0);
            w.Text(std::string_view());
            w.U16(0);
            continue;
        }
        const uint8_t a = static_cast<uint8_t>(record.m_s8OwnGoals);
        const uint8_t b = static_cast<uint8_t>(record.m_s8OpponentGoals);
        // Win records put the larger score first, others the smaller: a home win stored as 1
        // against 3 is written 3, 1.
        const bool win = r == RECORD_HOME_WIN || r == RECORD_AWAY_WIN;
        w.Byte(win ? std::max(a, b) : std::min(a, b));
        w.Byte(win ? std::min(a, b) : std::max(a, b));
        w.S32(record.m_iAttendance);
        w.Text(record.m_szOpponent, kMaxOpponent);
        w.U16(static_cast<uint16_t>(record.m_s16Year));
    }
    w.Byte(club.m_u8Prestige);
    w.Byte(club.m_u8Prestige2);

    // Members whose person is gone are left out, as in the country file.
    std::vector<CPlayer*> players;
    std::vector<CPlayer*> staff;
    // Without a person register both lists stay empty and zero counts are written.
    if (context.m_pPersons) {
        for (int i = 0; i < club.MemberCount(); ++i) {
            CPlayer* person = context.m_pPersons->Find(club.Member(i));
            if (person)
                (person->IsPlayer() ? players : staff).push_back(person);
        }
    }
    w.U32(static_cast<uint32_t>(players.size()));
    for (CPlayer* player : players) {
        // Each player is preceded by its id; staff are written without one, with the club's
        // country.
        w.U32(player->m_iId);
        WriteMasterPerson(context, *player);
    }
    w.U32(static_cast<uint32_t>(staff.size()));
    for (CPlayer* member : staff)
        WriteMasterStaff(context, *member, club.Country());
    // Clubs keep no free staff of their own.
    w.U32(0);

    // Attendance figures are floored: potential at 1000, average and season tickets at 100.
    w.S32(std::max<int32_t>(club.m_iPotentialAttendance, 1000));
    w.S32(std::max<int32_t>(club.m_iAverageAttendance, 100));
    w.S32(std::max<int32_t>(club.m_iSeasonTickets, 100));
    w.Raw(club.m_au8PreferredCountry, 2);
    w.Byte(club.m_u8YouthCountry);
    w.Text(club.m_strCityPicture);
    w.S32(club.m_iStadiumLocation);

    w.S32(MasterCapacity(club, clubsInCountry));
    w.Byte(club.m_u8StadiumType);
    w.Byte(club.m_u8StadiumFlags);
    for (int k = 0; k < 5; ++k) {
        if (single && k != language)
            continue;
        w.Text(StadiumName(club, k));
    }
    WriteKit(w, club.m_Kit);
    w.S32Array(club.m_aiMisc1908, 4);
    w.EndBlock(block);
}
