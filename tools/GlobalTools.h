#pragma once

#include "persistence/BadgeFiles.h"
#include "report/ReportModel.h"

#include <string>

class CClub;
class IUserPrompt;
class TCompleteWorld;

// Reports for every club which badge sizes exist: under the club's default path,
// as a loose file of its stored path, or in "badges.big" of the installation.
class CGlobalToolsCheckBadgesProcessor : public ICommonReportHandler {
public:
    // installDir holds the badge folder "badges" and the archive "badges.big".
    CGlobalToolsCheckBadgesProcessor(const TCompleteWorld& world, std::string installDir);
    void Run(CReportModel& report) override;

    // The generic badge of the club's badge settings, with "%d" for the size.
    static std::string DefaultBadgePath(const CClub& club);

private:
    const TCompleteWorld& m_World;
    std::string m_strInstallDir;
};

// What the contract start check may do, as answered to its question.
enum class ContractCheckMode { Cancelled, Update, ReportOnly };
// Asks whether better contract start dates may be written (Yes/No/Cancel).
ContractCheckMode AskContractCheckMode(IUserPrompt& prompt);

// Looks for players whose contract start year is at most 1984 and takes a later
// start year from their career when there is one.
class CGlobalToolsContractStartProcessor : public ICommonReportHandler {
public:
    CGlobalToolsContractStartProcessor(TCompleteWorld& world, bool allowUpdates);
    void Run(CReportModel& report) override;

private:
    TCompleteWorld& m_World;
    bool m_bAllowUpdates;
};

// Lists the countries with their ids, sorted by name.
class CGlobalToolsCountryProcessor : public ICommonReportHandler {
public:
    explicit CGlobalToolsCountryProcessor(const TCompleteWorld& world);
    void Run(CReportModel& report) override;

private:
    const TCompleteWorld& m_World;
};
