#pragma once

#include "tools/BaseHotfix.h"

#include <cstdint>
#include <map>
#include <string>

// Carries the badge file names of the clubs of the current country (of every
// country when none is selected) from one database to another.
class CFixBadgeNames : public CBaseHotfix {
public:
    CFixBadgeNames() : CBaseHotfix("Fix badge filenames", 1, HF_INTERNAL_ONLY | HF_NEEDS_FILE) {}
    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;

    // Club id (reserve flag cleared) and badge file name pairs up to "[EOF]" or the
    // end of the file; a later line for the same club wins.
    static std::map<uint32_t, std::string> ReadBadgeList(CHotfixFile& file);
};
