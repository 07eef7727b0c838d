/*
 * Reads and writes a country's stadium record as a STADIUM section of the KL file, keeps its
 * per-stand place counts and two per-stand bit masks, and maps real-stadium codes of older file
 * versions onto the current scheme. Read takes the fields in the same order Write emits them, then
 * converts the real-stadium code by the version the file reports. Repair is a separate pass over
 * values already held. A stand index 0..7 selects both an entry of the three place arrays and a
 * bit of each mask.
 */
#include "world/Stadium.h"

#include "persistence/KLFile.h"
#include "world/RecordText.h"

#include <cstring>

bool CStadium::Write(CKLFile& f) const
{
    // Every write runs even after an earlier one fails, because ok stands after the call in each
    // &&; the result is false if any single write failed.
    bool ok = f.WriteIndex("STADIUM");
    ok = f.WriteS8(m_u8RealStadium) && ok;
    ok = WriteRecordText(f, m_szName) && ok;
    ok = WriteRecordText(f, m_szTown) && ok;
    ok = f.WriteU8(m_u8Misc) && ok;
    // The three counts of one stand are written together, stand by stand rather than array by
    // array; Read must keep this interleaved order.
    for (int i = 0; i < STADIUM_STAND_COUNT; ++i) {
        ok = f.WriteInt(m_aiSeats[i]) && ok;
        ok = f.WriteInt(m_aiStanding[i]) && ok;
        ok = f.WriteInt(m_aiVip[i]) && ok;
    }
    ok = f.WriteS8(m_u8SeasonTicketMask) && ok;
    ok = f.WriteS8(m_u8AwayFansMask) && ok;
    return f.WriteIndexEnd("STADIUM") && ok;
}

bool CStadium::Read(CKLFile& f)
{
    // Without the section nothing is read and every field keeps its value.
    if (!f.FindIndex("STADIUM"))
        return false;
    f.ReadU8(m_u8RealStadium);
    f.ReadText(m_szName, sizeof m_szName);
    f.ReadText(m_szTown, sizeof m_szTown);
    // From major version 0x2004 on the byte is stored; before it, the text in its place is read
    // only to move past it, and the field becomes 0.
    if (f.MajorAtLeast(0x2004)) {
        f.ReadU8(m_u8Misc);
    } else {
        // Older files had a text here.
        std::string dropped;
        f.ReadText(dropped);
        m_u8Misc = 0;
    }
    for (int i = 0; i < STADIUM_STAND_COUNT; ++i) {
        f.ReadInt(m_aiSeats[i]);
        f.ReadInt(m_aiStanding[i]);
        f.ReadInt(m_aiVip[i]);
    }
    f.ReadU8(m_u8SeasonTicketMask);
    f.ReadU8(m_u8AwayFansMask);
    f.FindIndexEnd("STADIUM");
    // The code is converted after the whole section is read, by the file's version. With the
    // built-in table a code 1..254 comes back unchanged for older files, while 0 or 255 becomes 0.
    m_u8RealStadium = ConvertRealStadiumCode(RealStadiumCodeTable(), m_u8RealStadium, f.ReadVersionValue());
    return true;
}

void CStadium::Repair()
{
    for (int i = 0; i < STADIUM_STAND_COUNT; ++i) {
        // Each of the stand's three counts is reached through a pointer, so one test covers every
        // kind.
        for (int32_t* places : {&m_aiSeats[i], &m_aiStanding[i], &m_aiVip[i]}) {
            if (*places < 0)
                *places = 0;
        }
    }
}

int32_t CStadium::Capacity(int stand, StadiumPlaceKind kind) const
{
    // A stand outside 0..7, or a kind not in the switch, gives 0 instead of indexing the arrays.
    if (stand < 0 || stand >= STADIUM_STAND_COUNT)
        return 0;
    switch (kind) {
    case STADIUM_SEATS: return m_aiSeats[stand];
    case STADIUM_STANDING: return m_aiStanding[stand];
    case STADIUM_VIP: return m_aiVip[stand];
    }
    return 0;
}

int64_t CStadium::TotalCapacity() const
{
    // The sum is 64-bit because 24 int32 counts can pass the int32 range; 8 stands of 2^31-1 seats
    // alone would.
    int64_t total = 0;
    for (int i = 0; i < STADIUM_STAND_COUNT; ++i)
        total += int64_t(m_aiSeats[i]) + m_aiStanding[i] + m_aiVip[i];
    return total;
}

namespace {
bool Bit(uint8_t mask, int stand) { return stand >= 0 && stand < STADIUM_STAND_COUNT && (mask >> stand) & 1; }
void SetBit(uint8_t& mask, int stand, bool on)
{
    if (stand < 0 || stand >= STADIUM_STAND_COUNT)
        return;
    if (on)
        mask = static_cast<uint8_t>(mask | (1u << stand));
    else
        mask = static_cast<uint8_t>(mask & ~(1u << stand));
}
}  // namespace

bool CStadium::IsSeasonTicketBlock(int stand) const { return Bit(m_u8SeasonTicketMask, stand); }
bool CStadium::IsAwayFansBlock(int stand) const { return Bit(m_u8AwayFansMask, stand); }
void CStadium::SetSeasonTicketBlock(int stand, bool on) { SetBit(m_u8SeasonTicketMask, stand, on); }
void CStadium::SetAwayFansBlock(int stand, bool on) { SetBit(m_u8AwayFansMask, stand, on); }

uint8_t ConvertRealStadiumCode(const std::array<uint8_t, 3>* table, uint8_t code, uint32_t version)
{
    // The upper 16 bits hold the major number and the lower 16 the minor. For example, 0x20040003
    // is major 0x2004, minor 3, and maps column 1 to column 2.
    const uint32_t major = version >> 16;
    const uint32_t minor = version & 0xFFFF;
    int from = -1;
    if (major != 0x2004 && minor == 0)
        from = 0;
    else if (major == 0x2004 && minor < 5)
        from = 1;
    if (from < 0)
        return code;
    // The scan stops at the first row whose first code is 255, so any table passed in must end
    // with such a row.
    for (const std::array<uint8_t, 3>* row = table; (*row)[0] != 255; ++row) {
        if ((*row)[from] == code)
            return (*row)[from + 1];
    }
    return 0;
}

const std::array<uint8_t, 3>* RealStadiumCodeTable()
{
    // Built once, on the first call. Rows 0..253 hold the codes 1..254 in all three columns, and
    // row 254 is the terminator, giving exactly 255 rows.
    static const auto table = [] {
        std::array<std::array<uint8_t, 3>, 255> rows{};
        for (int code = 1; code <= 254; ++code)
            rows[code - 1] = {uint8_t(code), uint8_t(code), uint8_t(code)};
        rows[254] = {255, 0, 0};
        return rows;
    }();
    return table.data();
}

CStadium DefaultStadium()
{
    CStadium stadium;
    stadium.Clear();
    std::strcpy(stadium.m_szName, "Stadion");
    return stadium;
}
