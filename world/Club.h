#pragma once


#include <array>
#include <cstdint>
#include <string>

class CKLFile;
class CCountry;
class CPersonRegister;
class IPersonContext;
class IUserPrompt;

constexpr uint32_t CLUB_NUMBER_NATIONAL = 0xFFFF;
constexpr uint32_t CLUB_RESERVE_FLAG = 0x01000000;
constexpr uint32_t CLUB_ID_MASK = 0xFEFFFFFF;  // ids compare without the reserve flag
constexpr int CLUB_MAX_MEMBERS = 60;

constexpr int ClubCountryOf(uint32_t clubId) { return static_cast<int>((clubId >> 16) & 0xFF); }
constexpr uint32_t ClubNumberOf(uint32_t clubId) { return clubId & 0xFFFF; }
constexpr uint32_t MakeClubId(int country, uint32_t number)
{
    return ((static_cast<uint32_t>(country) & ~0x100u) << 16) | (number & 0xFFFF);
}

// One record result: best win, worst defeat, best attendance.
struct TClubRecord {
    int8_t m_s8OwnGoals = 0;
    int8_t m_s8OpponentGoals = 0;
    int32_t m_iAttendance = 0;
    char m_szOpponent[22] = {};
    int16_t m_s16Year = 0;

    bool Write(CKLFile& file) const;
    bool Read(CKLFile& file);
    bool operator==(const TClubRecord&) const = default;
};

struct TKit {
    uint8_t m_au8Design[3] = {1, 1, 1};  // shirt 0..42, shorts 0..12, socks 0..3
    uint8_t m_au8Colour[12] = {};
    uint8_t m_u8NumberColour = 0;  // 0..6
    uint8_t m_u8BadgePosition = 0;

    bool operator==(const TKit&) const = default;
};

struct TClubKit {
    TKit m_aKit[2];  // home, away
    int32_t m_iBaseKit = 0;

    bool Write(CKLFile& file) const;
    bool Read(CKLFile& file);
    bool operator==(const TClubKit&) const = default;
};

// What reading and writing a club needs from around it.
struct TClubContext {
    CPersonRegister* pPersons = nullptr;
    IUserPrompt* pPrompt = nullptr;
    // The session-wide switch of the corrupt-name warning; none: no warning.
    bool* pWarnCorruptNames = nullptr;
    // Translates club references when writing; none: written as stored.
    const CCountry* pCountry = nullptr;
    // The world as the person records see it (names, clubs, renumbering).
    IPersonContext* pPersonContext = nullptr;
};

enum ClubHonour : int {
    HONOUR_LEAGUE,
    HONOUR_NATIONAL_CUP,
    HONOUR_SUPER_CUP,
    HONOUR_LEAGUE_CUP,
    HONOUR_EUROPEAN_CUP,
    HONOUR_CHAMPIONS_LEAGUE,
    HONOUR_WORLD_CHAMPIONSHIP,
    HONOUR_CLUB_WORLD_CHAMPIONSHIP,
    HONOUR_COUNT,
};

enum ClubRecordKind : int {
    RECORD_HOME_WIN,
    RECORD_HOME_DEFEAT,
    RECORD_AWAY_WIN,
    RECORD_AWAY_DEFEAT,
    RECORD_ATTENDANCE,
    RECORD_COUNT,
};

// One club of a country (the national team is one too): names, contacts,
// finances, statistics, stadium, kit and the ids of its members.
class CClub {
public:
    CClub() = default;

    void Clear() { *this = CClub(); }

    // ---- names: the setters keep both copies in step ---------------------------------
    void SetName(int language, const char* name);
    void SetShortName(int language, const char* name);
    void SetNameForm(int language, uint8_t form);
    void SetCapital(int32_t capital);
    // The reserve team's display name in a language.
    std::string ReserveName(int language) const;

    // ---- members ---------------------------------------------------------------------------
    bool AddMember(uint32_t personId);
    bool RemoveMember(uint32_t personId);
    int MemberCount() const { return m_iMemberCount; }
    uint32_t Member(int i) const { return m_aiMember[static_cast<size_t>(i)]; }
    void ClearMembers();

    int Country() const { return ClubCountryOf(m_iId); }
    bool IsNationalTeam() const { return ClubNumberOf(m_iId) == CLUB_NUMBER_NATIONAL; }

