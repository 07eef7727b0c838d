#pragma once

#include "competitions/DBCompetition.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CKLFile;
class CCompetitionRegistry;

// Level names of a country: five levels, five languages, 28 characters each.
constexpr int COMP_LEVELS = 5;
constexpr int LEVEL_NAME_WIDTH = 29;
using LevelNameTable = char[COMP_LEVELS][5][LEVEL_NAME_WIDTH];

// Day marks of the international files: two seasons of 735 days.
using DayKindArray = int32_t[2][MATCHDAY_DAYS];

// ---- whole sections of a country file --------------------------------------------------

// Reads the COMPETITION section at the current place into the registry: the node
// records of the country (a negative country in an id means this one; every node
// gets the country's root as parent) and, when levelNames is given, the level names.
// False when the section is missing; the position then stays where it was.
bool ReadCompetitionSection(CKLFile& file, CCompetitionRegistry& registry, int country,
                            LevelNameTable* levelNames = nullptr);
// Writes the COMPETITION section of the country: its leagues, relegation nodes and
// pools, national cup, league cups and super cup, then the names of the levels
// that have leagues. translate turns club ids into their file form.
bool WriteCompetitionSection(CKLFile& file, const CCompetitionRegistry& registry, int country,
                             const LevelNameTable* levelNames, const TeamIdTranslator& translate = {});
// Writes the COMPETITIONPART section (the caller decides whether the country has
// clubs enough for one). Readers skip it.
bool WriteCompetitionPartSection(CKLFile& file, const CCompetitionRegistry& registry, int country,
                                 const TeamIdTranslator& translate = {});

// Reads "<name><k>" sections k = 0..n-1 after a count line, each one node record.
// Returns the number of nodes registered. dayKinds, when given, receives the day
// marks of the leagues, cups and rounds read.
int ReadCompetitionSectionFile(CKLFile& file, CCompetitionRegistry& registry, std::string_view sectionName,
                               int defaultCountry, CompetitionId parent, DayKindArray* dayKinds = nullptr);

// ---- one node record ---------------------------------------------------------------------

// Reads the type line, id line and fields of one node and registers it. Returns the
// node, or null when the record was skipped (unknown type, no id, or an id that
// would replace a root) or thrown away (old relegation records).
CDBCompetition* ReadNodeRecord(CKLFile& file, CCompetitionRegistry& registry, int defaultCountry,
                               CompetitionId parent);
bool WriteNodeRecord(CKLFile& file, const CDBCompetition& node, const TCompWriteContext& ctx);

// Marks the matchdays of a league, cup or round in the day-kind array.
void MarkInternationalDays(const CDBCompetition& node, int season, DayKindArray& dayKinds);

// ---- pieces shared by the node records ---------------------------------------------------

// "{ .. },{ .. }" or "0" when empty.
std::string FormatIdList(std::span<const CompetitionId> ids, int overrideCountry);
// Up to max ids, each starting at a "{".
std::vector<CompetitionId> ParseIdList(std::string_view line, int defaultCountry, size_t max);

// Instruction lines: the count line, then one instruction each.
bool WriteInstructionList(CKLFile& file, std::span<const CompInstruction> list, int overrideCountry);
// Reads the count line and the instruction lines; unknown lines are skipped, and
// END_OF_ENTRY ends the list early. The terminator is not part of the result.
std::vector<CompInstruction> ReadInstructionList(CKLFile& file, int defaultCountry);
// One instruction: its first line and extra lines.
bool WriteInstruction(CKLFile& file, const CompInstruction& ins, int overrideCountry);

// Matchday list line of one season: days in day order up to lastDay, then "0"
// fillers up to count items.
std::string FormatMatchdayList(const MatchdayCalendar& cal, int lastDay, int count);
// Fills the calendar from a list line: numbers 1..lastDay in list order take
// matchday 1, 2, ... up to limit numbers (the first is always taken).
void ParseMatchdayList(std::string_view line, MatchdayCalendar& cal, int lastDay, int limit);
// Season-1 lists of 0x2007 files older than 0x2007000C lie one day early.
bool NeedsSeason1Shift(uint32_t version);
void ShiftCalendarOneDay(MatchdayCalendar& cal);
