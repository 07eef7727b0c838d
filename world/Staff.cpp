/*
 * Holds the Italian display texts for staff kinds and staff focus values, and reads and writes two
 * staff records of a country file: the national coach (MANAGER section) and an entry of the free
 * staff list (STAFF section). The text lookups index fixed tables and give an empty text for any
 * value outside their range. Each record's Write emits its fields in one fixed order, and Read
 * takes them back in that order between the section's index and index-end lines. Repair,
 * MasterKind and MasterValues only clamp or pack values already held.
 */
#include "world/Staff.h"

#include "common/Date.h"
#include "common/Text.h"
#include "persistence/DateSection.h"
#include "persistence/KLFile.h"
#include "world/RecordText.h"

#include <algorithm>
#include <cstring>

namespace {

// Indexed by staff kind. Slot 0 is the player kind and stays empty, so the table has
// STAFF_KIND_MAX + 1 entries.
constexpr const char* kKindLabel[STAFF_KIND_MAX + 1] = {
    "",
    "Allenatore",
    "Amm. delegato",
    "Presidente",
    "Allenatore in seconda",
    "Allenatore portieri",
    "Allenatore riserve",
    "Allenatore Primavera",
    "Capo osservatori",
    "Medico sociale",
    "Special. del ginocchio",
    "Specialista della caviglia",
    "Specialista muscolare",
    "Massaggiatore",
    "Psicologo",
    "Direttore esecutivo",
    "Addetto marketing",
    "Responsabile stadio",
    "Resp. servizi tifosi",
};

// Kept parallel to kKindLabel: the same index names the same kind in both tables.
constexpr const char* kKindCommand[STAFF_KIND_MAX + 1] = {
    "",
    "Nuovo allenatore",
    "Nuovo amm. delegato",
    "Nuovo presidente",
    "Nuovo allenatore in seconda",
    "Nuovo allenatore portieri",
    "Nuovo allenatore riserve",
    "Nuovo allenatore Primavera",
    "Nuovo capo osservatori",
    "Nuovo medico sociale",
    "Nuovo specialista del ginocchio",
    "Nuovo specialista della caviglia",
    "Nuovo specialista muscolare",
    "Nuovo massaggiatore",
    "Nuovo psicologo",
    "Nuovo direttore esecutivo",
    "Nuovo addetto marketing",
    "Nuovo responsabile stadio",
    "Nuovo responsabile servizi tifosi",
};

// Indexed by focus 0..STAFF_FOCUS_MAX; entry 0 is the no-preference text.
constexpr const char* kFocusText[STAFF_FOCUS_MAX + 1] = {
    "(Nessuna preferenza specifica)",
    "Concentrati sull'attacco",
    "Concentrati sulla difesa",
    "Concentrati sulla disciplina",
    "Concentrati sul carattere dei giocatori",
    "Concentrati sulla forma fisica",
    "Concentrati sulla tattica",
    "Concentrati sulla lingua",
    "Concentrati sui contratti a lungo termine",
    "Concentrati sui giocatori della Primavera",
    "Concentrati sui giocatori esperti",
};

}  // namespace

const char* StaffKindLabel(int kind)
{
    // Kind 0 (a player) is below STAFF_KIND_MIN and gives the empty text, like any negative or
    // too-large kind.
    return kind >= STAFF_KIND_MIN && kind <= STAFF_KIND_MAX ? kKindLabel[kind] : "";
}

const char* StaffKindCommand(int kind)
{
    return kind >= STAFF_KIND_MIN && kind <= STAFF_KIND_MAX ? kKindCommand[kind] : "";
}

std::string StaffListText(const std::string& name, int kind)
{
    // An unknown kind still gets the tab, so the line always has two columns. For example, kind 25
    // gives the name, a tab and nothing after it.
    return name + "\t" + StaffKindLabel(kind);
}

const char* StaffFocusText(int focus)
{
    return focus >= 0 && focus <= STAFF_FOCUS_MAX ? kFocusText[focus] : "";
}

// ---- national coach --------------------------------------------------------------------

