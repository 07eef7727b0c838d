#pragma once

#include <cstdint>
#include <string>

class CKLFile;

// Staff kinds of persons (0 is a player).
constexpr int STAFF_KIND_MIN = 1;
constexpr int STAFF_KIND_MAX = 18;
// The game's master file knows the kinds up to this one.
constexpr int STAFF_KIND_MASTER_MAX = 13;
constexpr int STAFF_FOCUS_MAX = 10;

// "Allenatore", "Amm. delegato", ...; empty for kinds outside 1..18.
const char* StaffKindLabel(int kind);
// The menu command that creates a staff member of the kind ("Nuovo allenatore", ...).
const char* StaffKindCommand(int kind);
// The list line of a staff member: name, a tab, the kind's label.
std::string StaffListText(const std::string& name, int kind);
// "(Nessuna preferenza specifica)", "Concentrati sull'attacco", ... for the focus 0..10.
const char* StaffFocusText(int focus);

// The national coach of a country (its MANAGER section).
class CNationalCoach {
public:
    // Every field empty.
    void Clear() { *this = CNationalCoach(); }
    bool Write(CKLFile& file) const;
    // False when the section is missing; the record then stays as it was.
    bool Read(CKLFile& file);
    // Skills 0..15, national experience 0..6, international experience 0..4.
    void Repair();

    char m_szFirstName[16] = {};
    char m_szLastName[20] = {};
    char m_szNickname[20] = {};
    int32_t m_iNationality = 0;
    int32_t m_BirthDate = 0;
    uint8_t m_au8Skill[4] = {};
    uint8_t m_au8Language[4] = {};
    uint8_t m_u8NationalExperience = 0;
    uint8_t m_u8InternationalExperience = 0;

    bool operator==(const CNationalCoach&) const = default;
};

// An entry of a country's free staff list (its STAFF record inside STAFFS).
class CFreeStaff {
public:
    void Clear() { *this = CFreeStaff(); }
    bool Write(CKLFile& file) const;
    bool Read(CKLFile& file);

    // What the master file receives: the kind capped at 13 and the two small values
    // packed into one byte, each capped at 4.
    uint8_t MasterKind() const;
    uint8_t MasterValues() const;

    char m_szFirstName[16] = {};
    char m_szLastName[25] = {};
    uint8_t m_u8Kind = 0;
    uint8_t m_au8Value[2] = {};
    uint8_t m_au8Misc[2] = {};

    bool operator==(const CFreeStaff&) const = default;
};
