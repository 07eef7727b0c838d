/*
 * Checks the line format of the country records (national coach, free staff, referee, sponsor,
 * stadium and player-pool entry). Each record must write an exact sequence of lines between its
 * %INDEX% and %INDEXEND% markers, read back into an equal record, and write the same bytes again.
 * WriteOne and ReadBack wrap the WriteRecords and ReadRecords helpers around a single record's
 * Write or Read, and ReadBack takes a file version so that older layouts can be fed in. Further
 * tests cover Repair clamping, stadium capacities and stand masks, the real-stadium code table,
 * completing pool entries from the random sequence, label texts, and texts that look like markers.
 */
#include "common/Date.h"
#include "persistence/KLFile.h"
#include "world/PlayerPool.h"
#include "world/Random.h"
#include "world/Referee.h"
#include "world/Sponsor.h"
#include "world/Stadium.h"
#include "world/Staff.h"

#include "PersonTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Passes WriteRecords a callback that writes only this record and returns Write's result, then
// returns the bytes produced, so a test can compare exact lines or hand them to ReadBack.
template <class TRecord>
std::string WriteOne(const TRecord& record)
{
    return WriteRecords([&record](CKLFile& f) { return record.Write(f); });
}

// Reads one record of the given bytes into a cleared record and checks that writing it
// gives the same bytes again.
template <class TRecord>
TRecord ReadBack(const std::string& bytes, uint32_t version = KL_VERSION_WRITTEN)
{
    // The record starts default-constructed, so any field that Read does not fill keeps its
    // default. A failing Read is recorded as a test failure, but the record is still returned. The
    // version defaults to the one written now; tests pass an older KLMakeVersion to exercise older
    // layouts.
    TRecord record;
    ReadRecords(bytes, version, [&record](CKLFile& f) { EXPECT_TRUE(record.Read(f)); });
    return record;
}

// Flattens the groups in the order given, so a record's expected lines can place the output of
// DateLines between literal groups.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives every written coach field its own value, so a field that is dropped or written out of
// place changes the expected lines.
CNationalCoach MakeCoach()
{
    CNationalCoach c;
    std::strcpy(c.m_szFirstName, "Marcello");
    std::strcpy(c.m_szLastName, "Lippi");
    std::strcpy(c.m_szNickname, "Il Mister");
    c.m_iNationality = 21;
    c.m_BirthDate = DayNumber(1948, 4, 12);
    // The four skills are written right after the date, in array order: 14, 13, 5, 11.
    const uint8_t skills[4] = {14, 13, 5, 11};
    std::copy(skills, skills + 4, c.m_au8Skill);
    // Only two language slots are set; the expected lines show four language values, the last two
    // written as 0.
    c.m_au8Language[0] = 7;
    c.m_au8Language[1] = 3;
    // These are the values Repair brings larger experience down to in the repair test (7 becomes
    // 6, 200 becomes 4).
    c.m_u8NationalExperience = 6;
    c.m_u8InternationalExperience = 4;
    return c;
}

// Gives each stand and each kind of place a distinct count: seats 1000·(i+1), standing 100·(i+1),
// VIP i. With the eight stands implied by the capacity test, this sums to 36000 seats, 3600
// standing and 28 VIP places.
CStadium MakeStadium()
{
    CStadium s;
    std::strcpy(s.m_szName, "Stadio Olimpico");
    std::strcpy(s.m_szTown, "Roma");
    s.m_u8RealStadium = 7;
    s.m_u8Misc = 3;
    for (int i = 0; i < STADIUM_STAND_COUNT; ++i) {
        s.m_aiSeats[i] = 1000 * (i + 1);
        s.m_aiStanding[i] = 100 * (i + 1);
        s.m_aiVip[i] = i;
    }
    // Bit i marks stand i, so 0x81 sets stands 0 and 7, which IsSeasonTicketBlock confirms after
    // reading back.
    s.m_u8SeasonTicketMask = 0x81;
    // Only stand 1 holds away fans.
    s.m_u8AwayFansMask = 0x02;
    return s;
}

