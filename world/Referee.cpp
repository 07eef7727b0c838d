/*
 * Converts a country's referee record to and from its REFEREE section and maps peculiarity indices
 * to the editor's texts. Repair pulls a stored peculiarity back into the range those texts cover.
 */
#include "world/Referee.h"

#include "persistence/KLFile.h"
#include "world/RecordText.h"

namespace {
constexpr const char* kPeculiarity[REFEREE_PECULIARITY_COUNT] = {
    "Arbitro di livello internazionale",
    "Persona dura",
    "Non interviene molto nel gioco",
    "Non apprezza gli allenatori che urlano dalla panchina",
    "Prende decisioni coraggiose",
    "Un codardo",
    "Nessuno",
};
}  // namespace

const char* RefereePeculiarityText(int peculiarity)
{
    // Any index outside 0..6 gives an empty text instead of reading past the table.
    return peculiarity >= 0 && peculiarity < REFEREE_PECULIARITY_COUNT ? kPeculiarity[peculiarity] : "";
}

bool CReferee::Write(CKLFile& f) const
{
    bool ok = f.WriteIndex("REFEREE");
    // Placing ok after the call means every field is still attempted after an earlier failure. The
    // result is true only when all writes succeeded.
    ok = WriteRecordText(f, m_szFirstName) && ok;
    ok = WriteRecordText(f, m_szLastName) && ok;
    ok = f.WriteS8(m_u8Peculiarity) && ok;
    return f.WriteIndexEnd("REFEREE") && ok;
}

bool CReferee::Read(CKLFile& f)
{
    if (!f.FindIndex("REFEREE"))
        return false;
    f.ReadText(m_szFirstName, sizeof m_szFirstName);
    f.ReadText(m_szLastName, sizeof m_szLastName);
    f.ReadU8(m_u8Peculiarity);
    f.FindIndexEnd("REFEREE");
    return true;
}

void CReferee::Repair()
{
    // Any stored value from 7 to 255 becomes 6, the last entry.
    if (m_u8Peculiarity >= REFEREE_PECULIARITY_COUNT)
        m_u8Peculiarity = REFEREE_PECULIARITY_COUNT - 1;
}
