/*
 * Writes the master-file records of persons: club players and country managers, club staff,
 * referees, free staff and entries of country player pools. Each record starts with a language
 * group and name positions taken from the shared CMasterNameTables, so every call also adds names
 * there or raises their weights. Club references are translated through the context's club
 * numbering. WriteMasterPerson and WriteMasterStaff also change the person they are given
 * (language bytes, national flags, a random staff byte), so the record keeps what was written. The
 * writer can run a sizing pass, which the staff writer checks with IsSizing.
 */
#include "master/PersonMaster.h"

#include "common/BuildFlags.h"
#include "master/MasterClubNumbers.h"
#include "master/MasterNames.h"
#include "persistence/MasterWriter.h"
#include "world/Player.h"
#include "world/PlayerPool.h"
#include "world/Random.h"
#include "world/Referee.h"
#include "world/Staff.h"

#include <cstring>
#include <string_view>

namespace {

// The buffer may lack a terminator; strnlen stops at size, so a full 8-byte buffer gives an
// 8-character view.
std::string_view Name(const char* buffer, size_t size)
{
    return std::string_view(buffer, strnlen(buffer, size));
}

template <size_t N>
std::string_view Name(const char (&buffer)[N])
{
    return Name(buffer, N);
}

constexpr uint8_t kMaxPlayingStyle = 21;
constexpr uint8_t kPlayingStyleFallback = 15;
constexpr uint8_t kMaxConditionDetail = 41;

}  // namespace

// Only the PS2 build flag selects the single-language form, which leaves some condition fields out
// of WriteMasterPerson.
bool TMasterContext::SingleLanguage() const
{
    return (m_u32Flags & BUILDFLAG_PS2) != 0;
}

uint32_t TMasterContext::ClubRef(uint32_t clubId) const
{
    return m_clubs.Reference(clubId);
}

// Example: first language 5 with bytes {3, 0x81, 0, 0}: the 0x81 byte resets them to {5, 0, 0, 0}
// and the function returns 5. With {0, 0, 0, 0} nothing is rewritten and 5 is returned too.
uint8_t MasterLanguageGroup(CPlayer& person, const IPersonContext& world)
{
    const uint8_t first = world.CountryFirstLanguage(person.m_u8Nationality);
    // A flagged byte in any slot replaces all four bytes.
    for (uint8_t language : person.m_au8Language) {
        if (language & 0x80) {
            person.m_au8Language[0] = first;
            person.m_au8Language[1] = person.m_au8Language[2] = person.m_au8Language[3] = 0;
            break;
        }
    }
    return person.m_au8Language[0] != 0 ? person.m_au8Language[0] : first;
}

uint8_t MasterConditionDetail(const CPlayer& person)
{
    const uint8_t detail = person.m_u8ConditionDetail;
    if (detail > kMaxConditionDetail)
        return 0;
    if (detail != 0)
        return detail;
    // Example: start 100 and end 190 differ by 90, which is above 60 but not above 120, so 21. A
    // difference of 121 or more gives 19, and 60 or less gives 20.
    const int64_t days = int64_t(person.m_ConditionEnd) - person.m_ConditionStart;
    return days > 120 ? 19 : days > 60 ? 21 : 20;
}

