/*
 * Runs the "update clubs" import as a report handler. It opens the chosen country file, reads it
 * into the matching country slot of a new, separate TCompleteWorld, and checks that the league
 * exists there as well. Then, for each team of the world's league, it copies the club data from
 * the file's club with the same id. Progress, per-club results and errors go to the report, and a
 * close request stops the loop between clubs. SetTargetCountry must be called before Run for the
 * league's own country to be updated in the editor's copy.
 */
#include "tools/CopyLeagueHandler.h"

#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"
#include "world/World.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

CCopyLeagueHandler::CCopyLeagueHandler(TCompleteWorld& world, CompetitionId league, std::string path)
    : m_World(world), m_u32League(league), m_strPath(std::move(path))
{
}

std::string CCopyLeagueHandler::FileFilter(int country)
{
    const std::string name = StrFormat("Country%d.sav", country);
    return FormatMessage(IDS_IMPORT_LEAGUES_FILTER, name.c_str(), name.c_str());
}

std::string CCopyLeagueHandler::Title()
{
    return LoadString(IDS_IMPORT_LEAGUES);
}

void CCopyLeagueHandler::CopyClubData(CClub& target, const CClub& source)
{
    // Id, member count and the member list are saved before the whole-object assignment and put
    // back after it; everything else comes from source.
    const uint32_t id = target.m_iId;
    const int32_t memberCount = target.m_iMemberCount;
    uint32_t members[CLUB_MAX_MEMBERS];
    std::copy(std::begin(target.m_aiMember), std::end(target.m_aiMember), members);

    target = source;

    target.m_iId = id;
    target.m_iMemberCount = memberCount;
    std::copy(std::begin(members), std::end(members), target.m_aiMember);
}

void CCopyLeagueHandler::Run(CReportModel& report)
{
    // Reset first, so ImportedCount is 0 after a run that fails before any club.
    m_iImported = 0;
    const int language = GetDatabaseLanguage();
    report.SetReportTitle(Title());

    auto error = [&](const std::string& text) { report.AddEntry(0, RITYPE_ERROR, text, text); };

    CKLFile file;
    if (!file.OpenRead(m_strPath)) {
        error(FormatMessage(IDS_CANNOT_OPEN_FILE, m_strPath.c_str()));
        return;
    }

    // The file is read as its own database, into the slot of the league's country:
    // its clubs then carry the ids the world's clubs have. Nobody is asked
    // anything while it loads.
    const int country = CompCountry(m_u32League);
    // A league missing from the world, or a country outside 1..COUNTRY_COUNT-1, leaves read false
    // and is reported as the wrong file.
    const auto* league = m_World.Competitions().FindAs<CDBLeagueBase>(m_u32League);
    auto other = std::make_unique<TCompleteWorld>();
    bool read = false;
    if (league && country >= 1 && country < COUNTRY_COUNT) {
        CCountry& slot = other->Country(country);
        read = slot.Read(file, other->ClubContext());
        // RepairClubs runs on the slot with the temporary world's person register, whatever Read
        // returned.
        slot.RepairClubs(&other->Persons(), other.get());
    }
    file.Close();
    // The file must have loaded and must also contain a league with the same id.
    if (!read || !other->Competitions().FindAs<CDBLeagueBase>(m_u32League)) {
        error(LoadString(IDS_IMPORT_WRONG_FILE));
        return;
    }

    // The team list is taken first: a club update does not touch it, but the
    // list must not be read while it changes.
    std::vector<uint32_t> teams;
    // The teams come from the world's league, not the file's; teams that are only in the file are
    // ignored.
    for (int i = 0; i < league->GetTeamCount(); ++i)
        teams.push_back(league->GetTeam(i));
    report.SetProgressRange(0, static_cast<int>(teams.size()));

    for (uint32_t team : teams) {
        if (report.IsCloseRequested())
            break;
        report.StepProgress(1);
        // Ids with country 0 and national teams are skipped without a report entry.
        if (ClubCountryOf(team) == 0 || ClubNumberOf(team) == CLUB_NUMBER_NATIONAL)
            continue;
        // Only clubs of the league's own country go to the target copy; clubs from other countries
        // are updated in the world.
        CCountry& home = m_pTargetCountry && ClubCountryOf(team) == country ? *m_pTargetCountry
                                                                             : m_World.Country(ClubCountryOf(team));
        CClub* target = home.FindClub(team);
        const CClub* source = other->Country(ClubCountryOf(team)).FindClub(team);
        if (!target || !source)
            continue;
        // Reserve teams get an info entry and are not counted.
        if (team & CLUB_RESERVE_FLAG) {
            const std::string text = FormatMessage(IDS_IMPORT_RESERVE_SKIPPED, target->ReserveName(language).c_str());
            report.AddEntry(0, RITYPE_INFO, text, text);
            continue;
        }
        CopyClubData(*target, *source);
        ++m_iImported;
        // The name is read after the copy, so the message shows the name taken from the file.
        const std::string text = FormatMessage(IDS_IMPORT_DONE, target->m_aszName[language]);
        report.AddEntry(0, RITYPE_SUCCESS, text, text);
    }
}
