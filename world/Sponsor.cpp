/*
 * Writes and reads a sponsor record as its SPONSOR section: name, number and two texts, in the
 * same order both ways. Writing attempts every field before it reports failure. Reading gives up
 * only when the section start is missing.
 */
#include "world/Sponsor.h"

#include "persistence/KLFile.h"
#include "world/RecordText.h"

bool CSponsor::Write(CKLFile& f) const
{
    bool ok = f.WriteIndex("SPONSOR");
    ok = WriteRecordText(f, m_szName) && ok;
    ok = f.WriteInt(m_iNumber) && ok;
    ok = WriteRecordText(f, m_szText1) && ok;
    ok = WriteRecordText(f, m_szText2) && ok;
    return f.WriteIndexEnd("SPONSOR") && ok;
}

bool CSponsor::Read(CKLFile& f)
{
    if (!f.FindIndex("SPONSOR"))
        return false;
    f.ReadText(m_szName, sizeof m_szName);
    f.ReadInt(m_iNumber);
    f.ReadText(m_szText1, sizeof m_szText1);
    f.ReadText(m_szText2, sizeof m_szText2);
    f.FindIndexEnd("SPONSOR");
    return true;
}
