/*
 * Maps the two editable seasons onto calendar rows and date texts, picks the competitions shown as
 * columns, toggles matchdays on clicks and checks the finished calendar. Every date and row
 * function builds on SeasonFirstDay. ToggleCalendarCell decides which competitions a click reaches
 * and hands each one to ToggleCompetitionDay, which walks the following stages before it places a
 * matchday. CheckCalendar merges each column's Validate flags with clashes against national-team
 * dates into one TErrorList, grouped by season and then by competition.
 */
#include "competitions/Calendar.h"

#include "common/Date.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCompetition.h"

#include <algorithm>

namespace {

constexpr int kSaturday = 5;  // Weekday() counts from Monday = 0
// Days below this are read-only: ToggleCalendarCell returns 0 for days 0 and 1.
constexpr int kFirstEditableDay = 2;
// Three of the CALENDAR_MAX_COLUMNS go to the day, day-kind and comparison columns, which leaves
// 47 for competitions.
constexpr int kCalendarColumns = CALENDAR_MAX_COLUMNS - 3;

// Only seasons 0 and 1 exist in the calendar, and both toggle functions refuse any other value.
bool ValidSeason(int season) { return season == 0 || season == 1; }

}  // namespace

int32_t SeasonFirstDay(int season)
{
    const int32_t first = DayNumber(2006 + season, 7, 1);
    // Moves forward to the next Saturday. If 1 July is a Wednesday (Weekday 2), (5 - 2 + 7) % 7 =
    // 3 and day 0 falls on 4 July. If 1 July is a Saturday, the offset is 0.
    return first + (kSaturday - Weekday(first) + 7) % 7;
}

int32_t CalendarDate(int season, int day)
{
    return SeasonFirstDay(season) + day;
}

std::string CalendarDateText(int season, int day)
{
    int y = 0, m = 0, d = 0;
    SplitDayNumber(CalendarDate(season, day), y, m, d);
    // Day comes first, then month, then year. Day 0 on 1 July 2006 gives "01/07/2006".
    return StrFormat("%02d/%02d/%04d", d, m, y);
}

std::string SeasonText(int n)
{
    // SeasonText(1) gives "2007/2008".
    return StrFormat("%04d/%04d", 2006 + n, 2007 + n);
}

int MonthFirstRow(int month)
{
    // Months outside 1..12 give -1. Otherwise (month + 5) % 12 gives July 0, so July starts at row
    // 0, January ((1 + 5) % 12 = 6) at row 180 and June (11) at row 330.
    if (month < 1 || month > 12)
        return -1;
    // July opens the season; every month is given 30 rows.
    return ((month + 5) % 12) * 30;
}

std::vector<int> DayKindTextIds(int kind)
{
    // Several kinds share one text. The offset cases assume that the text ids after
    // IDS_DAY_QUALIFICATION, IDS_DAY_PRELIMINARY and IDS_GROUP_A lie in order.
    switch (kind) {
    case 1:
    case 2:
    case 3:
        return {IDS_DAY_QUALIFICATION};
    case 4:
        return {IDS_DAY_PRELIMINARY};
    case 5:
    case 6:
    case 7:
        // Kind 5 gives IDS_DAY_QUALIFICATION + 1 and kind 7 gives + 3.
        return {IDS_DAY_QUALIFICATION + kind - 4};
    case 8:
    case 9:
        return {IDS_DAY_QUALIFICATION + 4};
    case 10:
    case 25:
    case 27:
        return {IDS_DAY_GROUP_MATCHES_1};
    case 11:
    case 26:
    case 28:
        return {IDS_DAY_GROUP_MATCHES_2};
    case 12:
    case 13:
    case 14:
    case 15:
        // Kind 12 gives IDS_DAY_PRELIMINARY + 1 and kind 15 gives + 4.
        return {IDS_DAY_PRELIMINARY + kind - 11};
    case 16:
    case 35:
        return {IDS_DAY_INDOOR};
    case 29:
        return {IDS_DAY_NATIONAL};
    case 30:
        return {IDS_DAY_EURO_SUPERCUP_FINAL};
    case 31:
        // A final has two parts, which DayKindText joins in this order.
        return {IDS_DAY_FINAL_CL, IDS_CHAMPIONS_CUP};
    case 32:
        return {IDS_DAY_FINAL_EC, IDS_EUROPEAN_CUP};
    case 33:
        return {IDS_DAY_CLUB_WORLD_FINAL};
    case 34:
        return {IDS_DAY_IT_CUP};
    default:
        if (kind >= 17 && kind <= 24)
            return {IDS_GROUP_A + kind - 17};
        return {};
    }
}

