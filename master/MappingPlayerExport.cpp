/*
 * Builds comma-separated lines of clubs and their players for each country's league indexes 0..5
 * and appends them to the mapping file. MappingPlayerText writes, per league, a line for each
 * non-reserve club found in the world, sorted by English name, followed by a line per member who
 * is a player. Field turns commas inside texts into semicolons so the columns stay aligned.
 * AppendMappingPlayerFile reads any existing file whole, adds the new text and writes it all back.
 */
#include "master/MappingPlayerExport.h"

#include "common/Date.h"
#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "world/Club.h"
#include "world/Country.h"
#include "world/Player.h"
#include "world/World.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Language slot used for every exported name.
constexpr int kEnglish = 1;
constexpr int kExportedLeagues = 6;
// Files the export appends to are read whole first; far above any real export.
constexpr size_t kMaxExistingFile = size_t(1) << 30;

// The preferred-foot texts of the player record.
constexpr const char* kFootText[4] = {"destro", "sinistro", "entrambi, preferisce il destro",
                                      "entrambi, preferisce il sinistro"};

template <size_t N>
std::string Field(const char (&buffer)[N])
{
    std::string text(buffer, strnlen(buffer, N));
    std::replace(text.begin(), text.end(), ',', ';');
    return text;
}

std::string Field(std::string_view view)
{
    std::string text(view);
    std::replace(text.begin(), text.end(), ',', ';');
    return text;
}

// Only ASCII letters are folded and bytes compare unsigned, so "alpha" sorts before "Beta" and
// non-ASCII bytes sort after ASCII ones.
bool LessNoCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    });
}

std::string CountryNameEn(const TCompleteWorld& world, int index)
{
    // Indices outside 1..COUNTRY_COUNT-1, such as a nationality of 0, give an empty field.
    if (index < 1 || index >= COUNTRY_COUNT)
        return std::string();
    return Field(world.Country(index).m_aszName[kEnglish]);
}

void PlayerLine(std::string& out, const TCompleteWorld& world, const CPlayer& p)
{
    int year = 0, month = 0, day = 0;
    // A zero birth date is written as 00/00/0000.
    if (p.m_BirthDate != 0)
        SplitDayNumber(p.m_BirthDate, year, month, day);
    const int foot = p.PreferredFoot();
    // Two fixed 0 columns follow the foot text; a foot value above 3 leaves that text empty.
    out += StrFormat("%d,%s,%s,%s,%02d/%02d/%04d,%d,%s,%s,%s,%s,%s,%s,0,0,%d,%d,%d,%d,%d,%d,%d,%d,%d\r\n",
                     p.m_iStarheadId, Field(p.m_szFirstName).c_str(), Field(p.m_szLastName).c_str(),
                     Field(p.m_szPseudonym).c_str(), day, month, year, p.m_au8ShirtNumber[0],
                     PositionAbbreviation(p.m_au8Position[0]), PositionAbbreviation(p.m_au8Position[1]),
                     PositionAbbreviation(p.m_au8Position[2]), CountryNameEn(world, p.m_u8Nationality).c_str(),
                     CountryNameEn(world, p.m_u8Nationality2).c_str(),
                     Field(foot <= 3 ? kFootText[foot] : "").c_str(), p.Talent(), p.m_u8Potential,
                     p.m_u8PlayingStyle, p.m_u8Tactics, p.m_s8NationalExperience, p.m_s8InternationalExperience,
                     p.m_u8Height, p.m_u8Weight, p.m_u8InternationalCaps);
}

}  // namespace

std::string MappingPlayerText(const TCompleteWorld& world, const CCompetitionRegistry& competitions)
{
    std::string out;
    for (int c = 0; c < COUNTRY_COUNT; ++c) {
        for (int index = 0; index < kExportedLeagues; ++index) {
            const auto* league = competitions.FindAs<CDBLeagueBase>(MakeCompetitionId(c, COMP_LEAGUE, index));
            if (!league)
                continue;
            std::vector<const CClub*> clubs;
            for (int i = 0; i < league->GetTeamCount(); ++i) {
                const uint32_t team = league->GetTeam(i);
                // Reserve teams, teams of a country past COUNTRY_COUNT and ids not found in the
                // world are left out.
                if (team & CLUB_RESERVE_FLAG)
                    continue;
                const int country = ClubCountryOf(team);
                if (country >= COUNTRY_COUNT)
                    continue;
                if (const CClub* club = world.Country(country).FindClub(team))
                    clubs.push_back(club);
            }
            // The stable sort keeps league order among clubs with equal names.
            std::stable_sort(clubs.begin(), clubs.end(), [](const CClub* a, const CClub* b) {
                return LessNoCase(a->m_aszName[kEnglish], b->m_aszName[kEnglish]);
            });
            const std::string leagueName = Field(std::string_view(league->GetName(kEnglish)));
            for (const CClub* club : clubs) {
                // Club line: a 0, the league's English name, the club id and the club's name.
                out += StrFormat("%d,%s,%d,%s\r\n", 0, leagueName.c_str(), static_cast<int>(club->m_iId),
                                 Field(club->m_aszName[kEnglish]).c_str());
                for (int m = 0; m < club->MemberCount(); ++m) {
                    const CPlayer* person = world.Persons().Find(club->Member(m));
                    // Members not found or not players are skipped.
                    if (person && person->IsPlayer())
                        PlayerLine(out, world, *person);
                }
            }
        }
    }
    return out;
}

bool AppendMappingPlayerFile(const std::string& dir, const TCompleteWorld& world,
                             const CCompetitionRegistry& competitions, IUserPrompt& prompt)
{
    // The file name is matched without regard to case.
    const std::string path = ResolvePathNoCase(dir + "/" + MAPPING_PLAYER_FILE_NAME);
    std::string content;
    std::error_code ec;
    // What is there already must be read whole, or it would be lost by the rewrite.
    bool ok = !std::filesystem::exists(path, ec) || ReadWholeFile(path, content, kMaxExistingFile) == ReadResult::Ok;
    if (ok) {
        content += MappingPlayerText(world, competitions);
        ok = WriteWholeFile(path, content);
    }
    // Any read or write failure is reported through the prompt with the file name.
    if (!ok)
        prompt.Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, MAPPING_PLAYER_FILE_NAME));
    return ok;
}
