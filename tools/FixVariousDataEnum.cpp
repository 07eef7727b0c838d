/*
 * Holds the table of enumeration scripts, each with a display name, a scope and flags, indexed by
 * script number. It also drives a chosen script over the world. Apply offers the scripts not
 * flagged as expert and maps the user's choice back to its script number. RunEnumScript then calls
 * the script's Begin, a run of Step calls over its scope through CEnumRunner, and End. A Begin
 * that returns false skips the run, and closing the report during the run skips End.
 */
#include "tools/FixVariousDataEnum.h"

#include "common/Language.h"
#include "tools/EnumScripts.h"
#include "tools/ToolsContext.h"
#include "world/World.h"

namespace {

// clang-format off
const TEnumScriptInfo kScripts[ENUM_SCRIPT_COUNT] = {
    {"List - Misc - zdata.big file listing (to C:\\biglist.txt)", EnumScope::Once, ENUM_SCRIPT_EXPERT},
    {"List - Misc - Colors as HTML (to C:\\Colors.html)", EnumScope::Once, 0},
    {"List - Player - Empics/Birthday picture usage (to C:\\)", EnumScope::Player, ENUM_SCRIPT_EXPERT},
    {"List - Player - Pictures by used/unused images (to C:\\)", EnumScope::Once, ENUM_SCRIPT_EXPERT},
    {"Fix - Stadium - Set all names to generic (except England)", EnumScope::Club, 0},
    {"Legal - List - Competitions/Stadiums/Player (to C:\\)", EnumScope::Once, 0},
    {"Legal - List - List of all club names in all languages (to C:\\)", EnumScope::Club, ENUM_SCRIPT_EXPERT},
    {"Legal - FIX! Update all club names from tabbed CSV file", EnumScope::Once, 0},
    {"Legal - FIX! Update all stadium names from tabbed CSV file", EnumScope::Once, 0},
    {"Fix - Club - Create localized kit ini files", EnumScope::Once, 0},
    {"Fix - Player - Set \"real player\" index on all players", EnumScope::Player, 0},
    {"List - Club - Clubs without team colors", EnumScope::Club, 0},
    {"List - Player - Player with non-black shoes", EnumScope::Player, 0},
};
// clang-format on

// Runs the steps of a script over its scope; false when the user closed the report
// on the way.
class CEnumRunner {
public:
    // The runner only holds references; the script, context and report must outlive Run.
    CEnumRunner(CEnumScript& script, TToolsContext& context, CReportModel& report)
        : m_script(script), m_context(context), m_report(report)
    {
    }

    // With scope Once, Step runs a single time with an empty place. Country scope runs one Step
    // per country. Club scope runs one per club. Any other scope runs one per player member of
    // each club.
    bool Run(EnumScope scope)
    {
        if (scope == EnumScope::Once) {
            m_report.SetProgressRange(0, 1);
            // The close request is checked before each Step, so a Step already started always
            // finishes.
            if (m_report.IsCloseRequested())
                return false;
            m_script.Step(m_context, m_report, TEnumPlace{});
            m_report.SetProgressPos(1);
            return true;
        }
        // Every country slot, the last country included.
        m_report.SetProgressRange(0, static_cast<int>(CountrySlots().size()));
        const int language = GetDatabaseLanguage();
        for (int c : CountrySlots()) {
            if (m_report.IsCloseRequested())
                return false;
            CCountry& country = m_context.m_pWorld->Country(c);
            // Each country gets a category named in the database language, and it is passed to the
            // steps of that country.
            CLazyCategory countryCategory(m_report, nullptr, country.m_aszName[language]);
            if (scope == EnumScope::Country)
                m_script.Step(m_context, m_report, TEnumPlace{&country, nullptr, nullptr, &countryCategory});
            else if (!RunClubs(scope, country, countryCategory, language))
                return false;
            // The position is set from the slot number itself, not from a count of slots done.
            m_report.SetProgressPos(c + 1);
        }
        return true;
    }

private:
    bool RunClubs(EnumScope scope, CCountry& country, CLazyCategory& countryCategory, int language)
    {
        for (const auto& [id, club] : country.Clubs()) {
            if (m_report.IsCloseRequested())
                return false;
            if (scope == EnumScope::Club) {
                m_script.Step(m_context, m_report, TEnumPlace{&country, club.get(), nullptr, &countryCategory});
                continue;
            }
            CLazyCategory clubCategory(m_report, &countryCategory, club->m_aszName[language]);
            // Members beyond CLUB_MAX_MEMBERS are not visited, even when MemberCount reports more.
            for (int m = 0; m < club->MemberCount() && m < CLUB_MAX_MEMBERS; ++m) {
                CPlayer* player = m_context.m_pWorld->Persons().Find(club->Member(m));
                // Ids that do not resolve to a person, and persons that are not players, are
                // passed over without a Step and without a close check.
                if (!player || !player->IsPlayer())
                    continue;
                if (m_report.IsCloseRequested())
                    return false;
                m_script.Step(m_context, m_report, TEnumPlace{&country, club.get(), player, &clubCategory});
            }
        }
        return true;
    }

