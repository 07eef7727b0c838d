/*
 * Checks a master database file and counts what it holds rather than keeping its records. After
 * the 16-byte header (magic, version, body size, checksum) passes, CReader steps a CCursor through
 * the body in file order: country headers, cup allocations, name tables, rules, colours, then one
 * body per country. The counts go into a TMasterFileSummary. CCursor keeps the position and end of
 * one block and its first error; each nested block gets its own cursor, whose error the outer one
 * adopts. Any error stops the walk, and ReadMasterFile returns it with the summary gathered so
 * far.
 */
#include "persistence/MasterReader.h"

#include "common/CountrySlots.h"
#include "common/Text.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"

#include <cstring>

namespace {

constexpr int kCountries = LAST_COUNTRY_SLOT;  // countries 1 to the last slot
constexpr int kNameGroups = 128;
constexpr int kNameKinds = 5;
constexpr int kLanguages = 5;
constexpr int kLevels = 5;
constexpr int kMaxLeagues = 20;
constexpr int kIdentifiedClubs = 8;
constexpr uint32_t kRoundLayoutSize = 20;
constexpr uint32_t kInstructionSize = 12;
constexpr int kColourTables = 3;
// The rules block is its tag, 130 texts and 44 numbers of 4 bytes each.
constexpr int kRulesTexts = 30 + 30 + 5 + 30 + 30 + 5;
constexpr int kRulesNumbers = 18 + 18 + 8;
constexpr int kHonourLists = 8;
constexpr int kRecords = 5;
constexpr int kStaffKindMax = 18;
constexpr uint32_t kArticleBytes = 15;
constexpr uint32_t kKitDesignBytes = 6;
constexpr uint32_t kKitColourBytes = 24;
// Fixed sizes of the small records of a country block.
constexpr size_t kRefereeSize = 6;
constexpr size_t kFreeStaffSize = 9;
constexpr size_t kPoolEntrySize = 26;
// A history byte with this value ends a person's history; any other value is followed by 17 more
// bytes of the entry.
constexpr uint8_t kHistoryEnd = 255;

// A bounded reader over the body. The first failure sticks: later reads return
// zeros and report nothing new, so callers check Failed() only where they loop.
class CCursor {
public:
    CCursor(std::string_view data, size_t pos, size_t end) : m_data(data), m_pos(pos), m_end(end) {}

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    size_t Pos() const { return m_pos; }
    size_t End() const { return m_end; }
    size_t Left() const { return m_end - m_pos; }
    // The place the messages name: set by the parser as it goes.
    std::string m_strWhere;

    // Only the first failure is kept, so the message points at the read that went wrong first
    // rather than at the zeros read after it. The offset is the cursor position when the failure
    // was noted.
    void Fail(const std::string& what)
    {
        if (m_error.empty())
            m_error = StrFormat("%s%s%s (offset 0x%zX)", m_strWhere.c_str(), m_strWhere.empty() ? "" : ": ",
                                what.c_str(), m_pos);
    }

    bool Need(size_t n, const char* what)
    {
        if (Failed())
            return false;
        if (n > Left()) {
            // Only the outermost cursor has its end at the data size, so the message tells a short
            // file from a short block.
            Fail(StrFormat("%s runs past the end of its %s", what, m_end == m_data.size() ? "file" : "block"));
            return false;
        }
        return true;
    }

    // Callers pass 1, 2 or 4 bytes, read little-endian: bytes 34 12 give 0x1234. After a failure
    // nothing is read and 0 is returned.
    uint32_t Le(size_t n, const char* what)
    {
        if (!Need(n, what))
            return 0;
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= uint32_t(uint8_t(m_data[m_pos + i])) << (8 * i);
        m_pos += n;
        return v;
    }
    uint32_t U8(const char* what) { return Le(1, what); }
    uint32_t U16(const char* what) { return Le(2, what); }
    uint32_t U32(const char* what) { return Le(4, what); }
    uint32_t PeekU32(size_t ahead = 0) const
    {
        if (Failed() || ahead + 4 > Left())
            return 0;
        uint32_t v = 0;
        std::memcpy(&v, m_data.data() + m_pos + ahead, 4);
        return v;
    }

