/*
 * Tests for CPlayer's person record: how its PLAYER and STAFF sections are written to and read
 * from KL files, how older file layouts are converted, and how Clear, Repair, the rating functions
 * and the setters behave. The shared helpers wrap a write callback into file bytes, or hand a
 * CKLFile over given bytes and a version to a read callback; SplitLines, JoinLines and CrLf move
 * between bytes and line lists. MakeSample and SampleLines describe the same person, once as
 * fields and once as the exact lines written. Other tests derive their inputs by editing or
 * dropping lines from that list. CTestWorld answers the lookups that Clear, Repair and Write make
 * through IPersonContext.
 */
#include "common/Date.h"
#include "persistence/KLFile.h"
#include "world/Player.h"
#include "world/Random.h"

#include "PersonTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace {

// A small world for the person: known clubs and persons, a renumbering, name lists.
class CTestWorld : public IPersonContext {
public:
    // Country 45 maps to language 5 and every other country to 7, so the Clear and ClearAsStaff
    // tests can tell which country was looked up.
    uint8_t CountryFirstLanguage(int country) const override { return country == 45 ? 5 : 7; }
    // The language number is part of the name, so "First5" proves that the language came from
    // CountryFirstLanguage.
    std::string RandomFirstName(uint8_t language) override { return "First" + std::to_string(language); }
    std::string RandomLastName(uint8_t language) override
    {
        // Longer than the 20-byte last-name buffer, so the Clear test can see the cut to 19
        // characters.
        return "AVeryLongLastNameOfLanguage" + std::to_string(language);
    }
    // Bit 24 is masked off, so the reserve form 0x012D0003 counts as existing whenever 0x002D0003
    // is in the set.
    bool ClubExists(uint32_t clubId) const override { return clubs.count(clubId & 0xFEFFFFFFu) != 0; }
    bool PersonExists(uint32_t personId) const override { return persons.count(personId) != 0; }
    uint32_t TranslateClubForSave(uint32_t clubId) const override
    {
        // The lookup ignores bit 24. An unknown club saves as 0, and bit 24 is carried over:
        // 0x012D0003 with 0x002D0003→0x002D0001 saves as 0x012D0001.
        auto it = renumber.find(clubId & 0xFEFFFFFFu);
        return it == renumber.end() ? 0 : it->second | (clubId & 0x01000000u);
    }

    // Club ids, without bit 24, that ClubExists reports as present.
    std::set<uint32_t> clubs;
    // Person ids that PersonExists reports as present; Repair drops a favourite player that is not
    // listed here.
    std::set<uint32_t> persons;
    // Maps a club id to the number it is saved under; clubs missing from the map save as 0.
    std::map<uint32_t, uint32_t> renumber;
};

// A person with every field away from its default.
CPlayer MakeSample()
{
    CPlayer p;
    // Clear first so that every field not set below holds its cleared value and the nationality is
    // 45.
    p.Clear(0, 45);
    std::strcpy(p.m_szFirstName, "Mario");
    std::strcpy(p.m_szLastName, "Rossi");
    std::strcpy(p.m_szNickname, "Super");
    std::strcpy(p.m_szPseudonym, "Mariolino");
    p.m_bReserve = 1;
    p.m_u8Nationality2 = 14;
    p.m_u8PersonFlags = 5;
    p.m_BirthDate = DayNumber(1985, 3, 12);
    // Talent sits in bits 0-2 and the foot in bits 3-5, with bit 6 carried: talent 3, foot 1,
    // giving 0x4B, which is written as "75".
    p.m_u8Profile = 0x40 | (1 << 3) | 3;
    p.m_u8Misc267 = 7;
    const uint8_t positions[6] = {16, 17, 13, 0, 0, 0};
    std::copy(positions, positions + 6, p.m_au8Position);
    // Abilities 10, 11, 12, … are all different, so a line written in the wrong place shows up in
    // the comparison.
    for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k)
        p.m_au8Ability[k] = static_cast<uint8_t>(10 + k);
    p.m_u8PlayingStyle = 19;
    p.m_u8Potential = 88;
    p.m_u32Characteristics = 5;
    const uint8_t look[4] = {3, 2, 6, 4};
    std::copy(look, look + 4, p.m_au8Look);
    p.m_u8Height = 183;
    p.m_u8Weight = 78;
    p.m_s8NationalExperience = 5;
    p.m_s8InternationalExperience = 3;
    p.m_au8ShirtNumber[0] = 9;
    p.m_au8ShirtNumber[1] = 10;
    p.m_iStarheadId = 1234;
    p.m_iEmpicsId = 98765;
    // Club and reserve club differ only in bit 24. In the file each is written as its country byte
    // (0x2D = 45) followed by the full id, 2949123 or 19726339.
    p.m_iClub = 0x002D0003;
    p.m_iClub2 = 0x012D0003;
    p.m_u16JoinedYear = 2004;
    p.m_u16ContractUntil = 2009;
    p.m_iSalary = 1500000;
    p.m_iTransferFee = 20000000;
    p.m_iMarketValue = 18000000;
    p.m_u8InternationalCaps = 12;
    p.m_u8InternationalGoals = 4;
    const uint8_t skills[4] = {1, 2, 3, 4};
    std::copy(skills, skills + 4, p.m_au8Skill);
    p.m_au8Language[0] = 5;
    // Written as country 14 and then 917506.
    p.m_iFavouriteClub = 0x000E0002;
    p.m_iAvoidClub = 0x002D0005;
    p.m_iFavouritePlayer = 77;
    p.m_u8FavouriteFormation = 3;
    // Written as "133"; bit 7 of this byte is what later marks a real person in the STAFF tests.
    p.m_u8Misc228 = 0x85;
    p.m_u8Tactics = 5;
    // Written as "65". Bits 2-5 are zero, and older files kept the condition in them.
    p.m_u8NationalFlags = 0x41;
    p.m_u8Condition = 1;
    p.m_iLoanClub = 0x000E0007;
    p.m_ContractStart = DayNumber(2005, 7, 1);
    p.m_ContractEnd = DayNumber(2009, 6, 30);
    p.m_u8Misc244 = 9;
    p.m_u8ConditionDetail = 20;
    p.m_ConditionStart = DayNumber(2006, 6, 1);
    p.m_ConditionEnd = DayNumber(2006, 7, 15);
    p.m_iConditionMatches = 3;
    p.m_u8Shoes = 4;
    p.m_u8Sleeves = 1;
    // The fields are kind, loan state, club, start, end, appearances and goals. Each entry is
    // written as kind, country, club id, two dates, appearances, goals and loan state.
    p.m_aHistory.push_back({1, 0, 0x002D0003, DayNumber(2003, 7, 1), DayNumber(2004, 6, 30), 30, 5});
    p.m_aHistory.push_back({1, 1, 0x000E0007, DayNumber(2004, 7, 1), DayNumber(2005, 6, 30), 20, 2});
    // The CRLF inside the notes is written as a tab, so the notes fill one line.
    p.m_strNotes = "Line one\r\nLine two";
    p.m_u8Misc268 = 6;
    return p;
}

