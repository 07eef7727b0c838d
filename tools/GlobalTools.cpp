/*
 * Three report handlers walk the world's countries and fill a CReportModel, plus the Yes/No/Cancel
 * question whose answer decides whether the contract check may write. The badge check and the
 * country list only read the world; the contract check may rewrite players' contract start dates.
 * Each run sets the title and a progress range first. Before each country it polls
 * IsCloseRequested, so closing the report stops it between countries.
 */
#include "tools/GlobalTools.h"

#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/Date.h"
#include "common/FileUtil.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "persistence/BadgeFiles.h"
#include "world/World.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Localized "yes" or "no" for the per-size lines of the badge report.
const char* YesNo(bool yes)
{
    return LoadString(yes ? IDS_YES : IDS_NO);
}

// Keeps only the year of a day number; month and day are split out and dropped.
int YearOf(int32_t day)
{
    int year = 0, month = 0, d = 0;
    SplitDayNumber(day, year, month, d);
    return year;
}

}  // namespace

// ---- badges ------------------------------------------------------------------------------

CGlobalToolsCheckBadgesProcessor::CGlobalToolsCheckBadgesProcessor(const TCompleteWorld& world, std::string installDir)
    : m_World(world), m_strInstallDir(std::move(installDir))
{
}

// Only the first byte of the club's badge settings selects the generic badge.
std::string CGlobalToolsCheckBadgesProcessor::DefaultBadgePath(const CClub& club)
{
    return GenericBadgePath(club.m_au8BadgeSettings[0]);
}

void CGlobalToolsCheckBadgesProcessor::Run(CReportModel& report)
{
    const int language = GetDatabaseLanguage();
    report.SetReportTitle(LoadString(IDS_BADGE_CHECK_TITLE));
    // One progress step per slot, stepped before any skip, so skipped countries still advance the
    // bar to its end.
    report.SetProgressRange(0, static_cast<int>(CountrySlots(1).size()));

    // Built once per run from the installation directory and queried for every club and size.
    const CBadgeFiles badges(m_strInstallDir);

    for (int i : CountrySlots(1)) {
        if (report.IsCloseRequested())
            break;
        report.StepProgress(1);
        const CCountry& country = m_World.Country(i);
        // A country whose only club is the national team gets no category at all.
        if (country.ClubCountWithoutNational() == 0)
            continue;
        const ReportHandle category = report.AddCategory(0, country.m_aszName[language]);
        for (const auto& [id, club] : country.Clubs()) {
            if (club->IsNationalTeam())
                continue;
            const std::string defaultPath = DefaultBadgePath(*club);
            const std::string stored = club->m_szBadge;
            std::string text = FormatMessage(IDS_BADGE_PATHS, defaultPath.c_str(), stored.c_str());
            if (stored.empty())
                text += LoadString(IDS_BADGE_NONE_STORED);
            // Becomes false as soon as one size is found in none of the three places.
            bool allExist = true;
            for (int size : kBadgeSizes) {
                const std::string own = BadgePathForSize(stored, size);
                const bool underDefault = badges.Exists(BadgePathForSize(defaultPath, size));
                const bool loose = badges.IsLoose(own);
                const bool packed = badges.IsPacked(own);
                // A size counts as present if any one source has it, e.g. only the default path
                // having it is enough.
                const bool exists = underDefault || loose || packed;
                allExist = allExist && exists;
                text += StrFormat("%3d x %3d: %s\r\n%s: %s\r\n%s: %s\r\n%s: %s\r\n\r\n", size, size, YesNo(exists),
                                  LoadString(IDS_BADGE_DEFAULT_PATH), YesNo(underDefault),
                                  LoadString(IDS_BADGE_FILESYSTEM), YesNo(loose), LoadString(IDS_BADGE_BIG_ARCHIVE),
                                  YesNo(packed));
            }
            // Error outranks warning: a club with no stored badge whose sizes all exist under the
            // default path is a warning; any missing size is an error, stored path or not.
            const int type = !allExist ? RITYPE_ERROR : stored.empty() ? RITYPE_WARNING : RITYPE_SUCCESS;
            report.AddEntry(category, type, club->m_aszName[language], text);
        }
    }
}

// ---- contract start ------------------------------------------------------------------------

ContractCheckMode AskContractCheckMode(IUserPrompt& prompt)
{
    // The string id serves both as the question's key and, loaded, as its text.
    switch (prompt.Ask(IDS_CONTRACT_CHECK_QUESTION, LoadString(IDS_CONTRACT_CHECK_QUESTION),
                       PromptButtons::YesNoCancel, PromptIcon::Question)) {
    case PromptAnswer::Yes:
        return ContractCheckMode::Update;
    case PromptAnswer::No:
        return ContractCheckMode::ReportOnly;
    // Cancel, and any other answer the prompt may give, means the check does not run.
    default:
        return ContractCheckMode::Cancelled;
    }
}