// Sets most single-byte fields to the number in their own name, so the order in which the pool
// layout writes them can be read off the expected lines; b66 and b67 get small values inside the
// classes that completion draws from.
CPoolEntry MakePoolEntry()
{
    CPoolEntry e;
    std::strcpy(e.m_szFirstName, "Luca");
    std::strcpy(e.m_szLastName, "Verdi");
    std::strcpy(e.m_szKnownAs, "Lucky");
    e.m_BirthDate = DayNumber(1990, 2, 3);
    e.m_iClub = 0x00150004;
    e.m_u8B64 = 64;
    e.m_u8B65 = 65;
    e.m_u8B66 = 3;
    e.m_u8B67 = 2;
    e.m_u8B68 = 68;
    e.m_u8B69 = 69;
    e.m_u8B70 = 70;
    e.m_u8B71 = 71;
    e.m_u8B72 = 72;
    e.m_u8B73 = 73;
    e.m_u8B74 = 74;
    return e;
}

}  // namespace

// Every record: its exact lines, and write -> read -> write gives the same bytes.
TEST(CountryRecords, WriteInFileOrderAndRoundTrip)
{
    const CNationalCoach coach = MakeCoach();
    const std::string coachBytes = WriteOne(coach);
    // Layout: marker, three names, nationality, the birth date as DateLines (day, month, year),
    // four skills, four languages, national then international experience, end marker.
    EXPECT_EQ(SplitLines(coachBytes),
              Concat({{"%INDEX%MANAGER", "Marcello", "Lippi", "Il Mister", "21"},
                      DateLines(12, 4, 1948),
                      {"14", "13", "5", "11", "7", "3", "0", "0", "6", "4", "%INDEXEND%MANAGER"}}));
    // Reading into a fresh record must give an equal record, and writing that again must give the
    // same bytes, so Read and Write agree field for field.
    const CNationalCoach coachBack = ReadBack<CNationalCoach>(coachBytes);
    EXPECT_EQ(coachBack, coach);
    EXPECT_EQ(WriteOne(coachBack), coachBytes);

    // Kind 15 and a second value of 9 lie above what the master file knows, which MasterKind and
    // MasterValues show below.
    CFreeStaff staff;
    std::strcpy(staff.m_szFirstName, "Gino");
    std::strcpy(staff.m_szLastName, "Sottosegretario-Lungo");
    staff.m_u8Kind = 15;
    staff.m_au8Value[0] = 3;
    staff.m_au8Value[1] = 9;
    staff.m_au8Misc[0] = 1;
    staff.m_au8Misc[1] = 2;
    const std::string staffBytes = WriteOne(staff);
    // The two small values are stored the other way round.
    EXPECT_EQ(SplitLines(staffBytes), (std::vector<std::string>{"%INDEX%STAFF", "Gino", "Sottosegretario-Lungo", "15",
                                                                "9", "3", "1", "2", "%INDEXEND%STAFF"}));
    // Reading undoes the swapped order, so the record compares equal.
    EXPECT_EQ(ReadBack<CFreeStaff>(staffBytes), staff);
    // The master file knows kinds up to 13 and values up to 4.
    EXPECT_EQ(staff.MasterKind(), 13);
    // Value[1] of 9 is capped at 4 and placed in the high nibble, with Value[0] of 3 in the low
    // one: 3 + 16·4 = 67.
    EXPECT_EQ(staff.MasterValues(), 3 + 16 * 4);

    CReferee referee;
    std::strcpy(referee.m_szFirstName, "Pierluigi");
    std::strcpy(referee.m_szLastName, "Collina");
    referee.m_u8Peculiarity = 4;
    referee.m_u8Misc = 9;  // not written
    const std::string refereeBytes = WriteOne(referee);
    // Compared as whole bytes against the CrLf-joined lines, so the line endings are checked as
    // well, not only the split lines.
    EXPECT_EQ(refereeBytes, CrLf({"%INDEX%REFEREE", "Pierluigi", "Collina", "4", "%INDEXEND%REFEREE"}));
    const CReferee refereeBack = ReadBack<CReferee>(refereeBytes);
    EXPECT_EQ(refereeBack.m_u8Peculiarity, 4);
    // Misc is absent from the file, so the reader leaves it at the default 0 and the rewritten
    // bytes still match.
    EXPECT_EQ(refereeBack.m_u8Misc, 0);
    EXPECT_EQ(WriteOne(refereeBack), refereeBytes);

    CSponsor sponsor;
    // A fresh sponsor starts with number 1, not 0.
    EXPECT_EQ(sponsor.m_iNumber, 1);
    std::strcpy(sponsor.m_szName, "Birra Nazionale");
    // Negative numbers are written with their sign, as the line -3 below shows.
    sponsor.m_iNumber = -3;
    std::strcpy(sponsor.m_szText1, "Prima riga");
    std::strcpy(sponsor.m_szText2, "Seconda riga");
    const std::string sponsorBytes = WriteOne(sponsor);
    EXPECT_EQ(sponsorBytes,
              CrLf({"%INDEX%SPONSOR", "Birra Nazionale", "-3", "Prima riga", "Seconda riga", "%INDEXEND%SPONSOR"}));
    EXPECT_EQ(ReadBack<CSponsor>(sponsorBytes), sponsor);

    const CStadium stadium = MakeStadium();
    const std::string stadiumBytes = WriteOne(stadium);
    // The real-stadium code comes before the name and misc after the town; then each stand gives
    // seats, standing and VIP in turn, followed by the two masks.
    std::vector<std::string> stadiumLines = {"%INDEX%STADIUM", "7", "Stadio Olimpico", "Roma", "3"};
    for (int i = 0; i < STADIUM_STAND_COUNT; ++i) {
        stadiumLines.push_back(std::to_string(1000 * (i + 1)));
        stadiumLines.push_back(std::to_string(100 * (i + 1)));
        stadiumLines.push_back(std::to_string(i));
    }
    // The season-ticket mask 0x81 is written as a signed byte, so it appears as -127; the away
    // mask 0x02 stays 2.
    stadiumLines.insert(stadiumLines.end(), {"-127", "2", "%INDEXEND%STADIUM"});
    EXPECT_EQ(SplitLines(stadiumBytes), stadiumLines);
    const CStadium stadiumBack = ReadBack<CStadium>(stadiumBytes);
    EXPECT_EQ(stadiumBack, stadium);
    // Bits 0 and 7 of the season-ticket mask survive the round trip, bit 1 stays clear, and bit 1
    // of the away mask is set.
    EXPECT_TRUE(stadiumBack.IsSeasonTicketBlock(0));
    EXPECT_TRUE(stadiumBack.IsSeasonTicketBlock(7));
    EXPECT_FALSE(stadiumBack.IsSeasonTicketBlock(1));
    EXPECT_TRUE(stadiumBack.IsAwayFansBlock(1));

    const CPoolEntry entry = MakePoolEntry();
    const std::string entryBytes = WriteOne(entry);
    // The pool layout does not follow member order: names, b64, b68, club, b69, then the date,
    // b66, b67, b65, and b70 to b74.
    EXPECT_EQ(SplitLines(entryBytes),
              Concat({{"%INDEX%PL_POOL", "Luca", "Verdi", "Lucky", "64", "68", std::to_string(0x00150004), "69"},
                      DateLines(3, 2, 1990),
                      {"3", "2", "65", "70", "71", "72", "73", "74", "%INDEXEND%PL_POOL"}}));
    EXPECT_EQ(ReadBack<CPoolEntry>(entryBytes), entry);
}

