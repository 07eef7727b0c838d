/*
 * Reads and writes the international rules block as one RULES_AND_MISC section. The name sets go
 * out as quoted five-text lines, then the two number tables cell by cell, then the eight further
 * numbers. Reading follows the version the file carries. Files of the newer layout fill every row
 * of every set and table. Older files fill only a few name rows and the first three cells of each
 * table's first row, leaving the rest as they were.
 */
#include "world/Rules.h"

#include "persistence/KLFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// One quoted line into five texts: the text between each next pair of quotes;
// entries without a pair stay empty.
void ReadNames(CKLFile& file, char* dst, size_t width)
{
    std::string line;
    if (!file.ReadText(line))
        return;
    // pos moves past each closing quote, so each entry takes the next pair. With width 30, the
    // line "ab" "" "cd" gives "ab", "", "cd" and two empty entries. A text longer than 29
    // characters is cut to 29. An opening quote without a closing one leaves that entry and all
    // later ones empty.
    size_t pos = 0;
    for (size_t i = 0; i < 5; ++i) {
        char* entry = dst + i * width;
        const size_t open = line.find('"', pos);
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) {
            entry[0] = '\0';
            continue;
        }
        const size_t n = std::min(close - open - 1, width - 1);
        std::memcpy(entry, line.data() + open + 1, n);
        entry[n] = '\0';
        pos = close + 1;
    }
}

}  // namespace

bool TRulesBlock::Write(CKLFile& f) const
{
    // Unlike the record writers, ok && stops writing at the first failed call.
    bool ok = f.WriteIndex("RULES_AND_MISC") && f.WriteVersion();
    for (int i = 0; i < 6; ++i)
        ok = ok && f.WriteQuotedList(m_aaszNameSet1[i][0], 5, 30) && f.WriteQuotedList(m_aaszNameSet2[i][0], 5, 30);
    ok = ok && f.WriteQuotedList(m_aszNameSet3[0], 5, 30);
    for (int i = 0; i < 6; ++i)
        ok = ok && f.WriteQuotedList(m_aaszNameSet4[i][0], 5, 30) && f.WriteQuotedList(m_aaszNameSet5[i][0], 5, 17);
    ok = ok && f.WriteQuotedList(m_aszNameSet6[0], 5, 17);
    // Cells go out column by column, with each Table1 value followed by the Table2 value at the
    // same place. Read walks the same order.
    for (int k = 0; k < 6; ++k) {
        for (int j = 0; j < 3; ++j)
            ok = ok && f.WriteInt(m_aaiTable1[j][k]) && f.WriteInt(m_aaiTable2[j][k]);
    }
    ok = ok && f.WriteIntArray(m_aiMisc, 8);
    return ok && f.WriteIndexEnd("RULES_AND_MISC");
}

bool TRulesBlock::Read(CKLFile& f)
{
    if (!f.FindIndex("RULES_AND_MISC"))
        return false;
    f.ReadVersion();
    if (f.VersionAtLeast(0x2005, 5)) {
        for (int i = 0; i < 6; ++i) {
            ReadNames(f, m_aaszNameSet1[i][0], 30);
            ReadNames(f, m_aaszNameSet2[i][0], 30);
        }
        ReadNames(f, m_aszNameSet3[0], 30);
        for (int i = 0; i < 6; ++i) {
            ReadNames(f, m_aaszNameSet4[i][0], 30);
            ReadNames(f, m_aaszNameSet5[i][0], 17);
        }
        ReadNames(f, m_aszNameSet6[0], 17);
        for (int k = 0; k < 6; ++k) {
            for (int j = 0; j < 3; ++j) {
                f.ReadInt(m_aaiTable1[j][k]);
                f.ReadInt(m_aaiTable2[j][k]);
            }
        }
    } else {
        // The older layout holds eight name lines in this mixed order, and Table1 is read before
        // Table2 rather than interleaved.
        ReadNames(f, m_aaszNameSet1[0][0], 30);
        ReadNames(f, m_aaszNameSet2[0][0], 30);
        ReadNames(f, m_aaszNameSet1[1][0], 30);
        ReadNames(f, m_aszNameSet3[0], 30);
        ReadNames(f, m_aaszNameSet4[0][0], 30);
        ReadNames(f, m_aaszNameSet5[0][0], 17);
        ReadNames(f, m_aaszNameSet4[1][0], 30);
        ReadNames(f, m_aszNameSet6[0], 17);
        for (int k = 0; k < 3; ++k)
            f.ReadInt(m_aaiTable1[0][k]);
        for (int k = 0; k < 3; ++k)
            f.ReadInt(m_aaiTable2[0][k]);
    }
    // The eight further numbers follow in both layouts.
    for (int32_t& value : m_aiMisc)
        f.ReadInt(value);
    f.FindIndexEnd("RULES_AND_MISC");
    return true;
}