// The PLAYER section of the sample, line by line, in the file's order.
std::vector<std::string> SampleLines()
{
    // After the header come the four names and then the numeric fields, in the writer's order.
    std::vector<std::string> l = {"%INDEX%PLAYER", "Mario", "Rossi", "Super", "Mariolino", "0", "1", "45", "14", "5"};
    auto add = [&l](std::vector<std::string> more) { l.insert(l.end(), more.begin(), more.end()); };
    // DateLines gives a date as its own DATE sub-section, which later tests find through its
    // "%INDEXEND%DATE" line.
    add(DateLines(12, 3, 1985));
    // "75" is the profile byte from MakeSample, "7" the carried byte, and then the six positions.
    add({"75", "7", "16", "17", "13", "0", "0", "0"});
    for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k)
        l.push_back(std::to_string(10 + k));
    // Each club is written as a country line followed by the id: 45/2949123 club, 45/19726339
    // reserve club, 14/917506 favourite, 45/2949125 avoided, 14/917511 loan club.
    add({"19", "88", "5", "3", "2", "6", "4", "183", "78", "5", "3", "9", "10", "1234", "98765", "45", "2949123",
         "45", "19726339", "2004", "2009", "1500000", "20000000", "18000000", "12", "4", "1", "2", "3", "4", "5", "0",
         "0", "0", "14", "917506", "45", "2949125", "77", "3", "133", "5", "65", "1", "14", "917511"});
    add(DateLines(1, 7, 2005));
    add(DateLines(30, 6, 2009));
    add({"9", "20"});
    add(DateLines(1, 6, 2006));
    add(DateLines(15, 7, 2006));
    // "3", "4", "1" are the condition matches, the shoes and the sleeves. The career sub-section
    // then opens with its entry count of 2.
    add({"3", "4", "1", "%INDEX%HIST", "2", "1", "45", "2949123"});
    add(DateLines(1, 7, 2003));
    add(DateLines(30, 6, 2004));
    // The first entry ends with loan state 0. The second entry then starts with kind 1 and the
    // loan club.
    add({"30", "5", "0", "1", "14", "917511"});
    add(DateLines(1, 7, 2004));
    add(DateLines(30, 6, 2005));
    // The notes use a tab for their CRLF. They are followed by the last carried byte and the
    // section end.
    add({"20", "2", "1", "%INDEXEND%HIST", "Line one\tLine two", "6", "%INDEXEND%PLAYER"});
    return l;
}

// Index of the n-th line equal to text.
size_t LineIndex(const std::vector<std::string>& lines, size_t from, const std::string& text)
{
    // Searches from `from` onwards and returns the first match. If nothing matches, it returns
    // lines.size(), which callers guard against with ASSERTs or know cannot happen.
    return static_cast<size_t>(std::find(lines.begin() + static_cast<long>(from), lines.end(), text) - lines.begin());
}

CPlayer ReadPlayer(const std::string& bytes, uint32_t version)
{
    CPlayer p;
    // Clear(0, 1) gives a known base. The callback expects Read to find a PLAYER section.
    p.Clear(0, 1);
    ReadRecords(bytes, version, [&p](CKLFile& f) { EXPECT_TRUE(p.Read(f)); });
    return p;
}

}  // namespace

TEST(PlayerFile, WritesEveryFieldInTheFileOrder)
{
    const CPlayer p = MakeSample();
    // The whole line list is compared, so a swapped or missing field fails here even when a round
    // trip would still agree.
    EXPECT_EQ(SplitLines(WriteRecords([&p](CKLFile& f) { return p.Write(f); })), SampleLines());
}

TEST(PlayerFile, RoundTripIsByteExact)
{
    const CPlayer p = MakeSample();
    const std::string first = WriteRecords([&p](CKLFile& f) { return p.Write(f); });
    // KL_VERSION_WRITTEN is the version the writer produces, so the reader takes the current
    // layout.
    const CPlayer q = ReadPlayer(first, KL_VERSION_WRITTEN);
    // A second write must give the same bytes, so Read restores every field that Write emits.
    EXPECT_EQ(WriteRecords([&q](CKLFile& f) { return q.Write(f); }), first);
    EXPECT_EQ(q.m_strNotes, "Line one\r\nLine two");
    EXPECT_EQ(q.m_aHistory, p.m_aHistory);
    EXPECT_EQ(q.m_iFavouriteClub, p.m_iFavouriteClub);
    EXPECT_EQ(q.m_iClub2, p.m_iClub2);

    // A cleared person too, with its empty dates and texts.
    CPlayer cleared;
    // A default-constructed person, never Cleared, must also survive the round trip with a zero
    // condition start date.
    const std::string empty = WriteRecords([&cleared](CKLFile& f) { return cleared.Write(f); });
    const CPlayer back = ReadPlayer(empty, KL_VERSION_WRITTEN);
    EXPECT_EQ(WriteRecords([&back](CKLFile& f) { return back.Write(f); }), empty);
    EXPECT_EQ(back.m_ConditionStart, 0);
}

TEST(PlayerFile, ClubReferencesAreWrittenWithTheSavedNumbers)
{
    CTestWorld world;
    // 0x002D0005, the avoided club, is missing from the renumbering and so saves as 0.
    world.renumber = {{0x002D0003, 0x002D0001}, {0x000E0002, 0x000E0002}, {0x000E0007, 0x000E0004}};
    const CPlayer p = MakeSample();
    // Club, reserve club (keeps bit 24), avoided club (gone: 0), loan club and career
    // clubs take their saved numbers; the country lines stay.
    const std::map<std::string, std::string> saved = {{"2949123", std::to_string(0x002D0001)},
                                                      {"19726339", std::to_string(0x012D0001)},
                                                      {"2949125", "0"},
                                                      {"917511", std::to_string(0x000E0004)}};
    // Only the listed id lines are replaced, including the career entries that share those ids.
    // The country lines "45" and "14" stay as they were.
    std::vector<std::string> expected = SampleLines();
    for (std::string& line : expected) {
        auto it = saved.find(line);
        if (it != saved.end())
            line = it->second;
    }
    // Translation happens only when a context is passed to Write; the other tests write without
    // one.
    EXPECT_EQ(SplitLines(WriteRecords([&](CKLFile& f) { return p.Write(f, &world); })), expected);
}

TEST(PlayerFile, MissingSectionLeavesThePersonAsItWas)
{
    CPlayer p = MakeSample();
    // The file holds only a STAFF section. Read returns false, and no field of the sample may
    // change.
    ReadRecords(CrLf({"%INDEX%STAFF", "x", "%INDEXEND%STAFF"}), KL_VERSION_WRITTEN,
                [&p](CKLFile& f) { EXPECT_FALSE(p.Read(f)); });
    EXPECT_STREQ(p.m_szFirstName, "Mario");
    EXPECT_EQ(p.m_u8Potential, 88);
}

