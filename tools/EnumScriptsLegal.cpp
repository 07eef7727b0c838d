// The "Legal" scripts of "Various Lists/Fixes": lists of the names the game shows,
// and the updates of club and stadium names from reviewed copies of those lists.
#include "common/Language.h"
#include "common/Text.h"
#include "tools/EnumScripts.h"
#include "tools/ToolsContext.h"
#include "tools/ToolsFiles.h"
#include "world/World.h"

#include <charconv>
#include <vector>

namespace {

// The column order of the lists: English, French, German, Italian, Spanish.
constexpr int kListLanguages[5] = {LANG_ENGLISH, LANG_FRENCH, LANG_GERMAN, LANG_ITALIAN, LANG_SPANISH};
constexpr const char* kListLanguageTags[5] = {"ENG", "FRE", "GER", "ITA", "SPA"};

// The club a reviewed line names by its hexadecimal id in field 0; none for a
// heading, id 0 or a club that does not exist.
CClub* ReviewedClub(TCompleteWorld& world, std::string_view field)
{
    uint32_t id = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, id, 16);
    if (ec != std::errc() || ptr != end || (id & CLUB_ID_MASK) == 0)
        return nullptr;
    return world.Country(ClubCountryOf(id)).FindClub(id);
}

// Calls use(club, fields) for every line of a reviewed list that has at least
// minFields fields and names an existing club. False when the file is missing.
template <class Use>
bool ForEachReviewedLine(TToolsContext& context, const char* windowsPath, size_t minFields, Use use)
{
    std::string data;
    if (!ReadToolsFile(context, windowsPath, data))
        return false;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        std::string_view line(data.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> fields = SplitTabs(line);
        if (fields.size() < minFields)
            continue;
        if (CClub* club = ReviewedClub(*context.m_pWorld, fields[0]))
            use(*club, fields);
    }
    return true;
}

// Replaces a name buffer when the reviewed text differs; an empty field keeps the
// name, so a gap in the list cannot wipe it. True when it changed.
template <size_t N>
bool UpdateText(char (&target)[N], std::string_view reviewed)
{
    const std::string_view cut = reviewed.substr(0, N - 1);
    if (cut.empty() || cut == target)
        return false;
    CopyFixedText(target, cut);
    return true;
}

const char* CountryNameOf(const TCompleteWorld& world, int country)
{
    return world.Country(country).m_aszName[LANG_ENGLISH];
}

// 5: the competitions, the stadium names and the players, for the legal review.
class CLegalListsScript : public CEnumScript {
public:
    void Step(TToolsContext& context, CReportModel&, const TEnumPlace&) override
    {
        TCompleteWorld& world = *context.m_pWorld;
        std::string competitions = "[ID]\t[Country]\t[ENG]\t[FRE]\t[GER]\t[ITA]\t[SPA]\r\n";
        for (const auto& [id, node] : world.Competitions().Nodes()) {
            // The roots only hold a country's tree together; the game shows no name of theirs.
            if (CompTypeOf(id) == COMP_ROOT)
                continue;
            const int country = CompCountry(id);
            competitions += StrFormat("%.8X\t%s", id, CountryNameOf(world, country == INTERNATIONAL_COUNTRY ? 0 : country));
            for (int language : kListLanguages)
                competitions += StrFormat("\t%s", node->GetName(language));
            competitions += "\r\n";
        }
        std::string stadiums = "[ID]\t[KORA-Club ID]\t[NAME]\t[ENG]\t[FRE]\t[GER]\t[ITA]\t[SPA]\r\n";
        std::string players = "[ID]\t[STARHEAD-ID]\t[COUNTRY]\t[CLUB]\t[NAME]\r\n";
        ForEachClub(world, CountrySlots(), [&](CCountry& country, CClub& club) {
            stadiums += StrFormat("%.8X\t%d\t%s", club.m_iId, club.m_iKoraId, club.m_aszName[LANG_ENGLISH]);
            for (int language : kListLanguages)
                stadiums += StrFormat("\t%s", club.m_aszStadiumName[language]);
            stadiums += "\r\n";
            ForEachMember(world, club, true, [&](CPlayer& p) {
                players += StrFormat("%d\t%d\t%s\t%s\t%s, %s\r\n", p.m_iId, p.m_iStarheadId,
                                     country.m_aszName[LANG_ENGLISH], club.m_aszName[LANG_ENGLISH], p.m_szLastName,
                                     p.m_szFirstName);
            });
        });
        WriteToolsFile(context, "C:\\Legal - LeaguesCompetitions.txt", competitions);
        WriteToolsFile(context, "C:\\Legal - Stadiumlist.txt", stadiums);
        WriteToolsFile(context, "C:\\Legal - Player.txt", players);
    }
};

