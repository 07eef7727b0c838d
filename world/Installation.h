#pragma once

#include <string>

class TCompleteWorld;

// An installation folder holds "database" (the editable world) and "script" (the
// fixed competition definitions). Folder names are found case-insensitively.
std::string InstallDatabaseDir(const std::string& install);
std::string InstallScriptDir(const std::string& install);

// Creates the world and loads the installation in the editor's start-up order:
// "countries.sav", the international competitions, then the database folder, whose
// load rebuilds the cup allocation table first so every cup finds its rounds.
// Messages go to the world's prompt. False when "countries.sav" could not be used.
bool LoadInstallation(TCompleteWorld& world, const std::string& install);
