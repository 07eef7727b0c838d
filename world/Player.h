#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CKLFile;

constexpr int PLAYER_ABILITY_COUNT = 43;
constexpr int PLAYER_POSITION_COUNT = 6;
constexpr int POSITION_MAX = 17;
// Highest person id a favourite-player reference may hold.
constexpr uint32_t PERSON_ID_MAX = 59999;

// Ability indices that the rating and the old-file conversion refer to by name.
enum PlayerAbility : int {
    ABILITY_SHOT_POWER = 0,
    ABILITY_LONG_SHOTS = 1,
    ABILITY_CROSSING = 4,
    ABILITY_PASSING = 10,
    ABILITY_LONG_BALLS = 11,
    ABILITY_TACKLING = 13,
    ABILITY_CONSISTENCY = 32,
    ABILITY_CHARISMA = 34,
};

// What a person needs from the world around it: languages and names for clearing,
// existence checks for repairing, and the club renumbering for saving. The world
// implements it. The defaults give no names and write club ids as they are; a repair
// against them drops every club and favourite-player reference.
class IPersonContext {
public:
    virtual ~IPersonContext() = default;
    // First language of a country (0 = none).
    virtual uint8_t CountryFirstLanguage(int /*country*/) const { return 0; }
    // A random name from the lists of a language; empty when there is none.
    virtual std::string RandomFirstName(uint8_t /*language*/) { return std::string(); }
    virtual std::string RandomLastName(uint8_t /*language*/) { return std::string(); }
    // Whether a club id (bit 24 ignored) names an existing club.
    virtual bool ClubExists(uint32_t /*clubId*/) const { return false; }
    virtual bool PersonExists(uint32_t /*personId*/) const { return false; }
    // The club id as written to the file (dense club numbers); 0 when the club is gone.
    virtual uint32_t TranslateClubForSave(uint32_t clubId) const { return clubId; }
};

// One career entry of a person.
struct TPlayerHistory {
    uint8_t m_u8Kind = 0;
    uint8_t m_u8OnLoan = 0;
    uint32_t m_iClub = 0;
    int32_t m_From = 0;
    int32_t m_To = 0;
    uint16_t m_u16Appearances = 0;
    uint16_t m_u16Goals = 0;

    bool operator==(const TPlayerHistory&) const = default;
};

// A person of the world: player, club staff member or additional manager.
class CPlayer {
public:
    CPlayer() { Clear(0, 0); }

    // Documented defaults; the id stays. With a context the names are drawn from the
    // lists of the country's first language, which also becomes the mother tongue.
    void Clear(uint8_t staffKind, uint8_t country, IPersonContext* context = nullptr);
    // A staff member as the editor creates one: cleared, goalkeeper position 1 as main
    // position and the country's first language as mother tongue.
    void ClearAsStaff(uint8_t staffKind, uint8_t country, IPersonContext* context = nullptr);

    // The PLAYER section (players, additional managers, players without a club).
    bool Write(CKLFile& file, const IPersonContext* context = nullptr) const;
    // False when the section is missing; the person then stays as it was.
    bool Read(CKLFile& file);
    // The STAFF section of a club staff member: only the staff fields; everything else
    // keeps its value.
    bool WriteStaff(CKLFile& file) const;
    bool ReadStaff(CKLFile& file);

    // Clamps every value into its range; clubCountry is the country of the person's club.
    void Repair(uint8_t clubCountry, IPersonContext& context);

    // ---- derived values -------------------------------------------------------------
    bool IsPlayer() const { return m_u8StaffKind == 0; }
    int Talent() const { return m_u8Profile & 7; }
    int PreferredFoot() const { return (m_u8Profile >> 3) & 7; }
    void SetTalent(int talent);
    void SetPreferredFoot(int foot);
    void SetPotential(int value) { m_u8Potential = static_cast<uint8_t>(value < 0 ? 0 : value > 100 ? 100 : value); }
    bool IsInjured() const { return (m_u8Condition & 1) != 0; }
    // The initial condition as a choice: 0 none, v for bit v-1 (the lowest set bit).
    int ConditionChoice() const;
    void SetConditionChoice(int choice);
    // The second nationality; one equal to the first is cleared.
    void SetNationality2(uint8_t country) { m_u8Nationality2 = country == m_u8Nationality ? 0 : country; }
    // Mother tongue and three foreign languages; a language already in an earlier slot
    // is not stored again (its slot stays empty).
    void SetLanguages(const uint8_t (&languages)[4]);
    // Sets or clears the given bits of the person or national-team flags.
    void SetPersonFlags(uint8_t mask, bool on);
    void SetNationalFlags(uint8_t mask, bool on);
    // The condition detail as it is written: 19..21 by the length of an injury, 0 otherwise.
    uint8_t NormalizedConditionDetail() const;
    // Stores that value, so that what is in memory matches what a save writes (the
    // master file reads the detail too).
    void NormalizeConditionDetail() { m_u8ConditionDetail = NormalizedConditionDetail(); }
    // Rating at position 0..17 and overall rating (best of positions 1..17).
    int RatingAt(int position) const;
    int Rating() const;
    int Age() const;
    std::string HeightText() const;
    std::string WeightText() const;
    // Display name: the pseudonym when set, else first and last name.
    std::string DisplayName() const;

