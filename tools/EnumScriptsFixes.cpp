// The club and player scripts of "Various Lists/Fixes": generic stadium names,
// the kit lists, the "real player" flag and the checks of colours and shoes.
#include "common/Language.h"
#include "common/Text.h"
#include "persistence/TextLists.h"
#include "tools/EnumScripts.h"
#include "tools/ToolsContext.h"
#include "tools/ToolsFiles.h"
#include "world/World.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A list of the database's language folder ("database/ita/shoe.txt").
bool LoadLanguageList(const TToolsContext& context, const char* name, CTextList& list)
{
    return list.Load(LanguageListPath(context, name));
}

// 4: the stadiums of the English clubs named after their towns.
class CGenericStadiumScript : public CEnumScript {
public:
    void Step(TToolsContext&, CReportModel&, const TEnumPlace& place) override
    {
        // Text before and after the town: "Stadion %s", "%s Stadium", "Stade %s",
        // "Estadio %s", "Stadio %s".
        static const char* const kForms[LANG_COUNT][2] = {
            {"Stadion ", ""}, {"", " Stadium"}, {"Stade ", ""}, {"Estadio ", ""}, {"Stadio ", ""}};
        CClub& club = *place.club;
        if (club.Country() != 14)
            return;
        for (int l = 0; l < LANG_COUNT; ++l) {
            // A club without a town keeps its stadium rather than get a bare prefix.
            if (club.m_aszTown[l][0] == '\0')
                continue;
            const std::string name = std::string(kForms[l][0]) + club.m_aszTown[l] + kForms[l][1];
            const size_t n = std::min(name.size(), sizeof club.m_aszStadiumName[l] - 1);
            name.copy(club.m_aszStadiumName[l], n);
            club.m_aszStadiumName[l][n] = '\0';
        }
    }
};

// 9: the real-kit lists per language, from the kits the clubs wear.
class CKitListsScript : public CEnumScript {
public:
    void Step(TToolsContext& context, CReportModel& report, const TEnumPlace&) override
    {
        static const char* const kFolders[LANG_COUNT] = {"ger", "eng", "fre", "spa", "ita"};
        TCompleteWorld& world = *context.m_pWorld;
        std::set<int32_t> used;
        for (int l = 0; l < LANG_COUNT; ++l) {
            std::vector<std::pair<std::string, int>> pairs;
            ForEachClub(world, CountrySlots(), [&](CCountry&, CClub& club) {
                if (club.m_Kit.m_iBaseKit == 0)
                    return;
                pairs.emplace_back(club.m_aszName[l], club.m_Kit.m_iBaseKit);
                used.insert(club.m_Kit.m_iBaseKit);
            });
            WriteToolsFile(context, StrFormat("C:\\ClubIDs - %s.txt", kFolders[l]), CountedPairsText(pairs));
        }
        CTextList known(TextListLayout::CountedPairs);
        if (!LoadLanguageList(context, "ClubIDs.txt", known))
            return;
        for (size_t i = 0; i < known.Count(); ++i) {
            if (used.count(known.Number(i)))
                continue;
            const std::string text =
                StrFormat("Jersey ID: %d (%s) is unused!", known.Number(i), known.Name(i).c_str());
            report.AddEntry(0, RITYPE_WARNING, text, text);
        }
    }
};

// 10: every player marked as a real one.
class CRealPlayerScript : public CEnumScript {
public:
    void Step(TToolsContext&, CReportModel& report, const TEnumPlace& place) override
    {
        CPlayer& p = *place.player;
        if (p.m_u8PersonFlags & PERSON_FLAG_REAL)
            return;
        p.SetPersonFlags(PERSON_FLAG_REAL, true);
        const std::string text = StrFormat("Real player index set for %s %s", p.m_szFirstName, p.m_szLastName);
        place.Add(report, RITYPE_SUCCESS, text, text);
    }
};

// 11: clubs whose interface colours were never chosen (club colours 3 and 4).
class CClubColoursScript : public CEnumScript {
public:
    void Step(TToolsContext&, CReportModel& report, const TEnumPlace& place) override
    {
        const CClub& club = *place.club;
        const std::string name = club.m_aszName[GetDatabaseLanguage()];
        if (club.m_au8BadgeSettings[4] == 0)
            place.Add(report, RITYPE_WARNING, name, "Background color is not set");
        if (club.m_au8BadgeSettings[3] == 0)
            place.Add(report, RITYPE_WARNING, name, "Header color is not set");
    }
};

// 12: players whose boots are not the black ones.
class CShoesScript : public CEnumScript {
public:
    bool Begin(TToolsContext& context, CReportModel&) override
    {
        return LoadLanguageList(context, "shoe.txt", m_shoes);
    }

    void Step(TToolsContext&, CReportModel& report, const TEnumPlace& place) override
    {
        const CPlayer& p = *place.player;
        if (p.m_u8Shoes == 2)
            return;
        const std::string name = PlayerName(p);
        const int found = m_shoes.FindNumber(p.m_u8Shoes);
        if (found < 0)
            place.Add(report, RITYPE_ERROR, name, StrFormat("Player has an invalid shoe index of: %d", p.m_u8Shoes));
        else
            place.Add(report, RITYPE_INFO, name,
                      StrFormat("Shoecolor: %s", m_shoes.Name(static_cast<size_t>(found)).c_str()));
    }

private:
    CTextList m_shoes{TextListLayout::CountedPairs};
};

}  // namespace

std::unique_ptr<CEnumScript> MakeFixScript(int number)
{
    switch (number) {
    case 4:
        return std::make_unique<CGenericStadiumScript>();
    case 9:
        return std::make_unique<CKitListsScript>();
    case 10:
        return std::make_unique<CRealPlayerScript>();
    case 11:
        return std::make_unique<CClubColoursScript>();
    case 12:
        return std::make_unique<CShoesScript>();
    default:
        return nullptr;
    }
}
