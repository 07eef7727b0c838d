/*
 * Reads, writes, repairs and imports or exports one club record in the sectioned text file format.
 * Read follows the file version and fills in fields that older files lack, and Write always writes
 * the newest layout in the same order. Members are stored as person ids in the club, while their
 * records sit inside the club section and pass through the person register from the context.
 * Repair clamps the read values into valid ranges and rebuilds badge paths and default stadiums.
 * ImportFile runs Read and then Repair on a temporary club before it replaces this one.
 */
#include "world/Club.h"

#include "world/RecordList.h"

#include "common/CountrySlots.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "persistence/KLFile.h"
#include "world/Country.h"
#include "world/PersonRegister.h"
#include "world/RawSection.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

void CopyText(char* dst, size_t size, std::string_view text)
{
    // size must be at least 1. The text is cut to size-1 characters and always ends with a
    // terminator, so "Barcelona" in a 5-byte field becomes "Barc".
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

template <size_t W>
void CopyNames(char (&dst)[5][W], const char (&src)[5][W])
{
    // Copies all five language rows at once, including the bytes after each terminator.
    std::memcpy(dst, src, sizeof dst);
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Palette of files before 0x2004. The tables of that palette are not known to
// us; identity within today's ranges keeps every value that is still valid.
uint8_t ConvertOldDesign(int which, uint8_t value)
{
    static constexpr uint8_t kMax[3] = {42, 12, 3};
    // A value above the current maximum for its slot becomes 0. With slot 0, 50 becomes 0 while 42
    // stays 42.
    return value <= kMax[which] ? value : 0;
}

uint8_t ConvertOldColour(uint8_t value)
{
    return value;
}

void ClampCoordinate(int32_t& value, int32_t maxDegrees, bool westRule)
{
    // The value is taken as degrees times 65536 plus minutes, and the sign is handled apart from
    // the magnitude. Values already inside the limits are returned unchanged.
    const bool negative = value < 0;
    int64_t magnitude = negative ? -static_cast<int64_t>(value) : value;
    int64_t degrees = magnitude / 65536;
    int64_t minutes = magnitude % 65536;
    if (degrees <= maxDegrees && minutes < 60)
        return;
    // Example with latitude 91°10': degrees become 90, and because they now equal the maximum the
    // minutes become 0, so the result is 90°00'. With 45°70' only the minutes change, to 59.
    if (minutes > 58)
        minutes = 59;
    if (degrees > maxDegrees)
        degrees = maxDegrees;
    if (degrees == maxDegrees)
        minutes = 0;
    // This only runs when the value was out of range. A longitude of -181° becomes -180° and then
    // -179°, while -180°00' itself passes the early return unchanged.
    if (westRule && negative && degrees == 180)
        degrees = 179;
    magnitude = degrees * 65536 + minutes;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// Replaces every case-insensitive occurrence of from by to.
void ReplaceNoCase(std::string& s, std::string_view from, std::string_view to)
{
    size_t pos = 0;
    for (;;) {
        // The lowered copy is made again on each pass because the previous replacement may have
        // changed the length. from has to be given in lower case to match.
        const std::string lower = Lower(s);
        pos = lower.find(from, pos);
        if (pos == std::string::npos)
            return;
        s.replace(pos, from.size(), to);
        // The search goes on after the inserted text. Otherwise a replacement that matches from
        // again, such as "badge%d" by "Badge%d", would be found forever.
        pos += to.size();
    }
}

}  // namespace

const char* GenericBadgeFile(int number)
{
    static constexpr const char* kFiles[24] = {
        "bl_sw.tga", "bl_gr.tga", "bl_ro.tga", "bl_ws.tga", "bl_ge.tga", "dro_sw.tga",
        "dro_hbl.tga", "dro_ws.tga", "gr_sw.tga", "gr_ro.tga", "gr_ws.tga", "gr_ge.tga",
        "hbl_sw.tga", "hbl_ws.tga", "or_sw.tga", "or_ws.tga", "li_sw.tga", "li_ws.tga",
        "ro_sw.tga", "ro_ws.tga", "ro_ge.tga", "ge_sw.tga", "ge_ws.tga", "sw_ws.tga",
    };
    // A number outside the 24 entries gives an empty file name.
    return number >= 0 && number < 24 ? kFiles[number] : "";
}

std::string GenericBadgePath(int number)
{
    // This joins strings and does not format them, so the path keeps a literal "%d" placeholder
    // for later use.
    return std::string("color\\badge%d\\") + GenericBadgeFile(number);
}

std::string ConvertBadgePathOnRead(std::string_view path)
{
    // Example: "Color/Badges180/x.tga" is lowered, "badges" loses its 's', the first "180" becomes
    // "256" and slashes become backslashes, which gives "color\badge256\x.tga".
    std::string s = Lower(path);
    const size_t badges = s.find("badges");
    if (badges != std::string::npos)
        s.erase(badges + 5, 1);
    const size_t old = s.find("180");
    if (old != std::string::npos)
        s.replace(old, 3, "256");
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// ---- records and kit ----------------------------------------------------------------

bool TClubRecord::Write(CKLFile& file) const
{
    // This order matches what Read expects, and each write stops the chain at its first failure.
    return file.WriteIndex("RECORD") && file.WriteS8(m_s8OwnGoals) &&
           file.WriteS8(m_s8OpponentGoals) && file.WriteInt(m_iAttendance) &&
           file.WriteText(m_szOpponent) && file.WriteS16(m_s16Year) &&
           file.WriteIndexEnd("RECORD");
}

bool TClubRecord::Read(CKLFile& file)
{
    // The field reads are not checked one by one. Only the closing marker decides the result.
    if (!FindIndexHere(file, "RECORD"))
        return false;
    file.ReadU8(m_s8OwnGoals);
    file.ReadU8(m_s8OpponentGoals);
    file.ReadInt(m_iAttendance);
    file.ReadText(m_szOpponent, sizeof m_szOpponent);
    file.ReadS16(m_s16Year);
    return file.FindIndexEnd("RECORD");
}

bool TClubKit::Write(CKLFile& file) const
{
    bool ok = file.WriteIndex("KIT");
    for (const TKit& kit : m_aKit) {
        // Each kit writes 3 design bytes and 12 colour bytes, then the number colour and the badge
        // position. Once ok is false the later writes are skipped.
        ok = ok && file.WriteByteLines(kit.m_au8Design, 3) && file.WriteByteLines(kit.m_au8Colour, 12) &&
             file.WriteU8(kit.m_u8NumberColour) && file.WriteU8(kit.m_u8BadgePosition);
    }
    return ok && file.WriteInt(m_iBaseKit) && file.WriteIndexEnd("KIT");
}

bool TClubKit::Read(CKLFile& file)
{
    if (!FindIndexHere(file, "KIT"))
        return false;
    const bool oldPalette = !file.MajorAtLeast(0x2004);
    for (TKit& kit : m_aKit) {
        for (uint8_t& b : kit.m_au8Design)
            file.ReadU8(b);
        for (uint8_t& b : kit.m_au8Colour)
            file.ReadU8(b);
        // Files older than 0x2007/5 have no number colour or badge position, so the kit keeps the
        // values it already had.
        if (file.VersionAtLeast(0x2007, 5)) {
            file.ReadU8(kit.m_u8NumberColour);
            file.ReadU8(kit.m_u8BadgePosition);
        }
        // Files with a major version below 0x2004 pass their design bytes through the old palette
        // check. Colour bytes keep their value.
        if (oldPalette) {
            for (int i = 0; i < 3; ++i)
                kit.m_au8Design[i] = ConvertOldDesign(i, kit.m_au8Design[i]);
            for (uint8_t& b : kit.m_au8Colour)
                b = ConvertOldColour(b);
        }
    }
    file.ReadInt(m_iBaseKit);
    return file.FindIndexEnd("KIT");
}

// ---- names and members ----------------------------------------------------------------

void CClub::SetName(int language, const char* name)
{
    // A language outside 0..4 is ignored, and a null name stores an empty string. Both name sets
    // are set, so the second set always equals the first after this call.
    if (language < 0 || language >= 5)
        return;
    CopyText(m_aszName[language], sizeof m_aszName[language], name ? name : "");
    CopyText(m_aszName2[language], sizeof m_aszName2[language], name ? name : "");
}

void CClub::SetShortName(int language, const char* name)
{
    if (language < 0 || language >= 5)
        return;
    CopyText(m_aszShortName[language], sizeof m_aszShortName[language], name ? name : "");
    CopyText(m_aszShortName2[language], sizeof m_aszShortName2[language], name ? name : "");
}

void CClub::SetNameForm(int language, uint8_t form)
{
    if (language < 0 || language >= 5)
        return;
    m_au8NameForm[language] = form;
    m_au8NameForm2[language] = form;
}

void CClub::SetCapital(int32_t capital)
{
    m_iCapital = capital;
    // The second capital is half of the first, rounded down, so 1000001 gives 500000. Zero or a
    // negative capital gives 0.
    m_iCapital2 = capital > 0 ? capital / 2 : 0;
}

std::string CClub::ReserveName(int language) const
{
    // This one masked id always gets a fixed name, whatever the language. Every other club uses a
    // suffix that depends on its country, or message 340 for countries other than 14, 21 and 45.
    if ((m_iId & CLUB_ID_MASK) == 0x002D000E)
        return "R.M. Castilla";
    const int lang = language >= 0 && language < 5 ? language : 0;
    const char* name = m_aszName[lang];
    switch (Country()) {
    case 14:
        return StrFormat("%s (RES)", name);
    case 21:
        return StrFormat("%s 2", name);
    case 45:
        return StrFormat("%s (B)", name);
    default:
        return FormatMessage(340, name);
    }
}

bool CClub::AddMember(uint32_t personId)
{
    // The id is appended without checking whether it is already there. A full list returns false
    // and changes nothing.
    if (m_iMemberCount >= CLUB_MAX_MEMBERS)
        return false;
    m_aiMember[m_iMemberCount++] = personId;
    return true;
}

bool CClub::RemoveMember(uint32_t personId)
{
    for (int i = 0; i < m_iMemberCount; ++i) {
        if (m_aiMember[i] == personId) {
            // Only the first matching id is removed, and the ids behind it move down one slot. The
            // freed last slot is zeroed, so every slot past the count stays 0.
            std::copy(m_aiMember + i + 1, m_aiMember + m_iMemberCount, m_aiMember + i);
            m_aiMember[--m_iMemberCount] = 0;
            return true;
        }
    }
    return false;
}

void CClub::ClearMembers()
{
    std::fill(std::begin(m_aiMember), std::end(m_aiMember), 0u);
    m_iMemberCount = 0;
}

// ---- writing ---------------------------------------------------------------------------

bool CClub::Write(CKLFile& f, uint32_t number, const TClubContext& ctx) const
{
    // The section is named after number, for example CLUB0 in an exported club file. The lambda
    // translates club references through the country when one is given, and otherwise writes the
    // ids as they are.
    const std::string tag = StrFormat("CLUB%u", number);
    auto ref = [&](uint32_t id) {
        return static_cast<int32_t>(ctx.pCountry ? ctx.pCountry->TranslateClubIdForSaving(id) : id);
    };
    bool ok = f.WriteIndex(tag) && f.WriteVersion();
    ok = ok && f.WriteQuotedList(m_aszName[0], 5, 30) && f.WriteQuotedList(m_aszName2[0], 5, 30);
    ok = ok && f.WriteQuotedList(m_aszShortName[0], 5, 11) && f.WriteQuotedList(m_aszShortName2[0], 5, 11);
    for (const auto& article : m_aau8Article)
        ok = ok && f.WriteByteList(article, 5);
    ok = ok && f.WriteQuotedList(m_aszAbbreviation[0], 5, 5) && f.WriteByteList(m_au8NameForm, 5) &&
         f.WriteByteList(m_au8NameForm2, 5) && f.WriteQuotedList(m_aszTown[0], 5, 30);
    ok = ok && f.WriteText(m_szFanTerm) && f.WriteText(m_szFanTerm2);
    ok = ok && f.WriteInt(ref(m_iFriendClub));
    for (uint32_t rival : m_aiRivalClub)
        ok = ok && f.WriteInt(ref(rival));
    ok = ok && f.WriteS16(m_u16FoundingYear) && f.WriteText(m_szAddress) && f.WriteText(m_szPhone) &&
         f.WriteText(m_szWeb) && f.WriteText(m_szFanSites) && f.WriteText(m_szNewspaper) &&
         f.WriteText(m_szMascot);
    ok = ok && f.WriteInt(m_iCapital) && f.WriteInt(m_iCapital2) && f.WriteU8(m_bNoITTournament) &&
         f.WriteU8(m_u8Misc721) && f.WriteU8(m_u8PointsFlags) && f.WriteS8(m_s8StartPoints);
    const int32_t stats[] = {m_iPotentialAttendance, m_iAverageAttendance, m_iSeasonTickets,
                             m_iLeaguePoints, m_iWins, m_iDraws, m_iLosses, m_iGoalsFor,
                             m_iGoalsAgainst, m_iFirstPosition, m_iStadiumLocation, m_iCapacity};
    ok = ok && f.WriteIntArray(stats, std::size(stats));
    ok = ok && f.WriteQuotedList(m_aszStadiumName[0], 5, 30) && f.WriteU8(m_u8StadiumType) &&
         f.WriteU8(m_u8StadiumFlags);
    // The facilities' file order differs from their order in the record.
    for (int k : {0, 2, 1, 3, 4, 5, 6})
        ok = ok && f.WriteU8(m_au8Facility[k]);
    ok = ok && f.WriteU16(m_u16Flags) && f.WriteText(m_szBadge) && f.WriteByteLines(m_au8BadgeSettings, 5);

    ok = ok && f.WriteIndex("HIST");
    // Honours are written in the same swapped order that Read uses, with 7 before 6. Any change
    // must be made in both places.
    for (int k : {0, 1, 2, 3, 4, 5, 7, 6})
        ok = ok && f.WriteText(m_strHonours[static_cast<size_t>(k)]);
    for (const TClubRecord& record : m_aRecord)
        ok = ok && record.Write(f);
    ok = ok && f.WriteIndexEnd("HIST");

    ok = ok && f.WriteInt(m_iLatitude) && f.WriteInt(m_iLongitude) && f.WriteU8(m_u8Prestige) &&
         f.WriteU8(m_u8Prestige2) && f.WriteText(m_strCityPicture) &&
         f.WriteByteLines(m_au8PreferredCountry, 2) && f.WriteU8(m_u8YouthCountry) && f.WriteInt(m_iKoraId);

    // Players first, then staff; persons that no longer exist are left out.
    for (const bool staff : {false, true}) {
        std::vector<const CPlayer*> list;
        // The count is taken only after lookup, so ids the register no longer knows are neither
        // counted nor written. Without a register both lists are empty.
        for (int i = 0; i < m_iMemberCount && ctx.pPersons; ++i) {
            const CPlayer* person = static_cast<const CPersonRegister*>(ctx.pPersons)->Find(m_aiMember[i]);
            // The first pass keeps persons for whom IsPlayer() is true, and the second pass keeps
            // the rest as staff.
            if (person && person->IsPlayer() != staff)
                list.push_back(person);
        }
        ok = ok && f.WriteInt(static_cast<int32_t>(list.size()));
        for (const CPlayer* person : list) {
            // Each member is written as an id line followed by its record, which is the layout
            // ReadMembers expects.
            ok = ok && f.WriteInt(static_cast<int32_t>(person->m_iId));
            ok = ok && (staff ? person->WriteStaff(f) : person->Write(f, ctx.pPersonContext));
        }
    }
    ok = ok && m_Kit.Write(f) && f.WriteIntArray(m_aiMisc1908, 4);
    return ok && f.WriteIndexEnd(tag);
}

// ---- reading ---------------------------------------------------------------------------

void CClub::ReadMembers(CKLFile& f, const TClubContext& ctx, bool staff)
{
    const std::string_view recordTag = staff ? "STAFF" : "PLAYER";
    int32_t count = 0;
    const bool hasCount = f.ReadInt(count);
    // The mark is the count line when one was read, or the next line when none was, so a damage
    // note points at the place where the count belongs.
    const size_t countMark = hasCount ? f.LastLineMark() : f.NextLineMark();
    // Every member there (an id line, then the record) is read, whatever the count
    // line says.
    int32_t read = 0;
    for (;;) {
        const std::string_view idLine = f.PeekRawLine();
        // A member starts with an id line whose next line opens a PLAYER or STAFF section. A line
        // starting with '%' or ';', or any other second line, ends the list.
        if ((!idLine.empty() && (idLine.front() == '%' || idLine.front() == ';')) ||
            !IsSectionStart(f.PeekSecondRawLine(), recordTag))
            break;
        uint32_t fileId = 0;
        f.ReadInt(fileId);
        ++read;
        if (!ctx.pPersons) {
            // Without a register the record is skipped by its markers, but it still counts as
            // read.
            f.FindIndex(recordTag);
            f.FindIndexEnd(recordTag);
            continue;
        }
        CPlayer* person = ctx.pPersons->Create(fileId, staff ? 1 : 0, static_cast<uint8_t>(Country()),
                                               ctx.pPersonContext);
        if (staff)
            person->ReadStaff(f);
        else
            person->Read(f);
        // The club owns the membership, whatever the record says; a national
        // team's player keeps the club he plays for.
        if (!IsNationalTeam() || person->m_iClub == 0)
            person->m_iClub = m_iId;
        AddMember(person->m_iId);
    }
    // Example: a count line of 25 with 27 records gives a note that all 27 were read. A missing
    // count line is always noted, even when no records follow.
    if (!hasCount || count != read)
        f.NoteDamage(StrFormat("%s of club %u", staff ? "staff" : "players", ClubNumberOf(m_iId)),
                     hasCount ? StrFormat("the count line says %d, but %d %s records are there; all %d were read", count,
                                          read, staff ? "STAFF" : "PLAYER", read)
                              : StrFormat("no count line; the %d records there were read", read),
                     f.LineNumberOf(countMark));
}

void CClub::CheckNames(CKLFile& f, const TClubContext& ctx) const
{
    // The check runs only when there is a prompt and the shared warning flag exists and is still
    // set.
    if (!ctx.pPrompt || !ctx.pWarnCorruptNames || !*ctx.pWarnCorruptNames)
        return;
    bool bad = false;
    const char* good = "";
    for (int k = 0; k < 5; ++k) {
        // A name shorter than 2 characters in either name set, in any of the five languages, marks
        // the club. good becomes the first language name whose two names are both intact.
        if (strnlen(m_aszName[k], 30) < 2 || strnlen(m_aszName2[k], 30) < 2)
            bad = true;
        else if (!*good)
            good = m_aszName[k];
    }
    if (!bad)
        return;
    // The sentence is about the file, so it names the file; the club that showed
    // it goes with the file name at the top.
    const std::string top = f.Name() + " (" + good + ")";
    const std::string text = FormatMessage(966, top.c_str(), f.Name().c_str());
    if (ctx.pPrompt->Ask(966, text, PromptButtons::YesNo, PromptIcon::Error) == PromptAnswer::No)
        *ctx.pWarnCorruptNames = false;
}

bool CClub::Read(CKLFile& f, uint32_t number, const TClubContext& ctx)
{
    const std::string tag = StrFormat("CLUB%u", number);
    // Returns false only when the section is missing. Once the tag is found, the reads below are
    // not checked and the result is true.
    if (!f.FindIndex(tag))
        return false;
    f.ReadVersion();
    const bool v8198_3 = f.VersionAtLeast(0x2006, 3);

    f.ReadQuotedList(m_aszName[0], 5, 30);
    // Files older than 0x2006/3 hold one name set. The second set is copied from the first here,
    // and the same happens below for short names and name forms.
    if (v8198_3)
        f.ReadQuotedList(m_aszName2[0], 5, 30);
    else
        CopyNames(m_aszName2, m_aszName);
    CheckNames(f, ctx);
    f.ReadQuotedList(m_aszShortName[0], 5, 11);
    if (v8198_3) {
        f.ReadQuotedList(m_aszShortName2[0], 5, 11);
    } else {
        CopyNames(m_aszShortName2, m_aszShortName);
        if (!f.MajorAtLeast(0x2006)) {
            std::string dropped;
            // Files with a major version below 0x2006 have an extra text line at this place. It is
            // read and thrown away to keep the following fields aligned.
            f.ReadText(dropped);
        }
    }
    for (auto& article : m_aau8Article)
        f.ReadByteList(article, 5);
    f.ReadQuotedList(m_aszAbbreviation[0], 5, 5);
    f.ReadByteList(m_au8NameForm, 5);
    if (v8198_3)
        f.ReadByteList(m_au8NameForm2, 5);
    else
        std::memcpy(m_au8NameForm2, m_au8NameForm, sizeof m_au8NameForm2);
    // Towns are read with 28 characters at most.
    char towns[5][29] = {};
    f.ReadQuotedList(towns[0], 5, 29);
    for (int k = 0; k < 5; ++k)
        CopyText(m_aszTown[k], sizeof m_aszTown[k], towns[k]);
    f.ReadText(m_szFanTerm, 19);
    f.ReadText(m_szFanTerm2, 19);
    f.ReadInt(m_iFriendClub);
    f.ReadInt(m_aiRivalClub[0]);
    f.ReadInt(m_aiRivalClub[1]);
    if (f.VersionAtLeast(0x2006, 1))
        f.ReadInt(m_aiRivalClub[2]);
    if (v8198_3)
        f.ReadInt(m_aiRivalClub[3]);
    f.ReadS16(m_u16FoundingYear);
    f.ReadText(m_szAddress, sizeof m_szAddress);
    f.ReadText(m_szPhone, sizeof m_szPhone);
    // The web address field holds 63 characters; longer lines are cut to it.
    f.ReadText(m_szWeb, sizeof m_szWeb);
    f.ReadText(m_szFanSites, sizeof m_szFanSites);
    f.ReadText(m_szNewspaper, sizeof m_szNewspaper);
    f.ReadText(m_szMascot, 19);
    f.ReadInt(m_iCapital);
    if (f.VersionAtLeast(0x2006, 1))
        f.ReadInt(m_iCapital2);
    f.ReadU8(m_bNoITTournament);
    if (f.VersionAtLeast(0x2005, 4))
        f.ReadU8(m_u8Misc721);
    f.ReadU8(m_u8PointsFlags);
    if (f.VersionAtLeast(0x2007, 9)) {
        f.ReadU8(m_s8StartPoints);
    } else {
        // Older files kept the start points as a positive number in the low nibble. For example
        // flags 0x25 become 0x23 with start points -5, and a zero nibble leaves only the high
        // nibble.
        const int u = m_u8PointsFlags & 0x0F;
        m_u8PointsFlags &= 0xF0;
        m_s8StartPoints = static_cast<int8_t>(-u);
        if (u != 0)
            m_u8PointsFlags |= 0x03;
        if (!f.MajorAtLeast(0x2005)) {
            int32_t dropped = 0;
            f.ReadInt(dropped);
            // Files with a major version below 0x2005 have two more numbers here, which are read
            // and dropped.
            f.ReadInt(dropped);
        }
    }
    f.ReadInt(m_iPotentialAttendance);
    f.ReadInt(m_iAverageAttendance);
    f.ReadInt(m_iSeasonTickets);
    f.ReadInt(m_iLeaguePoints);
    if (f.VersionAtLeast(0x2007, 6)) {
        f.ReadInt(m_iWins);
        f.ReadInt(m_iDraws);
        f.ReadInt(m_iLosses);
    } else {
        int32_t dropped = 0;
        f.ReadInt(dropped);
        // Files before 0x2007/6 have one number in place of wins, draws and losses. It is dropped
        // and all three start at 0.
        m_iWins = m_iDraws = m_iLosses = 0;
    }
    f.ReadInt(m_iGoalsFor);
    f.ReadInt(m_iGoalsAgainst);
    f.ReadInt(m_iFirstPosition);
    f.ReadInt(m_iStadiumLocation);
    // A stadium location outside 0..9999 becomes 0, and a capacity above 150000 is cut to 150000.
    if (m_iStadiumLocation > 9999 || m_iStadiumLocation < 0)
        m_iStadiumLocation = 0;
    f.ReadInt(m_iCapacity);
    if (m_iCapacity > 150000)
        m_iCapacity = 150000;
    f.ReadQuotedList(m_aszStadiumName[0], 5, 30);
    f.ReadU8(m_u8StadiumType);
    f.ReadU8(m_u8StadiumFlags);
    for (int k : {0, 2, 1, 3, 4, 5, 6})
        f.ReadU8(m_au8Facility[k]);
    f.ReadS16(m_u16Flags);
    char badge[40] = {};
    // The badge path is converted only when its line was read. Otherwise m_szBadge keeps its
    // previous value.
    if (f.ReadText(badge, sizeof badge))
        CopyText(m_szBadge, sizeof m_szBadge, ConvertBadgePathOnRead(badge));
    // Files before 0x2007/2 have 3 badge settings, so the last two keep their previous values.
    f.ReadByteLines(m_au8BadgeSettings, f.VersionAtLeast(0x2007, 2) ? 5 : 3);

    // The history section is optional. Without it, honours and records stay as they were.
    if (FindIndexHere(f, "HIST")) {
        for (int k : {0, 1, 2, 3, 4, 5, 7, 6})
            f.ReadText(m_strHonours[static_cast<size_t>(k)]);
        for (TClubRecord& record : m_aRecord)
            record.Read(f);
        f.FindIndexEnd("HIST");
    }
    f.ReadInt(m_iLatitude);
    f.ReadInt(m_iLongitude);
    f.ReadU8(m_u8Prestige);
    if (f.VersionAtLeast(0x2006, 2))
        f.ReadU8(m_u8Prestige2);
    f.ReadText(m_strCityPicture);
    f.ReadU8(m_au8PreferredCountry[0]);
    f.ReadU8(m_au8PreferredCountry[1]);
    f.ReadU8(m_u8YouthCountry);
    f.ReadInt(m_iKoraId);

    ReadMembers(f, ctx, false);
    // Staff lists exist only from 0x2006/1 on, so older clubs get players only.
    if (f.VersionAtLeast(0x2006, 1))
        ReadMembers(f, ctx, true);
    m_Kit.Read(f);
    // From 0x2007/2 on there are four of these numbers, in 0x2007/1 there is one, and older files
    // have none.
    if (f.VersionAtLeast(0x2007, 2))
        f.ReadIntArray(m_aiMisc1908, 4);
    else if (f.VersionAtLeast(0x2007, 1))
        f.ReadInt(m_aiMisc1908[0]);
    f.FindIndexEnd(tag);
    return true;
}

// ---- repair ----------------------------------------------------------------------------

void CClub::Repair(size_t clubsInCountry, CPersonRegister* persons, IPersonContext* context)
{
    // Only languages 1..4 are filled. An empty short name takes the first 10 characters of the
    // name from the same set.
    for (int k = 1; k < 5; ++k) {
        if (!m_aszShortName[k][0])
            CopyText(m_aszShortName[k], sizeof m_aszShortName[k], std::string_view(m_aszName[k], strnlen(m_aszName[k], 10)));
        if (!m_aszShortName2[k][0])
            CopyText(m_aszShortName2[k], sizeof m_aszShortName2[k], std::string_view(m_aszName2[k], strnlen(m_aszName2[k], 10)));
    }
    for (uint8_t& c : m_au8PreferredCountry) {
        if (c > LAST_COUNTRY_SLOT)
            c = 14;
    }
    if (m_u8YouthCountry > LAST_COUNTRY_SLOT)
        m_u8YouthCountry = 14;
    // Badge settings are held to the ranges used here: 0..23 for the first two and 0..4 for the
    // third. The first one also picks the generic badge when no path is set.
    m_au8BadgeSettings[0] = std::min<uint8_t>(m_au8BadgeSettings[0], 23);
    m_au8BadgeSettings[1] = std::min<uint8_t>(m_au8BadgeSettings[1], 23);
    m_au8BadgeSettings[2] = std::min<uint8_t>(m_au8BadgeSettings[2], 4);

    // A path that already holds "%d" keeps its spelling: reading lowers its case, and
    // changing it back here would rewrite every such path on the next save.
    std::string badge(m_szBadge);
    if (badge.empty()) {
        badge = GenericBadgePath(m_au8BadgeSettings[0]);
    } else if (badge.find("%d") == std::string::npos) {
        // Continuing the read example, "color\badge256\x.tga" becomes "color\Badge%d\x.tga". The
        // third call also gives the right case to a lowered "badge%d".
        ReplaceNoCase(badge, "badge256", "Badge%d");
        ReplaceNoCase(badge, "badge180", "Badge%d");
        ReplaceNoCase(badge, "badge%d", "Badge%d");
    }
    CopyText(m_szBadge, 40, badge);

    if (persons && context) {
        for (int i = 0; i < m_iMemberCount; ++i) {
            if (CPlayer* person = persons->Find(m_aiMember[i]))
                person->Repair(static_cast<uint8_t>(Country()), *context);
        }
    }
    for (uint8_t& facility : m_au8Facility)
        facility = std::min<uint8_t>(facility, 5);
    // These caps match the limits that ConvertOldDesign uses for old files, and the number colour
    // is held to 0..6.
    for (TKit& kit : m_Kit.m_aKit) {
        kit.m_au8Design[0] = std::min<uint8_t>(kit.m_au8Design[0], 42);
        kit.m_au8Design[1] = std::min<uint8_t>(kit.m_au8Design[1], 12);
        kit.m_au8Design[2] = std::min<uint8_t>(kit.m_au8Design[2], 3);
        kit.m_u8NumberColour = std::min<uint8_t>(kit.m_u8NumberColour, 6);
    }

    const int country = Country();
    // Friend and rival clubs from another country are dropped.
    if (ClubCountryOf(m_iFriendClub) != country)
        m_iFriendClub = 0;
    for (uint32_t& rival : m_aiRivalClub) {
        if (ClubCountryOf(rival) != country)
            rival = 0;
    }
    for (int k = 0; k < 3; ++k) {
        // Each rival slot whose club has country 0 takes the next slot's value in one pass. {0, A,
        // B, 0} becomes {A, B, 0, 0}, but {0, 0, A, 0} only becomes {0, A, 0, 0}.
        if (ClubCountryOf(m_aiRivalClub[k]) == 0) {
            m_aiRivalClub[k] = m_aiRivalClub[k + 1];
            m_aiRivalClub[k + 1] = 0;
        }
    }

    // Longitude is held to 180° and latitude to 90°, with at most 59 minutes in each.
    ClampCoordinate(m_iLongitude, 180, true);
    ClampCoordinate(m_iLatitude, 90, false);

    if (m_iCapacity <= 10) {
        if (!IsNationalTeam()) {
            m_iCapacity = 8000;
        } else {
            const size_t n = clubsInCountry;
            // Example: a country with 20 clubs gives 55000. Each language's stadium name then
            // becomes that language's prefix followed by its town, and the third language has no
            // prefix.
            m_iCapacity = n <= 7 ? 25000 : n <= 11 ? 35000 : n < 40 ? 55000 : 75000;
            static constexpr const char* kPrefix[5] = {"Stadion ", "Stadium ", "",
                                                       "Estadio Comunal de ", "Stadio di "};
            for (int k = 0; k < 5; ++k) {
                CopyText(m_aszStadiumName[k], sizeof m_aszStadiumName[k],
                         kPrefix[k] + std::string(m_aszTown[k], strnlen(m_aszTown[k], 30)));
            }
        }
    }
    if (IsNationalTeam()) {
        // National teams keep no league statistics.
        m_iLeaguePoints = m_iWins = m_iDraws = m_iLosses = 0;
        m_iGoalsFor = m_iGoalsAgainst = m_iFirstPosition = 0;
    }
    if (country == 14 && m_iKoraId != 13)
        m_u16Flags |= 0x100;
}

// ---- club files ------------------------------------------------------------------------

bool CClub::ExportFile(const std::string& path, const TClubContext& ctx) const
{
    CKLFile file;
    if (!file.OpenWrite(path)) {
        if (ctx.pPrompt)
            ctx.pPrompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, path.c_str()));
        return false;
    }
    const bool written = Write(file, 0, ctx);
    // A failed write discards the file before Close is called, so Close does not put a partial
    // club in place.
    if (!written)
        file.Discard();
    // The file is only in place once it was renamed over the target.
    if (!written || !file.Close()) {
        if (ctx.pPrompt)
            ctx.pPrompt->Tell(IDS_SAVE_ERROR, LoadString(IDS_SAVE_ERROR));
        return false;
    }
    return true;
}

bool CClub::ImportFile(const std::string& path, const TClubContext& ctx, size_t clubsInCountry)
{
    CKLFile file;
    if (!file.OpenRead(path)) {
        if (ctx.pPrompt)
            ctx.pPrompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, path.c_str()));
        return false;
    }
    // A file without a club must not cost the club its members; the user is told
    // that it could not be read as one.
    CClub imported;
    // The import goes into a temporary club that keeps this club's id, so members read from the
    // file are tied to this club. A failed read leaves this club and its members untouched.
    imported.m_iId = m_iId;
    // After CLUB0 is found, the file is opened again before Read looks for the tag itself.
    const bool hasClub = file.FindIndex("CLUB0") && file.OpenRead(path);
    if (!hasClub || !imported.Read(file, 0, ctx)) {
        if (ctx.pPrompt)
            ctx.pPrompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, path.c_str()));
        return false;
    }
    for (int i = 0; i < m_iMemberCount && ctx.pPersons; ++i) {
        // Only persons that still point to this club are released. The members read from the file
        // have already been given this club's id.
        if (CPlayer* person = ctx.pPersons->Find(m_aiMember[i]); person && person->m_iClub == m_iId)
            person->m_iClub = 0;
    }
    *this = std::move(imported);
    // The imported club is repaired with this club's register and context, just like a club read
    // from the database.
    Repair(clubsInCountry, ctx.pPersons, ctx.pPersonContext);
    return true;
}
