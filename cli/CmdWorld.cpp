/*
 * Implements the info and save commands. Both first check for a database folder, load the
 * installation and let ReportLoad decide whether the load is usable. info then counts the world's
 * contents per country, person and competition. save loads through a CDocument, refuses an
 * in-place save over damaged files unless forced, copies extra files along for a save elsewhere,
 * and writes. When nothing else fails, both return the load's own exit code, so a load with
 * reported problems still ends with 1.
 */
#include "cli/Command.h"

#include "app/Document.h"
#include "cli/StderrPrompt.h"
#include "common/FileUtil.h"
#include "common/Text.h"
#include "competitions/CompetitionId.h"
#include "competitions/DBCompetition.h"
#include "master/CountryMaster.h"
#include "world/Installation.h"
#include "world/World.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

std::string DatabaseDir(const std::string& install)
{
    return ResolvePathNoCase(install + "/database");
}

bool CheckInstall(const char* command, const std::string& install)
{
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception, so the caller gets its own message and kExitNotLoaded.
    std::error_code ec;
    if (std::filesystem::is_directory(DatabaseDir(install), ec))
        return true;
    std::fprintf(stderr, "kora-db %s: no database folder in '%s'\n", command, install.c_str());
    return false;
}

void LoadWorld(TCompleteWorld& world, const std::string& install)
{
    LoadInstallation(world, install);
}

}  // namespace

int RunInfo(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("kora-db info: expected one installation folder\n", stderr);
        return kExitUsage;
    }
    if (!CheckInstall("info", args[0]))
        return kExitNotLoaded;
    CStderrPrompt prompt;
    TCompleteWorld world(&prompt);
    LoadWorld(world, args[0]);
    // Only an unloadable database stops here. A load with issues goes on counting, and its
    // kExitFailure is what info finally returns.
    const int loaded = ReportLoad("info", world);
    if (loaded == kExitNotLoaded)
        return loaded;

    size_t clubs = 0, nationalTeams = 0, referees = 0, stadiums = 0;
    int complete = 0;
    // Country slots start at 1; slot 0 is not counted.
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        CCountry& country = world.Country(i);
        clubs += country.ClubCountWithoutNational();
        // National teams are the clubs a country holds beyond those counted without national
        // teams. For example, 20 clubs of which 18 are without national teams gives 2.
        nationalTeams += country.Clubs().size() - country.ClubCountWithoutNational();
        referees += country.Referees().size();
        stadiums += country.Stadiums().size();
        // The bool result adds 1 for each complete country and 0 otherwise.
        complete += IsMasterCountryComplete(country, &world.Competitions());
    }
    size_t players = 0, staff = 0;
    // Every person falls into exactly one of the two counts, depending on IsPlayer.
    world.Persons().ForEach([&](CPlayer& person) { (person.IsPlayer() ? players : staff)++; });
    std::printf("countries: %d\n", world.LoadedCountryFiles());
    std::printf("complete_countries: %d\n", complete);
    std::printf("clubs: %zu\n", clubs);
    std::printf("national_teams: %zu\n", nationalTeams);
    std::printf("players: %zu\n", players);
    std::printf("staff: %zu\n", staff);
    std::printf("free_agents: %zu\n", world.m_aWithoutClub.size());
    std::printf("referees: %zu\n", referees);
    std::printf("stadiums: %zu\n", stadiums);
    // Competitions of the countries; the international level is not a country.
    size_t leagues = 0, cups = 0, pools = 0;
    for (const auto& [id, node] : world.Competitions().Nodes()) {
        const int country = CompCountry(id);
        // The country is taken from the competition id. Ids outside 1..COUNTRY_COUNT-1, such as
        // the international level, are skipped.
        if (country < 1 || country >= COUNTRY_COUNT)
            continue;
        // Leagues and pools are told apart by the id's type, and cups by the node's kind. A
        // competition that matches none of the three is not counted.
        if (CompTypeOf(id) == COMP_LEAGUE)
            ++leagues;
        else if (CompTypeOf(id) == COMP_POOL)
            ++pools;
        else if (node->GetKind() == DB_CUP)
            ++cups;
    }
    std::printf("leagues: %zu\n", leagues);
    std::printf("cups: %zu\n", cups);
    std::printf("pools: %zu\n", pools);
    return loaded;
}

int RunSave(const std::vector<std::string>& args)
{
    std::string install, target;
    bool restorePoint = true;
    bool force = false;
    // Options may come in any order. The first other word is the installation, and a second one is
    // a usage error.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-backup") {
            restorePoint = false;
        } else if (args[i] == "--force") {
            force = true;
        } else if (args[i] == "--to") {
            if (i + 1 >= args.size()) {
                std::fputs("kora-db save: --to needs a folder\n", stderr);
                return kExitUsage;
            }
            // The increment consumes the folder after --to, so "--to out X" reads "out" as the
            // target and "X" as the installation.
            target = args[++i];
        } else if (install.empty()) {
            install = args[i];
        } else {
            std::fprintf(stderr, "kora-db save: unexpected argument '%s'\n", args[i].c_str());
            return kExitUsage;
        }
    }
    if (install.empty()) {
        std::fputs("kora-db save: expected an installation folder\n", stderr);
        return kExitUsage;
    }
    if (!CheckInstall("save", install))
        return kExitNotLoaded;
    CStderrPrompt prompt;
    CDocument document(&prompt);
    document.SetRestorePoints(restorePoint);
    LoadWorld(document.World(), install);
    const int loaded = ReportLoad("save", document.World());
    if (loaded == kExitNotLoaded)
        return loaded;
    // The damaged-file check applies only to an in-place save, because a save with --to leaves the
    // original files alone.
    if (target.empty()) {
        // A best effort is never saved over the original without being asked to.
        const std::vector<std::string> damaged = document.World().DamagedFiles();
        if (!damaged.empty() && !force) {
            std::fprintf(stderr,
                         "kora-db save: nothing was written: these files were not read as they stood, and saving "
                         "would replace them with what was loaded (--force does that):\n");
            for (const std::string& path : damaged)
                std::fprintf(stderr, "  %s\n", path.c_str());
            return kExitFailure;
        }
        // SetReplaceDamaged is set only on the in-place path, and only with --force at this point,
        // since a refusal has already returned.
        document.SetReplaceDamaged(force);
    }
    if (!target.empty()) {
        // A copy must load on its own: take along what the load reads besides the
        // files a save writes.
        std::error_code ec;
        // Failure to create the target folder is not reported here; it surfaces when the save
        // cannot write there.
        std::filesystem::create_directories(target, ec);
        for (const char* name : {"countries.sav", "Assessment.sav"}) {
            const std::string from = ResolvePathNoCase(DatabaseDir(install) + "/" + name);
            // Only files that exist are copied, and copy errors are ignored through ec.
            if (std::filesystem::exists(from, ec))
                std::filesystem::copy_file(from, std::filesystem::path(target) / name,
                                           std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
    // An empty target means the save goes back into the installation.
    if (!document.Save(nullptr, target)) {
        const TCompleteWorld& world = document.World();
        // Reasons are matched to errors by index. An error without a reason at that index prints
        // an empty reason.
        for (size_t i = 0; i < world.SaveErrors().size(); ++i)
            std::fprintf(stderr, "kora-db save: could not write %s: %s\n", world.SaveErrors()[i].c_str(),
                         i < world.SaveErrorReasons().size() ? world.SaveErrorReasons()[i].c_str() : "");
        return kExitFailure;
    }
    // A successful save still returns 1 when the load reported problems.
    return loaded;
}
