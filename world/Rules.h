#pragma once

#include <cstdint>
#include <string>

class CKLFile;

// The international rules block of "Rules.sav": six name sets of five-language
// entries, two 3 x 6 number tables and eight further numbers.
struct TRulesBlock {
    char m_aaszNameSet1[6][5][30] = {};
    char m_aaszNameSet2[6][5][30] = {};
    char m_aszNameSet3[5][30] = {};
    char m_aaszNameSet4[6][5][30] = {};
    char m_aaszNameSet5[6][5][17] = {};
    char m_aszNameSet6[5][17] = {};
    int32_t m_aaiTable1[3][6] = {};
    int32_t m_aaiTable2[3][6] = {};
    int32_t m_aiMisc[8] = {};

    // The RULES_AND_MISC section.
    bool Write(CKLFile& file) const;
    bool Read(CKLFile& file);
    bool operator==(const TRulesBlock&) const = default;
};
