/*
 * Offers index-checked access to the continental and world names, title holders, final stadiums
 * and cup-tie flag inside a TRulesBlock, plus an edit workflow over the world. BeginContinentEdit
 * copies the world's rules and five-year values into a TContinentEdit. ContinentStepName picks the
 * label for that change. ApplyContinentEdit or ApplyAssessmentEdit writes it back and reports
 * whether anything changed. ApplyGlobalEdit copies only the world-club names and the global misc
 * slots.
 */
#include "world/WorldSettings.h"

#include <algorithm>
#include <cstring>

const char* const STEP_CONTINENTAL_SETTINGS = "Modifica impostazioni continentali";
const char* const STEP_GLOBAL_SETTINGS = "Modifica impostazioni globali";
const char* const STEP_ASSESSMENT = "Modifica valutazione quinquennale";

namespace {

// Every index is clamped, so a bad value reads or writes the nearest edge entry instead of leaving
// the tables; e.g. continent -1 becomes 0.
int Continent(int c)
{
    return std::clamp(c, 0, CONTINENTS - 1);
}

int Competition(int j)
{
    return std::clamp(j, 0, CONTINENTAL_COMPETITIONS - 1);
}

int Language(int language)
{
    return std::clamp(language, 0, 4);
}

}  // namespace

// Returns the buffer together with its size. Every competition other than the two cups falls to
// the default, and shortForm only matters there.
TNameField ContinentalName(TRulesBlock& rules, int continent, int competition, bool shortForm, int language)
{
    const int c = Continent(continent);
    const int l = Language(language);
    switch (Competition(competition)) {
    case CONTINENTAL_FIRST_CUP:
        return {rules.m_aaszNameSet1[c][l], sizeof rules.m_aaszNameSet1[c][l]};
    case CONTINENTAL_SECOND_CUP:
        return {rules.m_aaszNameSet2[c][l], sizeof rules.m_aaszNameSet2[c][l]};
    default:
        if (shortForm)
            return {rules.m_aaszNameSet5[c][l], sizeof rules.m_aaszNameSet5[c][l]};
        return {rules.m_aaszNameSet4[c][l], sizeof rules.m_aaszNameSet4[c][l]};
    }
}

TNameField WorldClubCompetitionName(TRulesBlock& rules, bool shortForm, int language)
{
    const int l = Language(language);
    if (shortForm)
        return {rules.m_aszNameSet6[l], sizeof rules.m_aszNameSet6[l]};
    return {rules.m_aszNameSet3[l], sizeof rules.m_aszNameSet3[l]};
}

uint32_t TitleHolder(const TRulesBlock& rules, int continent, int competition)
{
    return static_cast<uint32_t>(rules.m_aaiTable1[Competition(competition)][Continent(continent)]);
}

// On continent 0, giving a nonzero club one of the two cups clears the other cup's holder when it
// is the same club. E.g. setting club 42 for the first cup while the second holds 42 sets the
// second to 0. Clearing a holder or setting the third competition skips this.
void SetTitleHolder(TRulesBlock& rules, int continent, int competition, uint32_t club)
{
    const int c = Continent(continent);
    const int j = Competition(competition);
    rules.m_aaiTable1[j][c] = static_cast<int32_t>(club);
    if (c != 0 || club == 0 || j == CONTINENTAL_THIRD)
        return;
    const int other = j == CONTINENTAL_FIRST_CUP ? CONTINENTAL_SECOND_CUP : CONTINENTAL_FIRST_CUP;
    if (TitleHolder(rules, c, other) == club)
        rules.m_aaiTable1[other][c] = 0;
}

// Packs the country above bit 16 and the number below it. E.g. country 3, number 5 gives 196613,
// which decodes as 196613/65536 = 3 and 196613%65536 = 5. Zero stands for no stadium.
int32_t FinalStadiumValue(int country, int number)
{
    if (country <= 0 || number <= 0)
        return 0;
    return country * 65536 + (number & 0xFFFF);
}

int FinalStadiumCountry(int32_t value)
{
    return value <= 0 ? 0 : value / 65536;
}

int FinalStadiumNumber(int32_t value)
{
    return value <= 0 ? 0 : value % 65536;
}

int32_t FinalStadium(const TRulesBlock& rules, int continent, int competition)
{
    return rules.m_aaiTable2[Competition(competition)][Continent(continent)];
}

void SetFinalStadium(TRulesBlock& rules, int continent, int competition, int32_t value)
{
    rules.m_aaiTable2[Competition(competition)][Continent(continent)] = value;
}

bool CupTiedPlayers(const TRulesBlock& rules, int continent)
{
    return (rules.m_aiMisc[Continent(continent)] & 1) != 0;
}

void SetCupTiedPlayers(TRulesBlock& rules, int continent, bool tied)
{
    // Only bit 0 is changed; the other bits of the slot keep their value.
    int32_t& misc = rules.m_aiMisc[Continent(continent)];
    misc = tied ? (misc | 1) : (misc & ~1);
}

TContinentEdit BeginContinentEdit(const TCompleteWorld& world)
{
    TContinentEdit edit;
    edit.m_Rules = world.m_Rules;
    edit.m_Assessment = world.AssessmentValues();
    return edit;
}

// Only a change limited to the five-year values gets the assessment label. A rules change, or no
// change at all, gets the continental one.
std::string ContinentStepName(const TCompleteWorld& world, const TContinentEdit& edit)
{
    if (edit.m_Rules == world.m_Rules && edit.m_Assessment != world.AssessmentValues())
        return STEP_ASSESSMENT;
    return STEP_CONTINENTAL_SETTINGS;
}

bool ApplyContinentEdit(TCompleteWorld& world, const TContinentEdit& edit)
{
    const bool rules = !(edit.m_Rules == world.m_Rules);
    if (rules)
        world.m_Rules = edit.m_Rules;
    // The assessment call is the left operand, so it runs even when the rules changed; swapping
    // the operands would skip it.
    return ApplyAssessmentEdit(world, edit.m_Assessment) || rules;
}

bool ApplyAssessmentEdit(TCompleteWorld& world, const TAssessmentValues& values)
{
    if (values == world.AssessmentValues())
        return false;
    world.SetAssessmentValues(values);
    return true;
}

// Everything in edited outside the world-club names and the GLOBAL_MISC range is ignored, so
// continental settings are never touched here.
bool ApplyGlobalEdit(TCompleteWorld& world, const TRulesBlock& edited)
{
    TRulesBlock& rules = world.m_Rules;
    const bool same = std::memcmp(rules.m_aszNameSet3, edited.m_aszNameSet3, sizeof rules.m_aszNameSet3) == 0 &&
                      std::memcmp(rules.m_aszNameSet6, edited.m_aszNameSet6, sizeof rules.m_aszNameSet6) == 0 &&
                      std::equal(rules.m_aiMisc + GLOBAL_MISC_FIRST, rules.m_aiMisc + GLOBAL_MISC_FIRST + GLOBAL_MISC_COUNT,
                                 edited.m_aiMisc + GLOBAL_MISC_FIRST);
    if (same)
        return false;
    std::memcpy(rules.m_aszNameSet3, edited.m_aszNameSet3, sizeof rules.m_aszNameSet3);
    std::memcpy(rules.m_aszNameSet6, edited.m_aszNameSet6, sizeof rules.m_aszNameSet6);
    std::copy(edited.m_aiMisc + GLOBAL_MISC_FIRST, edited.m_aiMisc + GLOBAL_MISC_FIRST + GLOBAL_MISC_COUNT,
              rules.m_aiMisc + GLOBAL_MISC_FIRST);
    return true;
}
