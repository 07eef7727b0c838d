#pragma once

#include "competitions/CompetitionId.h"
#include "report/ReportModel.h"

#include <string>

class CClub;
class CCountry;
class TCompleteWorld;

// "Aggiorna club" of the league composition editor: the clubs of one league take
// their data from another copy of the country's file. Only clubs that exist in
// both the file and the world are touched; reserve teams are skipped.
class CCopyLeagueHandler : public ICommonReportHandler {
public:
    // league is the league whose teams are updated; path the chosen country file.
    CCopyLeagueHandler(TCompleteWorld& world, CompetitionId league, std::string path);

    void Run(CReportModel& report) override;

    // Clubs of the league's country are updated in this copy of the country rather
    // than in the world (an editor that keeps its own copy until OK).
    void SetTargetCountry(CCountry* copy) { m_pTargetCountry = copy; }

    // Clubs updated by the last run.
    int ImportedCount() const { return m_iImported; }

    // The file dialog's filter (text 236 with "Country<n>.sav") and title (text 235).
    static std::string FileFilter(int country);
    static std::string Title();

    // Takes over what the club is (names, contacts, finances, statistics, honours,
    // stadium, kit, badge, position) from source. The club keeps its id and its
    // members: the source's persons live in another register.
    static void CopyClubData(CClub& target, const CClub& source);

private:
    TCompleteWorld& m_World;
    CompetitionId m_u32League;
    std::string m_strPath;
    int m_iImported = 0;
    CCountry* m_pTargetCountry = nullptr;
};
