#pragma once

#include "report/ReportModel.h"
#include "tools/BaseHotfix.h"

struct TToolsContext;

// "Fix original Shirt name files": gives the players their star heads and the clubs
// their original kits from the two lists in the tools folder, writes the lists the
// game reads back, then a list of every player with his star head.
class CFixOrginalKitNames : public CBaseHotfix {
public:
    CFixOrginalKitNames() : CBaseHotfix("Fix original Shirt name files", 1, HF_INTERNAL_ONLY) {}

    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext&, CHotfixFile*, CReportModel&) override {}
};

class CTabbedConfig;

// Reads the list of one part into config. When it cannot be read, adds the error
// (title, text) to the part's category and returns false; also false when the
// report was closed meanwhile.
bool LoadFixList(const TToolsContext& context, CReportModel& report, ReportHandle category,
                 const char* windowsPath, const char* title, const char* text, CTabbedConfig& config);

// The three parts of the hotfix, in the order it runs them.
// Star heads from "C:\Fix-Starheads.txt", written to "C:\Output - Starheads.txt".
void FixStarHeads(TToolsContext& context, CReportModel& report);
// Kit ids from "C:\Fix-Kora2Team.txt", written to "C:\Output - Kits <language>.txt".
void FixOriginalKits(TToolsContext& context, CReportModel& report);
// "C:\Output - Playerlist.txt": star-head id, name and club of every player.
void WriteStarHeadPlayerList(TToolsContext& context);
