/*
 * Reads and writes one PL_POOL entry and fills in the values older files lack. NeedsCompletion
 * recognises the defaults Read sets for files below 0x2007, as well as their zeroed variants.
 * Complete then replaces those defaults with look values and two random draws.
 */
#include "world/PlayerPool.h"

#include "common/Date.h"
#include "persistence/DateSection.h"
#include "persistence/KLFile.h"
#include "world/Random.h"
#include "world/RecordText.h"

bool CPoolEntry::Write(CKLFile& f) const
{
    // Each write runs before the && ok test, so a failed field does not stop the later ones; the
    // result is false if any write failed.
    bool ok = f.WriteIndex("PL_POOL");
    ok = WriteRecordText(f, m_szFirstName) && ok;
    ok = WriteRecordText(f, m_szLastName) && ok;
    ok = WriteRecordText(f, m_szKnownAs) && ok;
    ok = f.WriteU8(m_u8B64) && ok;
    ok = f.WriteU8(m_u8B68) && ok;
    ok = f.WriteInt(static_cast<int32_t>(m_iClub)) && ok;
    ok = f.WriteU8(m_u8B69) && ok;
    ok = WriteDate(f, m_BirthDate) && ok;
    for (uint8_t b : {m_u8B66, m_u8B67, m_u8B65, m_u8B70, m_u8B71, m_u8B72, m_u8B73, m_u8B74})
        ok = f.WriteU8(b) && ok;
    return f.WriteIndexEnd("PL_POOL") && ok;
}

bool CPoolEntry::Read(CKLFile& f)
{
    if (!f.FindIndex("PL_POOL"))
        return false;
    f.ReadText(m_szFirstName, sizeof m_szFirstName);
    f.ReadText(m_szLastName, sizeof m_szLastName);
    f.ReadText(m_szKnownAs, sizeof m_szKnownAs);
    f.ReadU8(m_u8B64);
    f.ReadU8(m_u8B68);
    f.ReadInt(m_iClub);
    // Fields come in the order Write uses. b69 exists only from format 0x2004; the birth date and
    // the eight bytes exist only from 0x2007.
    if (f.MajorAtLeast(0x2004))
        f.ReadU8(m_u8B69);
    if (f.MajorAtLeast(0x2007)) {
        ReadDate(f, m_BirthDate);
        for (uint8_t* b : {&m_u8B66, &m_u8B67, &m_u8B65, &m_u8B70, &m_u8B71, &m_u8B72, &m_u8B73, &m_u8B74})
            f.ReadU8(*b);
    } else {
        // Older files knew none of these; the entry is completed after loading.
        m_BirthDate = 0;
        m_u8B66 = 4;
        m_u8B67 = m_u8B65 = 0;
        m_u8B70 = m_u8B71 = m_u8B72 = 0;
        m_u8B73 = 1;
        m_u8B74 = 2;
    }
    f.FindIndexEnd("PL_POOL");
    return true;
}

bool CPoolEntry::NeedsCompletion() const
{
    return IsValid() && m_BirthDate == 0 && (m_u8B66 == 0 || m_u8B66 == 4) && m_u8B67 == 0 && m_u8B65 == 0 &&
           m_u8B70 == 0 && m_u8B71 == 0 && m_u8B72 == 0 && m_u8B73 <= 1 && (m_u8B74 == 0 || m_u8B74 == 2);
}

void CPoolEntry::Complete(const uint8_t look[4])
{
    m_u8B70 = look[0];
    m_u8B71 = look[1];
    m_u8B72 = look[2];
    m_u8B74 = look[3];
    m_u8B73 = 1;
    // Rand() is 0..32767, so d and f span 0..100. For example, d 95 gives b67 3 and d 70 gives 1,
    // while f 20 gives b66 1 and f 90 gives 3. Drawing d before f fixes the results for a given
    // seed.
    const int d = Rand() * 100 / 32767;
    const int f = Rand() * 100 / 32767;
    m_u8B67 = d > 90 ? 3 : d > 80 ? 2 : d > 60 ? 1 : 0;
    m_u8B66 = f >= 98 ? 4 : f >= 86 ? 3 : f <= 30 ? 1 : 2;
}