// Older layouts, made from the current one by dropping the lines those files lack.
TEST(PlayerFile, OlderCurrentMajorFilesLackConditionAndMatches)
{
    std::vector<std::string> lines = SampleLines();
    CPlayer sample = MakeSample();
    // 0x41 | (0x0B << 2) = 0x6D, which is written as "109".
    sample.m_u8NationalFlags = 0x41 | (0x0B << 2);  // condition bits stored in the flags
    lines[LineIndex(lines, 0, "65")] = std::to_string(sample.m_u8NationalFlags);
    // The condition byte is the first "1" after the flags line. Removing it gives the layout
    // without a condition byte.
    const size_t conditionLine = LineIndex(lines, LineIndex(lines, 0, std::to_string(sample.m_u8NationalFlags)), "1");
    lines.erase(lines.begin() + static_cast<long>(conditionLine));

    // 8199.0: no condition byte; the condition comes from national-flag bits 2-5.
    CPlayer p = ReadPlayer(JoinLines(lines), KLMakeVersion(0x2007, 0));
    // The reader moves bits 2-5 out of the flags (0x6D → 0x41) and into the condition (0x0B).
    EXPECT_EQ(p.m_u8NationalFlags, 0x41);
    EXPECT_EQ(p.m_u8Condition, 0x0B);
    EXPECT_EQ(p.m_iConditionMatches, 3);
    EXPECT_EQ(p.m_u8Shoes, 4);
    EXPECT_EQ(p.m_u8Misc268, 6);

    // Before 8199.0 the match count is missing too.
    const size_t matchesLine = LineIndex(lines, 0, "%INDEX%HIST") - 3;  // matches, shoes, sleeves
    ASSERT_EQ(lines[matchesLine], "3");
    lines.erase(lines.begin() + static_cast<long>(matchesLine));
    // Major 0x2006 with minor 0xFFFF is still below 0x2007.0, so this version lacks the match line
    // too.
    p = ReadPlayer(JoinLines(lines), KLMakeVersion(0x2006, 0xFFFF));
    EXPECT_EQ(p.m_iConditionMatches, 0);
    EXPECT_EQ(p.m_u8Condition, 0x0B);
    EXPECT_EQ(p.m_u8Shoes, 4);
    EXPECT_EQ(p.m_u8Sleeves, 1);
    EXPECT_EQ(p.m_aHistory.size(), 2u);
    EXPECT_EQ(p.m_strNotes, "Line one\r\nLine two");
    EXPECT_EQ(p.m_u8Misc268, 6);
}

namespace {

// A PLAYER section as a file of major 0x2005 wrote it.
std::vector<std::string> OldLines(bool withHistory, bool withNotes)
{
    // Nickname and pseudonym are empty. The numbers after the names are simpler than in the
    // current layout.
    std::vector<std::string> l = {"%INDEX%PLAYER", "Mario", "Rossi", "", "", "0", "0", "45", "0", "0"};
    auto add = [&l](std::vector<std::string> more) { l.insert(l.end(), more.begin(), more.end()); };
    add(DateLines(12, 3, 1985));
    // (2 << 3) | 2 = 18 is foot 2 and talent 2 in the old numbering. Main position 9 comes next,
    // and some old fields are comma lists on one line.
    add({std::to_string((2 << 3) | 2), "0", "9", "0", "0", "0", "0", "0", "1,2,3,4"});
    std::string abilities;
    // 30 old abilities, 50..79, sit on one comma-separated line. The reader turns them into the
    // current ability set.
    for (int i = 0; i < 30; ++i)
        abilities += (i ? "," : "") + std::to_string(50 + i);
    add({abilities, "0", "3", "99", "2", "6", "4", "183", "78", "2", "1", "7", "0", "0", "45", "2949123", "0", "0",
         "2004", "2008", "1000", "0", "500", "0", "0", "0", "0", "0", "0", "5", "0", "0", "0", "14", "2", "0", "0",
         "0", "0", "2", "9", std::to_string(0x2D), "0", "0"});
    add(DateLines(1, 7, 2005));
    add(DateLines(30, 6, 2008));
    add({"0", "0"});
    add(DateLines(1, 1, 2006));
    add(DateLines(10, 1, 2006));
    add({"0", "0"});
    if (withHistory) {
        // Three career entries: two spells at 0x002D0003 (2002-03 with 10/1 and 2001-02 with 20/3)
        // and a loan at 0x000E0007. They are out of date order on purpose.
        add({"%INDEX%HIST", "3", "0", "45", "2949123"});
        add(DateLines(1, 7, 2002));
        add(DateLines(30, 6, 2003));
        add({"10", "1", "0", "0", "45", "2949123"});
        add(DateLines(1, 7, 2001));
        add(DateLines(30, 6, 2002));
        add({"20", "3", "0", "0", "14", "917511"});
        add(DateLines(1, 7, 2003));
        add(DateLines(30, 6, 2004));
        add({"5", "0", "1", "%INDEXEND%HIST"});
    }
    if (withNotes)
        l.push_back("Old\tnote");
    l.push_back("%INDEXEND%PLAYER");
    // A second section behind it must still be found.
    add({"%INDEX%PLAYER", "Second", "%INDEXEND%PLAYER"});
    return l;
}

}  // namespace

TEST(PlayerFile, FilesBeforeMajor8198AreConverted)
{
    const std::vector<std::string> lines = OldLines(true, true);
    // Seeding makes the random draws of the conversion repeatable.
    SeedRand(7);
    CPlayer p;
    p.Clear(0, 1);
    CPlayer second;
    // Version 0x2005 takes the oldest conversion path.
    ReadRecords(JoinLines(lines), KLMakeVersion(0x2005, 0xFFFF), [&](CKLFile& f) {
        EXPECT_TRUE(p.Read(f));
        EXPECT_TRUE(second.Read(f));
    });
    EXPECT_STREQ(second.m_szFirstName, "Second");

    // Foot 2 (left in the old numbering) becomes 1; talent 2 stays.
    EXPECT_EQ(p.PreferredFoot(), 1);
    EXPECT_EQ(p.Talent(), 2);
    const uint8_t expected[PLAYER_ABILITY_COUNT] = {52, 53, 57, 58, 59, 64, 66, 67, 68, 69, 50, 50, 60, 56, 65,
                                                    51, 60, 59, 54, 55, 62, 63, 57, 51, 62, 61, 59, 66, 65, 66,
                                                    62, 62, 75, 59, 52, 71, 75, 73, 72, 76, 77, 70, 74};
    for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k)
        EXPECT_EQ(p.m_au8Ability[k], expected[k]) << "ability " << k;
    EXPECT_EQ(p.m_au8Ability[ABILITY_CHARISMA], 2 * (21 + 5));  // 21 years old on 3 July 2006
    EXPECT_EQ(p.m_au8Ability[ABILITY_CONSISTENCY], 75);
    // Main position 9 draws from candidate row 4.
    EXPECT_TRUE(std::set<int>({6, 7, 9, 10, 11, 12, 5}).count(p.m_u8PlayingStyle)) << int(p.m_u8PlayingStyle);
    EXPECT_EQ(p.m_u8Potential, 100);  // not in the file: keeps its cleared value
    // The extra look byte is dropped.
    EXPECT_EQ(p.m_au8Look[0], 3);
    EXPECT_EQ(p.m_au8Look[1], 2);
    EXPECT_EQ(p.m_au8Look[3], 4);
    EXPECT_EQ(p.m_u8Height, 183);
    EXPECT_EQ(p.m_iEmpicsId, 0);
    EXPECT_EQ(p.m_iClub, 0x002D0003u);
    EXPECT_EQ(p.m_iFavouriteClub, 0x000E0002u);  // country placed into bits 16-23
    EXPECT_EQ(p.m_u8Tactics, 7);
    EXPECT_EQ(p.m_u8Condition, 0x0B);
    EXPECT_EQ(p.m_u8NationalFlags, 0x01);
    EXPECT_EQ(p.m_u8Shoes, 2);  // 0 reads as 2
    // Career: sorted by start, the two spells at the same club merged.
    ASSERT_EQ(p.m_aHistory.size(), 2u);
    // Sorted by start and merged: the 2001-02 spell (20 apps, 3 goals) and the 2002-03 spell (10,
    // 1) become one 2001-07-01..2003-06-30 entry with 30 appearances and 4 goals.
    EXPECT_EQ(p.m_aHistory[0], (TPlayerHistory{0, 0, 0x002D0003, DayNumber(2001, 7, 1), DayNumber(2003, 6, 30), 30, 4}));
    EXPECT_EQ(p.m_aHistory[1].m_iClub, 0x000E0007u);
    EXPECT_EQ(p.m_aHistory[1].m_u8OnLoan, 1);
    // The tab in the old notes line becomes CRLF, as in the current layout.
    EXPECT_EQ(p.m_strNotes, "Old\r\nnote");
    EXPECT_EQ(p.m_u8Misc268, 0);
}

