#pragma once

#include "tools/BaseHotfix.h"

#include <string>
#include <vector>

class CPlayer;
class TCompleteWorld;

// Lists the players on loan or under a contract that runs past the start of the
// season, with the loan dates and the lending club.
class CFixShowContractPlayers : public CBaseHotfix {
public:
    CFixShowContractPlayers() : CBaseHotfix("Show players with contract", 2, 0) {}
    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext&, CHotfixFile*, CReportModel&) override {}

    // Whether the player is listed, and the text of his entry.
    static bool IsListed(const TCompleteWorld& world, const CPlayer& player);
    static std::string Description(const TCompleteWorld& world, const CPlayer& player);
};

// One timing profile: how often a measured piece of code ran and how long.
struct TTimingProfile {
    std::string m_strName;
    int m_iId = 0;
    int m_iTotalMs = 0;
    int m_iMeasures = 0;
    int m_iMinMs = 0;
    int m_iMaxMs = 0;
};

// Shows the timing profiles of the program, one entry each. This editor measures
// nothing, so the list it is given is empty and the report stays empty.
class CShowProfile : public CBaseHotfix {
public:
    explicit CShowProfile(std::vector<TTimingProfile> profiles = {})
        : CBaseHotfix("Show profiles", 2, HF_INTERNAL_ONLY | HF_EXPERT), m_profiles(std::move(profiles))
    {
    }
    void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) override;
    void Create(TToolsContext&, CHotfixFile*, CReportModel&) override {}

private:
    std::vector<TTimingProfile> m_profiles;
};
