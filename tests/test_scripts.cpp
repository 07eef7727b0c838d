// The script folder: the cup allocation table, the international level and the
// league-system scripts, read from the small files in tests/data/scripts.

#include "CompetitionFixtures.h"
#include "TestUtil.h"

#include "common/LoadReport.h"
#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "competitions/CupAlloc.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "competitions/Scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <vector>

namespace {

// Folder of the small test scripts that most tests below read.
const std::string kScripts = std::string(KORA_TEST_DATA_DIR) + "/scripts";

// Builds an instruction from its three fields. Ref and params default to 0, so expected lists can
// name bare opcodes such as the terminator.
CompInstruction Ins(int op, CompetitionId ref = 0, uint32_t params = 0)
{
    CompInstruction ins;
    ins.m_iOpcode = op;
    ins.m_u32Ref = ref;
    ins.m_u32Params = params;
    return ins;
}

// Parameters of a level instruction: 16-bit level, then bytes 2 and 3.
uint32_t LevelParams(int level, int b2, int b3)
{
    // Worked example: LevelParams(-1, 1, 16) masks -1 to 0xFFFF, adds 1 << 16 = 0x10000 and 16 <<
    // 24 = 0x10000000, giving 0x1001FFFF.
    return (static_cast<uint32_t>(level) & 0xFFFF) | (static_cast<uint32_t>(b2) << 16) |
           (static_cast<uint32_t>(b3) << 24);
}

// Copying the span into a vector lets EXPECT_EQ compare lists element by element and print them.
std::vector<CompInstruction> ListOf(std::span<const CompInstruction> list)
{
    return {list.begin(), list.end()};
}

std::vector<int> Days(const CDBCompetition& node, int season)
{
    std::vector<int> out;
    for (int d = 0; d < MATCHDAY_DAYS; ++d) {
        if (node.GetMatchday(season, d))
            out.push_back(d * 100 + node.GetMatchday(season, d));  // day and matchday in one number
    }
    return out;
}

std::vector<int> Marked(const DayKindArray& marks, int season)
{
    std::vector<int> out;
    for (int i = 0; i < MATCHDAY_DAYS; ++i) {
        if (marks[season][i])
            out.push_back(i * 100 + marks[season][i]);  // index and mark in one number
    }
    return out;
}

// Paths are shown with this system's separators.
std::string Shown(const std::string& path)
{
    // Prefixes the path with the message text that a file which cannot be opened produces, so
    // tests can compare whole messages.
    return "Impossibile aprire il file " + path;
}

void CopyScript(const std::string& name, const TempDir& dir)
{
    // Copies one test script under the same name into the temporary folder, for tests that need an
    // incomplete script folder.
    std::filesystem::copy_file(kScripts + "/" + name, dir.File(name));
}

}  // namespace

// ---- round and name lines ----------------------------------------------------------------