    void Skip(size_t n, const char* what)
    {
        if (Need(n, what))
            m_pos += n;
    }

    // The search for the zero runs over the whole data, but a zero at or past m_end counts as
    // missing, so a text never reaches out of its block. The view returned leaves out the zero and
    // points into the file's bytes.
    std::string_view Text(const char* what)
    {
        if (Failed())
            return {};
        const size_t zero = m_data.find('\0', m_pos);
        if (zero == std::string_view::npos || zero >= m_end) {
            Fail(StrFormat("%s has no terminating zero before the end of its block", what));
            return {};
        }
        const std::string_view text = m_data.substr(m_pos, zero - m_pos);
        m_pos = zero + 1;
        return text;
    }
    void Texts(int n, const char* what)
    {
        for (int i = 0; i < n && !Failed(); ++i)
            Text(what);
    }

    // A 32-bit n, then n bytes; the length must be the expected one when given.
    std::string_view Blob(const char* what, size_t expected = SIZE_MAX)
    {
        const uint32_t n = U32(what);
        if (Failed())
            return {};
        if (expected != SIZE_MAX && n != expected) {
            Fail(StrFormat("%s holds %u bytes instead of %zu", what, n, expected));
            return {};
        }
        if (!Need(n, what))
            return {};
        const std::string_view blob = m_data.substr(m_pos, n);
        m_pos += n;
        return blob;
    }

    void Expect(uint32_t value, uint32_t expected, const char* what)
    {
        if (!Failed() && value != expected)
            Fail(StrFormat("%s is 0x%X instead of 0x%X", what, value, expected));
    }

    // A count that cannot be right because its records would not fit.
    bool CountFits(uint32_t count, size_t minRecordSize, const char* what)
    {
        if (Failed())
            return false;
        // With 1000 bytes left and 9-byte records, a count of 111 passes and 112 fails, since 1000
        // / 9 is 111.
        if (minRecordSize > 0 && count > Left() / minRecordSize) {
            Fail(StrFormat("%s: %u records cannot fit into the %zu bytes left", what, count, Left()));
            return false;
        }
        return true;
    }

    // A block with a 32-bit length in front: the cursor over its content.
    CCursor Block(uint32_t length, const char* what)
    {
        // The inner cursor shares the data. On success it spans the next length bytes and the
        // outer cursor jumps past them at once, so the outer position does not depend on how the
        // inner reading goes. On failure it starts empty and carries the outer error, so every
        // read on it gives zeros.
        CCursor inner(m_data, m_pos, m_pos);
        inner.m_strWhere = m_strWhere;
        if (Need(length, what)) {
            inner.m_end = m_pos + length;
            m_pos += length;
        } else {
            inner.m_error = m_error;
        }
        return inner;
    }
    // Takes over the failure of a cursor over a part of this one.
    void Adopt(const CCursor& inner)
    {
        if (inner.Failed() && !Failed())
            m_error = inner.Error();
    }

private:
    std::string_view m_data;
    size_t m_pos;
    size_t m_end;
    std::string m_error;
};

// Walks the body and fills the summary it was given. Single() reads the flag back from that
// summary, so Body must set the flag before any country body is read.
class CReader {
public:
    explicit CReader(TMasterFileSummary& summary) : m_summary(summary) {}

    void Body(CCursor& c);

private:
    void CountryHeader(CCursor& c, TMasterCountrySummary& country);
    void CupAllocations(CCursor& c);
    void NameTables(CCursor& c);
    void Rules(CCursor& c);
    void Colours(CCursor& c);
    void CountryBody(CCursor& c, TMasterCountrySummary& country);
    bool CountryContent(CCursor& c, TMasterCountrySummary& country, bool leagueInfo);
    void Club(CCursor& c, TMasterCountrySummary& country, bool national);
    void Person(CCursor& c);
    void Staff(CCursor& c);

    bool Single() const { return m_summary.m_bSingleLanguage; }