// The file holds only another section. Every Read reports false and changes nothing, so the coach
// keeps all its MakeCoach values and the other records stay equal to default-constructed ones.
TEST(CountryRecords, MissingSectionsLeaveTheRecords)
{
    const std::string other = CrLf({"%INDEX%OTHER", "1", "%INDEXEND%OTHER"});
    CNationalCoach coach = MakeCoach();
    CStadium stadium;
    CReferee referee;
    CSponsor sponsor;
    CPoolEntry entry;
    ReadRecords(other, KL_VERSION_WRITTEN, [&](CKLFile& f) {
        EXPECT_FALSE(coach.Read(f));
        EXPECT_FALSE(stadium.Read(f));
        EXPECT_FALSE(referee.Read(f));
        EXPECT_FALSE(sponsor.Read(f));
        EXPECT_FALSE(entry.Read(f));
    });
    EXPECT_EQ(coach, MakeCoach());
    EXPECT_EQ(stadium, CStadium());
    EXPECT_EQ(referee, CReferee());
    EXPECT_EQ(sponsor, CSponsor());
    EXPECT_EQ(entry, CPoolEntry());
}

TEST(CountryRecords, RepairsKeepValuesInTheirRanges)
{
    CNationalCoach coach = MakeCoach();
    // Skill 20 is brought down to 15 while the in-range 14 beside it is kept; national experience
    // 7 becomes 6 and international 200 becomes 4.
    coach.m_au8Skill[1] = 20;
    coach.m_u8NationalExperience = 7;
    coach.m_u8InternationalExperience = 200;
    coach.Repair();
    EXPECT_EQ(coach.m_au8Skill[1], 15);
    EXPECT_EQ(coach.m_au8Skill[0], 14);
    EXPECT_EQ(coach.m_u8NationalExperience, 6);
    EXPECT_EQ(coach.m_u8InternationalExperience, 4);

    struct Case {
        uint8_t peculiarity, repaired;
    };
    // Peculiarity is capped at 6: 0 and 6 stay, while 7 and 200 become 6. Because 200 passes
    // through the file unchanged, only Repair narrows it.
    for (const Case& c : {Case{0, 0}, Case{6, 6}, Case{7, 6}, Case{200, 6}}) {
        CReferee r;
        r.m_u8Peculiarity = c.peculiarity;
        // Values beyond the signed byte survive the file.
        r = ReadBack<CReferee>(WriteOne(r));
        EXPECT_EQ(r.m_u8Peculiarity, c.peculiarity);
        r.Repair();
        EXPECT_EQ(r.m_u8Peculiarity, c.repaired);
    }

    CStadium s = MakeStadium();
    // Repair turns negative counts into 0; the standing count of stand 7, 800, shows that positive
    // values are kept.
    s.m_aiSeats[2] = -50;
    s.m_aiVip[7] = -1;
    s.Repair();
    EXPECT_EQ(s.m_aiSeats[2], 0);
    EXPECT_EQ(s.m_aiVip[7], 0);
    EXPECT_EQ(s.m_aiStanding[7], 800);
}