TEST(CupAllocLines, RoundLines)
{
    struct Case {
        const char* line;
        bool ok;
        int a, b, s1, s2, s3, s4, code;
        uint32_t flags;
    };
    // Expected fields in order: a, b, four S values, round code and flags. 40000 does not fit an
    // int16_t and wraps to 40000 - 65536 = -25536.
    const Case cases[] = {
        {"{1, 3, 10, -20, 300, 40000, ROUND_1, BEG_WITH_2_LEG, BEG_WITH_EXTRA_TIME}", true, 1, 3, 10, -20, 300,
         40000 - 65536, ROUND_1, BEG_WITH_2_LEG | BEG_WITH_EXTRA_TIME},
        // No closing bracket, leading text before the bracket, blanks anywhere.
        {"round:  {  2 ,4,0,0,0,0,   ROUND_QUALI2 ,  BEG_WITH_REPLAY", true, 2, 4, 0, 0, 0, 0, ROUND_QUALI2,
         BEG_WITH_REPLAY},
        // Bytes keep their low 8 bits.
        {"{257, -1, 0, 0, 0, 0, ROUND_FINAL}", true, 1, 255, 0, 0, 0, 0, ROUND_FINAL, 0},
        // A short line: the numbers end where the keyword stands; it keeps code and flags.
        {"{0, 2, ROUND_SEMIFINAL, BEG_WITH_2_LEG}", true, 0, 2, 0, 0, 0, 0, ROUND_SEMIFINAL, BEG_WITH_2_LEG},
        {"{5}", true, 5, 0, 0, 0, 0, 0, 0, 0},
        {"{}", true, 0, 0, 0, 0, 0, 0, 0, 0},
        // Unknown round keyword and flag pieces add nothing; text after "}" is not read.
        {"{1, 1, 0, 0, 0, 0, ROUND_NONE, BEG_NOTHING, BEG_WITH_PENALTY} BEG_WITH_2_LEG", true, 1, 1, 0, 0, 0, 0, 0,
         BEG_WITH_PENALTY},
        // A seventh number takes the keyword's place: no round code.
        {"{1, 1, 0, 0, 0, 0, 7, BEG_WITH_2_LEG}", true, 1, 1, 0, 0, 0, 0, 0, BEG_WITH_2_LEG},
        {"1, 3, 0, 0, 0, 0, ROUND_FINAL", false, 0, 0, 0, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RoundLayout layout;
        // The failing lines must leave 0 here, so the layout is reset whether or not parsing
        // succeeds.
        layout.m_u8A = 99;  // whatever was there goes
        EXPECT_EQ(ParseRoundLine(c.line, layout), c.ok);
        EXPECT_EQ(layout.m_u8A, c.a);
        EXPECT_EQ(layout.m_u8B, c.b);
        EXPECT_EQ(layout.m_as16S[0], c.s1);
        EXPECT_EQ(layout.m_as16S[1], c.s2);
        EXPECT_EQ(layout.m_as16S[2], c.s3);
        EXPECT_EQ(layout.m_as16S[3], c.s4);
        // Both round-code slots receive the same code.
        EXPECT_EQ(layout.m_as16RoundCode[0], c.code);
        EXPECT_EQ(layout.m_as16RoundCode[1], c.code);
        EXPECT_EQ(layout.m_u32Flags, c.flags);
    }
}

TEST(CupAllocLines, NameLines)
{
    // A 200-character line is cut to its first 127 characters.
    const std::string longLine(200, 'x');
    struct Case {
        std::string line;
        std::string name;
    };
    const Case cases[] = {
        {" ID_FACUP_ITALY", "Coppa Italia"},
        {"*   ID_FACUP_ENGLAND", "Coppa F.A. d\x92Inghilterra"},
        {"\tID_LEAGUECUP_DIV2_3 (old)", "Coppa di lega 2a/3a divisione"},
        {" ID_REL_SWITZERLAND", "Sistema svizzero"},
        // Keywords without a text keep the whole line, first character included.
        {" ID_FRIENDLY", " ID_FRIENDLY"},
        {"#ID_FA_SMALL", "#ID_FA_SMALL"},
        // The keyword is looked for from the second character on only.
        {"ID_FACUP_ITALY", "ID_FACUP_ITALY"},
        {"Coppa delle Alpi", "Coppa delle Alpi"},
        {"", ""},
        {longLine, longLine.substr(0, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CupNameFromLine(c.line), c.name);
    }
    // Every keyword with a text names one the string table has.
    for (const CupNameKeyword& kw : CupNameKeywords()) {
        // Keywords with text id 0 have no text of their own and are not looked up.
        if (kw.m_iTextId != 0) {
            EXPECT_TRUE(HasString(kw.m_iTextId)) << kw.m_szKeyword;
        }
    }
}

// ---- CupAlloc.txt ------------------------------------------------------------------------

TEST(CupAllocFile, LoadsEveryEntryOfTheTable)
{
    CCompetitionRegistry r;
    CRecordingPrompt prompt;
    ASSERT_TRUE(LoadCupAllocations(r, kScripts, &prompt));
    EXPECT_TRUE(prompt.Messages().empty());
    ASSERT_TRUE(r.Allocations().IsLoaded());
    // The table has five entries, but entry 0 and the gaps hold nothing, as the lookups below
    // show.
    EXPECT_EQ(r.Allocations().Size(), 5);
    EXPECT_EQ(FindCupAllocation(r, 0), nullptr);
    EXPECT_EQ(FindCupAllocation(r, 2), nullptr);  // no CUP2 section
    EXPECT_EQ(FindCupAllocation(r, 5), nullptr);  // CUP9 lies beyond the table
    EXPECT_EQ(FindCupAllocation(r, 9), nullptr);

    // CUP1: four round lines, of which the first says three are played.
    const CupAllocation* fa = FindCupAllocation(r, 1);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->m_s16Kind, CUP_KIND_FA);
    EXPECT_STREQ(fa->m_szName, "Coppa Italia");
    EXPECT_EQ(fa->m_u8Byte, 7);
    // Only three rounds are played although four round lines were read, matching the count in the
    // first round line.
    EXPECT_EQ(CupAllocationRoundCount(r, 1), 3);
    const auto rounds = CupAllocationRounds(r, 1);
    ASSERT_EQ(rounds.size(), 3u);
    // The same int16_t wrap of 40000 that ParseRoundLine shows.
    EXPECT_EQ(rounds[0].m_as16S[3], static_cast<int16_t>(40000));
    EXPECT_EQ(rounds[0].Legs(), 2);
    EXPECT_EQ(rounds[1].m_as16RoundCode[0], ROUND_SEMIFINAL);
    EXPECT_EQ(rounds[2].m_u32Flags, BEG_WITH_1_LEG);
    EXPECT_EQ(fa->m_aRounds[3].m_as16RoundCode[0], ROUND_QUARTERFINAL);  // read, not played
    EXPECT_EQ(fa->m_aRounds[4].m_as16RoundCode[0], 0);
    // The allocation keeps its negative levels (-1 and -2) and country 0. A cup that plays it gets
    // its own copy with those filled in, as the league-system test shows.
    const std::vector<CompInstruction> faList = {
        Ins(OP_GET_TAB_LEVEL_X_TO_Y, 0, LevelParams(-1, 1, 16)),
        Ins(OP_GET_TAB_LEVEL_START_X_TO_Y, 0, LevelParams(-2, 1, 4)),
        Ins(OP_GET_CHAMP, MakeCompetitionId(0, COMP_LEAGUE, 1)),  // default country 0
        Ins(OP_END_OF_ENTRY),
    };
    EXPECT_EQ(ListOf(CupAllocationInstructions(r, 1)), faList);

    // CUP3: unknown kind, a keyword without text, twelve round lines of which ten
    // fit; the instruction list after them is still found.
    const CupAllocation* misc = FindCupAllocation(r, 3);
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(misc->m_s16Kind, 0);
    EXPECT_STREQ(misc->m_szName, " ID_FRIENDLY");
    // The byte keeps its low 8 bits: 300 - 256 = 44.
    EXPECT_EQ(misc->m_u8Byte, 300 - 256);
    EXPECT_EQ(misc->m_aRounds[0].m_u8B, 11);
    EXPECT_EQ(misc->m_aRounds[0].m_as16RoundCode[0], ROUND_QUALI2);
    // Twelve round lines are read, but the round count stops at the array's capacity and the extra
    // lines are dropped.
    EXPECT_EQ(misc->RoundCount(), CUP_MAX_ROUNDS);
    EXPECT_EQ(misc->m_aRounds[8].m_as16RoundCode[0], ROUND_SEMIFINAL);  // the comment line is no round
    EXPECT_EQ(misc->m_aRounds[9].m_u32Flags, BEG_WITH_PENALTY);
    EXPECT_EQ(ListOf(CupAllocationInstructions(r, 3)), (std::vector{Ins(OP_GET_HOST), Ins(OP_END_OF_ENTRY)}));

    const CupAllocation* super = FindCupAllocation(r, 4);
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(super->m_s16Kind, CUP_KIND_SUPERCUP);
    EXPECT_STREQ(super->m_szName, "Supercoppa di prova");
    EXPECT_EQ(CupAllocationRoundCount(r, 4), 1);
    // Three entries, the terminator included.
    EXPECT_EQ(CupAllocationInstructions(r, 4).size(), 3u);
}

TEST(CupAllocFile, TablesOfOddFiles)
{
    struct Case {
        const char* what;
        std::string text;
        int size;            // entries of the table
        int kind1;           // kind of entry 1, -1 when it is missing
        const char* name1;
        int rounds1;         // RoundCount of entry 1
        size_t instructions1;  // entries of its list, terminator included
    };
    // Each case is a whole file. A missing or negative count gives an empty table. A count of 1
    // keeps only entry 0, so CUP1 is not stored. A huge count is capped at 0x10000 entries.
    // Sections without an instruction list still get a one-entry list, the terminator.
    const Case cases[] = {
        {"one entry: an empty table", CrLf({"1", "%INDEX%CUP1", "FA", " ID_FACUP_ITALY", "0", "0", "0",
                                             "%INDEXEND%CUP1"}),
         1, -1, "", 0, 0},
        {"no count", CrLf({"%INDEX%CUP1", "FA", "%INDEXEND%CUP1"}), 0, -1, "", 0, 0},
        {"negative count", CrLf({"-4", "%INDEX%CUP1", "FA", "%INDEXEND%CUP1"}), 0, -1, "", 0, 0},
        {"section cut after the kind", CrLf({"2", "%INDEX%CUP1", "LEAGUE", "%INDEXEND%CUP1"}), 2, CUP_KIND_LEAGUE, "",
         0, 1},
        {"section without any line", CrLf({"2", "%INDEX%CUP1", "%INDEXEND%CUP1"}), 2, CUP_KIND_MISC, "", 0, 1},
        {"round count larger than the lines", CrLf({"2", "%INDEX%CUP1", "CC_FA", "Coppa", "1", "1000000",
                                                    "{0, 2, 0, 0, 0, 0, ROUND_FINAL}", "%INDEXEND%CUP1"}),
         2, CUP_KIND_MISC, "Coppa", 2, 1},
        {"file ends inside the section", CrLf({"2", "%INDEX%CUP1", "RELEGATION", "Spareggio", "0", "1",
                                               "{0, 1, 0, 0, 0, 0, ROUND_FINAL}", "999999", "GET_HOST"}),
         2, CUP_KIND_RELEGATION, "Spareggio", 1, 2},
        {"instruction list without its lines", CrLf({"2", "%INDEX%CUP1", "MISC", "x", "0", "0", "5", "%INDEXEND%CUP1"}),
         2, CUP_KIND_MISC, "x", 0, 1},
        {"huge count", CrLf({"2000000000", "%INDEX%CUP1", "FA", "F", "0", "0", "0", "%INDEXEND%CUP1"}), 0x10000,
         CUP_KIND_FA, "F", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCompetitionRegistry r;
        CKLFile file;
        // OpenText lets the file reader work on text held in memory.
        ASSERT_TRUE(OpenText(file, c.text));
        ReadCupAllocationFile(file, r);
        // Even a damaged file leaves the table marked as loaded.
        EXPECT_TRUE(r.Allocations().IsLoaded());
        EXPECT_EQ(r.Allocations().Size(), c.size);
        const CupAllocation* alloc = FindCupAllocation(r, 1);
        // With no entry 1 there is nothing else to check for this case.
        if (c.kind1 < 0) {
            EXPECT_EQ(alloc, nullptr);
            continue;
        }
        ASSERT_NE(alloc, nullptr);
        EXPECT_EQ(alloc->m_s16Kind, c.kind1);
        EXPECT_STREQ(alloc->m_szName, c.name1);
        EXPECT_EQ(alloc->RoundCount(), c.rounds1);
        EXPECT_EQ(CupAllocationInstructions(r, 1).size(), c.instructions1);
    }
}

TEST(CupAllocFile, ACountThatCannotBeRightNamesTheHighestSectionWhateverTheLineEnds)
{
    // The same file is tried with LF and with CR LF line ends.
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        std::string text;
        // The count -4 cannot be right. The report must name CUP12 as the highest section present.
        for (const char* line : {"-4", "%INDEX%CUP3", "FA", "%INDEXEND%CUP3", "%INDEX%CUP12", "FA", "%INDEXEND%CUP12",
                                 "%INDEX%CUP7x", "%INDEXEND%CUP7x"})
            text += std::string(line) + end;
        CCompetitionRegistry r;
        CKLFile file;
        CLoadReport report;
        ASSERT_TRUE(OpenText(file, text));
        // The load report attached to the file collects the message that is checked below.
        file.SetReport(&report);
        ReadCupAllocationFile(file, r);
        EXPECT_NE(report.Text().find("sections up to CUP12 are there"), std::string::npos) << report.Text();
    }
}

TEST(CupAllocFile, MissingFileIsReportedAndLeavesNoTable)
{
    TempDir dir;
    CCompetitionRegistry r;
    // A table is loaded beforehand, so the failed load must also discard an earlier table.
    LoadTestAllocations(r);  // a table from before
    CRecordingPrompt prompt;
    EXPECT_FALSE(LoadCupAllocations(r, dir.Path().string(), &prompt));
    ASSERT_EQ(prompt.Messages().size(), 1u);
    // Exactly one message, with the cannot-open string id and the full text for the missing path.
    EXPECT_EQ(prompt.Messages()[0].stringId, IDS_CANNOT_OPEN_FILE);
    EXPECT_EQ(prompt.Messages()[0].text, Shown(dir.File("CupAlloc.txt")));
    EXPECT_FALSE(r.Allocations().IsLoaded());
    EXPECT_EQ(FindCupAllocation(r, 1), nullptr);
    // Nobody to tell: still no crash and no table.
    EXPECT_FALSE(LoadCupAllocations(r, dir.Path().string(), nullptr));
}

TEST(CupAllocFile, FileNameIsFoundWhateverItsCase)
{
    TempDir dir;
    // The file exists only under an upper-case name, and the lookup must still find it.
    std::filesystem::copy_file(kScripts + "/CupAlloc.txt", dir.File("CUPALLOC.TXT"));
    CCompetitionRegistry r;
    CRecordingPrompt prompt;
    EXPECT_TRUE(LoadCupAllocations(r, dir.Path().string(), &prompt));
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_NE(FindCupAllocation(r, 1), nullptr);
}

// ---- the international level ---------------------------------------------------------------

TEST(InternationalScripts, FourFilesBuildTheInternationalTree)
{
    CCompetitionRegistry r;
    TInternationalDayKinds marks;
    // A stale World Cup mark at index 300 of season 0 must be cleared by the load.
    marks.m_aDayKinds[INTL_WORLD_CUP][0][300] = 77;  // left from an earlier load
    CRecordingPrompt prompt;
    ASSERT_TRUE(LoadInternationalCompetitions(r, kScripts, marks, &prompt));
    EXPECT_TRUE(prompt.Messages().empty());
    // Root, three European nodes, one South American, one qualifier, two of the WC.
    EXPECT_EQ(r.Size(), 8u);

    const auto* root = r.FindAs<CDBRoot>(INTERNATIONAL_ROOT_ID);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParent(), 0u);
    EXPECT_EQ(root->GetCountryCode(), INTERNATIONAL_COUNTRY);
    // Every node belongs to the international country, and all nodes except the root hang directly
    // under the root.
    for (const auto& [id, node] : r.Nodes()) {
        EXPECT_EQ(CompCountry(id), INTERNATIONAL_COUNTRY) << IdToText(id);
        if (id != INTERNATIONAL_ROOT_ID) {
            EXPECT_EQ(node->GetParent(), INTERNATIONAL_ROOT_ID) << IdToText(id);
        }
    }

    // Version-0 league: the short-name list is passed over, the base record has a level.
    const auto* group = r.FindAs<CDBLeague>(MakeCompetitionId(250, COMP_CHAMPIONSLEAGUE, 0));
    ASSERT_NE(group, nullptr);
    EXPECT_STREQ(group->GetName(1), "Group A");
    EXPECT_EQ(group->GetSize(), 4);
    EXPECT_EQ(group->GetMatchdayCount(), 6);
    EXPECT_EQ(group->GetLoanRulesA(), 0xFFFFFFFFu);
    EXPECT_EQ(group->GetLevel(), 0);
    // Season 0 puts matchdays 1 to 6 on days 50, 64, 78, 92, 106 and 120, 14 days apart. Season 1
    // uses each following day (51, 65, ...).
    EXPECT_EQ(Days(*group, 0), (std::vector<int>{5001, 6402, 7803, 9204, 10605, 12006}));
    EXPECT_EQ(Days(*group, 1), (std::vector<int>{5101, 6502, 7903, 9304, 10705, 12106}));
    ASSERT_EQ(group->Following().size(), 1u);
    EXPECT_EQ(group->Following()[0], MakeCompetitionId(250, COMP_CHAMPIONSLEAGUE, 1));

    // Version-0 round: days and flag words in the old order.
    const auto* final = r.FindAs<CDBRound>(MakeCompetitionId(250, COMP_CHAMPIONSLEAGUE, 1));
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->GetValue(), 17);
    EXPECT_EQ(final->GetRoundCode(), ROUND_FINAL);
    EXPECT_EQ(final->GetFlags1(), BEG_WITH_1_LEG | BEG_WITH_EXTRA_TIME | BEG_WITH_PENALTY);
    EXPECT_EQ(Days(*final, 0), std::vector<int>{14001});
    EXPECT_EQ(Days(*final, 1), std::vector<int>{14101});
    EXPECT_EQ(final->GetLevel(), 255);
    // Params 0x02010000 put 1 in byte 2 and 2 in byte 3. The bundled check treats byte 3 as the
    // number of teams taken.
    EXPECT_EQ(ListOf(final->Instructions()),
              (std::vector{Ins(OP_GET_TAB_X_TO_Y, MakeCompetitionId(250, COMP_CHAMPIONSLEAGUE, 0), 0x02010000u),
                           Ins(OP_END_OF_ENTRY)}));

    // Cups here are read before the allocation table: no calendar, no instructions.
    const auto* super = r.FindAs<CDBCup>(MakeCompetitionId(250, COMP_EURO_SUPERCUP, 0));
    ASSERT_NE(super, nullptr);
    // The cup names allocation 3, but it is read before the table, so it has no days and first
    // instruction -1.
    EXPECT_EQ(super->GetCupAllocation(), 3);
    EXPECT_TRUE(Days(*super, 0).empty());
    EXPECT_EQ(super->GetFirstInstruction(), -1);

    // WC.txt: section 1 is missing; ids with country -1 are the international level's.
    EXPECT_EQ(r.Find(MakeCompetitionId(250, COMP_WORLD_CUP, 1)), nullptr);
    const auto* wcGroup = r.Find(MakeCompetitionId(250, COMP_WORLD_CUP, 0));
    ASSERT_NE(wcGroup, nullptr);
    // A WC.txt reference given with country -1 comes out under the international country's id,
    // with params 0x03010000.
    EXPECT_EQ(wcGroup->Instructions()[0].m_u32Ref, MakeCompetitionId(250, COMP_LEAGUE, 2));
    EXPECT_EQ(wcGroup->Instructions()[0].m_u32Params, 0x03010000u);
    EXPECT_NE(r.Find(MakeCompetitionId(250, COMP_WORLD_CUP, 2)), nullptr);
    EXPECT_NE(r.Find(MakeCompetitionId(250, COMP_UEFA_CUP, 5)), nullptr);
    EXPECT_NE(r.Find(MakeCompetitionId(250, COMP_QUALI_EC, 0)), nullptr);

    // Each file marks its own days.
    const auto& euro = marks.m_aDayKinds[INTL_EUROPEAN_CUP];
    // The European marks repeat the group's days 50 to 120 with mark 10, plus day 140 with mark
    // 31, the day the final plays. Season 1 is shifted by one day.
    EXPECT_EQ(Marked(euro, 0), (std::vector<int>{5010, 6410, 7810, 9210, 10610, 12010, 14031}));
    EXPECT_EQ(Marked(euro, 1), (std::vector<int>{5110, 6510, 7910, 9310, 10710, 12110, 14131}));
    EXPECT_EQ(Marked(marks.m_aDayKinds[INTL_SOUTH_AM_CUP], 0), (std::vector<int>{20013, 20713}));
    // The qualifiers look at the second half of season 1 only.
    EXPECT_EQ(Marked(marks.m_aDayKinds[INTL_QUALI_EC], 0), (std::vector<int>{25029, 25429}));
    // Season-1 marks: days 35 and 39 with mark 29.
    EXPECT_EQ(Marked(marks.m_aDayKinds[INTL_QUALI_EC], 1), (std::vector<int>{3529, 3929}));
    // The World Cup marks national-team dates in season 1 only (and the mark left
    // from before is gone).
    EXPECT_TRUE(Marked(marks.m_aDayKinds[INTL_WORLD_CUP], 0).empty());
    EXPECT_EQ(Marked(marks.m_aDayKinds[INTL_WORLD_CUP], 1), (std::vector<int>{16529, 16929, 17329, 18529}));
}

