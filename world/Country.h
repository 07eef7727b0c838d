#pragma once

#include "common/CountrySlots.h"
#include "world/Club.h"
#include "world/PlayerPool.h"
#include "world/RawSection.h"
#include "world/Referee.h"
#include "world/Sponsor.h"
#include "world/Stadium.h"
#include "world/Staff.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CKLFile;
class CPersonRegister;
class CCompetitionRegistry;

constexpr int COUNTRY_MAX_STADIUMS = 500;

struct TOfficial {
    char m_szFirstName[16] = {};
    char m_szLastName[20] = {};

    bool operator==(const TOfficial&) const = default;
};

struct TPresident : TOfficial {
    int32_t m_BirthDate = 0;

    bool operator==(const TPresident&) const = default;
};

// Clubs by id. A copy of a country copies its clubs, so that an edit can be undone
// by putting back what the country was.
class TClubMap : public std::map<uint32_t, std::unique_ptr<CClub>> {
public:
    TClubMap() = default;
    TClubMap(const TClubMap& other);
    TClubMap& operator=(const TClubMap& other);
    TClubMap(TClubMap&&) = default;
    TClubMap& operator=(TClubMap&&) = default;
    bool operator==(const TClubMap& other) const;
};

// The club numbering of the last save: derived data, rebuilt before every use, so
// two countries that differ only here are the same country.
struct TClubRenumbering : std::map<uint32_t, uint32_t> {
    bool operator==(const TClubRenumbering&) const { return true; }
};

// One country: its own settings, its national team and its lists, and the
// country file "Country<n>.sav" they are stored in.
//
// The competition nodes live in the world's competition registry; a country that
// has none attached (one read on its own) carries its competition sections as
// read.
class CCountry {
public:
    CCountry() = default;
    CCountry(const CCountry&) = default;
    CCountry& operator=(const CCountry&) = default;
    CCountry(CCountry&&) = default;
    CCountry& operator=(CCountry&&) = default;
    bool operator==(const CCountry&) const = default;
    // Equal apart from the clubs, referees and stadiums (which a diff compares record
    // by record) and from the links to a world, so countries of two worlds compare.
    bool SameSettingsAs(const CCountry& other) const;

    // Every field to its default, every list emptied.
    void Clear();

    // ---- clubs ------------------------------------------------------------------------------
    CClub* FindClub(uint32_t clubId);
    const CClub* FindClub(uint32_t clubId) const;
    CClub* NationalTeam() { return FindClub(MakeClubId(m_iIndex, CLUB_NUMBER_NATIONAL)); }
    // Creates the national team when missing and gives it the country's names.
    CClub& EnsureNationalTeam();
    // Lowest club number from 1 upward that no club uses.
    uint32_t FreeClubNumber() const;
    // Adds a club under the given number (0: the free number); none when taken.
    CClub* AddClub(uint32_t number = 0);
    bool DeleteClub(uint32_t clubId);
    const std::map<uint32_t, std::unique_ptr<CClub>>& Clubs() const { return m_mapClubs; }
    size_t ClubCountWithoutNational() const;

    // ---- club numbers as written --------------------------------------------------------
    // Dense numbers 1..n in club-id order, the national team left out.
    void BuildRenumbering();
    void DropRenumbering() { m_mapRenumber.clear(); }
    // A club reference as it is written into a file: the national team unchanged,
    // another country's club through that country (when a world is attached),
    // a club that no longer exists 0, the reserve flag kept.
    uint32_t TranslateClubIdForSaving(uint32_t clubId) const;
    void SetCountryLookup(const CCountry* const* countries) { m_apCountries = countries; }
    // The registry that holds the competition nodes of every country.
    void SetCompetitions(CCompetitionRegistry* registry) { m_pCompetitions = registry; }
    CCompetitionRegistry* Competitions() const { return m_pCompetitions; }
    // A root for this country's competitions, unless it has one.
    void EnsureCompetitionRoot();
    // Replaces the country's root and cups by a new root and resets the cup types
    // and level names.
    void CreateDefaultTree(bool fresh);

    // The cup types of the national cup, league cup k (0..3) and super cup. A new type
    // replaces the cup by a new one of that type (0: no cup); the same type keeps it.
    void SetNationalCupType(int32_t type);
    void SetLeagueCupType(int k, uint8_t type);
    void SetSuperCupType(int32_t type);

    // ---- other settings ---------------------------------------------------------------------
    void SetGeneratedRating(uint8_t rating);
    // Removes empty and repeated languages and makes the shares add up to 100.
    void NormaliseLanguages();

    // The 21 bytes from the level ratings to the transfer probability, in this order:
    // ratings 0..4, continent, relegation 0..4, the six card bytes, country flags,
    // start season, cup flags, transfer probability.
    using TRatingBlock = std::array<uint8_t, 21>;
    TRatingBlock RatingBlock() const;
    // Puts the 21 bytes back into their fields.
    void SetRatingBlock(const TRatingBlock& block);
    // The block as the last load left it, kept for the rating hotfix to compare with.
    const TRatingBlock& LoadedRatingBlock() const { return m_LoadedRatingBlock; }
    void KeepLoadedRatingBlock() { m_LoadedRatingBlock = RatingBlock(); }

