/*
 * Turns the generator dialog's choices into values without needing a window. It opens with drawn
 * choices: talent, position, a free shirt number, the club's country, names in that country's
 * language, a birth date and a target rating. While the dialog is open it keeps the shirt-number
 * field off taken numbers and lets the last name decide the birth-year limit. On OK it hands a
 * TGeneratePerson request to GeneratePerson. Entered dates are checked by a round trip through day
 * numbers before they become an age, a title or the person's birth date. The taken-number table is
 * built once on opening and reused by StepShirtNumber.
 */
#include "world/GeneratorDialogRules.h"

#include "common/Date.h"
#include "common/Text.h"
#include "world/NameLists.h"
#include "world/Player.h"
#include "world/Random.h"

#include <algorithm>

namespace {

constexpr std::string_view kHiddenPhrase = "Tide and Rain";
constexpr int kTalentChoices = 5;

// A random entry of a list of n choices.
int RandomChoice(int n) { return std::min(RandScaled(n), n - 1); }

// A date exists only when splitting its day number gives back the same year, month and day. The
// range test runs first so that values such as month 0 or day 40 never reach DayNumber.
bool DateExists(int day, int month, int year)
{
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999)
        return false;
    int y = 0, m = 0, d = 0;
    SplitDayNumber(DayNumber(year, month, day), y, m, d);
    return y == year && m == month && d == day;
}

}  // namespace

// Example: with 7 and 8 taken, a change from 6 to 7 steps up to 9, and a change from 9 to 8 steps
// down to 6 if 6 is free. Out-of-range input is clamped first, so 0 becomes 1 and 120 becomes 99,
// and the clamped value is then checked like any other.
int StepShirtNumber(const TShirtNumberTable& taken, int previous, int value)
{
    value = std::clamp(value, 1, 99);
    if (taken[static_cast<size_t>(value)] == 0)
        return value;
    const int step = value < previous ? -1 : 1;
    for (int n = value + step; n >= 1 && n <= 99; n += step)
        if (taken[static_cast<size_t>(n)] == 0)
            return n;
    return previous;
}

bool IsHiddenPhrase(std::string_view lastName) { return lastName == kHiddenPhrase; }

int BirthYearLimit(std::string_view lastName)
{
    return IsHiddenPhrase(lastName) ? GENERATOR_YEAR_MAX_UNLOCKED : GENERATOR_YEAR_MAX;
}

int AgeOfBirthDate(int day, int month, int year)
{
    if (!DateExists(day, month, year))
        return 0;
    return CurrentAge(DayNumber(year, month, day));
}

TDialogDate DrawDialogBirthDate()
{
    TDialogDate date;
    // r(n) reaches n for the highest raw value; a 31st or a 13th month would not exist.
    date.m_iDay = std::min(RandScaled(30) + 1, 30);
    date.m_iMonth = std::min(RandScaled(12) + 1, 12);
    if (date.m_iMonth == 2 && date.m_iDay > 28)
        date.m_iDay = 28;
    // Gives years 1977..1986, or 1987 for the highest raw value.
    date.m_iYear = 1977 + RandScaled(10);
    return date;
}

std::string DateCheckTitle(int day, int month, int year)
{
    static const char* const kWeekdays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                             "Friday", "Saturday", "Sunday"};
    if (!DateExists(day, month, year))
        return std::string();
    const int32_t entered = DayNumber(year, month, day);
    // The first number counts days from 2 July 2006 and is negative for earlier dates. The weekday
    // table maps Weekday's 0 to Monday.
    return StrFormat("Days: %d / Weekday: %s / Abs: %d", entered - DayNumber(2006, 7, 2), kWeekdays[Weekday(entered)],
                     entered);
}

int GeneratorNameLanguage(int nationality, const IGeneratorClub& club, const IGeneratorWorld& world)
{
    const int country = nationality >= 0 ? nationality : GeneratorClubCountry(club.Id());
    const TGeneratorCountry* c = world.Country(country);
    // The language byte is read as signed, so a value of 128 or more gives a negative index, which
    // the name lists treat as no language. An unknown country gives language 0.
    return c ? static_cast<int8_t>(c->m_au8Language[0]) : 0;
}

int DrawTalentChoice() { return RandomChoice(kTalentChoices); }

TPlayerGeneratorChoices OpenPlayerGenerator(const IGeneratorClub& club, IGeneratorWorld& world)
{
    TPlayerGeneratorChoices choices;
    choices.m_iTalent = RandomChoice(kTalentChoices);
    choices.m_iPosition = 1 + RandomChoice(POSITION_MAX);
    choices.m_Taken = TakenShirtNumbers(club, world);
    choices.m_iShirtNumber = FreeShirtNumber(choices.m_Taken, choices.m_iPosition);
    const int country = GeneratorClubCountry(club.Id());
    // The nationality is the club's country only when the world knows that country; otherwise it
    // is -1, and GeneratorNameLanguage then goes back to the club and ends at language 0.
    choices.m_iNationality = world.Country(country) ? country : -1;
    const int language = GeneratorNameLanguage(choices.m_iNationality, club, world);
    choices.m_strLastName = world.Names().Pick(CNameLists::SURNAME, language);
    choices.m_strFirstName = world.Names().Pick(CNameLists::MALE, language);
    choices.m_Date = DrawDialogBirthDate();
    choices.m_iTalent = RandomChoice(kTalentChoices);
    choices.m_iTargetRating = 40 + RandScaled(20);
    return choices;
}

bool AcceptPlayerGenerator(CPlayer& person, const IGeneratorClub* club, const TPlayerGeneratorChoices& choices,
                           IGeneratorWorld& world)
{
    TGeneratePerson request;
    request.m_strFirstName = choices.m_strFirstName;
    request.m_strLastName = choices.m_strLastName;
    // A date that does not exist gives age 0 here, not the -1 that would ask GeneratePerson to
    // choose an age.
    request.m_iAge = AgeOfBirthDate(choices.m_Date.m_iDay, choices.m_Date.m_iMonth, choices.m_Date.m_iYear);
    request.m_iPosition = choices.m_iPosition;
    request.m_iShirtNumber = choices.m_iShirtNumber;
    request.m_iTargetRating = choices.m_iTargetRating;
    request.m_iTalent = choices.m_iTalent;
    request.m_iNationality = choices.m_iNationality;
    if (!GeneratePerson(person, club, request, world))
        return false;
    // A date that does not exist keeps the drawn one rather than a shifted day.
    if (DateExists(choices.m_Date.m_iDay, choices.m_Date.m_iMonth, choices.m_Date.m_iYear))
        person.m_BirthDate = DayNumber(choices.m_Date.m_iYear, choices.m_Date.m_iMonth, choices.m_Date.m_iDay);
    return true;
}