TEST(InternationalScripts, MissingFilesAreReportedInOrderAndTheRestLoads)
{
    TempDir dir;
    CopyScript("QualiEC.txt", dir);
    CCompetitionRegistry r;
    TInternationalDayKinds marks;
    CRecordingPrompt prompt;
    // Only QualiEC.txt is present, so the load reports failure.
    EXPECT_FALSE(LoadInternationalCompetitions(r, dir.Path().string(), marks, &prompt));
    ASSERT_EQ(prompt.Messages().size(), 3u);
    // The three missing files are reported in load order: EuropeanCup, SouthAmCup, WC.
    EXPECT_EQ(prompt.Messages()[0].text, Shown(dir.File("EuropeanCup.txt")));
    EXPECT_EQ(prompt.Messages()[1].text, Shown(dir.File("SouthAmCup.txt")));
    EXPECT_EQ(prompt.Messages()[2].text, Shown(dir.File("WC.txt")));
    for (const auto& m : prompt.Messages())
        EXPECT_EQ(m.stringId, IDS_CANNOT_OPEN_FILE);
    // The registry keeps the root and the qualifier node, and the qualifier's marks load as
    // before.
    EXPECT_EQ(r.Size(), 2u);
    EXPECT_NE(r.Find(INTERNATIONAL_ROOT_ID), nullptr);
    EXPECT_NE(r.Find(MakeCompetitionId(250, COMP_QUALI_EC, 0)), nullptr);
    EXPECT_EQ(Marked(marks.m_aDayKinds[INTL_QUALI_EC], 1), (std::vector<int>{3529, 3929}));
}