bool CNationalCoach::Write(CKLFile& f) const
{
    // Every write is attempted; ok only records whether any of them failed.
    bool ok = f.WriteIndex("MANAGER");
    ok = WriteRecordText(f, m_szFirstName) && ok;
    ok = WriteRecordText(f, m_szLastName) && ok;
    ok = WriteRecordText(f, m_szNickname) && ok;
    ok = f.WriteInt(m_iNationality) && ok;
    ok = WriteDate(f, m_BirthDate) && ok;
    // All four skill bytes come first, then all four language bytes; Read follows the same order.
    for (uint8_t skill : m_au8Skill)
        ok = f.WriteU8(skill) && ok;
    for (uint8_t language : m_au8Language)
        ok = f.WriteU8(language) && ok;
    ok = f.WriteU8(m_u8NationalExperience) && ok;
    ok = f.WriteU8(m_u8InternationalExperience) && ok;
    return f.WriteIndexEnd("MANAGER") && ok;
}

bool CNationalCoach::Read(CKLFile& f)
{
    if (!f.FindIndex("MANAGER"))
        return false;
    // The texts are read in declaration order: first name, last name, nickname, each into a buffer
    // of its own size.
    f.ReadText(m_szFirstName, sizeof m_szFirstName);
    f.ReadText(m_szLastName, sizeof m_szLastName);
    f.ReadText(m_szNickname, sizeof m_szNickname);
    f.ReadInt(m_iNationality);
    ReadDate(f, m_BirthDate);
    for (uint8_t& skill : m_au8Skill)
        f.ReadU8(skill);
    for (uint8_t& language : m_au8Language)
        f.ReadU8(language);
    f.ReadU8(m_u8NationalExperience);
    f.ReadU8(m_u8InternationalExperience);
    f.FindIndexEnd("MANAGER");
    return true;
}

void CNationalCoach::Repair()
{
    // Only upper limits are needed because the fields are unsigned. For example, a skill of 20
    // becomes 15 and an international experience of 9 becomes 4.
    for (uint8_t& skill : m_au8Skill)
        skill = std::min<uint8_t>(skill, 15);
    m_u8NationalExperience = std::min<uint8_t>(m_u8NationalExperience, 6);
    m_u8InternationalExperience = std::min<uint8_t>(m_u8InternationalExperience, 4);
}

// ---- free staff ------------------------------------------------------------------------

bool CFreeStaff::Write(CKLFile& f) const
{
    bool ok = f.WriteIndex("STAFF");
    ok = WriteRecordText(f, m_szFirstName) && ok;
    ok = WriteRecordText(f, m_szLastName) && ok;
    ok = f.WriteU8(m_u8Kind) && ok;
    // The file has the two small values the other way round.
    ok = f.WriteU8(m_au8Value[1]) && ok;
    ok = f.WriteU8(m_au8Value[0]) && ok;
    ok = f.WriteU8(m_au8Misc[0]) && ok;
    ok = f.WriteU8(m_au8Misc[1]) && ok;
    return f.WriteIndexEnd("STAFF") && ok;
}

bool CFreeStaff::Read(CKLFile& f)
{
    if (!f.FindIndex("STAFF"))
        return false;
    f.ReadText(m_szFirstName, sizeof m_szFirstName);
    f.ReadText(m_szLastName, sizeof m_szLastName);
    f.ReadU8(m_u8Kind);
    // This matches Write: the second small value stands first in the file.
    f.ReadU8(m_au8Value[1]);
    f.ReadU8(m_au8Value[0]);
    f.ReadU8(m_au8Misc[0]);
    f.ReadU8(m_au8Misc[1]);
    f.FindIndexEnd("STAFF");
    return true;
}

// Kinds 14..18 all become 13; for example, kind 18 gives 13 and kind 5 stays 5.
uint8_t CFreeStaff::MasterKind() const { return std::min<uint8_t>(m_u8Kind, STAFF_KIND_MASTER_MAX); }

uint8_t CFreeStaff::MasterValues() const
{
    // Value 0 goes in the low four bits and value 1 in the high four bits. For example, values 3
    // and 7 give 3 + 16 x 4 = 67.
    return static_cast<uint8_t>(std::min<uint8_t>(m_au8Value[0], 4) + 16 * std::min<uint8_t>(m_au8Value[1], 4));
}
