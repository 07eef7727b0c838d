#pragma once

#include "competitions/CompetitionText.h"
#include "competitions/ErrorList.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CDBCompetition;
class CCompetitionRegistry;

// The general calendar: days of two seasons, the international day kinds shown
// beside them, toggling matchdays and the calendar check.

constexpr int CALENDAR_SHOWN_DAYS = 360;   // rows 0..359
constexpr int CALENDAR_MAX_COLUMNS = 50;   // day, day kind, competitions, comparison
constexpr int DAY_KIND_NATIONAL = 29;      // national-team date
constexpr uint32_t InternationalDateClash = 0x100000;

// Day number (Julian) of day 0 of a season: the first Saturday on or after 1 July
// of 2006 + season.
int32_t SeasonFirstDay(int season);
// Day number of day d of the season.
int32_t CalendarDate(int season, int day);
// "dd/mm/yyyy" of day d of the season.
std::string CalendarDateText(int season, int day);
// "%04d/%04d" with 2006 + n and 2007 + n (n: season, or scroll position).
std::string SeasonText(int n);
// Season shown at a scroll position.
inline int SeasonOfPosition(int position) { return ((position % 2) + 2) % 2; }
// First row of a month (1 = January .. 12 = December); July is row 0. -1 outside.
int MonthFirstRow(int month);

// Table texts that make up the text of an international day kind, in order; empty
// for kind 0 and unknown kinds.
std::vector<int> DayKindTextIds(int kind);
std::string DayKindText(int kind);

// What a cell of a competition column shows: the name of its matchday on the day
// (any same-level stage's), or "-".
std::string CalendarCellText(const CDBCompetition& competition, int season, int day);

// The country's competitions that have calendars, in column order: leagues,
// relegation competitions, national cup, league cups, super cup; at most as many
// as fit beside the day, day-kind and comparison columns.
std::vector<CDBCompetition*> CalendarColumns(const CCompetitionRegistry& registry, int country);

// Which leagues a click on a league cell toggles.
enum class ECalendarEditMode {
    OneLeague,   // only the clicked one
    AllLeagues,  // every league column
    SameLevel,   // every league column of the clicked league's level
};

// Toggles one competition on a day: removes its (or a same-level stage's) matchday
// there, or places the next matchday unless the competition or one of its first
// following stages plays on the day or next to it. True when something changed.
bool ToggleCompetitionDay(CDBCompetition& competition, int season, int day);
// A click on a cell of an editable column. Days 0 and 1 and days past the shown
// ones do nothing. For a league the mode chooses the league columns that follow
// the click. Returns how many competitions changed.
int ToggleCalendarCell(CDBCompetition& clicked, std::span<CDBCompetition* const> columns, int season, int day,
                       ECalendarEditMode mode);

// Result of the calendar check.
struct TCalendarCheck {
    TErrorList m_Errors;     // shown with "OK" and "Ignora" when m_bProblems
    bool m_bProblems = false;
    int m_iCounted = 0;      // problems that count (506, 620, 621, 179)
    int m_iInfoId = 0;       // 180 when nothing was found and that was asked for
    // Without problems the calendar editor may close; with problems only after
    // "Ignora".
    bool MayClose(bool ignoreChosen) const { return !m_bProblems || ignoreChosen; }
};

// Checks both seasons of the columns against their own completeness and, for top
// leagues, against the national-team dates of dayKinds (already combined for the
// country). reserveLevel is the country's first level open to reserve teams.
TCalendarCheck CheckCalendar(std::span<const CDBCompetition* const> columns, const DayKindArray& dayKinds,
                             int reserveLevel, bool reportNoErrors);