TEST(InternationalScripts, RecordsCannotReplaceTheRootOrEachOther)
{
    // A record under the root's own id is passed over; a later record under an id
    // already read replaces the earlier one.
    const std::string text = CrLf({
        "3",
        "%INDEX%WORLD_CUP0",
        "DB_POOL",
        "{ -1, ROOT, 0 }",
        "%INDEXEND%WORLD_CUP0",
        "%INDEX%WORLD_CUP1",
        "DB_POOL",
        "{ -1, POOL, 0 }",
        "0",
        "8",
        "%INDEXEND%WORLD_CUP1",
        "%INDEX%WORLD_CUP2",
        "DB_POOL",
        "{ -1, POOL, 0 }",
        "0",
        "16",
        "%INDEXEND%WORLD_CUP2",
    });
    CCompetitionRegistry r;
    // The root exists before the file is read. The file's first section uses the root's id and
    // must not replace it.
    r.Create<CDBRoot>(INTERNATIONAL_COUNTRY);
    CKLFile file;
    ASSERT_TRUE(OpenText(file, text));
    TInternationalDayKinds marks;
    // Returns 2 for the two pool records, although the second replaces the first under the same
    // id.
    EXPECT_EQ(ReadInternationalFile(file, r, INTL_WORLD_CUP, marks.m_aDayKinds[INTL_WORLD_CUP]), 2);
    EXPECT_EQ(r.Find(INTERNATIONAL_ROOT_ID)->GetKind(), DB_ROOT);
    const auto* pool = r.FindAs<CDBPool>(MakeCompetitionId(250, COMP_POOL, 0));
    ASSERT_NE(pool, nullptr);
    // 16 comes from the later section, which replaced the pool of 8.
    EXPECT_EQ(pool->GetTotal(), 16);
    EXPECT_EQ(r.Size(), 2u);
    // Pools mark no days.
    EXPECT_TRUE(Marked(marks.m_aDayKinds[INTL_WORLD_CUP], 0).empty());
}