    CEnumScript& m_script;
    TToolsContext& m_context;
    CReportModel& m_report;
};

}  // namespace

void TEnumPlace::Add(CReportModel& report, int type, const std::string& title, const std::string& text) const
{
    // A place without a category puts the entry at the report root, handle 0.
    report.AddEntry(category ? category->Get() : 0, type, title, text);
}

const TEnumScriptInfo* EnumScriptInfo(int number)
{
    // Numbers outside 0..ENUM_SCRIPT_COUNT-1 give null instead of reading past the table.
    return number >= 0 && number < ENUM_SCRIPT_COUNT ? &kScripts[number] : nullptr;
}

std::unique_ptr<CEnumScript> MakeEnumScript(int number)
{
    // The list factory is asked first, then the legal one, then the fix one; the first non-null
    // script wins.
    if (auto script = MakeListScript(number))
        return script;
    if (auto script = MakeLegalScript(number))
        return script;
    return MakeFixScript(number);
}

std::vector<int> OfferedEnumScripts()
{
    std::vector<int> offered;
    for (int n = 0; n < ENUM_SCRIPT_COUNT; ++n) {
        // Only scripts without the expert flag are offered, so offered positions differ from
        // script numbers. If scripts 0, 2 and 3 are expert, offered starts 1, 4, 5.
        if ((kScripts[n].m_uFlags & ENUM_SCRIPT_EXPERT) == 0)
            offered.push_back(n);
    }
    return offered;
}

void RunEnumScript(int number, TToolsContext& context, CReportModel& report)
{
    const TEnumScriptInfo* info = EnumScriptInfo(number);
    std::unique_ptr<CEnumScript> script = MakeEnumScript(number);
    // A script that is not in the table, or that no factory builds, is not run, and nothing is
    // reported.
    if (!info || !script || !context.m_pWorld)
        return;
    report.SetReportTitle(info->m_szName);
    if (!script->Begin(context, report))
        return;
    // End runs only when every step of the scope was reached without the report being closed.
    if (CEnumRunner(*script, context, report).Run(info->m_eScope))
        script->End(context, report);
}

void CFixVariousDataEnum::Apply(TToolsContext& context, CHotfixFile*, CReportModel& report)
{
    if (!context.m_pWorld || !context.m_pFiles)
        return;
    const std::vector<int> offered = OfferedEnumScripts();
    std::vector<std::string> names;
    for (int n : offered)
        names.emplace_back(kScripts[n].m_szName);
    const std::optional<int> choice =
        context.m_pFiles->ChooseFromList("Chose script to run", "Select a enumeration script to run", names);
    // The choice is an index into the offered list; anything outside it, or no choice at all, ends
    // without running a script.
    if (!choice || *choice < 0 || *choice >= static_cast<int>(offered.size()))
        return;
    RunEnumScript(offered[static_cast<size_t>(*choice)], context, report);
}
