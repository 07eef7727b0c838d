/*
 * Checks CFixOriginalKitNames, which reads Fix-Starheads.txt and Fix-Kora2Team.txt from the tools
 * folder. It resets player star head ids and club base kits to what those lists assign, then
 * writes a report and output lists. Each list starts with a header row, and every later row pairs
 * an id with a name matched whatever its case. The first match keeps an id and later rows for it
 * are skipped. ToolsTest supplies the world w with its clubs and the report that Run fills.
 */
#include "ToolsTestWorld.h"
#include "tools/FixOriginalKitNames.h"

#include <gtest/gtest.h>

namespace {

class OriginalKitNamesTest : public ToolsTest {
protected:
    void Run()
    {
        CFixOriginalKitNames fix;
        fix.Apply(w.context, nullptr, report);
    }
};

TEST_F(OriginalKitNamesTest, HotfixIdentity)
{
    CFixOriginalKitNames fix;
    EXPECT_EQ(fix.Name(), "Fix original Shirt name files");
    EXPECT_EQ(fix.Version(), 1);
    EXPECT_EQ(fix.GetFlags(), 2u);
}

// Both John Smiths start on id 7, so the current state reports that id used twice. "smith, JOHN"
// goes to the John Smith added first, and the second is skipped and ends at 0. Any head not
// reassigned is reset, and each player left without one after having one is reported. Jane Doe
// therefore loses her 9, because the second row for id 200 is ignored.
TEST_F(OriginalKitNamesTest, StarHeadsFollowTheListAndReportEveryConflict)
{
    CPlayer& smith1 = w.AddPlayer(alpha, 9, "John", "Smith");
    CPlayer& smith2 = w.AddPlayer(beta, 9, "John", "Smith");
    CPlayer& doe = w.AddPlayer(beta, 4, "Jane", "Doe");
    CPlayer& roe = w.AddPlayer(alpha, 2, "Rick", "Roe");
    smith1.m_iStarheadId = 7;
    smith2.m_iStarheadId = 7;
    doe.m_iStarheadId = 9;
    // Id 200 listed a second time, for another name: the first name keeps it.
    w.WriteToolsInput("Fix-Starheads.txt", CrLf({"Index\t[English]", "100\tsmith, JOHN", "200\tRoe, Rick",
                                                 "200\tDoe, Jane", "300\tNobody, Here", "400\t"}));
    Run();

    EXPECT_EQ(smith1.m_iStarheadId, 100);
    EXPECT_EQ(smith2.m_iStarheadId, 0);
    EXPECT_EQ(doe.m_iStarheadId, 0);
    EXPECT_EQ(roe.m_iStarheadId, 200);
    const std::vector<std::string> expected = {
        "Star Heads > Current database starheads (will be reseted) > 4|Starhead ID: 7|The starhead with the ID: 7 "
        "was used twice. The first player is named \"John Smith\". Skipping \"John Smith\" (Beta)",
        "Star Heads > New player heads > 1|Starhead ID: 100|The starhead with the ID: 100 will be assigned to John "
        "Smith",
        "Star Heads > New player heads > 3|Starhead ID: 100|The starhead with the ID: 100 can be used twice. The "
        "first player is named \"John Smith\". The current player \"John Smith\" (Beta) will be skipped!",
        "Star Heads > New player heads > 1|Starhead ID: 200|The starhead with the ID: 200 will be assigned to Rick "
        "Roe",
        "Star Heads > Unused star heads > 3|Unused star head ID: 300|The starhead with the ID: 300 is not assigned "
        "to a player. In the configuration the name of the player is \"Nobody, Here\"",
        "Star Heads > 3|Starhead removed from John Smith|The player John Smith has no longer a starhead, before "
        "fixing he had the ID: 7",
        "Star Heads > 3|Starhead removed from Jane Doe|The player Jane Doe has no longer a starhead, before fixing "
        "he had the ID: 9",
        "Orginal Kits > 4|Error!|The configuration file C:\\Fix-Kora2Team.txt is missing. Skipping orginal kits",
    };
    EXPECT_EQ(ReportLines(report), expected);
    // The fifth category's title names the starheads output file.
    EXPECT_EQ(CategoryTitles(report)[4], "Writing starheads config file to C:\\Output - Starheads.txt");

    // The count says how many pairs follow: the entry without a name is left out.
    EXPECT_EQ(ReadBytes(w.ToolsFile("Output - Starheads.txt")),
              CrLf({"3", "smith, JOHN", "100", "Roe, Rick", "200", "Nobody, Here", "300"}));
    // The player list shows each player's final id, name and club, in the order the players were
    // added.
    EXPECT_EQ(ReadBytes(w.ToolsFile("Output - Playerlist.txt")),
              CrLf({"[StarHead-ID]\t[Player]\t[Club]", "100\tJohn Smith\tAlpha", "0\tJohn Smith\tBeta",
                    "0\tJane Doe\tBeta", "200\tRick Roe\tAlpha"}));
}

// Without the star head list nothing is reset and no starheads output appears, but the player list
// is still written with the current ids.
TEST_F(OriginalKitNamesTest, MissingStarHeadListLeavesTheHeadsAlone)
{
    CPlayer& smith = w.AddPlayer(alpha, 9, "John", "Smith");
    smith.m_iStarheadId = 7;
    Run();

    EXPECT_EQ(smith.m_iStarheadId, 7);
    const std::vector<std::string> lines = ReportLines(report);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Star Heads > 4|FILE NOT FOUND: C:\\Fix-Starheads.txt|Error opening the config file - "
                        "skipping star heads.");
    EXPECT_FALSE(std::filesystem::exists(w.ToolsFile("Output - Starheads.txt")));
    EXPECT_EQ(ReadBytes(w.ToolsFile("Output - Playerlist.txt")),
              CrLf({"[StarHead-ID]\t[Player]\t[Club]", "7\tJohn Smith\tAlpha"}));
}