void WriteMasterPerson(TMasterContext& context, CPlayer& person)
{
    CMasterWriter& w = context.m_writer;
    // Computing the group may rewrite the person's language bytes, which are written further down.
    const uint8_t group = MasterLanguageGroup(person, context.m_world);
    w.Byte(group);
    w.U16(context.m_names.Index(group, MASTER_NAME_FIRST, Name(person.m_szFirstName)));
    w.U16(context.m_names.Index(group, MASTER_NAME_SURNAME, Name(person.m_szLastName)));
    w.U16(context.m_names.Index(group, MASTER_NAME_NICKNAME, Name(person.m_szNickname)));
    w.U16(context.m_names.Index(group, MASTER_NAME_KNOWN_AS, Name(person.m_szPseudonym)));

    w.Byte(person.m_u8StaffKind);
    w.U32(MasterTag("PLYR"));
    w.Byte(person.m_bReserve);
    w.S32(person.m_iStarheadId);
    w.U32(person.m_iId);
    w.S32(person.m_iEmpicsId);

    w.Byte(person.m_u8Nationality);
    w.S32(person.m_BirthDate);
    w.Byte(person.m_u8Nationality2);
    w.Byte(person.m_u8PersonFlags);
    w.Byte(person.m_u8Profile);

    w.Raw(person.m_au8Position, PLAYER_POSITION_COUNT);
    w.Byte(person.m_u8Misc268);
    w.Raw(person.m_au8Ability, PLAYER_ABILITY_COUNT);
    w.Byte(person.m_u8PlayingStyle > kMaxPlayingStyle ? kPlayingStyleFallback : person.m_u8PlayingStyle);
    w.Byte(person.m_u8Potential);
    w.U32(person.m_u32Characteristics);

    w.Raw(person.m_au8Look, 4);
    w.Byte(person.m_u8Height);
    w.Byte(person.m_u8Weight);
    w.Byte(person.m_u8Shoes | (person.m_u8Sleeves ? 0x80u : 0u));
    w.Byte(person.m_u8Misc267);
    w.Byte(static_cast<uint8_t>(person.m_s8NationalExperience));
    w.Byte(static_cast<uint8_t>(person.m_s8InternationalExperience));
    w.Raw(person.m_au8ShirtNumber, 2);

    w.U32(context.ClubRef(person.m_iClub));
    w.U32(context.ClubRef(person.m_iClub2));
    w.U16(person.m_u16JoinedYear);
    w.U16(person.m_u16ContractUntil);
    w.S32(person.m_iSalary);
    w.S32(person.m_iTransferFee);
    w.S32(person.m_iMarketValue);

    w.Byte(person.m_u8InternationalCaps);
    w.Byte(person.m_u8InternationalGoals);
    w.Byte(person.m_u8Tactics);
    // The in-team flag is set on the person itself, so it stays set after writing.
    if (person.m_u8Nationality == MASTER_ALWAYS_NATIONAL_COUNTRY)
        person.m_u8NationalFlags |= NATIONAL_FLAG_IN_TEAM;
    w.Byte(person.m_u8NationalFlags);
    w.Byte(person.m_u8Condition);

    const bool single = context.SingleLanguage();
    // Each condition bit adds its own fields, and several bits can be set at once, in which case
    // their fields follow in bit order. The single-language form drops the end date and
    // m_u8Misc244.
    if (person.m_u8Condition & 0x01) {
        w.Byte(MasterConditionDetail(person));
        w.S32(person.m_ConditionStart);
        if (!single)
            w.S32(person.m_ConditionEnd);
    }
    if (person.m_u8Condition & 0x02) {
        w.S32(person.m_ContractStart);
        if (!single)
            w.Byte(person.m_u8Misc244);
    }
    if (person.m_u8Condition & 0x04)
        w.S32(person.m_ContractStart);
    // 0x38 covers bits 3 to 5; any one of them writes the loan club and dates once.
    if (person.m_u8Condition & 0x38) {
        w.U32(context.ClubRef(person.m_iLoanClub));
        w.S32(person.m_ContractStart);
        w.S32(person.m_ContractEnd);
        w.S32(person.m_iConditionMatches);
    }

    w.U32(context.ClubRef(person.m_iFavouriteClub));
    w.U32(context.ClubRef(person.m_iAvoidClub));
    w.Byte(person.m_u8Misc264);
    w.Raw(person.m_au8Language, 3);

    for (const TPlayerHistory& entry : person.m_aHistory) {
        w.Byte(entry.m_u8Kind);
        w.U32(context.ClubRef(entry.m_iClub));
        w.S32(entry.m_From);
        w.S32(entry.m_To);
        w.U16(entry.m_u16Appearances);
        w.U16(entry.m_u16Goals);
        w.Byte(entry.m_u8OnLoan ? 1 : 0);
    }
    // Byte 255 closes the history list after all its entries.
    w.Byte(255);
}

