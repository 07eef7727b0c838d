#pragma once

#include "report/ReportModel.h"
#include "tools/BaseHotfix.h"

#include <cstdint>
#include <map>
#include <vector>

struct TToolsContext;

// "Fix original Shirt name files": gives the players their star heads and the clubs
// their original kits from the two lists in the tools folder, writes the lists the
// game reads back, then a list of every player with his star head.
class CFixOriginalKitNames : public CBaseHotfix {
public:
    CFixOriginalKitNames() : CBaseHotfix("Fix original Shirt name files", 1, HF_INTERNAL_ONLY) {}

    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext&, CHotfixFile*, CReportModel&) override {}
};

class CTabbedConfig;

// Reads the list of one part into config. When it cannot be read, adds the error
// (title, text) to the part's category and returns false; also false when the
// report was closed meanwhile.
bool LoadFixList(const TToolsContext& context, CReportModel& report, ReportHandle category,
                 const char* windowsPath, const char* title, const char* text, CTabbedConfig& config);

// A player or club whose id the star-head or kit part hands out anew, with the id
// it had before.
template <class T>
struct TIdHolder {
    T* holder;
    int32_t oldId;
};

// Drops the id (id(holder) gives the field) of every holder, one progress step each,
// telling twice(first, holder) of each holder whose id an earlier one had already.
// The old ids all go before the list hands them out again, so nothing stops
// half-way with a holder left without the id the list gives him.
template <class T, class Id, class Twice>
void DropOldIds(std::vector<TIdHolder<T>>& holders, CReportModel& report, Id id, Twice twice)
{
    std::map<int32_t, const T*> first;
    for (TIdHolder<T>& entry : holders) {
        report.StepProgress(1);
        int32_t& value = id(*entry.holder);
        if (value != 0) {
            const auto [it, fresh] = first.emplace(value, entry.holder);
            if (!fresh)
                twice(*it->second, *entry.holder);
        }
        value = 0;
    }
}

// The three parts of the hotfix, in the order it runs them.
// Star heads from "C:\Fix-Starheads.txt", written to "C:\Output - Starheads.txt".
void FixStarHeads(TToolsContext& context, CReportModel& report);
// Kit ids from "C:\Fix-Kora2Team.txt", written to "C:\Output - Kits <language>.txt".
void FixOriginalKits(TToolsContext& context, CReportModel& report);
// "C:\Output - Playerlist.txt": star-head id, name and club of every player.
void WriteStarHeadPlayerList(TToolsContext& context);