// ---- league-system scripts -----------------------------------------------------------------

TEST(LeagueSystemScript, LoadsIntoTheCountryWithItsCupAllocations)
{
    constexpr int kCountry = 7;
    const CompetitionId root = MakeCompetitionId(kCountry, COMP_ROOT, 0);
    CCompetitionRegistry r;
    CRecordingPrompt prompt;
    // The allocations are loaded first, so the script's cup can take rounds from allocation 1. The
    // next test runs without them.
    ASSERT_TRUE(LoadCupAllocations(r, kScripts, &prompt));
    // The script's own nodes are parented to this root of country 7.
    r.Create<CDBRoot>(kCountry);
    // Another country's top league, which the script names explicitly.
    auto* other = r.Create<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 0), MakeCompetitionId(3, COMP_ROOT, 0));
    other->SetSize(18);
    other->SetName(0, "Prima");

    int registered = -1;
    // Script number 1 means Lg1.txt. The last argument receives the count of records registered.
    ASSERT_TRUE(LoadLeagueSystemScript(r, root, 1, kScripts, &prompt, &registered));
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(registered, 4);
    EXPECT_EQ(r.Size(), 6u);  // root, other league, and the four of the script

    // The foreign record is passed over and the other country keeps its league.
    EXPECT_EQ(r.Find(MakeCompetitionId(3, COMP_LEAGUE, 0)), other);
    EXPECT_EQ(other->GetSize(), 18);
    EXPECT_STREQ(other->GetName(0), "Prima");

    for (const auto& [id, node] : r.Nodes()) {
        if (CompCountry(id) == kCountry && id != root) {
            EXPECT_EQ(node->GetParent(), root) << IdToText(id);
        }
    }

    const auto* top = r.FindAs<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, 0));
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->GetName(2), "Ligue Test");
    EXPECT_EQ(top->GetSize(), 4);
    EXPECT_EQ(top->GetLevel(), 0);
    EXPECT_EQ(top->GetRelegationRule(), 1);
    EXPECT_EQ(top->GetAttendanceMultiplier(), 12);
    EXPECT_EQ(top->GetTransferMultiplier(), 110);
    EXPECT_EQ(top->GetMoneyValue(3), 4000);
    EXPECT_EQ(top->GetTeamCount(), 0);
    // Matchdays 1 to 6 fall on days 20, 27, 34, 41, 48 and 55, 7 days apart, identically in both
    // seasons.
    EXPECT_EQ(Days(*top, 0), (std::vector<int>{2001, 2702, 3403, 4104, 4805, 5506}));
    EXPECT_EQ(Days(*top, 1), Days(*top, 0));
    const CompetitionId pool1 = MakeCompetitionId(kCountry, COMP_POOL, 0);
    // Params 0x04000000 put 4 in byte 3, matching the league size of 4.
    EXPECT_EQ(ListOf(top->Instructions()),
              (std::vector{Ins(OP_GET_POOL, pool1, 0x04000000u), Ins(OP_END_OF_ENTRY)}));

    const auto* second = r.FindAs<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, 1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLevel(), 1);
    // The second league has a level but no calendar.
    EXPECT_TRUE(Days(*second, 0).empty());

    const auto* pool = r.FindAs<CDBPool>(MakeCompetitionId(kCountry, COMP_POOL, 1));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetTotal(), 4);
    EXPECT_EQ(pool->GetSortMode(), POOL_SORT_BEST_TAB_POS);
    // The pool takes byte 3 of each table range: 1 from 0x01040000 and 3 from 0x03020000,
    // totalling its 4 teams.
    EXPECT_EQ(ListOf(pool->Instructions()),
              (std::vector{Ins(OP_GET_TAB_X_TO_Y, MakeCompetitionId(kCountry, COMP_LEAGUE, 0), 0x01040000u),
                           Ins(OP_GET_TAB_X_TO_Y, MakeCompetitionId(kCountry, COMP_LEAGUE, 1), 0x03020000u),
                           Ins(OP_END_OF_ENTRY)}));

    // The play-off plays allocation 1: three rounds (the first of two legs) although
    // four round lines are listed, with that allocation's instructions for this
    // country and its level (that of its first feeder, level 1).
    const auto* playoff = r.FindAs<CDBCup>(MakeCompetitionId(kCountry, COMP_RELEGATION, 0));
    ASSERT_NE(playoff, nullptr);
    EXPECT_EQ(playoff->GetCupAllocation(), 1);
    // Four matchdays from three rounds: the first round has two legs, 2 + 1 + 1 = 4.
    EXPECT_EQ(playoff->GetMatchdayCount(), 4);
    // Matchdays 1 to 4 on days 100, 107, 114 and 121.
    EXPECT_EQ(Days(*playoff, 0), (std::vector<int>{10001, 10702, 11403, 12104}));
    EXPECT_EQ(Days(*playoff, 1), Days(*playoff, 0));
    EXPECT_EQ(playoff->GetMatchdayName(2), "1\xB0 turno");
    EXPECT_EQ(playoff->GetMatchdayName(3), "Semifinale");
    // Money is read per round and index: round 0 index 5 is 10, round 3 index 7 is 33, and round 0
    // index 4 is 0.
    EXPECT_EQ(playoff->GetRoundMoney(0, 5), 10);
    EXPECT_EQ(playoff->GetRoundMoney(3, 7), 33);
    EXPECT_EQ(playoff->GetRoundMoney(0, 4), 0);
    EXPECT_EQ(playoff->GetLevel(), 1);
    // The country shifted into the top byte (7 << 24 = 0x07000000) becomes the ref of the level
    // instructions. The allocation's levels -1 and -2 become 1 and 2, and the champion's league
    // takes country 7 in place of 0.
    const uint32_t countryByte = static_cast<uint32_t>(kCountry) << 24;
    EXPECT_EQ(ListOf(playoff->Instructions()),
              (std::vector{Ins(OP_GET_TAB_LEVEL_X_TO_Y, countryByte, LevelParams(1, 1, 16)),
                           Ins(OP_GET_TAB_LEVEL_START_X_TO_Y, countryByte, LevelParams(2, 1, 4)),
                           Ins(OP_GET_CHAMP, MakeCompetitionId(kCountry, COMP_LEAGUE, 1)), Ins(OP_END_OF_ENTRY)}));
    // The allocation's own list is left as it was.
    EXPECT_EQ(CupAllocationInstructions(r, 1)[0].m_u32Params, LevelParams(-1, 1, 16));
}