void WriteMasterStaff(TMasterContext& context, CPlayer& staff, int clubCountry)
{
    CMasterWriter& w = context.m_writer;
    const uint8_t group = MasterLanguageGroup(staff, context.m_world);
    // Bit 7 of the group byte marks staff without the real-person flag; the names are still looked
    // up with the plain group.
    w.Byte(group | ((staff.m_u8PersonFlags & PERSON_FLAG_REAL) ? 0u : 0x80u));
    w.U16(context.m_names.Index(group, MASTER_NAME_FIRST, Name(staff.m_szFirstName)));
    w.U16(context.m_names.Index(group, MASTER_NAME_SURNAME, Name(staff.m_szLastName)));

    const uint8_t kind = staff.m_u8StaffKind;
    // Kind 2 at a club of MASTER_DIRECTOR_COUNTRY is written as MASTER_DIRECTOR_KIND and takes the
    // short branch below, not the skill branch.
    const bool director = kind == 2 && clubCountry == MASTER_DIRECTOR_COUNTRY;
    w.Byte(director ? MASTER_DIRECTOR_KIND : kind);
    // The branches write different fields: kinds 1 and 2 get skills, characteristics, four
    // language bytes, club preferences, a favourite player and a formation. Kind 3 gets one masked
    // byte; the director and kinds 4 to STAFF_KIND_MAX get three bytes. Any other kind, such as 0,
    // writes nothing after the kind byte.
    if ((kind == 1 || kind == 2) && !director) {
        w.Raw(staff.m_au8Skill, 4);
        w.U32(staff.m_u32Characteristics);
        w.Raw(staff.m_au8Language, 4);
        w.U32(context.ClubRef(staff.m_iFavouriteClub));
        w.U32(context.ClubRef(staff.m_iAvoidClub));
        w.U32(staff.m_iFavouritePlayer);
        w.Byte(staff.m_u8FavouriteFormation);
    } else if (kind == 3) {
        // Only the low three bits of m_u8Misc228 are written.
        w.Byte(staff.m_u8Misc228 & 0x07);
    } else if (director || (kind >= 4 && kind <= STAFF_KIND_MAX)) {
        w.Byte(staff.m_u8Misc225);
        // Drawn once, in the pass whose bytes are kept, so the record holds what the
        // game received.
        if (!w.IsSizing())
            staff.m_u8Misc227 = static_cast<uint8_t>(Rand() % 8);
        w.Byte(staff.m_u8Misc227);
        w.Byte(staff.m_u8FavouriteFormation);
    }
}

void WriteMasterReferee(TMasterContext& context, const CReferee& referee)
{
    CMasterWriter& w = context.m_writer;
    // Referee names always use group 0, free staff names group 1, whatever their nationality.
    w.Byte(0);
    w.U16(context.m_names.Index(0, MASTER_NAME_FIRST, Name(referee.m_szFirstName)));
    w.U16(context.m_names.Index(0, MASTER_NAME_SURNAME, Name(referee.m_szLastName)));
    w.Byte(referee.m_u8Peculiarity);
}

void WriteMasterFreeStaff(TMasterContext& context, const CFreeStaff& staff)
{
    CMasterWriter& w = context.m_writer;
    w.Byte(1);
    w.U16(context.m_names.Index(1, MASTER_NAME_FIRST, Name(staff.m_szFirstName)));
    w.U16(context.m_names.Index(1, MASTER_NAME_SURNAME, Name(staff.m_szLastName)));
    w.Byte(staff.MasterKind());
    w.Byte(staff.MasterValues());
    w.Byte(staff.m_au8Misc[0]);
    w.Byte(staff.m_au8Misc[1]);
}

void WriteMasterPoolEntry(TMasterContext& context, const CPoolEntry& entry, uint8_t countryLanguage)
{
    CMasterWriter& w = context.m_writer;
    w.Byte(countryLanguage);
    w.U16(context.m_names.Index(countryLanguage, MASTER_NAME_FIRST, Name(entry.m_szFirstName)));
    w.U16(context.m_names.Index(countryLanguage, MASTER_NAME_SURNAME, Name(entry.m_szLastName)));
    // An empty known-as name always gives position 0 and adds nothing to the list.
    w.U16(context.m_names.Index(countryLanguage, MASTER_NAME_KNOWN_AS, std::string_view()));
    w.Byte(entry.m_u8B64);
    w.Byte(entry.m_u8B68);
    w.U32(context.ClubRef(entry.m_iClub));
    w.Byte(entry.m_u8B69);
    w.S32(entry.m_BirthDate);
    // The pool bytes go out in this fixed order, not in the order of their member names.
    for (uint8_t b : {entry.m_u8B66, entry.m_u8B67, entry.m_u8B65, entry.m_u8B70, entry.m_u8B71, entry.m_u8B72,
                      entry.m_u8B73, entry.m_u8B74})
        w.Byte(b);
}