TEST(Stadium, CapacityPerStandAndInTotal)
{
    CStadium s = MakeStadium();
    // Capacity takes a stand and a kind: stand 0 has 1000 seats, stand 7 has 800 standing, stand 3
    // has 3 VIP. Stand 8 lies past the last stand and gives 0.
    EXPECT_EQ(s.Capacity(0, STADIUM_SEATS), 1000);
    EXPECT_EQ(s.Capacity(7, STADIUM_STANDING), 800);
    EXPECT_EQ(s.Capacity(3, STADIUM_VIP), 3);
    EXPECT_EQ(s.Capacity(8, STADIUM_SEATS), 0);
    // 36000 = 1000·(1+…+8), 3600 = 100·(1+…+8), 28 = 0+…+7.
    EXPECT_EQ(s.TotalCapacity(), 36000 + 3600 + 28);
    // With two stands at the largest int, the total only comes out right if it is summed in 64
    // bits. Stands 0 and 1 lose their 1000 and 2000 seats, hence the −3000.
    s.m_aiSeats[0] = 2147483647;
    s.m_aiSeats[1] = 2147483647;
    EXPECT_EQ(s.TotalCapacity(), 2LL * 2147483647 + 36000 - 3000 + 3600 + 28);

    // Clearing stand 0 and setting stand 3 turns 0x81 into 0x88; stand 9 is out of range, so the
    // away mask keeps 0x02.
    s.SetSeasonTicketBlock(0, false);
    s.SetSeasonTicketBlock(3, true);
    s.SetAwayFansBlock(9, true);  // no such stand
    EXPECT_EQ(s.m_u8SeasonTicketMask, 0x88);
    EXPECT_EQ(s.m_u8AwayFansMask, 0x02);
}

