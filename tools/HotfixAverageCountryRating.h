#pragma once

#include "tools/BaseHotfix.h"

// Keeps the 21 bytes from the level ratings to the transfer probability of every
// country as they were loaded, and puts them back from such a file where they
// were overwritten since.
class CHotfixAverageCountryRating : public CBaseHotfix {
public:
    CHotfixAverageCountryRating()
        : CBaseHotfix("Fix average rating buffer overflow", 2, HF_INTERNAL_ONLY | HF_NEEDS_FILE | HF_EXPERT)
    {
    }
    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;

    // The field a byte of the block comes from, e.g. "m_u8Relegation[2]".
    static const char* FieldName(int index);
};