    TMasterFileSummary& m_summary;
};

// Of the five country names, the second is kept as the name. The eight first-league club ids come
// only for a country with leagues, and a country without leagues is marked not complete.
void CReader::CountryHeader(CCursor& c, TMasterCountrySummary& country)
{
    const uint32_t leagues = c.U8("league count");
    if (!c.Failed() && leagues > kMaxLeagues)
        c.Fail(StrFormat("league count %u is above %d", leagues, kMaxLeagues));
    for (int k = 0; k < kLanguages; ++k) {
        const std::string_view name = c.Text("country name");
        if (k == 1)
            country.m_strName = std::string(name);
    }
    const uint32_t levels = c.U8("level count");
    if (!c.Failed() && levels > kLevels)
        c.Fail(StrFormat("level count %u is above %d", levels, kLevels));
    c.Texts(static_cast<int>(levels) * kLanguages, "level name");
    if (leagues > 0)
        c.Skip(kIdentifiedClubs * 4, "first-league clubs");
    c.Expect(c.U32("header end"), 0, "header end");
    country.m_bComplete = leagues > 0;
    country.m_iLeagues = static_cast<int>(leagues);
}

// Slots come in rising order, and the list ends at slot 0xFFFFFFFF; last starts at -1 in 64 bits
// so that slot 0 may come first. With 5 slots, 0, 2 and 4 pass, while a second 4 or a slot 5
// fails. Each slot holds a table of 20-byte rounds, then 12-byte instructions up to one whose
// first four bytes are zero.
void CReader::CupAllocations(CCursor& c)
{
    c.m_strWhere = "cup allocations";
    const uint32_t slots = c.U32("slot count");
    m_summary.m_u32CupSlots = slots;
    int64_t last = -1;
    while (!c.Failed()) {
        const uint32_t slot = c.U32("slot number");
        if (c.Failed() || slot == 0xFFFFFFFFu)
            break;
        if (slot >= slots || static_cast<int64_t>(slot) <= last) {
            c.Fail(StrFormat("slot %u is out of order or beyond the %u slots", slot, slots));
            break;
        }
        last = slot;
        ++m_summary.m_u32CupAllocations;
        const std::string_view rounds = c.Blob("round table");
        if (!c.Failed() && rounds.size() % kRoundLayoutSize != 0)
            c.Fail(StrFormat("round table of slot %u holds %zu bytes, not a whole number of rounds", slot,
                             rounds.size()));
        for (;;) {
            const std::string_view instruction = c.Blob("instruction", kInstructionSize);
            if (c.Failed())
                break;
            if (instruction.substr(0, 4) == std::string_view("\0\0\0\0", 4))
                break;
        }
    }
}

// Reads 640 lists: 5 kinds for each of 128 groups. The size is given twice and must agree, and the
// list must be filled exactly by its 12-byte head and its names. Each name costs its length, its
// zero, a 4-byte weight and 4 bytes in the table after the names, so the names "Ab" and "Cde" give
// 12 + 11 + 12 = 35 bytes.
void CReader::NameTables(CCursor& c)
{
    for (int group = 0; group < kNameGroups && !c.Failed(); ++group) {
        for (int kind = 0; kind < kNameKinds && !c.Failed(); ++kind) {
            c.m_strWhere = StrFormat("name table group %d kind %d", group, kind);
            const uint32_t size = c.U32("list size");
            const uint32_t blobSize = c.U32("list blob size");
            if (!c.Failed() && size != blobSize) {
                c.Fail(StrFormat("list size %u and blob size %u differ", size, blobSize));
                // The break leaves only the inner loop; the outer one stops because c has failed.
                break;
            }
            CCursor list = c.Block(blobSize, "name list");
            TMasterNameListSummary summary{group, kind, 0, 0};
            summary.m_u32Entries = list.U32("name count");
            summary.m_u32Value = list.U32("list value");
            list.Expect(list.U32("reserved value"), 0, "reserved value");
            // Every entry takes at least its zero, its weight and 4 trailing bytes.
            if (list.CountFits(summary.m_u32Entries, 9, "names")) {
                size_t expected = 12;
                for (uint32_t i = 0; i < summary.m_u32Entries && !list.Failed(); ++i) {
                    expected += list.Text("name").size() + 9;
                    list.U32("name weight");
                }
                list.Skip(size_t(summary.m_u32Entries) * 4, "per-name data");
                if (!list.Failed() && (list.Left() != 0 || expected != blobSize))
                    list.Fail(StrFormat("list blob of %u bytes holds %zu bytes of names", blobSize, expected));
            }
            c.Adopt(list);
            // The summary is kept even for a list that failed, so the last entry may hold zeros or
            // partial counts.
            m_summary.m_aNameLists.push_back(summary);
        }
    }
}

void CReader::Rules(CCursor& c)
{
    c.m_strWhere = "rules block";
    c.Expect(c.U32("rules tag"), MasterTag("RULS"), "rules tag");
    c.Texts(kRulesTexts, "rules name");
    c.Skip(kRulesNumbers * 4, "rules numbers");
}

void CReader::Colours(CCursor& c)
{
    c.m_strWhere = "colour block";
    // There must be exactly three colour tables, each a count byte and 4 bytes per colour, then a
    // count byte and 16 bytes per row.
    c.Expect(c.U8("colour table count"), kColourTables, "colour table count");
    for (int t = 0; t < kColourTables; ++t) {
        const uint32_t n = c.U8("colour count");
        c.Skip(size_t(n) * 4, "colour table");
    }
    const uint32_t rows = c.U8("colour row count");
    c.Skip(size_t(rows) * 16, "colour rows");
}

// A condition byte decides the optional parts: bits 0, 1 and 2 each add a part, with those of bits
// 0 and 1 sized by the language mode, and any of bits 3 to 5 adds 16 bytes. The smallest record,
// with no condition bits and an empty history, takes 145 bytes.
void CReader::Person(CCursor& c)
{
    c.Skip(1 + 4 * 2 + 1, "person names");
    c.Expect(c.U32("person tag"), MasterTag("PLYR"), "person tag");
    c.Skip(1 + 3 * 4 + 1 + 4 + 3 + 6 + 1 + 43 + 2 + 4 + 7 + 3 + 2 + 2 * 4 + 2 * 2 + 3 * 4 + 4, "person data");
    const uint32_t condition = c.U8("condition");
    if (condition & 0x01)
        c.Skip(Single() ? 5 : 9, "injury");
    if (condition & 0x02)
        c.Skip(Single() ? 4 : 5, "contract start");
    if (condition & 0x04)
        c.Skip(4, "contract start");
    if (condition & 0x38)
        c.Skip(16, "loan");
    c.Skip(2 * 4 + 1 + 3, "person preferences");
    while (!c.Failed()) {
        if (c.U8("history entry") == kHistoryEnd)
            break;
        c.Skip(4 + 4 + 4 + 2 + 2 + 1, "history entry");
    }
}

// Five bytes of names and a kind byte come first. Then follow 25 bytes for kinds 1 and 2, 1 byte
// for kind 3, 3 bytes for kinds 4 to 18 and nothing for any other kind, so 6 bytes is the smallest
// staff record.
void CReader::Staff(CCursor& c)
{
    c.Skip(1 + 2 * 2, "staff names");
    const uint32_t kind = c.U8("staff kind");
    if (kind == 1 || kind == 2)
        c.Skip(4 + 4 + 4 + 4 + 4 + 4 + 1, "staff data");
    else if (kind == 3)
        c.Skip(1, "staff data");
    else if (kind >= 4 && kind <= kStaffKindMax)
        c.Skip(3, "staff data");
}

void CReader::Club(CCursor& outer, TMasterCountrySummary& country, bool national)
{
    const size_t at = outer.Pos();
    const uint32_t length = outer.U32("club block length");
    CCursor c = outer.Block(length, "club block");
    c.Expect(c.U32("club tag"), MasterTag("CLUB"), "club tag");
    const uint32_t id = c.U32("club id");
    if (!c.Failed())
        c.m_strWhere += StrFormat(", club 0x%08X at 0x%zX", id, at);
    // A national team's id has 0xFFFF in its low 16 bits (e.g. 0x0012FFFF) and a club's does not;
    // a block of the wrong kind fails here.
    if (!c.Failed() && national != ((id & 0xFFFF) == 0xFFFF))
        c.Fail(national ? "the national team's block has the id of a club" : "a club block has the national team's id");

    // A single-language file holds one form of each such text where the others hold five: here 4
    // club names against 20.
    c.Texts(Single() ? 4 : 4 * kLanguages, "club name");
    c.Blob("article codes", kArticleBytes);
    c.Skip(10, "name forms");
    c.Texts(Single() ? 2 : 2 * kLanguages, "abbreviation or town");
    c.Texts(7, "club text");
    c.Skip(5 * 4 + 2 + 2 * 4, "club references and place");
    c.Text("badge path");
    c.Skip(4 + 5 + (Single() ? 0 : 1) + 1 + 2 * 4 + 2 + 7 + 2 + 7 * 4, "club settings");
    // Each of the eight honour lists is a run of 16-bit years ended by a zero year.
    for (int list = 0; list < kHonourLists && !c.Failed(); ++list)
        while (!c.Failed() && c.U16("honour year") != 0) {
        }
    for (int r = 0; r < kRecords && !c.Failed(); ++r) {
        c.Skip(2 + 4, "record result");
        c.Text("record opponent");
        c.Skip(2, "record year");
    }
    c.Skip(2, "prestige");

    const uint32_t players = c.U32("player count");
    // 124 bytes per player (id and person) is below the 149 that the reads here take at least, so
    // a count that passes may still run past the block while reading and fail there.
    if (c.CountFits(players, 4 + 120, "players")) {
        for (uint32_t i = 0; i < players && !c.Failed(); ++i) {
            c.U32("person id");
            Person(c);
        }
        country.m_u32Players += players;
    }
    const uint32_t staff = c.U32("staff count");
    if (c.CountFits(staff, 6, "staff")) {
        for (uint32_t i = 0; i < staff && !c.Failed(); ++i)
            Staff(c);
        country.m_u32Staff += staff;
    }
    const uint32_t freeStaff = c.U32("club free staff count");
    if (c.CountFits(freeStaff, kFreeStaffSize, "club free staff"))
        c.Skip(size_t(freeStaff) * kFreeStaffSize, "club free staff");
    c.Skip(3 * 4 + 2 + 1, "attendance");
    c.Text("city picture");
    c.Skip(4 + 4 + 2, "stadium");
    c.Texts(Single() ? 1 : kLanguages, "stadium name");
    c.U32("base kit");
    c.Blob("kit designs", kKitDesignBytes);
    c.Blob("kit colours", kKitColourBytes);
    c.Skip(4 + 4 * 4, "kit and stadium data");
    // The content must fill the block exactly. A length longer than the content fails here; a
    // shorter one has already failed at the read that crossed the end.
    if (!c.Failed() && c.Left() != 0)
        c.Fail(StrFormat("club block length says %u bytes but its content ends %zu bytes earlier", length, c.Left()));
    outer.Adopt(c);
}

// leagueInfo says whether the league and cup names and the first-league data follow the club
// count. Returns false on any failure, so that CountryBody can try the other reading.
bool CReader::CountryContent(CCursor& c, TMasterCountrySummary& country, bool leagueInfo)
{
    const int languages = Single() ? 1 : kLanguages;
    for (int k = 0; k < languages && !c.Failed(); ++k) {
        c.Text("country abbreviation");
        c.U8("name attribute");
    }
    c.U8("continent");
    c.Text("association");
    c.Skip(Single() ? 4 : 8, "languages");
    c.Skip(5 + 2 * 2 + 4 + 6 + 3 * 5 + 5 + 11 + 9 * 4 + 2 + 4 * 2 + 6 * 2 + 1 + 2 * 4, "country settings");
    const uint32_t clubs = c.U32("club count");
    if (leagueInfo) {
        c.Texts(2 * kLanguages, "league or cup name");
        c.Skip(kIdentifiedClubs * 4 + 2 * 4, "first-league data");
    }
    const uint32_t competitionLength = c.U32("competition part length");
    // The part must at least hold the six zero bytes (a 32-bit and a 16-bit zero) that end it;
    // only those are checked, and the records before them are skipped.
    if (!c.Failed() && competitionLength < 6)
        c.Fail(StrFormat("competition part of %u bytes is too short for its end marks", competitionLength));
    CCursor competitions = c.Block(competitionLength, "competition part");
    if (!competitions.Failed()) {
        competitions.Skip(competitionLength - 6, "competition records");
        competitions.Expect(competitions.U32("competition end"), 0, "competition end");
        competitions.Expect(competitions.U16("competition end"), 0, "competition end");
    }
    c.Adopt(competitions);

    // Every club block takes more than 100 bytes.
    if (!c.CountFits(clubs, 100, "clubs"))
        return false;
    country.m_u32Clubs = clubs;
    for (uint32_t i = 0; i < clubs && !c.Failed(); ++i)
        Club(c, country, false);
    // A national team follows the clubs when the word after the next length field is the club tag;
    // the offset 4 looks past that length.
    country.m_bNationalTeam = !c.Failed() && c.PeekU32(4) == MasterTag("CLUB");
    if (country.m_bNationalTeam)
        Club(c, country, true);

    country.m_u32Referees = c.U32("referee count");
    if (c.CountFits(country.m_u32Referees, kRefereeSize, "referees"))
        c.Skip(size_t(country.m_u32Referees) * kRefereeSize, "referees");
    country.m_u32FreeStaff = c.U32("free staff count");
    if (c.CountFits(country.m_u32FreeStaff, kFreeStaffSize, "free staff"))
        c.Skip(size_t(country.m_u32FreeStaff) * kFreeStaffSize, "free staff");
    // The count of additional managers must be zero, and no records for them are read.
    c.Expect(c.U32("additional managers"), 0, "additional manager count");
    country.m_u32PoolEntries = c.U32("player pool count");
    if (c.CountFits(country.m_u32PoolEntries, kPoolEntrySize, "player pool"))
        c.Skip(size_t(country.m_u32PoolEntries) * kPoolEntrySize, "player pool");
    return !c.Failed();
}

// In a multi-language file each country is a block with a length, so outer moves past it whatever
// the reading finds. A single-language country starts with its tag and has no length, so outer
// moves only to where a successful reading ended.
void CReader::CountryBody(CCursor& outer, TMasterCountrySummary& country)
{
    outer.m_strWhere = StrFormat("country %d", country.m_iIndex);
    CCursor c = outer;
    uint32_t length = 0;
    if (Single()) {
        c.Expect(c.U32("country tag"), MasterTag("CNTY"), "country tag");
    } else {
        length = outer.U32("country block length");
        c = outer.Block(length, "country block");
    }
    if (c.Failed()) {
        outer.Adopt(c);
        return;
    }
    country.m_u32BlockLength = length;

    // The names of the first league and the cup come only with at least eight clubs
    // besides the national team. The club count written is that of the numbered
    // clubs, which may be fewer (country 206 has none), so both readings are tried.
    auto attempt = [&](bool leagueInfo, TMasterCountrySummary& result) {
        // Each reading starts from a copy of the cursor and of the header's summary. Counts added
        // by a failed reading (Club adds players and staff) therefore do not carry over into the
        // other.
        CCursor trial = c;
        result = country;
        if (CountryContent(trial, result, leagueInfo)) {
            if (!Single() && trial.Left() != 0)
                trial.Fail(StrFormat("country block length says %u bytes but its content ends %zu bytes earlier",
                                     length, trial.Left()));
            // Without a length, the check that a reading ended in the right place is that the next
            // country's tag follows. The last country has none after it; Body then checks that no
            // bytes remain.
            if (Single() && country.m_iIndex < kCountries && trial.PeekU32() != MasterTag("CNTY"))
                trial.Fail("the next country does not follow");
        }
        return trial;
    };
    TMasterCountrySummary with, without;
    const CCursor first = attempt(true, with);
    if (!first.Failed()) {
        country = with;
        if (Single())
            outer = first;
        return;
    }
    const CCursor second = attempt(false, without);
    if (!second.Failed()) {
        country = without;
        if (Single())
            outer = second;
        return;
    }
    // Tell what the reading that got further found.
    outer.Adopt(first.Pos() >= second.Pos() ? first : second);
}

void CReader::Body(CCursor& c)
{
    // Headers of all countries come before the shared blocks and the bodies after them. Both loops
    // fill the same entries by index, with country i + 1 at index i.
    m_summary.m_aCountries.resize(kCountries);
    for (int i = 0; i < kCountries && !c.Failed(); ++i) {
        TMasterCountrySummary& country = m_summary.m_aCountries[static_cast<size_t>(i)];
        country.m_iIndex = i + 1;
        c.m_strWhere = StrFormat("header block of country %d", i + 1);
        CountryHeader(c, country);
    }
    CupAllocations(c);
    NameTables(c);
    Rules(c);
    c.m_strWhere = "body";
    c.Expect(c.U32("section mark"), MASTER_GLDT, "section mark before the colours");
    Colours(c);
    c.m_strWhere = "body";
    c.Expect(c.U32("section mark"), MASTER_GLDT, "section mark after the colours");
    if (c.Failed())
        return;
    // A multi-language country starts with its block length, a single-language one with its tag,
    // so this first word sets the mode that sizes every later read made through Single().
    m_summary.m_bSingleLanguage = c.PeekU32() == MasterTag("CNTY");
    for (int i = 0; i < kCountries && !c.Failed(); ++i)
        CountryBody(c, m_summary.m_aCountries[static_cast<size_t>(i)]);
    c.m_strWhere = "body";
    if (!c.Failed() && c.Left() != 0)
        c.Fail(StrFormat("%zu bytes follow the last country", c.Left()));
}

// Little-endian 32-bit value at the given offset. ReadMasterFile calls it only after making sure
// the 16 header bytes are there.
uint32_t HeaderValue(std::string_view bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return v;
}

}  // namespace

