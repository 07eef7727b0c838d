#pragma once

#include "world/Rules.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the continental, global and five-year settings may change in the world's
// rules block and the countries' five-year values; the dialogs only show them.
//
// The rules block by continent c (0 Europe .. 5 Oceania): name sets 1 and 2 hold
// the names of its first and second club cup, sets 4 and 5 the long and short
// name of its third competition; table 1 row j the title holder of competition j
// (a club id, 0 = none), table 2 row j the first-season final stadium of
// competition j (country x 65536 + stadium number, 0 = none); bit 0 of misc c
// whether players can be cup-tied. Sets 3 and 6 name the world club competition;
// misc 6 and 7 are world-wide numbers.

constexpr int CONTINENTS = 6;
constexpr int CONTINENTAL_COMPETITIONS = 3;
enum EContinentalCompetition { CONTINENTAL_FIRST_CUP = 0, CONTINENTAL_SECOND_CUP = 1, CONTINENTAL_THIRD = 2 };

// A name buffer of the block: the text of one language and its width. For the
// first and second cup there is only the long form (shortForm gives the same).
struct TNameField {
    char* m_pText;
    size_t m_uWidth;
};
TNameField ContinentalName(TRulesBlock& rules, int continent, int competition, bool shortForm, int language);
TNameField WorldClubCompetitionName(TRulesBlock& rules, bool shortForm, int language);

uint32_t TitleHolder(const TRulesBlock& rules, int continent, int competition);
// Sets the holder (0 = none). A club cannot hold both European club cups: choosing
// the holder of one of them as the holder of the other clears the first.
void SetTitleHolder(TRulesBlock& rules, int continent, int competition, uint32_t club);

// The stored form of a final stadium, and back.
int32_t FinalStadiumValue(int country, int number);
int FinalStadiumCountry(int32_t value);
int FinalStadiumNumber(int32_t value);
int32_t FinalStadium(const TRulesBlock& rules, int continent, int competition);
void SetFinalStadium(TRulesBlock& rules, int continent, int competition, int32_t value);

bool CupTiedPlayers(const TRulesBlock& rules, int continent);
void SetCupTiedPlayers(TRulesBlock& rules, int continent, bool tied);

// ---- one step --------------------------------------------------------------------

// The continental settings edit a copy of the rules block, and (from the European
// page) a copy of the five-year values.
struct TContinentEdit {
    TRulesBlock m_Rules;
    TAssessmentValues m_Assessment{};
};
TContinentEdit BeginContinentEdit(const TCompleteWorld& world);
// The step's name: the five-year name when nothing else changed.
std::string ContinentStepName(const TCompleteWorld& world, const TContinentEdit& edit);
// Puts the copies in place; false when nothing differs.
bool ApplyContinentEdit(TCompleteWorld& world, const TContinentEdit& edit);
bool ApplyAssessmentEdit(TCompleteWorld& world, const TAssessmentValues& values);

// The global settings: the rules block's world-wide part.
constexpr int GLOBAL_MISC_FIRST = 6;
constexpr int GLOBAL_MISC_COUNT = 2;
// Puts the world-wide part of edited in place; false when it does not differ.
bool ApplyGlobalEdit(TCompleteWorld& world, const TRulesBlock& edited);

extern const char* const STEP_CONTINENTAL_SETTINGS;
extern const char* const STEP_GLOBAL_SETTINGS;
extern const char* const STEP_ASSESSMENT;