    // ---- file form -----------------------------------------------------------------------
    // The CLUB<number> section. Members whose person is gone are left out.
    bool Write(CKLFile& file, uint32_t number, const TClubContext& ctx) const;
    // False when the section is missing (the club stays as it was).
    bool Read(CKLFile& file, uint32_t number, const TClubContext& ctx);
    // Clamps values into their ranges after a load or import. clubsInCountry is the
    // number of entries of the country's club map (national team included).
    // The member persons are repaired too (when a register and context are given).
    void Repair(size_t clubsInCountry, CPersonRegister* persons, IPersonContext* context = nullptr);

    // One club in a file of its own (section CLUB0). Import replaces the members
    // with those of the file and keeps the club's id.
    bool ExportFile(const std::string& path, const TClubContext& ctx) const;
    bool ImportFile(const std::string& path, const TClubContext& ctx, size_t clubsInCountry);

    // ---- data ------------------------------------------------------------------------------
    uint32_t m_iId = 0;
    int32_t m_iKoraId = 0;
    char m_aszName[5][30] = {};
    char m_aszName2[5][30] = {};
    char m_aszShortName[5][11] = {};
    char m_aszShortName2[5][11] = {};
    uint8_t m_aau8Article[3][5] = {};
    uint8_t m_au8NameForm[5] = {};
    uint8_t m_au8NameForm2[5] = {};
    char m_aszAbbreviation[5][5] = {};
    char m_aszTown[5][30] = {};
    char m_szFanTerm[20] = {};
    char m_szFanTerm2[20] = {};
    char m_szMascot[20] = {};
    uint32_t m_iFriendClub = 0;
    uint32_t m_aiRivalClub[4] = {};
    uint16_t m_u16FoundingYear = 1900;
    uint16_t m_u16Flags = 0;
    int32_t m_iCapital = 0;
    int32_t m_iCapital2 = 0;
    uint8_t m_bNoITTournament = 0;
    uint8_t m_u8Misc721 = 0;
    uint8_t m_u8PointsFlags = 0;
    int8_t m_s8StartPoints = 0;
    char m_szAddress[119] = {};
    char m_szPhone[19] = {};
    char m_szWeb[64] = {};
    char m_szFanSites[256] = {};
    char m_szNewspaper[29] = {};
    int32_t m_iPotentialAttendance = 25000;
    int32_t m_iAverageAttendance = 3000;
    int32_t m_iSeasonTickets = 500;
    int32_t m_iLeaguePoints = 0;
    int32_t m_iWins = 0;
    int32_t m_iDraws = 0;
    int32_t m_iLosses = 0;
    int32_t m_iGoalsFor = 0;
    int32_t m_iGoalsAgainst = 0;
    int32_t m_iFirstPosition = 0;
    std::array<std::string, HONOUR_COUNT> m_strHonours;
    TClubRecord m_aRecord[RECORD_COUNT];
    char m_szBadge[41] = "color\\Badge256\\bl_sw.tga";
    uint8_t m_au8BadgeSettings[5] = {};
    int32_t m_iStadiumLocation = 0;
    int32_t m_iCapacity = 0;
    char m_aszStadiumName[5][30] = {};
    uint8_t m_u8StadiumType = 1;
    uint8_t m_u8StadiumFlags = 0;
    uint8_t m_au8Facility[7] = {};
    int32_t m_iMemberCount = 0;
    uint32_t m_aiMember[CLUB_MAX_MEMBERS] = {};
    int32_t m_iLatitude = 0;
    int32_t m_iLongitude = 0;
    TClubKit m_Kit;
    uint8_t m_u8Prestige = 0;
    uint8_t m_u8Prestige2 = 0;
    std::string m_strCityPicture;
    uint8_t m_au8PreferredCountry[2] = {};
    uint8_t m_u8YouthCountry = 0;
    int32_t m_aiMisc1908[4] = {};

    bool operator==(const CClub&) const = default;

private:
    void ReadMembers(CKLFile& file, const TClubContext& ctx, bool staff);
    void CheckNames(CKLFile& file, const TClubContext& ctx) const;
};

// The generic badge file of a generic badge number 0..23 ("" outside).
const char* GenericBadgeFile(int number);
// The path of a generic badge as a club stores it: "color\badge%d\" and the file,
// in the lower case that reading gives, so the stored path reads back unchanged.
std::string GenericBadgePath(int number);
// The badge path as read from older files: "badges" loses its s, "180" becomes
// "256", slashes become backslashes; all on a lower-case copy.
std::string ConvertBadgePathOnRead(std::string_view path);
