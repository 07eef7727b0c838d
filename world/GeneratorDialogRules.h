#pragma once

#include "world/Generator.h"

#include <cstdint>
#include <string>
#include <string_view>

class CPlayer;

// The rules of the single-player generator dialog that do not need a window.

constexpr int GENERATOR_YEAR_MIN = 1934;
constexpr int GENERATOR_YEAR_MAX = 1994;
// The birth-year limit while the hidden phrase is the last name.
constexpr int GENERATOR_YEAR_MAX_UNLOCKED = 2008;

// The shirt-number field after the user changed it from previous to value: limited to
// 1..99, then moved past taken numbers in the direction of the change (down when the
// value fell, up otherwise); previous when every number that way is taken.
int StepShirtNumber(const TShirtNumberTable& taken, int previous, int value);

// Whether a last name is the hidden phrase that lifts the birth-year limit and switches
// the date check on.
bool IsHiddenPhrase(std::string_view lastName);
// The birth-year upper limit for a last name: 2008 for the hidden phrase, else 1994.
int BirthYearLimit(std::string_view lastName);

// The talent the "#" button picks: 0..4, each index r(count).
int DrawTalentChoice();

// Age in whole years at the current date of a birth date given as day, month, year;
// 0 for a date that does not exist.
int AgeOfBirthDate(int day, int month, int year);

struct TDialogDate {
    int m_iDay = 1;
    int m_iMonth = 1;
    int m_iYear = 1980;
};
// The birth date the "#" button draws: day 1..30, month 1..12 (day 28 at most in
// February), year 1977..1987.
TDialogDate DrawDialogBirthDate();

// The title shown while the date check is on (internal tools): days from 2 July 2006,
// the weekday's name and the day number of the entered date. Empty for a date that does
// not exist.
std::string DateCheckTitle(int day, int month, int year);

// What the dialog shows: the choices it opens with and what the user then sets.
struct TPlayerGeneratorChoices {
    std::string m_strLastName;
    std::string m_strFirstName;
    TDialogDate m_Date;
    int m_iPosition = 1;
    int m_iShirtNumber = 1;
    int m_iTargetRating = 50;
    int m_iTalent = 0;
    // Country index; -1 when none is selected.
    int m_iNationality = -1;
    // The club's taken shirt numbers, computed once when the dialog opens.
    TShirtNumberTable m_Taken{};
};

// The language the "#" buttons pick names for: the first language of the selected
// country, or of the club's country when none is selected.
int GeneratorNameLanguage(int nationality, const IGeneratorClub& club, const IGeneratorWorld& world);
// The choices the dialog opens with: a random talent and position, the free shirt
// number for it, the club's country, names for its language, a drawn birth date, a
// random talent again and a target rating of 40..59 (60 for the highest raw value).
TPlayerGeneratorChoices OpenPlayerGenerator(const IGeneratorClub& club, IGeneratorWorld& world);
// OK: generates the person from the choices (empty names are picked), then gives it the
// entered birth date. False without a club.
bool AcceptPlayerGenerator(CPlayer& person, const IGeneratorClub* club, const TPlayerGeneratorChoices& choices,
                           IGeneratorWorld& world);
