#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CClub;
class CPlayer;
class TCompleteWorld;
struct TToolsContext;

// Input and output files of the internal tools at their fixed "C:\..." places,
// which live in the tools folder here.

// Reads a fixed input file (found case-insensitively); false when it is missing
// or unreadable.
bool ReadToolsFile(const TToolsContext& context, const std::string& windowsPath, std::string& out);
// The path of a fixed input file, found case-insensitively.
std::string ToolsInputPath(const TToolsContext& context, const std::string& windowsPath);
// Writes a fixed output file completely or not at all, creating the tools folder
// first. False when it could not be written; the tools say nothing about it.
bool WriteToolsFile(const TToolsContext& context, const std::string& windowsPath, std::string_view bytes);

// A file or folder of the installation named as the program names it
// ("Art\\picture\\", "data\\zdata_06.big"), found case-insensitively.
std::string InstallPath(const TToolsContext& context, const std::string& windowsPath);

// A list file of the database's language folder ("database\\ita\\shoe.txt"), found
// case-insensitively.
std::string LanguageListPath(const TToolsContext& context, const std::string& name);

// The "count, then name and number" lists the game reads: the number of pairs
// ("%d\r\n"), then per pair "%s\r\n%d\r\n".
std::string CountedPairsText(const std::vector<std::pair<std::string, int>>& pairs);

// Name of a club in a language; empty when the id names no club (bit 24 ignored).
std::string ClubNameOf(const TCompleteWorld& world, uint32_t clubId, int language);