TEST(PlayerFile, HistoryAndNotesOnlyFromTheirVersions)
{
    struct Case {
        uint32_t version;
        bool history, notes;
    };
    // Major 0x2004 files carry notes but no career. In both cases the OldLines file is built to
    // match the version.
    const Case cases[] = {
        {KLMakeVersion(0x2004, 0xFFFF), false, true},
        {1, false, false},  // no VERSION section at all
    };
    // Each case also checks that the following PLAYER section is still found, so the reader
    // consumes exactly the lines each version has.
    for (const Case& c : cases) {
        CPlayer p;
        CPlayer second;
        ReadRecords(JoinLines(OldLines(c.history, c.notes)), c.version, [&](CKLFile& f) {
            EXPECT_TRUE(p.Read(f));
            EXPECT_TRUE(second.Read(f));
        });
        EXPECT_EQ(p.m_strNotes, c.notes ? "Old\r\nnote" : "") << c.version;
        EXPECT_TRUE(p.m_aHistory.empty());
        EXPECT_EQ(p.m_u8Shoes, 2);
        EXPECT_STREQ(second.m_szFirstName, "Second");
    }
}

TEST(PlayerFile, ReaderChecksOfProfileStyleAndNames)
{
    struct Case {
        uint8_t profile;
        uint8_t expectedProfile;
    };
    // Talent above 4 or foot above 3 resets both to talent 3, foot 0; bits 6-7 stay.
    const Case cases[] = {{0x1C, 0x1C}, {0xC5, 0xC3}, {0x63, 0x43}, {0x24, 0x03}};
    for (const Case& c : cases) {
        std::vector<std::string> lines = SampleLines();
        lines[LineIndex(lines, 0, "75")] = std::to_string(c.profile);
        EXPECT_EQ(ReadPlayer(JoinLines(lines), KL_VERSION_WRITTEN).m_u8Profile, c.expectedProfile) << int(c.profile);
    }

    std::vector<std::string> lines = SampleLines();
    // The reader trims both ends and turns the inner run of spaces and a tab into one space. A
    // last name of blanks becomes empty.
    lines[1] = " Jean \t Pierre ";  // 15 characters: the whole buffer
    lines[2] = "  ";
    // From the birth date's end, +1 is the profile and +2 the carried byte, so +3 is the first
    // position. The style line follows the positions and abilities.
    const size_t style = LineIndex(lines, 0, "%INDEXEND%DATE") + 3 + PLAYER_POSITION_COUNT + PLAYER_ABILITY_COUNT;
    ASSERT_EQ(lines[style], "19");
    // Style 21 has an empty label in PlayingStyleLabel and reads back as 0.
    lines[style] = "21";  // unused style
    const CPlayer p = ReadPlayer(JoinLines(lines), KL_VERSION_WRITTEN);
    EXPECT_STREQ(p.m_szFirstName, "Jean Pierre");
    EXPECT_STREQ(p.m_szLastName, "");
    EXPECT_EQ(p.m_u8PlayingStyle, 0);
}

TEST(PlayerFile, ConditionDetailIsBroughtIntoLineOnWriting)
{
    struct Case {
        uint8_t condition, detail;
        int days;
        uint8_t written;
    };
    // With condition 1, the table gives 20 for spans up to 60 days, 21 for 61 to 90 days, and 19
    // for 121 days and more. Conditions 2 and 0 write 0, whatever the detail.
    const Case cases[] = {
        {1, 3, 90, 21}, {1, 3, 30, 20}, {1, 3, 200, 19}, {1, 0, 61, 21}, {1, 0, 60, 20}, {1, 0, 121, 19},
        {2, 5, 30, 0},  {0, 50, 200, 0},
    };
    for (const Case& c : cases) {
        CPlayer p;
        p.m_u8Condition = c.condition;
        p.m_u8ConditionDetail = c.detail;
        p.m_ConditionStart = DayNumber(2006, 1, 1);
        p.m_ConditionEnd = p.m_ConditionStart + c.days;
        // NormalizedConditionDetail only computes the value. NormalizeConditionDetail stores it,
        // and Write emits the same value without changing p.
        EXPECT_EQ(p.NormalizedConditionDetail(), c.written) << int(c.condition) << "/" << int(c.detail) << "/" << c.days;
        CPlayer normalized = p;
        normalized.NormalizeConditionDetail();
        EXPECT_EQ(normalized.m_u8ConditionDetail, c.written);
        const auto lines = SplitLines(WriteRecords([&p](CKLFile& f) { return p.Write(f); }));
        // The detail follows the loan club and contract dates and the carried byte.
        const size_t contractEnd = LineIndex(lines, LineIndex(lines, 0, "%INDEXEND%DATE") + 1, "%INDEXEND%DATE");
        // The next DATE block closes the contract end. Two lines past it, beyond the carried byte,
        // lies the detail.
        const size_t detailLine = LineIndex(lines, contractEnd + 1, "%INDEXEND%DATE") + 2;
        ASSERT_LT(detailLine, lines.size());
        EXPECT_EQ(lines[detailLine], std::to_string(c.written));
    }
}