    // ---- lists ------------------------------------------------------------------------------
    std::vector<CReferee>& Referees() { return m_aReferees; }
    const std::vector<CReferee>& Referees() const { return m_aReferees; }
    std::vector<CSponsor>& Sponsors() { return m_aSponsors; }
    std::vector<CFreeStaff>& FreeStaffs() { return m_aFreeStaffs; }
    std::map<int, CStadium>& Stadiums() { return m_mapStadiums; }
    const std::map<int, CStadium>& Stadiums() const { return m_mapStadiums; }
    std::vector<CPoolEntry>& PlayerPool() { return m_aPlayerPool; }
    std::set<uint32_t>& AdditionalManagers() { return m_setAddManagers; }
    const std::set<uint32_t>& AdditionalManagers() const { return m_setAddManagers; }
    // Grows the pool to n entries; it never shrinks.
    void GrowPlayerPool(size_t n);
    // Inserts under the lowest free stadium number; false when all 500 are used.
    bool AddStadium(const CStadium& stadium);

    // ---- file form ------------------------------------------------------------------------
    // The COUNTRY section. False when a write fails, or when the country holds
    // competition sections of an older format, which cannot be written into a
    // current file unchanged.
    bool Write(CKLFile& file, const TClubContext& ctx) const;
    bool CanWrite() const;
    // False when the file holds no COUNTRY section (the country is left as it was).
    bool Read(CKLFile& file, const TClubContext& ctx);
    // Names every league level that has a league: a first-language name fills the
    // empty other languages; else a level with one league takes its names; else
    // the standard level names. Without a registry only the first rule applies,
    // to the levels the file named.
    void CompleteLevelNames();
    // Number of leagues (type 1, index 0..19 up to the first gap) on each level.
    void CountLeaguesPerLevel(int counts[5], int firstLeague[5]) const;
    // Repairs every club and its members; runs after all countries are read.
    void RepairClubs(CPersonRegister* persons, IPersonContext* context = nullptr);

    // ---- data ---------------------------------------------------------------------------
    char m_aszName[5][30] = {};
    char m_aszAbbreviation[5][4] = {};
    uint8_t m_au8NameAttribute[5] = {};
    int32_t m_iIndex = 0;
    uint8_t m_au8Language[4] = {};
    uint8_t m_u8MainLanguage = 0;
    uint8_t m_au8LanguageShare[4] = {};
    uint8_t m_u8FirstReserveLevel = 0;
    uint8_t m_u8Misc198 = 0;
    int16_t m_s16Misc200 = 0;
    uint8_t m_u8NaturalisationYears = 5;
    uint8_t m_au8Misc203[2] = {};
    uint8_t m_au8Misc205[4] = {0, 0, 0, 1};
    char m_szAssociation[9] = {};
    TPresident m_President;
    TOfficial m_aJournalist[3];
    uint8_t m_u8Climate = 0;
    uint8_t m_au8TieBreakRule[5] = {};
    uint8_t m_au8ForeignerRule[5] = {};
    uint8_t m_au8AveragePlayerRating[5] = {};
    uint8_t m_u8Continent = 0;
    uint8_t m_u8Relegation[5] = {};
    uint8_t m_uBanYellowCard = 0;
    uint8_t m_uBanYellowCardCup = 0;
    uint8_t m_uRedMode = 0;
    uint8_t m_uRedRule = 0;
    uint8_t m_uCardsAllCompetition = 0;
    uint8_t m_uBanAfterYR = 0;
    uint8_t m_u8CountryFlags = 0;
    uint8_t m_u8StartSeason = 0;
    uint8_t m_u8FACupMisc = 0;
    uint8_t m_u8ProbTransfer = 0;
    int32_t m_iCupFinalStadium = 0;
    uint16_t m_au16Assessment[7] = {};  // 1..6 used
    char m_aaszLevelName[5][5][29] = {};
    int32_t m_iFACupType = 0;
    uint32_t m_u32LeagueCupTypes = 0;
    int32_t m_iSuperCupType = 0;
    uint8_t m_u8ReserveMoveRule = 0;
    int32_t m_aiTransferWindow[2] = {};
    CNationalCoach m_NationalCoach;
    uint8_t m_u8GeneratedRating = 75;
    char m_szMagazine[28] = {};
    std::string m_strNotes;
    uint16_t m_au16Titles[4] = {};  // continental, continental runner-up, world, world runner-up
    uint32_t m_aYouthLookMasks[9] = {15, 15, 15, 0, 15, 15, 0, 0, 0};
    uint8_t m_u8YouthHeight = 180;
    uint8_t m_u8YouthWeight = 75;

    // The completeness flag as the file had it; it is written back unchanged.
    int32_t m_iCompleteFlag = 0;
    // Number of level-name lines in the competition section.
    int32_t m_iLevelCount = 0;

private:
    void ReplaceCup(int compType, int index, int cupType);
    void ReadCompetition(CKLFile& file);
    void ReadCountryMist(CKLFile& file);
    bool WriteCountryMist(CKLFile& file) const;

    TClubMap m_mapClubs;
    TClubRenumbering m_mapRenumber;
    std::vector<CReferee> m_aReferees;
    std::vector<CSponsor> m_aSponsors;
    std::vector<CFreeStaff> m_aFreeStaffs;
    std::map<int, CStadium> m_mapStadiums;
    std::set<uint32_t> m_setAddManagers;
    std::vector<CPoolEntry> m_aPlayerPool;
    TRatingBlock m_LoadedRatingBlock{};
    CRawSection m_CompetitionPart{"COMPETITIONPART"};
    // The COMPETITION section up to its level names.
    std::string m_strCompetitionNodes = "0\n";
    uint32_t m_u32CompetitionVersion = 0;
    bool m_bCompetitionRead = false;
    const CCountry* const* m_apCountries = nullptr;
    CCompetitionRegistry* m_pCompetitions = nullptr;
};
