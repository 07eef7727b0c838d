#pragma once

#include "world/Country.h"
#include "world/Player.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TCompleteWorld;

// What the country settings dialog may set, and how it changes the lists: the
// dialog only shows values and hands them here.

struct TValueRange {
    int m_iLow;
    int m_iHigh;
    int Clamp(int value) const { return value < m_iLow ? m_iLow : (value > m_iHigh ? m_iHigh : value); }
};

constexpr TValueRange kYouthHeightRange{150, 220};
constexpr TValueRange kYouthWeightRange{50, 150};
constexpr TValueRange kCoachBirthYearRange{1931, 1986};
constexpr TValueRange kCoachSkillRange{0, 15};
constexpr TValueRange kPoolBirthYearRange{1988, 1996};
constexpr TValueRange kPresidentBirthYearRange{1900, 1990};
constexpr TValueRange kTransferProbabilityRange{0, 100};
constexpr TValueRange kYellowCardsRange{0, 127};
constexpr TValueRange kMonthRange{1, 12};
constexpr TValueRange kLeagueRatingRange{0, 99};
constexpr TValueRange kManagerBirthYearRange{1931, 1994};
constexpr TValueRange kManagerSkillRange{0, 15};

// Days of the month (1..12) in that year.
int DaysInMonth(int year, int month);

// The date of day, month and year as the dialog's spins give them: the year
// clamped into years, the month into 1..12, the day into the month's length.
int32_t DateFromSpins(int year, int month, int day, TValueRange years);

// The date a spin edit leaves: the old date when the spins still show it (a date
// outside the spins' range, or none, survives a dialog that did not touch it),
// otherwise the date the spins give.
int32_t KeepOrSetDate(int32_t old, int year, int month, int day, TValueRange years);

// ---- the country's lists ----------------------------------------------------------------

// Deletes referee i; false when there is none.
bool DeleteReferee(CCountry& country, size_t i);

// Adds a stadium under the lowest free number; 0 when all numbers are used.
int AddCountryStadium(CCountry& country, const CStadium& stadium);
// Deletes the stadium with that number; the national cup final, when it was to be
// played there, has no stadium any more. False when there is no such stadium.
bool DeleteCountryStadium(CCountry& country, int number);

// The pool never shrinks: a new youth player takes the first entry without a name,
// or one appended; the index is returned.
size_t AddPoolEntry(CCountry& country, const CPoolEntry& entry);
// Deleting empties the entry (an entry without names is not written).
bool DeletePoolEntry(CCountry& country, size_t i);

// ---- one step ---------------------------------------------------------------------------

// What the country settings edit: a copy of the country, and copies of its
// additional managers, who are persons of the world's register.
struct TCountryEdit {
    CCountry m_Country;
    // The managers the copy lists, by person id.
    std::map<uint32_t, CPlayer> m_mapManagers;
    // Managers added in the dialog; they get their person ids when the edit is applied.
    std::vector<CPlayer> m_aNewManagers;
    // The cup types wanted (the copy keeps the old ones: a new type replaces the cup
    // when the edit is applied).
    int32_t m_iNationalCupType = 0;
    uint8_t m_au8LeagueCupTypes[4] = {};
    // The national cup's name in one language; applied when set.
    bool m_bCupNameChanged = false;
    int m_iCupNameLanguage = 0;
    std::string m_strCupName;
    // The national cup's round money by category and slot (a cup of r rounds uses
    // the last r slots); applied when changed and the cup keeps its type.
    int32_t m_aaiCupMoney[4][8] = {};
    bool m_bCupMoneyChanged = false;
    // The same for the four league cups: a name or money is applied only while
    // that cup keeps its type.
    bool m_abLeagueCupNameChanged[4] = {};
    int m_aiLeagueCupNameLanguage[4] = {};
    std::string m_astrLeagueCupName[4];
    int32_t m_aaaiLeagueCupMoney[4][4][8] = {};
    bool m_abLeagueCupMoneyChanged[4] = {};
    int32_t m_iSuperCupType = 0;
};

constexpr TValueRange kCupMoneyRange{0, 1000000000};

// Rounds of the national cup that have round money (0 without a cup or type).
int NationalCupMoneyRounds(const TCompleteWorld& world, int country);

// The national cup's name in the language ("" without a cup).
std::string NationalCupName(const TCompleteWorld& world, int country, int language);

// The same for league cup k (0..3).
int LeagueCupMoneyRounds(const TCompleteWorld& world, int country, int k);
std::string LeagueCupName(const TCompleteWorld& world, int country, int k, int language);

TCountryEdit BeginCountryEdit(const TCompleteWorld& world, int index);
// A new free manager (a coach) of the country: the index into m_aNewManagers.
size_t AddManager(TCountryEdit& edit);
// Takes a manager off the list; an existing one leaves the world when the edit is applied.
bool DeleteManager(TCountryEdit& edit, uint32_t personId);
bool DeleteNewManager(TCountryEdit& edit, size_t i);
// Puts the edit in place: removed managers leave the register, changed ones are
// written back, new ones are created with the next free person ids, the copy
// replaces the country, a changed cup type replaces that cup and the national
// cup takes its new name. False when nothing differs.
bool ApplyCountryEdit(TCompleteWorld& world, const TCountryEdit& edit);

// "Modifica paese <name>" in the database language.
std::string CountryStepName(const CCountry& country, int language);

// Puts the edited copy in place of the country it was taken from. The copy keeps
// the country's place in the world. False when nothing differs.
bool ApplyCountryCopy(TCompleteWorld& world, const CCountry& copy);