TEST(PlayerFile, CareerEntriesMergeOnlyWithSameClubKindAndLoanState)
{
    struct Case {
        uint8_t loanA, loanB, kindB;
        size_t entries;
    };
    // The cases show that loan states 1 and 2 merge, 0 and 1 do not, and a different kind (2 vs 1)
    // keeps the entries apart.
    const Case cases[] = {{0, 0, 1, 1}, {1, 2, 1, 1}, {0, 1, 1, 2}, {0, 0, 2, 2}};
    for (const Case& c : cases) {
        CPlayer p;
        p.m_aHistory = {{1, c.loanA, 0x00050001, DayNumber(2001, 7, 1), DayNumber(2002, 6, 30), 10, 1},
                        {c.kindB, c.loanB, 0x00050001, DayNumber(2002, 7, 1), DayNumber(2003, 6, 30), 12, 2}};
        // The merge is observed through a write and a read, not on p itself.
        const std::string bytes = WriteRecords([&p](CKLFile& f) { return p.Write(f); });
        const CPlayer q = ReadPlayer(bytes, KL_VERSION_WRITTEN);
        ASSERT_EQ(q.m_aHistory.size(), c.entries);
        if (c.entries == 1) {
            EXPECT_EQ(q.m_aHistory[0].m_To, DayNumber(2003, 6, 30));
            // Merged totals: 10 + 12 appearances, 1 + 2 goals. The end date is taken from the
            // later spell.
            EXPECT_EQ(q.m_aHistory[0].m_u16Appearances, 22);
            EXPECT_EQ(q.m_aHistory[0].m_u16Goals, 3);
        }
    }
}

TEST(PlayerFile, CareerCountBeyondTheEntriesStopsAtTheSectionEnd)
{
    std::vector<std::string> lines = SampleLines();
    // A huge entry count must not run past the career end; the notes and the last byte after it
    // are still read.
    lines[LineIndex(lines, 0, "%INDEX%HIST") + 1] = "2000000000";
    const CPlayer p = ReadPlayer(JoinLines(lines), KL_VERSION_WRITTEN);
    EXPECT_EQ(p.m_aHistory.size(), 2u);
    EXPECT_EQ(p.m_strNotes, "Line one\r\nLine two");
    EXPECT_EQ(p.m_u8Misc268, 6);
}

TEST(PlayerFile, CutShortSectionReadsZerosAndKeepsTheNextOne)
{
    const std::vector<std::string> full = SampleLines();
    // Everything after the shirt numbers is missing.
    std::vector<std::string> lines(full.begin(), full.begin() + static_cast<long>(LineIndex(full, 0, "1234")));
    lines.push_back("%INDEXEND%PLAYER");
    lines.insert(lines.end(), full.begin(), full.end());
    CPlayer first, second;
    first.Clear(0, 1);
    ReadRecords(JoinLines(lines), KL_VERSION_WRITTEN, [&](CKLFile& f) {
        EXPECT_TRUE(first.Read(f));
        EXPECT_TRUE(second.Read(f));
    });
    EXPECT_EQ(first.m_au8ShirtNumber[1], 10);
    // Missing lines read as zero. A shoes value of 0 then reads as 2, as in the old-file tests.
    EXPECT_EQ(first.m_iSalary, 0);
    EXPECT_EQ(first.m_u8Shoes, 2);
    // The second section, read after the cut one, writes back exactly as SampleLines.
    EXPECT_EQ(WriteRecords([&](CKLFile& f) { return second.Write(f); }), JoinLines(full));
}

// ---- clear and repair ------------------------------------------------------------------

TEST(Player, ClearGivesTheDocumentedDefaults)
{
    CTestWorld world;
    CPlayer p = MakeSample();
    p.m_iId = 4711;
    // Clear with a context draws the names and mother tongue through it: country 45 gives language
    // 5. The id is kept, and the other fields are overwritten.
    p.Clear(3, 45, &world);
    EXPECT_EQ(p.m_iId, 4711u);  // the register's id stays
    EXPECT_EQ(p.m_u8StaffKind, 3);
    EXPECT_EQ(p.m_u8Nationality, 45);
    EXPECT_STREQ(p.m_szFirstName, "First5");
    EXPECT_STREQ(p.m_szLastName, "AVeryLongLastNameOf");  // cut to its 20-byte buffer
    EXPECT_EQ(p.m_au8Language[0], 5);
    EXPECT_EQ(p.m_BirthDate, DayNumber(1980, 1, 1));
    EXPECT_EQ(p.m_u8Profile, 2);
    EXPECT_EQ(p.m_u8Potential, 100);
    EXPECT_TRUE(std::all_of(std::begin(p.m_au8Ability), std::end(p.m_au8Ability), [](uint8_t a) { return a == 40; }));
    EXPECT_EQ(p.m_au8Look[0], 2);
    EXPECT_EQ(p.m_au8Look[1], 1);
    EXPECT_EQ(p.m_au8Look[2], 5);
    EXPECT_EQ(p.m_au8Look[3], 1);
    EXPECT_EQ(p.m_u8Height, 180);
    EXPECT_EQ(p.m_u8Weight, 75);
    EXPECT_EQ(p.m_u16JoinedYear, 2005);
    EXPECT_EQ(p.m_u16ContractUntil, 2007);
    EXPECT_EQ(p.m_u8Misc228, 2);
    EXPECT_EQ(p.m_u8Tactics, 3);
    EXPECT_EQ(p.m_ContractStart, DayNumber(2006, 7, 1));
    EXPECT_EQ(p.m_ContractEnd, DayNumber(2007, 6, 30));
    EXPECT_EQ(p.m_ConditionStart, 0);
    EXPECT_EQ(p.m_u8Shoes, 2);
    EXPECT_EQ(p.m_iClub, 0u);
    EXPECT_EQ(p.m_u8PlayingStyle, 0);
    EXPECT_TRUE(p.m_aHistory.empty());
    EXPECT_TRUE(p.m_strNotes.empty());
    EXPECT_STREQ(p.m_szPseudonym, "");

    // ClearAsStaff sets the first position to the staff kind passed in; country 14 gives language
    // 7.
    p.ClearAsStaff(1, 14, &world);
    EXPECT_EQ(p.m_au8Position[0], 1);
    EXPECT_EQ(p.m_au8Language[0], 7);
}