// Adds up the players and staff of every country in 64 bits, so that many 32-bit counts cannot
// wrap.
uint64_t TMasterFileSummary::Persons() const
{
    uint64_t persons = 0;
    for (const TMasterCountrySummary& country : m_aCountries)
        persons += uint64_t(country.m_u32Players) + country.m_u32Staff;
    return persons;
}

// The checks run from the cheapest to the costliest: size, magic, version, body size, checksum of
// the whole body, then the structure. fail returns the result with whatever the summary held by
// then, so the header values are present even when a later check fails.
TMasterReadResult ReadMasterFile(std::string_view bytes)
{
    TMasterReadResult result;
    TMasterFileSummary& summary = result.m_summary;
    auto fail = [&](std::string message) {
        result.m_strError = std::move(message);
        return result;
    };
    if (bytes.size() < MASTER_HEADER_SIZE)
        return fail(StrFormat("the file holds %zu bytes, too few for the 16-byte header", bytes.size()));
    if (HeaderValue(bytes, 0) != MASTER_MAGIC)
        return fail("not a master file: it does not begin with \"BFDB\"");
    summary.m_u32Version = HeaderValue(bytes, 4);
    summary.m_u32BodySize = HeaderValue(bytes, 8);
    summary.m_u32Checksum = HeaderValue(bytes, 12);
    // Only the exact version this program writes is accepted; any older or newer one is refused.
    if (summary.m_u32Version != KL_VERSION_WRITTEN)
        return fail(StrFormat("version 0x%08X is not 0x%08X", summary.m_u32Version, KL_VERSION_WRITTEN));
    const size_t body = bytes.size() - MASTER_HEADER_SIZE;
    if (summary.m_u32BodySize != body)
        return fail(StrFormat("the header gives a body of %u bytes but %zu follow (the file is %s)",
                              summary.m_u32BodySize, body, summary.m_u32BodySize > body ? "cut short" : "too long"));
    const uint32_t checksum = MasterChecksum(bytes.substr(MASTER_HEADER_SIZE));
    if (checksum != summary.m_u32Checksum)
        return fail(StrFormat("checksum of the body is 0x%08X, the header says 0x%08X", checksum, summary.m_u32Checksum));

    CCursor cursor(bytes, MASTER_HEADER_SIZE, bytes.size());
    CReader reader(summary);
    reader.Body(cursor);
    if (cursor.Failed())
        return fail(cursor.Error());
    result.m_bOk = true;
    return result;
}
