/*
 * Tests that the AdminTools top menu of the main window appears only in internal tools mode, sits
 * directly before Hotfixes, groups its entries under greyed headings, and runs its tools through
 * the window's prompt and undo stack. BuildAdminWorld gives the tools known counts to report, and
 * AdminOptions switches internal tools mode on or off over the shared internal tools options. Each
 * test clears the recording prompt after building the window, so only the messages of the command
 * under test are checked.
 */
#include "UiTest.h"

#include "TestUtil.h"
#include "ToolsMenuTest.h"
#include "common/UserPrompt.h"
#include "tools/AdminTools.h"
#include "tools/ToolsContext.h"
#include "ui/common/MenuTemplate.h"
#include "ui/main/DlgMainMenu.h"
#include "world/World.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Country 1 of Europe with one club of three players, one with yellow shoes and two
// with tactics 0.
void BuildAdminWorld(TCompleteWorld& w)
{
    CClub* club = AddToolsCountry(w, 1, "Alfa", {"Aquile"}).front();
    for (int i = 0; i < 3; ++i) {
        CPlayer* p = w.Persons().Create(0, 0, 1);
        // The first two players get tactics 0 and the third 5, so the tactical education tool
        // should report 2 players.
        p->m_u8Tactics = i < 2 ? 0 : 5;
        // Only player 0 gets shoes 7; the others already have 2, the value the shoes tool writes.
        p->m_u8Shoes = i == 0 ? 7 : 2;
        club->AddMember(p->m_iId);
    }
}

TMainMenuOptions AdminOptions(IUserPrompt& prompt, bool internalTools)
{
    TMainMenuOptions options = InternalToolsOptions(prompt, BuildAdminWorld);
    options.m_bInternalTools = internalTools;
    return options;
}

QMenu* TopMenu(const DlgMainMenu& w, const QString& title, int* position = nullptr)
{
    return TopMenu(w.MenuBar(), title, position);
}

// Scans the menu's direct actions by command id and returns nullptr when none carries it.
QAction* Entry(QMenu* menu, int commandId)
{
    for (QAction* action : menu->actions())
        if (MenuCommandId(action) == commandId)
            return action;
    return nullptr;
}

}  // namespace