TEST(Player, RepairClampsEveryValueIntoItsRange)
{
    CTestWorld world;
    world.clubs = {0x002D0003, 0x000E0002};
    world.persons = {77};
    struct Case {
        const char* name;
        std::function<void(CPlayer&)> change;
        std::function<void(const CPlayer&)> check;
    };
    const int32_t july2006 = DayNumber(2006, 7, 1);
    // Each case starts from Clear(0, 45) with both shirt numbers 7, changes one thing, repairs it
    // and checks the result.
    const Case cases[] = {
        {"pseudonym with ?", [](CPlayer& p) { std::strcpy(p.m_szPseudonym, "?Ronaldo"); },
         [](const CPlayer& p) { EXPECT_STREQ(p.m_szPseudonym, ""); }},
        {"club shirt 0 drawn", [](CPlayer& p) { p.m_au8ShirtNumber[0] = 0; p.m_au8ShirtNumber[1] = 0; },
         [](const CPlayer& p) {
             EXPECT_GE(p.m_au8ShirtNumber[0], 2);
             EXPECT_LE(p.m_au8ShirtNumber[0], 46);
             EXPECT_EQ(p.m_au8ShirtNumber[1], 1);
         }},
        {"shirt above 99", [](CPlayer& p) { p.m_au8ShirtNumber[0] = 150; p.m_au8ShirtNumber[1] = 100; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_au8ShirtNumber[0], 99); EXPECT_EQ(p.m_au8ShirtNumber[1], 99); }},
        {"nationality 0", [](CPlayer& p) { p.m_u8Nationality = 0; }, [](const CPlayer& p) { EXPECT_EQ(p.m_u8Nationality, 21); }},
        {"nationality 207", [](CPlayer& p) { p.m_u8Nationality = 207; }, [](const CPlayer& p) { EXPECT_EQ(p.m_u8Nationality, 21); }},
        {"condition precedence 8", [](CPlayer& p) { p.m_u8Condition = 8 | 2 | 32; p.m_u8ConditionDetail = 0; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u8Condition, 8); }},
        {"condition precedence 4 over 16", [](CPlayer& p) { p.m_u8Condition = 16 | 4; p.m_u8ConditionDetail = 0; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u8Condition, 4); }},
        {"injury over", [=](CPlayer& p) { p.m_u8Condition = 1; p.m_u8ConditionDetail = 20; p.m_ConditionEnd = july2006 - 1; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u8Condition, 0); }},
        {"injury lasting", [=](CPlayer& p) { p.m_u8Condition = 2 | 1; p.m_u8ConditionDetail = 20; p.m_ConditionEnd = july2006; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u8Condition, 2 | 1); }},
        {"positions", [](CPlayer& p) { const uint8_t pos[6] = {0, 1, 1, 30, 30, 5}; std::copy(pos, pos + 6, p.m_au8Position); },
         [](const CPlayer& p) {
             const uint8_t expected[6] = {1, 0, 0, 17, 0, 5};
             EXPECT_TRUE(std::equal(expected, expected + 6, p.m_au8Position));
         }},
        {"main position above 17", [](CPlayer& p) { const uint8_t pos[6] = {40, 17, 4, 6, 7, 6}; std::copy(pos, pos + 6, p.m_au8Position); },
         [](const CPlayer& p) {
             const uint8_t expected[6] = {17, 0, 4, 6, 7, 0};
             EXPECT_TRUE(std::equal(expected, expected + 6, p.m_au8Position));
         }},
        {"abilities", [](CPlayer& p) { p.m_au8Ability[0] = 100; p.m_au8Ability[42] = 255; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_au8Ability[0], 99); EXPECT_EQ(p.m_au8Ability[42], 99); }},
        {"body", [](CPlayer& p) { p.m_u8Shoes = 12; p.m_u8Height = 99; p.m_u8Weight = 39; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u8Shoes, 9); EXPECT_EQ(p.m_u8Height, 180); EXPECT_EQ(p.m_u8Weight, 75); }},
        {"body in range", [](CPlayer& p) { p.m_u8Height = 100; p.m_u8Weight = 40; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u8Height, 100); EXPECT_EQ(p.m_u8Weight, 40); }},
        {"experience", [](CPlayer& p) { p.m_s8NationalExperience = 9; p.m_s8InternationalExperience = -3; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_s8NationalExperience, 6); EXPECT_EQ(p.m_s8InternationalExperience, 0); }},
        {"clubs that exist stay", [](CPlayer& p) { p.m_iClub = 0x012D0003; p.m_iFavouriteClub = 0x000E0002; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_iClub, 0x012D0003u); EXPECT_EQ(p.m_iFavouriteClub, 0x000E0002u); }},
        {"missing clubs go", [](CPlayer& p) { p.m_iClub = 0x002D0009; p.m_iClub2 = 0x00000003; p.m_iAvoidClub = 0x00D00003; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_iClub, 0u); EXPECT_EQ(p.m_iClub2, 0u); EXPECT_EQ(p.m_iAvoidClub, 0u); }},
        {"joined far ahead", [](CPlayer& p) { p.m_u16JoinedYear = 2010; p.m_u16ContractUntil = 2020; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u16JoinedYear, 2006); EXPECT_EQ(p.m_u16ContractUntil, 2015); }},
        {"joined early", [](CPlayer& p) { p.m_u16JoinedYear = 1970; p.m_u16ContractUntil = 2005; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u16JoinedYear, 1980); EXPECT_EQ(p.m_u16ContractUntil, 2006); }},
        {"joined soon", [](CPlayer& p) { p.m_u16JoinedYear = 2009; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_u16JoinedYear, 2009); }},
        {"skills and mother tongue", [](CPlayer& p) { p.m_au8Skill[2] = 16; p.m_au8Language[0] = 0; p.m_u8Nationality = 45; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_au8Skill[2], 15); EXPECT_EQ(p.m_au8Language[0], 5); }},
        {"favourite player missing", [](CPlayer& p) { p.m_iFavouritePlayer = 78; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_iFavouritePlayer, 0u); }},
        {"favourite player too high", [](CPlayer& p) { p.m_iFavouritePlayer = 60000; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_iFavouritePlayer, 0u); }},
        {"favourite player exists", [](CPlayer& p) { p.m_iFavouritePlayer = 77; },
         [](const CPlayer& p) { EXPECT_EQ(p.m_iFavouritePlayer, 77u); }},
        {"hairstyle 255", [](CPlayer& p) { p.m_au8Look[2] = 255; }, [](const CPlayer& p) { EXPECT_EQ(p.m_au8Look[2], 5); }},
    };
    // SCOPED_TRACE labels failures with the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer p;
        p.Clear(0, 45);
        p.m_au8ShirtNumber[0] = 7;
        p.m_au8ShirtNumber[1] = 7;
        c.change(p);
        p.Repair(21, world);
        c.check(p);
    }
}

TEST(Player, RepairedSampleIsStable)
{
    CTestWorld world;
    world.clubs = {0x002D0003, 0x000E0002, 0x002D0005};
    world.persons = {77};
    CPlayer p = MakeSample();
    // Repair is idempotent on the sample: a second pass writes the same bytes. The avoided club
    // survives because the world lists 0x002D0005.
    p.Repair(45, world);
    const std::string once = WriteRecords([&p](CKLFile& f) { return p.Write(f); });
    p.Repair(45, world);
    EXPECT_EQ(WriteRecords([&p](CKLFile& f) { return p.Write(f); }), once);
    EXPECT_EQ(p.m_iAvoidClub, 0x002D0005u);
}

// ---- derived values ----------------------------------------------------------------------