TEST(Stadium, OlderFilesAndTheirRealStadiumCodes)
{
    // Before major 0x2004 a text stood where the second byte is now.
    std::vector<std::string> lines = {"%INDEX%STADIUM", "7", "Stadio", "Roma", "vecchio testo"};
    // Eight stands of three counts each; the values 0 to 23 put 0 in stand 0's seats and 23 in
    // stand 7's VIP.
    for (int i = 0; i < 24; ++i)
        lines.push_back(std::to_string(i));
    // The two masks: season tickets 1 and away fans 2.
    lines.insert(lines.end(), {"1", "2", "%INDEXEND%STADIUM"});
    // Read as major 0x2003, the text line is skipped, so misc stays 0 and every later field keeps
    // its place.
    const CStadium old = ReadBack<CStadium>(JoinLines(lines), KLMakeVersion(0x2003, 0xFFFF));
    EXPECT_EQ(old.m_u8Misc, 0);
    EXPECT_EQ(old.m_aiSeats[0], 0);
    EXPECT_EQ(old.m_aiVip[7], 23);
    EXPECT_EQ(old.m_u8SeasonTicketMask, 1);
    EXPECT_EQ(old.m_u8AwayFansMask, 2);
    EXPECT_EQ(old.m_u8RealStadium, 7);

    // Each row lists one code in three columns. The cases show the version choosing the step. For
    // major 0x2004 with minor 0 or 3, a code found in column 1 becomes its column 2 value. For
    // major 0x2007 minor 0, column 0 becomes column 1. A code missing from the looked-up column
    // becomes 0, and the other versions listed keep the code as it is.
    const std::array<uint8_t, 3> table[] = {{1, 11, 21}, {2, 12, 22}, {255, 0, 0}};
    struct Case {
        uint32_t version;
        uint8_t code, expected;
    };
    const Case cases[] = {
        {KLMakeVersion(0x2004, 3), 12, 22},  // intermediate -> current
        {KLMakeVersion(0x2004, 3), 2, 0},    // in no row's second column
        {KLMakeVersion(0x2004, 5), 12, 12},  // already current
        {KLMakeVersion(0x2004, 0), 11, 21},
        {KLMakeVersion(0x2007, 0), 1, 11},   // oldest -> intermediate
        {KLMakeVersion(0x2007, 0), 12, 0},
        {KLMakeVersion(0x2005, 0xFFFF), 1, 1},
        {KL_VERSION_WRITTEN, 1, 1},
    };
    // The version is printed in hex when a case fails, to identify it.
    for (const Case& c : cases)
        EXPECT_EQ(ConvertRealStadiumCode(table, c.code, c.version), c.expected) << std::hex << c.version;

    // The table in use keeps every real code and drops the rest.
    for (uint8_t code : {uint8_t{1}, uint8_t{7}, uint8_t{254}})
        EXPECT_EQ(ConvertRealStadiumCode(RealStadiumCodeTable(), code, KLMakeVersion(0x2004, 3)), code);
    // The table in use does not keep code 255, so it becomes 0.
    EXPECT_EQ(ConvertRealStadiumCode(RealStadiumCodeTable(), 255, KLMakeVersion(0x2004, 3)), 0);
    CStadium s = MakeStadium();
    // A record written now and read as major 0x2004 minor 3 keeps code 7, since the table maps
    // that code onto itself.
    EXPECT_EQ(ReadBack<CStadium>(WriteOne(s), KLMakeVersion(0x2004, 3)).m_u8RealStadium, 7);
}

TEST(Stadium, DefaultStadiumIsClearedAndNamed)
{
    const CStadium s = DefaultStadium();
    EXPECT_STREQ(s.m_szName, "Stadion");
    CStadium cleared;
    cleared.Clear();
    std::strcpy(cleared.m_szName, "Stadion");
    // DefaultStadium must write the same bytes as a stadium that has been cleared and only given
    // the name, so all its other fields are at their cleared values.
    EXPECT_EQ(WriteOne(s), WriteOne(cleared));
}

