#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CPlayer;
class CPoolEntry;
class CTextList;
class CNameLists;

// What the generators need of a country.
struct TGeneratorCountry {
    int m_iIndex = 0;
    uint8_t m_au8Language[4] = {};
    // Look choices of generated youth players: groups of one, one, two, one and four
    // words (hair colour, ..., features and skin).
    uint32_t m_aYouthLookMasks[9] = {15, 15, 15, 0, 15, 15, 0, 0, 0};
    uint8_t m_u8YouthHeight = 180;
    uint8_t m_u8YouthWeight = 75;
};

// The club a person is generated for: its id and its member list.
class IGeneratorClub {
public:
    virtual ~IGeneratorClub() = default;
    virtual uint32_t Id() const = 0;
    virtual int MemberCount() const = 0;
    virtual uint32_t Member(int index) const = 0;
    // False when the club is full (60 members) or the person is a member already.
    virtual bool AddMember(uint32_t personId) = 0;
    virtual bool RemoveMember(uint32_t personId) = 0;
};

// The world around the generators: countries, the person register, the shoe list and
// the name lists.
class IGeneratorWorld {
public:
    virtual ~IGeneratorWorld() = default;
    // None when no country has that index (0, the international level, is none).
    virtual const TGeneratorCountry* Country(int index) const = 0;
    virtual CPlayer* FindPerson(uint32_t personId) = 0;
    // A new person under a new id in the register, cleared with the staff kind and
    // country; none when it cannot be created. Persons handed out stay where they are
    // until the next person is created.
    virtual CPlayer* CreatePerson(uint8_t staffKind, uint8_t country) = 0;
    // The shoe list of the language folder; none or empty: shoes are left alone.
    virtual const CTextList* Shoes() const { return nullptr; }
    // The name lists; the program-wide ones unless told otherwise.
    virtual const CNameLists& Names() const;
};

// Country index of a club id.
inline int GeneratorClubCountry(uint32_t clubId) { return static_cast<int>((clubId >> 16) & 0xFF); }

// Counters of club shirt numbers 0..99 in the first team; entry 0 always counts.
using TShirtNumberTable = std::array<int, 100>;
TShirtNumberTable TakenShirtNumbers(const IGeneratorClub& club, IGeneratorWorld& world);
// The first number that is free and suits the line of the position; 99 when none does.
int FreeShirtNumber(const TShirtNumberTable& taken, int position);

// The shoe numbers of a shoe list (none: no numbers).
std::vector<uint8_t> ShoeNumbers(const CTextList* shoes);

// What to generate; -1 for a number and an empty text for a name mean "choose".
struct TGeneratePerson {
    std::string m_strFirstName;
    std::string m_strLastName;
    int m_iAge = -1;
    int m_iPosition = -1;
    int m_iShirtNumber = -1;
    int m_iTargetRating = 50;
    int m_iTalent = -1;
    int m_iNationality = -1;
};

// The language whose name lists a person of the country draws from: its first
// language; negative when it has none (the lists then fall back to language 0).
int PersonNameLanguage(const TGeneratorCountry* country);

// Makes the person a generated player of the club: names, birth date, profile,
// positions, style, abilities, look and derived values. Does not touch the club's
// member list. False (and the person untouched) without a club.
bool GeneratePerson(CPlayer& person, const IGeneratorClub* club, const TGeneratePerson& request,
                    IGeneratorWorld& world);

// Replaces all abilities by a profile for the position and age, scaled by x, and sets
// the playing style.
void ApplyAbilityTemplate(CPlayer& person, int position, double scale);
// Fills the mental abilities that are still 0 from talent, character, body and the
// related abilities.
void DeriveMentalAbilities(CPlayer& person, int position);
// Overall rating plus the growth still expected at the person's age and talent, at most 100.
int ComputePotential(const CPlayer& person);

// Completes a pool entry of an older file with the look of a youth player of the country.
void CompletePoolEntry(CPoolEntry& entry, const TGeneratorCountry& country, const CTextList* shoes);
