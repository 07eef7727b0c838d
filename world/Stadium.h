#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CKLFile;

constexpr int STADIUM_STAND_COUNT = 8;
// Stadium numbers of a country run from 1 to this.
constexpr int STADIUM_MAX_PER_COUNTRY = 500;

// Kinds of places of a stand.
enum StadiumPlaceKind : int { STADIUM_SEATS = 0, STADIUM_STANDING = 1, STADIUM_VIP = 2 };

// A stadium of a country (STADIUM section). Stands in the order main stand, opposite
// stand, north, south, north-west, north-east, south-west and south-east corner.
class CStadium {
public:
    void Clear() { *this = CStadium(); }
    bool Write(CKLFile& file) const;
    // False when the section is missing; the record then stays as it was.
    bool Read(CKLFile& file);
    // Negative place counts become 0.
    void Repair();

    int32_t Capacity(int stand, StadiumPlaceKind kind) const;
    int64_t TotalCapacity() const;
    bool IsSeasonTicketBlock(int stand) const;
    bool IsAwayFansBlock(int stand) const;
    void SetSeasonTicketBlock(int stand, bool on);
    void SetAwayFansBlock(int stand, bool on);

    char m_szName[30] = {};
    char m_szTown[30] = {};
    uint8_t m_u8RealStadium = 0;
    uint8_t m_u8Misc = 0;
    int32_t m_aiSeats[STADIUM_STAND_COUNT] = {};
    int32_t m_aiStanding[STADIUM_STAND_COUNT] = {};
    int32_t m_aiVip[STADIUM_STAND_COUNT] = {};
    uint8_t m_u8SeasonTicketMask = 0;
    uint8_t m_u8AwayFansMask = 0;

    bool operator==(const CStadium&) const = default;
};

// Real-stadium codes of older files: rows of (oldest, intermediate, current) codes,
// ended by a row whose first code is 255. A file whose major version is not 0x2004 and
// whose minor version is 0 maps the first column to the second; a file of major 0x2004
// with minor version below 5 maps the second to the third; a code in no row becomes 0.
// Other files keep their code.
uint8_t ConvertRealStadiumCode(const std::array<uint8_t, 3>* table, uint8_t code, uint32_t version);
// The table in use: every code 1..254 stays itself, since the codes of the older
// schemes are the current ones for all stadiums this editor knows.
const std::array<uint8_t, 3>* RealStadiumCodeTable();

// The stadium new stadiums start from, prepared beside the real-stadium list
// (persistence/TextLists.h reads that list).
CStadium DefaultStadium();