TEST(PlayerPool, OlderFilesGetDefaultsAndAreCompleted)
{
    // An older entry ends after b69: the date lines and b66, b67, b65 and b70 to b74 are absent,
    // and the known-as line is empty.
    const std::string bytes = CrLf({"%INDEX%PL_POOL", "Luca", "Verdi", "", "64", "68", "5", "69", "%INDEXEND%PL_POOL"});
    // Starting from a filled entry shows that Read overwrites the absent fields instead of leaving
    // them as they were.
    CPoolEntry e = MakePoolEntry();
    ReadRecords(bytes, KLMakeVersion(0x2006, 0xFFFF), [&e](CKLFile& f) { EXPECT_TRUE(e.Read(f)); });
    // Absent fields get the older defaults: no birth date, b66 4, b73 1, b74 2, and 0 for b65, b67
    // and b70. b69 and the club are still read from the file.
    EXPECT_EQ(e.m_BirthDate, 0);
    EXPECT_EQ(e.m_u8B66, 4);
    EXPECT_EQ(e.m_u8B65, 0);
    EXPECT_EQ(e.m_u8B67, 0);
    EXPECT_EQ(e.m_u8B70, 0);
    EXPECT_EQ(e.m_u8B73, 1);
    EXPECT_EQ(e.m_u8B74, 2);
    EXPECT_EQ(e.m_u8B69, 69);
    EXPECT_EQ(e.m_iClub, 5u);
    // These defaults are the shape NeedsCompletion looks for.
    EXPECT_TRUE(e.NeedsCompletion());

    // Before major 0x2004 the b69 line is missing as well.
    const CPoolEntry older = ReadBack<CPoolEntry>(
        CrLf({"%INDEX%PL_POOL", "Luca", "Verdi", "", "64", "68", "5", "%INDEXEND%PL_POOL"}), KLMakeVersion(0x2003, 0xFFFF));
    // The file stops after the club, so b69 stays 0 while the club value 5 is still read.
    EXPECT_EQ(older.m_u8B69, 0);
    EXPECT_EQ(older.m_iClub, 5u);

    // b70 to b72 take look[0] to look[2], b73 stays 1 and b74 is 2; afterwards the entry no longer
    // needs completion.
    const uint8_t look[4] = {3, 4, 6, 2};
    e.Complete(look);
    EXPECT_EQ(e.m_u8B70, 3);
    EXPECT_EQ(e.m_u8B71, 4);
    EXPECT_EQ(e.m_u8B72, 6);
    EXPECT_EQ(e.m_u8B74, 2);
    EXPECT_EQ(e.m_u8B73, 1);
    EXPECT_FALSE(e.NeedsCompletion());
}

TEST(PlayerPool, CompletionDrawsTheTwoClasses)
{
    // b67 by d: 0..60 -> 0, 61..80 -> 1, 81..90 -> 2, 91..100 -> 3;
    // b66 by f: 0..30 -> 1, 31..85 -> 2, 86..97 -> 3, 98..100 -> 4.
    auto classOf = [](int v, std::initializer_list<int> upper) {
        int k = 0;
        for (int bound : upper) {
            if (v <= bound)
                return k;
            ++k;
        }
        return k;
    };
    std::set<int> seen66;
    const uint8_t look[4] = {1, 1, 1, 1};
    // Each seed is used twice: first to draw the d and f that Complete should see, then again so
    // Complete draws the same two numbers, b67 from the first and b66 from the second. Seed 1
    // gives 41 and 18467, so d = 41·100/32767 = 0, class 0, and f = 1846700/32767 = 56, class 1,
    // making b66 2.
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        SeedRand(seed);
        const int d = Rand() * 100 / 32767;
        const int f = Rand() * 100 / 32767;
        SeedRand(seed);
        CPoolEntry e = MakePoolEntry();
        e.Complete(look);
        EXPECT_EQ(e.m_u8B67, classOf(d, {60, 80, 90})) << seed;
        EXPECT_EQ(e.m_u8B66, 1 + classOf(f, {30, 85, 97})) << seed;
        seen66.insert(e.m_u8B66);
    }
    // Over 400 seeds all four b66 classes appear, so the narrow top class 98..100 is reached too.
    EXPECT_EQ(seen66, (std::set<int>{1, 2, 3, 4}));
}