TEST(LeagueSystemScript, WithoutAllocationTableCupsHaveNoRounds)
{
    CCompetitionRegistry r;
    const CompetitionId root = MakeCompetitionId(12, COMP_ROOT, 0);
    CRecordingPrompt prompt;
    // No allocation table and no root node exist; the script still loads without a message.
    ASSERT_TRUE(LoadLeagueSystemScript(r, root, 1, kScripts, &prompt));
    const auto* playoff = r.FindAs<CDBCup>(MakeCompetitionId(12, COMP_RELEGATION, 0));
    ASSERT_NE(playoff, nullptr);
    // The cup exists but gets no matchdays, no days and first instruction -1.
    EXPECT_EQ(playoff->GetMatchdayCount(), 0);
    EXPECT_TRUE(Days(*playoff, 0).empty());
    EXPECT_EQ(playoff->GetFirstInstruction(), -1);
    // The records after the cup still load.
    EXPECT_NE(r.Find(MakeCompetitionId(12, COMP_POOL, 1)), nullptr);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST(LeagueSystemScript, MissingScriptIsReported)
{
    CCompetitionRegistry r;
    CRecordingPrompt prompt;
    int registered = -1;
    EXPECT_FALSE(LoadLeagueSystemScript(r, MakeCompetitionId(7, COMP_ROOT, 0), 9, kScripts, &prompt, &registered));
    // A missing script still sets the count to 0, replacing the -1 set beforehand.
    EXPECT_EQ(registered, 0);
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].stringId, IDS_CANNOT_OPEN_FILE);
    EXPECT_EQ(prompt.Messages()[0].text, Shown(kScripts + "/Lg9.txt"));
    // Nothing is registered when the script cannot be opened.
    EXPECT_EQ(r.Size(), 0u);
}