std::string DayKindText(int kind)
{
    std::string out;
    // A kind with no ids gives an empty string.
    for (int id : DayKindTextIds(kind)) {
        // The parts are joined by one blank; a part that already ends in one
        // does not get a second.
        if (!out.empty() && out.back() != ' ')
            out += ' ';
        out += LoadString(id);
    }
    return out;
}

std::string CalendarCellText(const CDBCompetition& competition, int season, int day)
{
    // Looks at the competition and its stages. A result of 0 means nothing is played on the day.
    const int32_t matchday = competition.GetMatchdayAnyStage(season, day);
    if (matchday == 0)
        return "-";
    return competition.GetMatchdayName(matchday);
}

std::vector<CDBCompetition*> CalendarColumns(const CCompetitionRegistry& registry, int country)
{
    std::vector<CDBCompetition*> out;
    // Skips ids the registry does not hold and stops adding once 47 columns are taken. A missing
    // league index does not end the scan, so later indices are still tried.
    const auto add = [&](int type, int index) {
        if (CDBCompetition* node = registry.Find(country, type, index); node && out.size() < kCalendarColumns)
            out.push_back(node);
    };
    for (int i = 0; i < 20; ++i)
        add(COMP_LEAGUE, i);
    for (int i = 0; i < 20; ++i)
        add(COMP_RELEGATION, i);
    add(COMP_FA_CUP, 0);
    for (int i = 0; i < 4; ++i)
        add(COMP_LE_CUP, i);
    add(COMP_SUPERCUP, 0);
    return out;
}

bool ToggleCompetitionDay(CDBCompetition& competition, int season, int day)
{
    // Day 0 and days past MATCHDAY_LAST_DAY are never changed.
    if (!ValidSeason(season) || day < 1 || day > MATCHDAY_LAST_DAY)
        return false;
    // Removal comes first, so a day that already has a matchday anywhere in the competition is
    // always cleared, whatever its neighbours hold.
    if (competition.GetMatchdayAnyStage(season, day) != 0) {
        competition.RemoveMatchday(season, day);
        return true;
    }
    // A matchday next to one of the competition's own (or its stages') would give
    // a team two matches on consecutive days.
    std::vector<const CDBCompetition*> visited;
    const CDBCompetition* node = &competition;
    // The visited list stops the walk if the chain of Following() stages loops back. Only the
    // first following stage of each node is followed.
    while (node && std::find(visited.begin(), visited.end(), node) == visited.end()) {
        visited.push_back(node);
        // Checks only the node's own matchdays on the day before, the day itself and the day
        // after.
        for (int d = day - 1; d <= day + 1; ++d) {
            if (node->GetMatchday(season, d) != 0)
                return false;
        }
        const CCompetitionRegistry* registry = node->Registry();
        const auto following = node->Following();
        // The walk ends at a node that has no registry or no following stage.
        node = registry && !following.empty() ? registry->Find(following.front()) : nullptr;
    }
    competition.SetMatchday(season, day);
    // With every matchday placed and no stage to take it, nothing was set.
    return competition.GetMatchdayAnyStage(season, day) != 0;
}