TEST(PlayerPool, CompletionNeedsTheUntouchedOlderValues)
{
    struct Case {
        const char* name;
        void (*change)(CPoolEntry&);
        bool needs;
    };
    // Starting from a default entry with both names, the untouched defaults need completion, and
    // so do zero b66, b73 and b74. A birth date, a b66 of 2, a set b71, a b74 of 3 or an empty
    // last name each rule it out.
    const Case cases[] = {
        {"older defaults", [](CPoolEntry&) {}, true},
        {"b66 0 and b73 0 and b74 0", [](CPoolEntry& e) { e.m_u8B66 = 0; e.m_u8B73 = 0; e.m_u8B74 = 0; }, true},
        {"has a birth date", [](CPoolEntry& e) { e.m_BirthDate = DayNumber(1990, 1, 1); }, false},
        {"b66 drawn", [](CPoolEntry& e) { e.m_u8B66 = 2; }, false},
        {"look set", [](CPoolEntry& e) { e.m_u8B71 = 1; }, false},
        {"b74 other", [](CPoolEntry& e) { e.m_u8B74 = 3; }, false},
        {"no last name", [](CPoolEntry& e) { e.m_szLastName[0] = '\0'; }, false},
    };
    for (const Case& c : cases) {
        CPoolEntry e;
        std::strcpy(e.m_szFirstName, "A");
        std::strcpy(e.m_szLastName, "B");
        c.change(e);
        EXPECT_EQ(e.NeedsCompletion(), c.needs) << c.name;
    }
    // IsValid needs both a first and a last name.
    CPoolEntry e;
    EXPECT_FALSE(e.IsValid());
    std::strcpy(e.m_szFirstName, "A");
    EXPECT_FALSE(e.IsValid());
    std::strcpy(e.m_szLastName, "B");
    EXPECT_TRUE(e.IsValid());
}

TEST(Staff, KindLabelsAndFocusTexts)
{
    // Kind labels exist for 1 to 18; 0 and 19 give an empty text.
    EXPECT_STREQ(StaffKindLabel(1), "Allenatore");
    EXPECT_STREQ(StaffKindLabel(10), "Special. del ginocchio");
    EXPECT_STREQ(StaffKindLabel(18), "Resp. servizi tifosi");
    EXPECT_STREQ(StaffKindLabel(0), "");
    EXPECT_STREQ(StaffKindLabel(19), "");
    EXPECT_STREQ(StaffKindCommand(18), "Nuovo responsabile servizi tifosi");
    // The list text is the name and the label of kind 3, joined by a tab.
    EXPECT_EQ(StaffListText("Rossi", 3), "Rossi\tPresidente");
    // Focus texts exist for 0 to 10; 11 gives an empty text.
    EXPECT_STREQ(StaffFocusText(0), "(Nessuna preferenza specifica)");
    EXPECT_STREQ(StaffFocusText(10), "Concentrati sui giocatori esperti");
    EXPECT_STREQ(StaffFocusText(11), "");
    EXPECT_STREQ(RefereePeculiarityText(6), "Nessuno");
}

TEST(Random, BothSourcesFollowTheirSequences)
{
    // Seed 1 fixes the sequence 41, 18467, 6334; RandScaled(10) then stays within 0..10 inclusive.
    SeedRand(1);
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(Rand(), 18467);
    EXPECT_EQ(Rand(), 6334);
    for (int i = 0; i < 1000; ++i) {
        const int r = RandScaled(10);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 10);
    }

    CCombinedRandom a;
    // Next(1) returns 0 without advancing: the first Next(100) still gives 67, the same value that
    // Reset leads back to.
    EXPECT_EQ(a.Next(1), 0);  // no step taken
    EXPECT_EQ(a.Next(100), 67);
    EXPECT_EQ(a.Next(100), 33);
    EXPECT_EQ(a.Next(100), 16);
    a.Reset();
    EXPECT_EQ(a.Next(100), 67);
}

TEST(CountryRecords, TextsLookingLikeSectionsOrCommentsKeepTheLayout)
{
    CReferee referee;
    // Texts starting with ';' or '%' are written with a leading space, so the reader does not take
    // the line for a comment or a section marker; the space stays in the text read back.
    std::strcpy(referee.m_szFirstName, ";Pier");
    std::strcpy(referee.m_szLastName, "%Collina");
    referee.m_u8Peculiarity = 3;
    const CReferee back = ReadBack<CReferee>(WriteOne(referee));
    EXPECT_STREQ(back.m_szFirstName, " ;Pier");
    EXPECT_STREQ(back.m_szLastName, " %Collina");
    EXPECT_EQ(back.m_u8Peculiarity, 3);

    CStadium stadium = MakeStadium();
    // A town equal to the end marker must not end the section: misc and all the capacities after
    // it still read correctly.
    std::strcpy(stadium.m_szTown, "%INDEXEND%STADIUM");
    const CStadium stadiumBack = ReadBack<CStadium>(WriteOne(stadium));
    EXPECT_EQ(stadiumBack.m_u8Misc, 3);
    EXPECT_EQ(stadiumBack.TotalCapacity(), stadium.TotalCapacity());
}