// 6: every club's full, short and abbreviated names in all languages; the list
// script 7 reads back once it has been reviewed.
class CClubNamesScript : public CEnumScript {
public:
    bool Begin(TToolsContext&, CReportModel&) override
    {
        m_text = "[ID]";
        std::string lengths;
        for (const char* tag : kListLanguageTags) {
            m_text += StrFormat("\t[%s] Full Name\t[%s] Short Form\t[%s] Abbreviation", tag, tag, tag);
            lengths += "\t29 chars\t10 chars\t4 chars";
        }
        m_text += "\r\n" + lengths + "\r\n";
        return true;
    }

    void Step(TToolsContext&, CReportModel&, const TEnumPlace& place) override
    {
        const CClub& club = *place.club;
        m_text += StrFormat("%.8X", club.m_iId & CLUB_ID_MASK);
        for (int language : kListLanguages)
            m_text += StrFormat("\t%s\t%s\t%s", club.m_aszName[language], club.m_aszShortName[language],
                                club.m_aszAbbreviation[language]);
        m_text += "\r\n";
    }

    void End(TToolsContext& context, CReportModel&) override
    {
        WriteToolsFile(context, "C:\\Legal - Clubnames.txt", m_text);
    }

private:
    std::string m_text;
};

// 7: club names from the reviewed list of script 6.
class CUpdateClubNamesScript : public CEnumScript {
public:
    void Step(TToolsContext& context, CReportModel& report, const TEnumPlace&) override
    {
        int changes = 0;
        const bool read = ForEachReviewedLine(
            context, "C:\\AllClubs_Review.txt", 16, [&](CClub& club, const std::vector<std::string_view>& f) {
                for (int k = 0; k < 5; ++k) {
                    const int language = kListLanguages[k];
                    // The second name forms follow the reviewed names.
                    const std::string name(f[static_cast<size_t>(1 + 3 * k)].substr(0, 29));
                    if (!name.empty() && name != club.m_aszName[language]) {
                        club.SetName(language, name.c_str());
                        ++changes;
                    }
                    const std::string shortName(f[static_cast<size_t>(2 + 3 * k)].substr(0, 10));
                    if (!shortName.empty() && shortName != club.m_aszShortName[language]) {
                        club.SetShortName(language, shortName.c_str());
                        ++changes;
                    }
                    changes += UpdateText(club.m_aszAbbreviation[language], f[static_cast<size_t>(3 + 3 * k)]);
                }
            });
        if (read)
            report.AddEntry(0, RITYPE_SUCCESS, StrFormat("%d Changes", changes), std::string());
    }
};

// 8: stadium names from the reviewed stadium list of script 5.
class CUpdateStadiumNamesScript : public CEnumScript {
public:
    void Step(TToolsContext& context, CReportModel& report, const TEnumPlace&) override
    {
        const int shown = GetDatabaseLanguage();
        ForEachReviewedLine(
            context, "C:\\StadiumNames_Review.txt", 8, [&](CClub& club, const std::vector<std::string_view>& f) {
                for (int k = 0; k < 5; ++k) {
                    char(&name)[30] = club.m_aszStadiumName[kListLanguages[k]];
                    const std::string old = name;
                    if (!UpdateText(name, f[static_cast<size_t>(3 + k)]) || club.IsNationalTeam())
                        continue;
                    const std::string text = StrFormat("Changed Stadium name of %s from [%s] to [%s]",
                                                       club.m_aszName[shown], old.c_str(), name);
                    report.AddEntry(0, RITYPE_SUCCESS, text, text);
                }
            });
    }
};

}  // namespace

std::unique_ptr<CEnumScript> MakeLegalScript(int number)
{
    switch (number) {
    case 5:
        return std::make_unique<CLegalListsScript>();
    case 6:
        return std::make_unique<CClubNamesScript>();
    case 7:
        return std::make_unique<CUpdateClubNamesScript>();
    case 8:
        return std::make_unique<CUpdateStadiumNamesScript>();
    default:
        return nullptr;
    }
}
