#pragma once

#include <cstdint>
#include <string>

class CClub;
class CCompetitionRegistry;
struct TMasterContext;

// Leagues of a country the master file looks at: indices 0..19.
constexpr int MASTER_LEAGUE_INDICES = 20;

// Level of the first league (index 0..19) of the country that lists the club, -1 when
// none does.
int MasterLeagueLevelOf(const CCompetitionRegistry* competitions, int country, uint32_t clubId);

// The badge path as the game reads it: upper case with "/" separators and "Badge%d"
// for the size folder.
std::string MasterBadgePath(const char* badge);

// Latitude or longitude (degrees x 65536 + minutes, negative for south or west) as
// signed minutes.
int32_t MasterMinutes(int32_t position);

// The stadium capacity the game receives: a capacity of 10 or less becomes 8000, or
// for a national team a size by the entries of its country's club map.
int32_t MasterCapacity(const CClub& club, size_t clubsInCountry);

// The club block with its members. clubsInCountry is the number of entries of the
// country's club map (national team included).
void WriteMasterClub(TMasterContext& context, CClub& club, size_t clubsInCountry);