TEST(Player, RatingsFromTheAbilitiesAndPositionWeights)
{
    CPlayer p;
    std::fill(std::begin(p.m_au8Ability), std::end(p.m_au8Ability), uint8_t{60});
    // With all abilities equal, every position's weighted average is 60 when no side penalty
    // applies.
    p.SetPreferredFoot(2);  // both feet: no side penalty
    for (int pos = 0; pos <= POSITION_MAX; ++pos)
        EXPECT_EQ(p.RatingAt(pos), 60) << pos;

    // Right-footed on the left: shot power, long shots, crossing, passing, long balls and
    // tackling count half. Left back (3): crossing 0.5, passing 0.25, long balls 0.5,
    // tackling 1 of 12.5 -> (750 - 60 * 2.25 / 2) / 12.5 = 54.6.
    p.SetPreferredFoot(0);
    EXPECT_EQ(p.RatingAt(3), 54);
    EXPECT_EQ(p.RatingAt(2), 60);
    EXPECT_EQ(p.RatingAt(4), 60);  // central
    // Foot 1 moves the penalty to position 2 and leaves 3 whole, so the best rating stays 60.
    p.SetPreferredFoot(1);
    EXPECT_EQ(p.RatingAt(2), 54);
    EXPECT_EQ(p.RatingAt(3), 60);
    EXPECT_EQ(p.Rating(), 60);

    // A goalkeeper: only the goalkeeping abilities and a few others count.
    CPlayer keeper;
    std::fill(std::begin(keeper.m_au8Ability), std::end(keeper.m_au8Ability), uint8_t{10});
    for (int k = 35; k <= 42; ++k)
        keeper.m_au8Ability[k] = 90;
    // Goalkeeper row: abilities 18, 21, 32, 33 and 34 weigh 0.25 each, the goalkeeping
    // abilities 35..42 add up to 7.25: (90 * 7.25 + 10 * 1.25) / 8.5 = 78.2.
    EXPECT_EQ(keeper.RatingAt(1), 78);
    EXPECT_EQ(keeper.RatingAt(0), 90);  // position 0 looks at ability 42 alone
    EXPECT_EQ(keeper.Rating(), 78);

    CPlayer star;
    std::fill(std::begin(star.m_au8Ability), std::end(star.m_au8Ability), uint8_t{255});
    // Abilities of 255 are capped at 99 in the rating.
    EXPECT_EQ(star.RatingAt(16), 99);
    CPlayer nobody;
    std::fill(std::begin(nobody.m_au8Ability), std::end(nobody.m_au8Ability), uint8_t{0});
    EXPECT_EQ(nobody.Rating(), 0);
    EXPECT_EQ(nobody.RatingAt(18), 0);
}

TEST(Player, OverallRatingIsTheBestPositionRatingForEveryFoot)
{
    // Rating works all positions at once; it must agree with RatingAt everywhere,
    // the foot penalties on the sides included.
    uint32_t x = 7;
    // A linear congruential generator; taking the top 8 bits gives values 0..255.
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x >> 24;
    };
    for (int n = 0; n < 4000; ++n) {
        CPlayer p;
        for (uint8_t& a : p.m_au8Ability)
            a = static_cast<uint8_t>(n % 50 == 0 ? 255 : n % 3 == 0 ? next() : next() % 100);
        // n % 4 also tries foot 3.
        p.SetPreferredFoot(n % 4);
        int best = 0;
        // Positions start at 1; position 0 is left out of the best rating.
        for (int pos = 1; pos <= POSITION_MAX; ++pos)
            best = std::max(best, p.RatingAt(pos));
        ASSERT_EQ(p.Rating(), best) << n;
    }
}

TEST(Player, WeightRowsAddUpToTheirSums)
{
    // Position 0 sums to 0.25, matching the single ability it weighs. The goalkeeper row sums to
    // 8.5, the divisor in the keeper example above.
    const double sums[POSITION_MAX + 1] = {0.25, 8.5,  12.5, 12.5, 12.5, 13.5,  13.75, 13.75, 13.0,
                                           14.25, 15.5, 15.5, 15.75, 14.25, 14.25, 15.75, 14.75, 14.75};
    for (int pos = 0; pos <= POSITION_MAX; ++pos)
        EXPECT_DOUBLE_EQ(PositionWeightSum(pos), sums[pos]) << pos;
}

TEST(Player, HeightAndWeightTexts)
{
    struct Case {
        uint8_t height, weight;
        const char *heightText, *weightText;
    };
    const Case cases[] = {
        {183, 75, "6' 0''", "11st 11lbs"},
        {150, 127, "4' 11''", "20st"},  // no pounds left over
        {220, 50, "7' 2''", "7st 12lbs"},
    };
    for (const Case& c : cases) {
        CPlayer p;
        p.m_u8Height = c.height;
        p.m_u8Weight = c.weight;
        EXPECT_EQ(p.HeightText(), c.heightText);
        EXPECT_EQ(p.WeightText(), c.weightText);
    }
}

TEST(Player, PositionTables)
{
    // Positions 0 through 18 are checked; 18 falls back to group 0.
    const int groups[] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 2, 3, 3, 0};
    for (int pos = 0; pos <= 18; ++pos)
        EXPECT_EQ(PositionGroup(pos), groups[pos]) << pos;
    EXPECT_EQ(PositionSide(13), 1);
    EXPECT_EQ(PositionSide(14), -1);
    EXPECT_EQ(PositionSide(16), 0);
    EXPECT_STREQ(PositionAbbreviation(17), "PC");
    EXPECT_STREQ(AbilityLabel(19), "Velocit\xE0");
    EXPECT_STREQ(PlayingStyleLabel(20), "Difende la palla");
    // An unused style has an empty label.
    EXPECT_STREQ(PlayingStyleLabel(21), "");
}

// ---- staff -------------------------------------------------------------------------------

namespace {

CPlayer MakeStaff()
{
    CPlayer s;
    // ClearAsStaff(1, 45) gives staff kind 1, which is written as the first number after the
    // names.
    s.ClearAsStaff(1, 45);
    std::strcpy(s.m_szFirstName, "Carlo");
    std::strcpy(s.m_szLastName, "Bianchi");
    s.m_BirthDate = DayNumber(1959, 6, 10);
    s.m_u8Misc226 = 11;
    s.m_u8Misc225 = 12;
    const uint8_t skills[4] = {15, 14, 3, 9};
    std::copy(skills, skills + 4, s.m_au8Skill);
    s.m_u32Characteristics = 7;
    const uint8_t languages[4] = {5, 7, 0, 0};
    std::copy(languages, languages + 4, s.m_au8Language);
    s.m_u8FavouriteFormation = 4;
    s.m_u8Misc227 = 13;
    s.m_u8Misc228 = 0x05;
    return s;
}

}  // namespace

TEST(StaffFile, WritesTheStaffFieldsAndReadsThemBack)
{
    const CPlayer s = MakeStaff();
    const std::string bytes = WriteRecords([&s](CKLFile& f) { return s.WriteStaff(f); });
    std::vector<std::string> expected = {"%INDEX%STAFF", "Carlo", "Bianchi", "1"};
    const auto date = DateLines(10, 6, 1959);
    expected.insert(expected.end(), date.begin(), date.end());
    // Nationality, the two carried bytes, four skills, characteristics, four languages, formation,
    // then the carried bytes 13 and 0x05.
    for (const char* line : {"45", "11", "12", "15", "14", "3", "9", "7", "5", "7", "0", "0", "4", "13", "5",
                             "%INDEXEND%STAFF"})
        expected.push_back(line);
    EXPECT_EQ(SplitLines(bytes), expected);

    CPlayer back;
    back.ClearAsStaff(1, 45);
    ReadRecords(bytes, KL_VERSION_WRITTEN, [&back](CKLFile& f) { EXPECT_TRUE(back.ReadStaff(f)); });
    EXPECT_EQ(WriteRecords([&back](CKLFile& f) { return back.WriteStaff(f); }), bytes);
    // 0x05 has bit 7 clear, so the real-person flag stays off after reading.
    EXPECT_EQ(back.m_u8PersonFlags & PERSON_FLAG_REAL, 0);
}

