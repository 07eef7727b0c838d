#pragma once

#include <cstdint>

class CBadgeFiles;
class CCompetitionRegistry;
class CFreeStaff;
class CMasterClubNumbers;
class CMasterNameTables;
class CMasterWriter;
class CPersonRegister;
class CPlayer;
class CPoolEntry;
class CReferee;
class IPersonContext;

// The nationality whose persons always count as called up.
constexpr uint8_t MASTER_ALWAYS_NATIONAL_COUNTRY = 34;
// The country whose managing directors the game knows under a kind of their own.
constexpr uint8_t MASTER_DIRECTOR_COUNTRY = 14;
constexpr uint8_t MASTER_DIRECTOR_KIND = 15;

// What every master block of a person needs: the writer, the name tables, the club
// numbering, the world (first languages of countries) and the build flags.
struct TMasterContext {
    TMasterContext(CMasterWriter& writer, CMasterNameTables& names, const CMasterClubNumbers& clubs,
                   const IPersonContext& world, uint32_t flags = 0)
        : m_writer(writer), m_names(names), m_clubs(clubs), m_world(world), m_u32Flags(flags)
    {
    }

    CMasterWriter& m_writer;
    CMasterNameTables& m_names;
    const CMasterClubNumbers& m_clubs;
    const IPersonContext& m_world;
    uint32_t m_u32Flags = 0;
    // The members of clubs (club blocks only).
    CPersonRegister* m_pPersons = nullptr;
    // The competition trees (club and country blocks).
    const CCompetitionRegistry* m_pCompetitions = nullptr;
    // Caps the badge-settings bytes at 15.
    bool m_bBadgeCap = false;
    // The installation's badge pictures (club blocks); without them no badge path
    // passes the badge check and every club gets its generic badge.
    const CBadgeFiles* m_pBadges = nullptr;
    // The language of the single-language form.
    int m_iLanguage = 0;

    bool SingleLanguage() const;
    // A club reference in the game's club numbering (0 for a club that is gone).
    uint32_t ClubRef(uint32_t clubId) const;
};

// The language group of a person as the game reads it. Language bytes with bit 7 set
// are not languages: the person then gets (first language of the nationality, 0, 0, 0)
// for good. An empty mother tongue uses the nationality's first language.
uint8_t MasterLanguageGroup(CPlayer& person, const IPersonContext& world);
// The condition detail of an injured person as the game reads it: a detail above 41
// becomes 0; none is derived from the length of the injury (19, 20 or 21).
uint8_t MasterConditionDetail(const CPlayer& person);

// A player member of a club or an additional manager of a country.
void WriteMasterPerson(TMasterContext& context, CPlayer& person);
// A staff member of a club of the given country.
void WriteMasterStaff(TMasterContext& context, CPlayer& staff, int clubCountry);
void WriteMasterReferee(TMasterContext& context, const CReferee& referee);
void WriteMasterFreeStaff(TMasterContext& context, const CFreeStaff& staff);
// An entry of the player pool of a country whose first language is given.
void WriteMasterPoolEntry(TMasterContext& context, const CPoolEntry& entry, uint8_t countryLanguage);
