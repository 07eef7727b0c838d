#pragma once

#include "tools/BaseHotfix.h"

#include <cstdint>
#include <map>

// Sets the empics ids of the players from a list keyed by star-head id, or only
// reports where they differ.
class CFixEmpics : public CBaseHotfix {
public:
    static constexpr const char* kQuestion =
        "Do you want to apply empic modifications to players? (Else they only will be reported)";

    CFixEmpics() : CBaseHotfix("Fix empics ids", 1, HF_INTERNAL_ONLY | HF_NEEDS_FILE | HF_NO_HEADER) {}
    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;

    // Star-head id -> empics id from the lines "starhead|empics" after the first
    // line; lines without a bar or without a star-head id are left out.
    static std::map<int32_t, int32_t> ReadEmpicsList(CHotfixFile& file);
};