TEST(StaffFile, OlderFilesHaveNoFocusAndTheRealPersonBitMarksRealPeople)
{
    CPlayer s = MakeStaff();
    // Bit 7 set in this byte should show up as the real-person flag after reading.
    s.m_u8Misc228 = 0x85;
    std::vector<std::string> lines = SplitLines(WriteRecords([&s](CKLFile& f) { return s.WriteStaff(f); }));
    // Padding around the name is trimmed on reading.
    lines[1] = " Carlo  ";
    // The focus line sits right after the four skills.
    const size_t focus = LineIndex(lines, 0, "9") + 1;
    ASSERT_EQ(lines[focus], "7");
    lines.erase(lines.begin() + static_cast<long>(focus));

    CPlayer back;
    back.ClearAsStaff(1, 45);
    back.m_iSalary = 4321;  // not in the section: kept
    // Version 0x2007.4 takes the layout without the characteristics line; that field reads as 0.
    ReadRecords(JoinLines(lines), KLMakeVersion(0x2007, 4), [&back](CKLFile& f) { EXPECT_TRUE(back.ReadStaff(f)); });
    EXPECT_STREQ(back.m_szFirstName, "Carlo");
    EXPECT_EQ(back.m_u32Characteristics, 0u);
    EXPECT_EQ(back.m_au8Language[1], 7);
    EXPECT_EQ(back.m_u8FavouriteFormation, 4);
    EXPECT_EQ(back.m_u8Misc228, 0x85);
    // With 0x85 the flag is set, while 0x05 in the previous test left it clear.
    EXPECT_EQ(back.m_u8PersonFlags & PERSON_FLAG_REAL, PERSON_FLAG_REAL);
    EXPECT_EQ(back.m_iSalary, 4321);

    CPlayer untouched = MakeStaff();
    // ReadStaff returns false on a file with only a PLAYER section and leaves the person as it
    // was.
    ReadRecords(CrLf({"%INDEX%PLAYER", "%INDEXEND%PLAYER"}), KL_VERSION_WRITTEN,
                [&untouched](CKLFile& f) { EXPECT_FALSE(untouched.ReadStaff(f)); });
    EXPECT_STREQ(untouched.m_szFirstName, "Carlo");
}

TEST(PlayerFile, TextsLookingLikeSectionsOrCommentsKeepTheLayout)
{
    CPlayer p = MakeSample();
    // A leading ';' and a pseudonym equal to the section end marker must not be taken for a
    // comment or the section end.
    std::strcpy(p.m_szFirstName, ";Mario");
    std::strcpy(p.m_szPseudonym, "%INDEXEND%PLAYER");
    p.m_strNotes = "%50 of the fee\r\n;second";
    const std::string first = WriteRecords([&p](CKLFile& f) { return p.Write(f); });
    const CPlayer q = ReadPlayer(first, KL_VERSION_WRITTEN);
    EXPECT_STREQ(q.m_szFirstName, ";Mario");
    EXPECT_STREQ(q.m_szLastName, "Rossi");
    EXPECT_STREQ(q.m_szPseudonym, "%INDEXEND%PLAYER");
    // Notes starting with '%' come back with a leading space added by the writer. The ';' line
    // stays, and the later fields keep their places.
    EXPECT_EQ(q.m_strNotes, " %50 of the fee\r\n;second");
    EXPECT_EQ(q.m_u8Misc268, 6);
    EXPECT_EQ(q.m_aHistory.size(), 2u);
    // From then on the person saves unchanged.
    const std::string second = WriteRecords([&q](CKLFile& f) { return q.Write(f); });
    // After that first change, write, read and write again give the same bytes.
    EXPECT_EQ(WriteRecords([&](CKLFile& f) { return ReadPlayer(second, KL_VERSION_WRITTEN).Write(f); }), second);
}

TEST(Player, CappedAndBitSetters)
{
    CPlayer p;
    struct Case {
        int choice;
        uint8_t condition;
        int readBack;
    };
    // Choice n from 1 to 6 sets bit n-1 (4 → 8, 6 → 32). Choices out of range, such as 9 and -1,
    // give 0, which reads back as choice 0.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{4, 8, 4}, Case{6, 32, 6}, Case{9, 0, 0}, Case{-1, 0, 0}}) {
        p.SetConditionChoice(c.choice);
        EXPECT_EQ(p.m_u8Condition, c.condition) << c.choice;
        EXPECT_EQ(p.ConditionChoice(), c.readBack) << c.choice;
    }
    // Potential is clamped to 0..100.
    p.SetPotential(150);
    EXPECT_EQ(p.m_u8Potential, 100);
    p.SetPotential(-4);
    EXPECT_EQ(p.m_u8Potential, 0);
    p.m_u8Profile = 0xC0 | (3 << 3) | 4;
    // Talent is capped at 4. SetPreferredFoot then replaces only bits 3-5 and keeps bits 6-7 and
    // the talent.
    p.SetTalent(9);
    EXPECT_EQ(p.Talent(), 4);
    p.SetPreferredFoot(1);
    EXPECT_EQ(p.m_u8Profile, 0xC0 | (1 << 3) | 4);
    p.m_u8NationalFlags = 0x3C;  // carried bits
    // Only the named bits are set or cleared; the carried 0x3C bits stay.
    p.SetNationalFlags(NATIONAL_FLAG_IN_TEAM | NATIONAL_FLAG_PLAYER_OPTION, true);
    p.SetNationalFlags(NATIONAL_FLAG_IN_TEAM, false);
    EXPECT_EQ(p.m_u8NationalFlags, 0x3C | NATIONAL_FLAG_PLAYER_OPTION);
    p.SetPersonFlags(PERSON_FLAG_BASQUE, true);
    EXPECT_EQ(p.m_u8PersonFlags, PERSON_FLAG_BASQUE);

    p.m_u8Nationality = 21;
    // A second nationality equal to the first is stored as 0.
    p.SetNationality2(21);
    EXPECT_EQ(p.m_u8Nationality2, 0);
    p.SetNationality2(45);
    EXPECT_EQ(p.m_u8Nationality2, 45);
    struct LanguageCase {
        uint8_t in[4];
        uint8_t out[4];
    };
    // Later repeats of a language are cleared to 0. Existing zeros stay in place, and nothing is
    // moved up.
    const LanguageCase languageCases[] = {
        {{7, 3, 7, 5}, {7, 3, 0, 5}},
        {{7, 7, 7, 7}, {7, 0, 0, 0}},
        {{7, 0, 0, 3}, {7, 0, 0, 3}},
        {{2, 3, 4, 3}, {2, 3, 4, 0}},
    };
    for (const LanguageCase& c : languageCases) {
        p.SetLanguages(c.in);
        EXPECT_TRUE(std::equal(c.out, c.out + 4, p.m_au8Language))
            << int(p.m_au8Language[0]) << "," << int(p.m_au8Language[1]) << "," << int(p.m_au8Language[2]) << ","
            << int(p.m_au8Language[3]);
    }
}

TEST(Player, DisplayNamePrefersThePseudonym)
{
    CPlayer p = MakeSample();
    // The pseudonym wins. Without it the name is first and last joined by a space, or the last
    // name alone when the first is empty.
    EXPECT_EQ(p.DisplayName(), "Mariolino");
    p.m_szPseudonym[0] = '\0';
    EXPECT_EQ(p.DisplayName(), "Mario Rossi");
    p.m_szFirstName[0] = '\0';
    EXPECT_EQ(p.DisplayName(), "Rossi");
}