CGlobalToolsContractStartProcessor::CGlobalToolsContractStartProcessor(TCompleteWorld& world, bool allowUpdates)
    : m_World(world), m_bAllowUpdates(allowUpdates)
{
}

void CGlobalToolsContractStartProcessor::Run(CReportModel& report)
{
    const int language = GetDatabaseLanguage();
    report.SetReportTitle(LoadString(IDS_CONTRACT_CHECK_TITLE));
    // Unlike the badge check and country list, this walks CountrySlots() without an argument.
    report.SetProgressRange(0, static_cast<int>(CountrySlots().size()));
    for (int i : CountrySlots()) {
        if (report.IsCloseRequested())
            break;
        report.StepProgress(1);
        CCountry& country = m_World.Country(i);
        // Handle 0 means not created yet. Categories appear with the first player of a country or
        // club, before his year is tested.
        ReportHandle countryCategory = 0;
        for (const auto& [id, club] : country.Clubs()) {
            ReportHandle clubCategory = 0;
            // Capped at CLUB_MAX_MEMBERS even if MemberCount reports more.
            for (int m = 0; m < club->MemberCount() && m < CLUB_MAX_MEMBERS; ++m) {
                CPlayer* player = m_World.Persons().Find(club->Member(m));
                if (!player || !player->IsPlayer())
                    continue;
                if (!countryCategory)
                    countryCategory = report.AddCategory(0, country.m_aszName[language]);
                if (!clubCategory)
                    clubCategory = report.AddCategory(countryCategory, club->m_aszName[language]);
                // No date at all counts as the oldest start.
                const int oldYear = player->m_ContractStart != 0 ? YearOf(player->m_ContractStart) : 0;
                // Only starts up to 1984 are examined; 1985 and later are left alone.
                if (oldYear > 1984)
                    continue;
                int candidate = oldYear;
                // The candidate is the latest non-zero career start, never below the current year.
                for (const TPlayerHistory& h : player->m_aHistory) {
                    if (h.m_From != 0)
                        candidate = std::max(candidate, YearOf(h.m_From));
                }
                // Example: a 1980 start with no later history becomes candidate 2005, which
                // exceeds 1980 and so counts as better.
                if (candidate == 1980)
                    candidate = 2005;

                // Default outcome when the candidate is not later than the old year.
                int type = RITYPE_ERROR;
                const char* outcome = LoadString(IDS_CONTRACT_NO_DATE_FOUND);
                if (candidate > oldYear && m_bAllowUpdates) {
                    // Without an old date the new start falls on 1 July. Otherwise the old month
                    // and day stay and only the year changes, e.g. 15.03.1982 with a 1999 career
                    // entry becomes 15.03.1999.
                    int year = 0, month = 7, day = 1;
                    if (player->m_ContractStart != 0)
                        SplitDayNumber(player->m_ContractStart, year, month, day);
                    player->m_ContractStart = DayNumber(candidate, month, day);
                    type = RITYPE_SUCCESS;
                    outcome = LoadString(IDS_CONTRACT_UPDATED);
                } else if (candidate > oldYear) {
                    type = RITYPE_INFO;
                    outcome = LoadString(IDS_CONTRACT_NOT_CHANGED);
                }
                const std::string name = player->DisplayName();
                // Every examined player gets an entry, whatever the outcome.
                report.AddEntry(clubCategory, type, name,
                                FormatMessage(IDS_CONTRACT_DETAIL, name.c_str(), oldYear, candidate, outcome));
            }
        }
    }
}

// ---- country list --------------------------------------------------------------------------

CGlobalToolsCountryProcessor::CGlobalToolsCountryProcessor(const TCompleteWorld& world) : m_World(world) {}

void CGlobalToolsCountryProcessor::Run(CReportModel& report)
{
    const int language = GetDatabaseLanguage();
    report.SetReportTitle(LoadString(IDS_COUNTRY_LIST_TITLE));
    // Two steps per country: one while collecting, one while listing.
    report.SetProgressRange(0, 2 * static_cast<int>(CountrySlots(1).size()));
    std::vector<std::pair<std::string, int>> countries;
    for (int i : CountrySlots(1)) {
        // Returns rather than breaks, so closing during collection lists nothing.
        if (report.IsCloseRequested())
            return;
        report.StepProgress(1);
        const char* name = m_World.Country(i).m_aszName[language];
        // Slots with an empty name in the database language are left out.
        if (name[0])
            countries.emplace_back(name, i);
    }
    // Stable, so names that collate equal keep their slot order.
    std::stable_sort(countries.begin(), countries.end(),
                     [](const auto& a, const auto& b) { return CompareCollated(a.first, b.first) < 0; });
    for (const auto& [name, id] : countries) {
        if (report.IsCloseRequested())
            return;
        report.StepProgress(1);
        // E.g. "Name (ID: 12)", with an empty description.
        report.AddEntry(0, RITYPE_SUCCESS, StrFormat("%s (ID: %d)", name.c_str(), id), std::string());
    }
}
