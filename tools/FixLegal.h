#pragma once

#include "tools/BaseHotfix.h"

#include <string>

class TCompleteWorld;

// Writes every competition and club name of the countries in all languages into
// one tab-separated list for the legal review.
class CFixForLegal : public CBaseHotfix {
public:
    CFixForLegal()
        : CBaseHotfix("Legal - List with Names, Stadium", 1, HF_INTERNAL_ONLY | HF_NEEDS_FILE | HF_NO_HEADER)
    {
    }
    void Apply(TToolsContext&, CHotfixFile*, CReportModel&) override {}
    void Create(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;

    // The whole list.
    static std::string LegalList(TCompleteWorld& world);
};

// Takes out of the database what the final build may not ship: the youth pools'
// names, the additional managers, the clubs' telephone numbers and the persons'
// nicknames; every club member becomes a real player.
class CFixLegalIssues : public CBaseHotfix {
public:
    CFixLegalIssues() : CBaseHotfix("Fix database for final build (legal)", 1, HF_INTERNAL_ONLY) {}
    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext&, CHotfixFile*, CReportModel&) override {}
};