TEST(LeagueSystemScript, DamagedScriptsLoadWhatTheyCan)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<CompetitionId> ids;  // nodes registered, in id order
    };
    const CompetitionId l0 = MakeCompetitionId(4, COMP_LEAGUE, 0);
    const CompetitionId p0 = MakeCompetitionId(4, COMP_POOL, 0);
    // Results are listed in id order, so the league l0 comes before the pool p0 even though the
    // pool section comes first. Damaged sections are skipped while the others load, and a section
    // without its end line loses the record that follows it.
    const Case cases[] = {
        {"empty file", "", {}},
        {"count without sections", CrLf({"3"}), {}},
        {"missing middle section",
         CrLf({"3", "%INDEX%LG0", "DB_POOL", "{ -1, POOL, 0 }", "%INDEXEND%LG0", "%INDEX%LG2", "DB_LEAGUE",
               "{ -1, LEAGUE, 0 }", "%INDEXEND%LG2"}),
         {l0, p0}},
        {"unknown record type and id without country",
         CrLf({"2", "%INDEX%LG0", "DB_SPARE", "{ -1, POOL, 0 }", "%INDEXEND%LG0", "%INDEX%LG1", "DB_POOL",
               "{ , POOL, 3 }", "%INDEXEND%LG1"}),
         {}},
        {"section without end",
         CrLf({"2", "%INDEX%LG0", "DB_POOL", "{ -1, POOL, 0 }", "0", "8", "%INDEX%LG1", "DB_LEAGUE",
               "{ -1, LEAGUE, 0 }"}),
         {p0}},
        {"instruction count far beyond the lines",
         CrLf({"1", "%INDEX%LG0", "DB_POOL", "{ -1, POOL, 0 }", "0", "8", "x", "0", "0", "0", "0", "0", "3", "0", "0",
               "0", "2000000000", "GET_HOST", "%INDEXEND%LG0"}),
         {p0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCompetitionRegistry r;
        // Reads the script from text. No root node is created in the registry.
        ReadLeagueSystemScript(c.text, r, MakeCompetitionId(4, COMP_ROOT, 0));
        std::vector<CompetitionId> ids;
        for (const auto& [id, node] : r.Nodes())
            ids.push_back(id);
        EXPECT_EQ(ids, c.ids);
    }
}

// ---- the bundled script folder ---------------------------------------------------------------

namespace {

const std::string kBundled = std::string(KORA_SOURCE_DIR) + "/data/install/script";

// Returns the record count on the file's first line, or -1 when the file cannot be opened.
int AnnouncedRecords(const std::string& path)
{
    CKLFile file;
    int32_t n = -1;
    if (file.OpenRead(path))
        file.ReadInt(n);
    return n;
}

// Opcodes whose ref is checked as a node id. The level instructions carry a country in the ref's
// top byte and are not checked.
bool RefersToNode(int opcode)
{
    switch (opcode) {
    case OP_GET_CHAMP:
    case OP_GET_TAB_X_TO_Y:
    case OP_GET_WINNER:
    case OP_GET_LOSER:
    case OP_GET_POOL:
    case OP_GET_NAT_UEFA5_WITH_HOST:
    case OP_GET_RELEGATED_TEAMS:
        return true;
    default:
        return false;
    }
}

}  // namespace

TEST(BundledScripts, EveryFileLoadsWithoutAnyMessageIntoAConsistentTree)
{
    CCompetitionRegistry r;
    CRecordingPrompt prompt;
    TInternationalDayKinds marks;
    ASSERT_TRUE(LoadInternationalCompetitions(r, kBundled, marks, &prompt));
    ASSERT_TRUE(LoadCupAllocations(r, kBundled, &prompt));
    // The expected node count is the root plus every count announced by the international files.
    size_t expected = 1;  // the international root
    for (int file = 0; file < INTL_FILE_COUNT; ++file) {
        const int announced = AnnouncedRecords(kBundled + "/" + InternationalFileName(file));
        EXPECT_GT(announced, 0) << InternationalFileName(file);
        expected += static_cast<size_t>(announced);
        bool marked = false;
        // Each file must leave at least one nonzero mark in either season.
        for (const auto& season : marks.m_aDayKinds[file])
            marked = marked || std::any_of(std::begin(season), std::end(season), [](int32_t m) { return m != 0; });
        EXPECT_TRUE(marked) << InternationalFileName(file);
    }
    // No two records share an id, or one would have replaced the other.
    EXPECT_EQ(r.Size(), expected);

    // Scripts 1 to 3 are loaded into countries 21 to 23, each given a root first.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const int country = 20 + n;
        r.Create<CDBRoot>(country);
        int registered = 0;
        ASSERT_TRUE(LoadLeagueSystemScript(r, MakeCompetitionId(country, COMP_ROOT, 0), n, kBundled, &prompt,
                                           &registered));
        // Each script registers exactly the number of records it announces.
        EXPECT_EQ(registered, AnnouncedRecords(kBundled + "/" + LeagueSystemScriptName(n)));
        EXPECT_NE(r.Find(country, COMP_LEAGUE, 0), nullptr);
        EXPECT_NE(r.Find(country, COMP_POOL, 0), nullptr);
    }
    EXPECT_TRUE(prompt.Messages().empty());
    // Prints each stray message, since the check above only reports that there were some.
    for (const auto& m : prompt.Messages())
        ADD_FAILURE() << m.text;

    // Every cup type has rounds to play, a name and teams to play them.
    ASSERT_GT(r.Allocations().Size(), 12);
    // Entry 0 holds no allocation, so the loop starts at 1. Each cup type needs at least one
    // round, a known kind, a name, an instruction list beyond its terminator, and a final as the
    // last played round.
    for (int i = 1; i < r.Allocations().Size(); ++i) {
        SCOPED_TRACE(i);
        const CupAllocation* alloc = FindCupAllocation(r, i);
        ASSERT_NE(alloc, nullptr);
        EXPECT_GE(alloc->RoundCount(), 1);
        EXPECT_LE(alloc->m_s16Kind, CUP_KIND_MISC);
        EXPECT_NE(alloc->m_szName[0], '\0');
        EXPECT_GT(CupAllocationInstructions(r, i).size(), 1u);
        EXPECT_EQ(CupAllocationRounds(r, i).back().m_as16RoundCode[0], ROUND_FINAL);
    }

    for (const auto& [id, node] : r.Nodes()) {
        SCOPED_TRACE(IdToText(id));
        // Links and team sources name nodes that exist.
        for (CompetitionId link : node->Feeders())
            EXPECT_NE(r.Find(link), nullptr) << IdToText(link);
        for (CompetitionId link : node->Following())
            EXPECT_NE(r.Find(link), nullptr) << IdToText(link);
        for (const CompInstruction& ins : node->Instructions()) {
            if (RefersToNode(ins.m_iOpcode)) {
                EXPECT_NE(r.Find(ins.m_u32Ref), nullptr) << IdToText(ins.m_u32Ref);
            }
        }
        // A season's calendar holds every matchday in order, or none at all.
        const int count = node->GetMatchdayCount();
        int fullSeasons = 0;
        for (int season = 0; season < 2; ++season) {
            // The last matchday placed by the season's end must be -1, meaning no calendar, or the
            // full count.
            const int placed = node->GetPreviousMatchday(season, MATCHDAY_LAST_DAY);
            EXPECT_TRUE(placed == -1 || placed == count) << "season " << season;
            int previous = 0;
            // Placed matchdays must rise by exactly one in day order, starting at 1.
            for (int day = 1; day <= MATCHDAY_LAST_DAY; ++day) {
                if (const int md = node->GetMatchday(season, day)) {
                    EXPECT_EQ(md, previous + 1) << "day " << day;
                    previous = md;
                }
            }
            // A season counts as full only when the node has matchdays and the last one placed
            // equals the count.
            fullSeasons += count > 0 && placed == count;
        }
        if (count > 0) {
            // International nodes may play in one of the two seasons only.
            EXPECT_GE(fullSeasons, CompCountry(id) == INTERNATIONAL_COUNTRY ? 1 : 2);
        }

        // A pool collects exactly the teams its league draws from it.
        if (const auto* pool = dynamic_cast<const CDBPool*>(node.get())) {
            int collected = 0;
            for (const CompInstruction& ins : pool->Instructions()) {
                if (ins.m_iOpcode == OP_GET_TAB_X_TO_Y)
                    collected += ins.Byte(3);
                else if (ins.m_iOpcode == OP_GET_WINNER || ins.m_iOpcode == OP_GET_LOSER)
                    collected += 1;
            }
            EXPECT_EQ(collected, pool->GetTotal());
            const auto* league = r.FindAs<CDBLeague>(MakeCompetitionId(CompCountry(id), COMP_LEAGUE, CompIndex(id)));
            ASSERT_NE(league, nullptr);
            EXPECT_EQ(league->GetSize(), pool->GetTotal());
            EXPECT_EQ(league->Instructions()[0].m_u32Ref, id);
        }
        if (const auto* league = dynamic_cast<const CDBLeague*>(node.get())) {
            // No league has more than 46 matchdays.
            EXPECT_LE(league->GetMatchdayCount(), 46);
        }
    }
}