// The Club column is a hex club id, with or without 0x. 000E0001 reaches Alpha, 0x000E0002 reaches
// Beta, and 000E0063 matches no club. Alpha keeps 500 and 501 is skipped. Gamma has a KORA id but
// no row, so it loses its kit, and kits 55 and 77, which were not reassigned, are reported
// removed.
TEST_F(OriginalKitNamesTest, KitsFollowTheListAndLocalisedListsAreWritten)
{
    CClub& gamma = w.AddClub(england, "Gamma", false);
    CClub& delta = w.AddClub(england, "Delta", false);
    alpha.m_iKoraId = 13;
    gamma.m_iKoraId = 7;
    beta.m_Kit.m_iBaseKit = 55;
    gamma.m_Kit.m_iBaseKit = 55;
    delta.m_Kit.m_iBaseKit = 77;
    w.WriteToolsInput("Fix-Starheads.txt", CrLf({"Index\t[English]"}));
    // Lower-case name: the list is found whatever case the file has.
    w.WriteToolsInput("fix-kora2team.TXT",
                      CrLf({"Index\t[English]\t[German]\tClub", "500\tAlpha Home\tAlpha Heim\t000E0001",
                            "501\tAlpha Away\t\t000E0001", "502\tGhost\t\t000E0063", "503\tBeta Kit\t\t0x000E0002"}));
    Run();

    EXPECT_EQ(alpha.m_Kit.m_iBaseKit, 500);
    EXPECT_EQ(beta.m_Kit.m_iBaseKit, 503);
    EXPECT_EQ(gamma.m_Kit.m_iBaseKit, 0);
    EXPECT_EQ(delta.m_Kit.m_iBaseKit, 0);
    std::vector<std::string> kitLines;
    for (const std::string& line : ReportLines(report)) {
        if (line.rfind("Orginal Kits", 0) == 0)
            kitLines.push_back(line.substr(0, line.find('|', line.find('|') + 1)));
    }
    const std::vector<std::string> expected = {
        "Orginal Kits > Current kit state > 4|KORA kit ID: 55 was used twice. First at Beta, now at Gamma",
        "Orginal Kits > New kit state > 1|Assigned kit with ID 500 to Alpha",
        "Orginal Kits > New kit state > 3|Club Alpha has already kit ID: 500 - Skipping kit ID: 501",
        "Orginal Kits > New kit state > 4|Club with ID 000E0063 (Kora ID: 502) not found",
        "Orginal Kits > New kit state > 1|Assigned kit with ID 503 to Beta",
        "Orginal Kits > New kit state > 3|Kit for club Gamma not found, even it has KORA ID: 7",
        "Orginal Kits > Unused kits > 3|Kit with KORA ID: 501 is unused. The config string is Alpha Away",
        "Orginal Kits > Unused kits > 3|Kit with KORA ID: 502 is unused. The config string is Ghost",
        "Orginal Kits > Removed kits > 3|Club Gamma has no kit anymore. It had the kit with the ID: 55",
        "Orginal Kits > Removed kits > 3|Club Delta has no kit anymore. It had the kit with the ID: 77",
    };
    EXPECT_EQ(kitLines, expected);
    const ReportSnapshot snap = report.Snapshot();
    EXPECT_EQ(snap.progressPos, snap.progressHigh);
    EXPECT_EQ(snap.progressHigh, 4 + 2 * 4);

    // German names where the list has them, else the English ones.
    EXPECT_EQ(ReadBytes(w.ToolsFile("Output - Kits 0.txt")),
              CrLf({"4", "Alpha Heim", "500", "Alpha Away", "501", "Ghost", "502", "Beta Kit", "503"}));
    // Every row, unused ones included, is listed in both files after the count 4.
    EXPECT_EQ(ReadBytes(w.ToolsFile("Output - Kits 4.txt")),
              CrLf({"4", "Alpha Home", "500", "Alpha Away", "501", "Ghost", "502", "Beta Kit", "503"}));
}

// An output path taken by a folder is passed over without stopping the tool: the head is still
// assigned and the player list is still written.
TEST_F(OriginalKitNamesTest, OutputThatCannotBeWrittenIsSkippedQuietly)
{
    CPlayer& roe = w.AddPlayer(alpha, 2, "Rick", "Roe");
    w.WriteToolsInput("Fix-Starheads.txt", CrLf({"Index\t[English]", "200\tRoe, Rick"}));
    // A folder where the output file should go cannot be replaced by a file.
    std::filesystem::create_directories(w.ToolsFile("Output - Starheads.txt"));
    Run();

    EXPECT_EQ(roe.m_iStarheadId, 200);
    EXPECT_TRUE(std::filesystem::is_directory(w.ToolsFile("Output - Starheads.txt")));
    EXPECT_TRUE(std::filesystem::exists(w.ToolsFile("Output - Playerlist.txt")));
}

}  // namespace