class TestMainMenuAdmin : public QObject {
    Q_OBJECT
private slots:
    void MenuOnlyInInternalToolsModeWithGreyedHeadings()
    {
        CRecordingPrompt prompt;
        DlgMainMenu plain(AdminOptions(prompt, false));
        QVERIFY(!TopMenu(plain, QStringLiteral("AdminTools")));

        DlgMainMenu w(AdminOptions(prompt, true));
        prompt.Clear();  // what the start-up said about the missing installation
        int position = -1;
        QMenu* menu = TopMenu(w, QStringLiteral("AdminTools"), &position);
        QVERIFY(menu);
        int hotfixes = -1;
        QVERIFY(TopMenu(w, QStringLiteral("Hotfixes"), &hotfixes));
        // Hotfixes must be the very next top menu after AdminTools.
        QCOMPARE(hotfixes, position + 1);

        QStringList headings;
        int entries = 0;
        const QList<QAction*> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i) {
            QAction* action = actions[i];
            // A heading is a disabled action with command id 0 right after a separator; it is
            // recorded here and then skipped by the id check when the loop reaches it.
            if (action->isSeparator()) {
                // Every separator comes before a greyed heading.
                QVERIFY(i + 1 < actions.size());
                QVERIFY(!actions[i + 1]->isEnabled());
                QCOMPARE(MenuCommandId(actions[i + 1]), 0);
                headings << actions[i + 1]->text();
                continue;
            }
            if (MenuCommandId(action) != 0) {
                QVERIFY(action->isEnabled());
                ++entries;
            }
        }
        QCOMPARE(headings, (QStringList{"-- Club --", "-- Country --", "-- Database --", "Misc stuff"}));
        // Only actions with a nonzero command id count, and each must be enabled: 19 of them
        // across the four groups.
        QCOMPARE(entries, 19);
        QCOMPARE(Entry(menu, ADMIN_TACTICAL_EDUCATION)->text(), QStringLiteral("Change tactical education from 0 to 3"));
        QVERIFY(prompt.Messages().empty());  // building the menu asks nothing
    }

    void ToolsRunThroughTheWindow()
    {
        CRecordingPrompt prompt(PromptAnswer::Yes);
        DlgMainMenu w(AdminOptions(prompt, true));
        prompt.Clear();
        QMenu* menu = TopMenu(w, QStringLiteral("AdminTools"));
        QVERIFY(menu);

        Entry(menu, ADMIN_TACTICAL_EDUCATION)->trigger();
        // The first message is the confirmation, answered Yes; the second is the result.
        QCOMPARE(prompt.Messages().size(), size_t(2));
        QCOMPARE(prompt.Messages()[1].text, std::string("Changed the tactical skill of 2 players"));

        // The club tool works on the club selected in the list.
        prompt.Clear();
        // Row 1 is expected to hold a club, not the national team, as checked below.
        w.SelectClubRow(1);
        const CClub* club = w.World().Country(1).FindClub(w.CurrentClub());
        QVERIFY(club && !club->IsNationalTeam());
        QVERIFY(w.OnCommand(ADMIN_CLUB_SHOES));
        QCOMPARE(prompt.Messages().size(), size_t(2));
        QCOMPARE(prompt.Messages()[0].text,
                 std::string("This option changes all yellow shoes of Aquile to black. Do you really want to do this?"));
        QCOMPARE(prompt.Messages()[1].text, std::string("Changed 1 shoes to black"));
        // The first member added is player 0, the only one whose shoes the tool changes.
        const uint32_t person = club->Member(0);
        QCOMPARE(w.World().Persons().Find(person)->m_u8Shoes, uint8_t(2));
        // Each tool that changed the world is a step of its own.
        QCOMPARE(w.UndoAction()->text(), QStringLiteral("Annulla: Yellow shoes to black"));
        w.Undo();
        // After one undo the shoes are no longer 2, so the change is reverted.
        QVERIFY(w.World().Persons().Find(person)->m_u8Shoes != 2);
        // The step below is the tactical education run earlier in the test.
        QCOMPARE(w.UndoAction()->text(), QStringLiteral("Annulla: Change tactical education from 0 to 3"));
    }

    void Ps2DatabaseRunsTheWriteForTheGame()
    {
        // The world has no complete country: the interactive build says so, which
        // shows that the command reached the build.
        CRecordingPrompt prompt(PromptAnswer::Yes);
        DlgMainMenu w(AdminOptions(prompt, true));
        prompt.Clear();
        QVERIFY(w.OnCommand(ADMIN_CREATE_PS2_DATABASE));
        QCOMPARE(prompt.Messages().size(), size_t(1));
        // The check uses the message's string id, not its text.
        QCOMPARE(prompt.Messages()[0].stringId, 618);
    }

    void OutsideTheModeTheCommandsDoNothing()
    {
        CRecordingPrompt prompt(PromptAnswer::Yes);
        DlgMainMenu w(AdminOptions(prompt, false));
        prompt.Clear();
        // With internal tools off the command is ignored: no prompt appears and the first player's
        // tactics stay 0.
        w.OnCommand(ADMIN_TACTICAL_EDUCATION);
        QVERIFY(prompt.Messages().empty());
        const CClub* club = w.World().Country(1).FindClub(MakeClubId(1, 1));
        QVERIFY(club);
        QCOMPARE(w.World().Persons().Find(club->Member(0))->m_u8Tactics, uint8_t(0));
    }
};

KORA_UI_TEST(TestMainMenuAdmin);
#include "test_main_menu_admin.moc"