int ToggleCalendarCell(CDBCompetition& clicked, std::span<CDBCompetition* const> columns, int season, int day,
                       ECalendarEditMode mode)
{
    if (day < kFirstEditableDay || day >= CALENDAR_SHOWN_DAYS || !ValidSeason(season))
        return 0;
    // A click on a non-league column, or in OneLeague mode, changes only the clicked competition.
    if (clicked.GetType() != COMP_LEAGUE || mode == ECalendarEditMode::OneLeague)
        return ToggleCompetitionDay(clicked, season, day) ? 1 : 0;
    int changed = 0;
    // Each column is toggled on its own terms. If some leagues already play on the day and others
    // do not, one click removes the matchday from the former and adds one to the latter. The
    // clicked league counts like any other column when it is in columns.
    for (CDBCompetition* column : columns) {
        if (!column || column->GetType() != COMP_LEAGUE)
            continue;
        if (mode == ECalendarEditMode::SameLevel && column->GetLevel() != clicked.GetLevel())
            continue;
        if (ToggleCompetitionDay(*column, season, day))
            ++changed;
    }
    return changed;
}

TCalendarCheck CheckCalendar(std::span<const CDBCompetition* const> columns, const DayKindArray& dayKinds,
                             int reserveLevel, bool reportNoErrors)
{
    TCalendarCheck out;
    TErrorList& errors = out.m_Errors;
    for (int season = 0; season < 2; ++season) {
        const int32_t* kinds = dayKinds[season];
        // A top-league match clashes when a national-team date falls on its day, the day before or
        // the day after. Neighbours outside 0..MATCHDAY_DAYS-1 are ignored.
        const auto nationalDate = [&](int d) {
            for (int k = d - 1; k <= d + 1; ++k) {
                if (k >= 0 && k < MATCHDAY_DAYS && kinds[k] == DAY_KIND_NATIONAL)
                    return true;
            }
            return false;
        };
        bool seasonShown = false;
        int countedInSeason = 0;
        for (const CDBCompetition* comp : columns) {
            if (!comp)
                continue;
            uint32_t flags = comp->Validate(season, reserveLevel);
            // Only level-0 leagues are checked against national dates. The scan starts at day 1,
            // and one clash is enough to set the flag.
            if (comp->GetType() == COMP_LEAGUE && comp->GetLevel() == 0) {
                for (int d = 1; d < MATCHDAY_DAYS; ++d) {
                    if (comp->GetMatchday(season, d) != 0 && nationalDate(d)) {
                        flags |= InternationalDateClash;
                        break;
                    }
                }
            }
            // In season 1 only incomplete matches and date clashes are reported.
            if (season == 1)
                flags &= CalendarIncomplete | InternationalDateClash;
            if ((flags & (FixtureIncomplete | CalendarIncomplete | TeamsMissing | ReserveTeamsBarred |
                          InternationalDateClash)) == 0)
                continue;
            out.m_bProblems = true;
            // The season heading goes in once, just before the first competition of that season
            // that has something to report.
            if (!seasonShown) {
                errors.Add(0, SeasonText(season));
                seasonShown = true;
            }
            errors.Add(0, comp->GetDisplayName());
            // Every reported flag adds its text. FixtureIncomplete is listed but not counted, so
            // it can never by itself bring in the header.
            const auto add = [&](uint32_t flag, int id, bool counts) {
                if (!(flags & flag))
                    return;
                errors.Add(id, LoadString(id));
                if (counts)
                    ++countedInSeason;
            };
            add(FixtureIncomplete, IDS_CALENDAR_INCOMPLETE, false);
            add(CalendarIncomplete, IDS_MATCHES_INCOMPLETE, true);
            add(TeamsMissing, IDS_NOT_ENOUGH_TEAMS, true);
            add(ReserveTeamsBarred, IDS_RESERVE_TEAMS_BARRED, true);
            add(InternationalDateClash, IDS_CLASHES_INTERNATIONAL, true);
        }
        // A blank entry separates the seasons only when season 0 had counted problems.
        if (season == 0 && countedInSeason > 0)
            errors.Add(0, "");
        out.m_iCounted += countedInSeason;
    }
    if (out.m_bProblems) {
        // The plural header is used only when more than one counted problem was found.
        if (out.m_iCounted > 1)
            errors.m_iHeaderId = IDS_ERRORS_HEADER;
    } else if (reportNoErrors) {
        out.m_iInfoId = IDS_NO_ERRORS_FOUND;
    }
    return out;
}