    // ---- fields ----------------------------------------------------------------------
    uint32_t m_iId = 0;
    int32_t m_iStarheadId = 0;
    int32_t m_iEmpicsId = 0;
    uint8_t m_u8StaffKind = 0;
    uint8_t m_bReserve = 0;
    uint8_t m_u8Nationality = 0;
    uint8_t m_u8Nationality2 = 0;
    uint8_t m_u8PersonFlags = 0;
    char m_szFirstName[16] = {};
    char m_szLastName[20] = {};
    char m_szNickname[20] = {};
    char m_szPseudonym[20] = {};
    int32_t m_BirthDate = 0;
    uint8_t m_u8Profile = 0;
    uint8_t m_u8PlayingStyle = 0;
    uint8_t m_u8Potential = 0;
    uint8_t m_au8Ability[PLAYER_ABILITY_COUNT] = {};
    uint32_t m_u32Characteristics = 0;
    int8_t m_s8NationalExperience = 0;
    int8_t m_s8InternationalExperience = 0;
    uint8_t m_au8ShirtNumber[2] = {};
    uint8_t m_au8Position[PLAYER_POSITION_COUNT] = {};
    uint8_t m_au8Look[4] = {};
    uint8_t m_u8Height = 0;
    uint8_t m_u8Weight = 0;
    uint32_t m_iClub = 0;
    uint32_t m_iClub2 = 0;
    uint16_t m_u16JoinedYear = 0;
    uint16_t m_u16ContractUntil = 0;
    int32_t m_iSalary = 0;
    int32_t m_iTransferFee = 0;
    int32_t m_iMarketValue = 0;
    uint8_t m_u8InternationalCaps = 0;
    uint8_t m_u8InternationalGoals = 0;
    uint8_t m_au8Skill[4] = {};
    uint8_t m_au8Language[4] = {};
    uint32_t m_iFavouriteClub = 0;
    uint32_t m_iAvoidClub = 0;
    uint32_t m_iFavouritePlayer = 0;
    uint8_t m_u8FavouriteFormation = 0;
    uint8_t m_u8Misc225 = 0;
    uint8_t m_u8Misc226 = 0;
    uint8_t m_u8Misc227 = 0;
    uint8_t m_u8Misc228 = 0;
    uint8_t m_u8Tactics = 0;
    uint8_t m_u8NationalFlags = 0;
    uint8_t m_u8Condition = 0;
    uint32_t m_iLoanClub = 0;
    int32_t m_ContractStart = 0;
    int32_t m_ContractEnd = 0;
    uint8_t m_u8Misc244 = 0;
    uint8_t m_u8ConditionDetail = 0;
    int32_t m_ConditionStart = 0;
    int32_t m_ConditionEnd = 0;
    int32_t m_iConditionMatches = 0;
    uint8_t m_u8Misc264 = 0;
    uint8_t m_u8Shoes = 0;
    uint8_t m_u8Sleeves = 0;
    uint8_t m_u8Misc267 = 0;
    uint8_t m_u8Misc268 = 0;
    std::vector<TPlayerHistory> m_aHistory;
    std::string m_strNotes;

    bool operator==(const CPlayer&) const = default;

private:
    struct NoClear {};
    explicit CPlayer(NoClear) {}
    void ReadOldAbilities(CKLFile& file);
    void ReadHistory(CKLFile& file);
    bool WriteHistory(CKLFile& file, const IPersonContext* context) const;
};

// Person flag bits.
constexpr uint8_t PERSON_FLAG_NOT_FOREIGN = 0x01;
constexpr uint8_t PERSON_FLAG_BASQUE = 0x02;
constexpr uint8_t PERSON_FLAG_REAL = 0x04;
// National flag bits (bits 2-5 are carried).
constexpr uint8_t NATIONAL_FLAG_IN_TEAM = 0x01;
constexpr uint8_t NATIONAL_FLAG_RETIRED = 0x02;
constexpr uint8_t NATIONAL_FLAG_CLUB_OPTION = 0x40;
constexpr uint8_t NATIONAL_FLAG_PLAYER_OPTION = 0x80;

// Position tables.
// Group 0 goalkeeper, 1 defence, 2 midfield, 3 attack; values above 17 count as 0.
int PositionGroup(int position);
// -1 left, 0 central, 1 right.
int PositionSide(int position);
const char* PositionAbbreviation(int position);
const char* AbilityLabel(int ability);
const char* PlayingStyleLabel(int style);
// Playing-style candidate rows 0..5 (count, then the candidates), used by the reading
// of old files and by the generators.
int PlayingStyleCandidateCount(int row);
int PlayingStyleCandidate(int row, int index);
// Weight of ability k at position p (0, 0.25, 0.5, 0.75 or 1) and the row's sum.
double PositionWeight(int position, int ability);
double PositionWeightSum(int position);

// Removes tabs and line ends, doubled and leading blanks and trailing blanks in place.
void CleanPersonName(char* name);
