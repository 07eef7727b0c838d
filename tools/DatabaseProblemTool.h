#pragma once

#include "report/ReportModel.h"

class CCompetitionRegistry;
class CCountry;
class CClub;
class CPlayer;
class CProblemLog;
class TCompleteWorld;

// Looks through the whole world for what is incomplete or contradictory (league
// calendars, promotion and relegation instructions, squads, names, careers) and
// reports one entry per country, club and player with problems.
class CDatabaseProblemTool : public ICommonReportHandler {
public:
    // competitions holds the nodes of every country; without one the league checks
    // find nothing to look at.
    CDatabaseProblemTool(const TCompleteWorld& world, const CCompetitionRegistry* competitions);

    void Run(CReportModel& report) override;

    // The checks of one object, each adding its messages to log.
    void CheckCountry(const CCountry& country, CProblemLog& log) const;
    void CheckPromotionRelegation(const CCountry& country, CProblemLog& log) const;
    void CheckClub(const CClub& club, CProblemLog& log) const;
    void CheckPlayer(const CPlayer& player, CProblemLog& log) const;

private:
    int CompetitionCountry(const CCountry& country) const;

    const TCompleteWorld& m_World;
    const CCompetitionRegistry* m_pCompetitions;
};
