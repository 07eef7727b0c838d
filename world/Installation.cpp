/*
 * Resolves the installation's two folders and loads a world from them, reporting only whether the
 * countries file could be used.
 */
#include "world/Installation.h"

#include "common/FileUtil.h"
#include "competitions/Scripts.h"
#include "world/World.h"

std::string InstallDatabaseDir(const std::string& install)
{
    return ResolvePathNoCase(install + "/database");
}

std::string InstallScriptDir(const std::string& install)
{
    return ResolvePathNoCase(install + "/script");
}

bool LoadInstallation(TCompleteWorld& world, const std::string& install)
{
    const std::string databaseDir = InstallDatabaseDir(install);
    // This has to be set before the international competitions load, because they read their
    // scripts from this folder; the database folder is stored only after the load.
    world.m_strScriptDir = InstallScriptDir(install);
    const bool countries = world.ReadCountriesFile(databaseDir);
    LoadInternationalCompetitions(world.Competitions(), world.m_strScriptDir, world.m_InternationalDays,
                                  world.m_pPrompt);
    world.Load(databaseDir);
    world.m_strDatabaseDir = databaseDir;
    return countries;
}
