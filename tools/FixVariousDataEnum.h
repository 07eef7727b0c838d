#pragma once

#include "tools/BaseHotfix.h"

#include <vector>

class CReportModel;
struct TToolsContext;

// "Various Lists/Fixes": lets the user pick one of the enumeration scripts and runs
// it over the world.
class CFixVariousDataEnum : public CBaseHotfix {
public:
    CFixVariousDataEnum() : CBaseHotfix("Various Lists/Fixes", 2, HF_INTERNAL_ONLY) {}

    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext&, CHotfixFile*, CReportModel&) override {}
};

// The numbers of the scripts the choice offers, in the order of the list: those
// without the expert bit. Entry i of the list runs script OfferedEnumScripts()[i].
std::vector<int> OfferedEnumScripts();

// Runs script 0..12 with the report titled by its name and finishes it; nothing
// for another number. Also runs the scripts the choice does not offer.
void RunEnumScript(int number, TToolsContext& context, CReportModel& report);