// ---- kora-db scripts -------------------------------------------------------------------------

namespace {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the kora-db executable through the shell, with output and errors redirected to files in
// scratch and no input. exitCode stays -1 if the shell could not run or the process did not exit
// normally.
CliResult RunScriptsCommand(const TempDir& scratch, const std::string& install)
{
    const std::string outFile = scratch.File("out.txt");
    const std::string errFile = scratch.File("err.txt");
    const std::string cmd = "'" + std::string(KORA_DB_EXE) + "' scripts '" + install + "' >'" + outFile + "' 2>'" +
                            errFile + "' </dev/null";
    CliResult r;
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    r.out = ReadBytes(outFile);
    r.err = ReadBytes(errFile);
    return r;
}

}  // namespace

TEST(ScriptsCommand, CountsWhatTheFolderDefinesAndReportsMissingFiles)
{
    TempDir install;
    const std::filesystem::path script = install.Path() / "Script";  // any case will do
    std::filesystem::create_directory(script);
    // The folder holds the test scripts only, with Lg1.txt as the one league-system script.
    for (const char* name : {"CupAlloc.txt", "EuropeanCup.txt", "SouthAmCup.txt", "QualiEC.txt", "WC.txt", "Lg1.txt"})
        std::filesystem::copy_file(kScripts + "/" + name, script / name);
    TempDir scratch;

    CliResult r = RunScriptsCommand(scratch, install.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The marked-day counts add both seasons. EuropeanCup has 7 + 7 = 14 and QualiEC has 2 + 2 =
    // 4. The table has three allocations, CUP1, CUP3 and CUP4, and Lg1.txt registers 4 records.
    EXPECT_EQ(r.out, "international_nodes: 7\n"
                     "marked_days EuropeanCup.txt: 14\n"
                     "marked_days SouthAmCup.txt: 2\n"
                     "marked_days QualiEC.txt: 4\n"
                     "marked_days WC.txt: 4\n"
                     "cup_allocations: 3\n"
                     "league_system 1: 4\n");

    // Without SouthAmCup.txt there is one international node fewer and no South American marks.
    // The run exits with 1, the rest still loads, and the upper-case LG12.TXT is counted right
    // after script 1.
    std::filesystem::remove(script / "SouthAmCup.txt");
    std::filesystem::copy_file(kScripts + "/Lg1.txt", script / "LG12.TXT");
    r = RunScriptsCommand(scratch, install.Path().string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Impossibile aprire il file "), std::string::npos);
    EXPECT_NE(r.err.find("/SouthAmCup.txt\n"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("international_nodes: 6\n"), std::string::npos);
    EXPECT_NE(r.out.find("marked_days SouthAmCup.txt: 0\n"), std::string::npos);
    EXPECT_NE(r.out.find("league_system 1: 4\nleague_system 12: 4\n"), std::string::npos) << r.out;

    // Without a script folder there is nothing to read.
    r = RunScriptsCommand(scratch, scratch.Path().string());
    // A folder with no script folder ends with exit code 2 and nothing on standard output.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no script folder"), std::string::npos);
    EXPECT_EQ(r.out, "");
}
