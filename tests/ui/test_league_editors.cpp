// The league system page of the country dialog and the editors it opens, driven
// as a user would through the main window, checked in the files a save writes.
#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "app/Document.h"
#include "common/CountrySlots.h"
#include "common/Language.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "persistence/TextLists.h"
#include "report/ReportModel.h"
#include "tools/CopyLeagueHandler.h"
#include "tools/ToolsContext.h"
#include "ui/common/DlgErrorMessage.h"
#include "competitions/FixtureEdit.h"
#include "ui/competition/CountryLeagueLevelChange.h"
#include "ui/competition/DlgCalender.h"
#include "ui/competition/DlgFixturelist.h"
#include "ui/competition/DlgLandLeaguesystem.h"
#include "ui/competition/DlgLeague.h"
#include "ui/competition/DlgLeaguedataChange.h"
#include "ui/controls/ListCtrlEx.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/country/DlgLandParent.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/report/DlgCommonReport.h"
#include "world/Club.h"
#include "world/Installation.h"
#include "world/LeagueSystem.h"
#include "world/World.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// A sample country with four leagues on two levels and 35 clubs.
constexpr int kCountry = 14;
// A sample country with its competition root but no leagues.
constexpr int kEmptyCountry = 3;

// Returns the first page that is a league system page, after making it the shown page, or nullptr
// if the dialog has none. Callers that rely on the page only check for nullptr in the sweep over
// all countries.
CDlgLandLeaguesystem* LeaguePage(CDlgLandParent& d)
{
    for (int i = 0; i < d.PageCount(); ++i)
        if (auto* page = qobject_cast<CDlgLandLeaguesystem*>(d.Page(i))) {
            d.ShowPage(i);
            return page;
        }
    return nullptr;
}

// Runs f on the next modal window if it is a D; any other window is closed.
template <class D>
void OnNextModal(std::function<void(D*)> f)
{
    // Dialogs of any other type are rejected so they cannot block the test. Widgets that are not
    // dialogs are left alone.
    WhenModal([f](QWidget* w) {
        if (auto* d = qobject_cast<D*>(w))
            f(d);
        else if (auto* other = qobject_cast<QDialog*>(w))
            other->reject();
    });
}

// "Ignora" on the error message window, should the check open one.
void IgnoreErrorsIfAsked()
{
    // Only an error message window is answered here; any other modal window is left untouched.
    WhenModal([](QWidget* w) {
        if (auto* e = qobject_cast<CDlgErrorMessage*>(w))
            e->m_ignore->click();
    });
}

// Linear search on the item data of the top-level rows. Returns -1 when no row carries that data.
int RowOfData(const CListCtrlEx* list, qulonglong data)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->ItemData(i) == data)
            return i;
    return -1;
}

// The first league row of the level list (row 0 is level 0's name).
int LeagueRow(const CDlgLandLeaguesystem* page, int leagueIndex)
{
    // The id is always built for kCountry, so this finds rows only on kCountry's page.
    return RowOfData(page->m_levels, MakeCompetitionId(kCountry, COMP_LEAGUE, leagueIndex));
}

QPoint RowCentre(CListCtrlEx* list, int row)
{
    // A negative row means a point 20 px in and 4 px above the viewport's bottom edge, below the
    // last row. A drop there puts the item at the end of the list.
    if (row < 0)
        return QPoint(20, list->viewport()->height() - 4);
    return list->visualItemRect(list->topLevelItem(row)).center();
}

// A real drag: pressed on a row of source, moved over the target point and
// released there; the mouse stays with source, as it does while the button is held.
void Drag(CListCtrlEx* source, int row, CListCtrlEx* target, int targetRow,
          const std::function<void()>& whileDragging = {})
{
    // The target point is mapped through global coordinates into the source viewport. Every event
    // goes to the source, so the move and release must use the source's coordinates.
    const QPoint at = source->viewport()->mapFromGlobal(target->viewport()->mapToGlobal(RowCentre(target, targetRow)));
    QTest::mousePress(source->viewport(), Qt::LeftButton, {}, RowCentre(source, row));
    QTest::mouseMove(source->viewport(), at);
    if (whileDragging)
        whileDragging();
    QTest::mouseRelease(source->viewport(), Qt::LeftButton, {}, at);
}

void TypeSpin(CSpinEditCtrl* spin, int value)
{
    // The value is set as text rather than typed key by key, so it takes effect only when the
    // dialog reads its fields on OK.
    spin->setText(QString::number(value));
}

CDBLeague& League(TCompleteWorld& world, int index)
{
    // The result of FindAs is dereferenced without a check, so index must name an existing league
    // of kCountry in the loaded world.
    return *world.Competitions().FindAs<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, index));
}

bool RunKoraDb(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(KORA_DB_PATH), args);
    // Success needs all three: the tool ends within 60 s, it exits normally and it returns code 0.
    // If the program cannot be started, waitForFinished returns false.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// One row of the table in EditsThroughTheDialogsGiveTheFilesOfTheCore. If m_koraDb is not empty
// the expected file comes from running the tool; otherwise it comes from m_expect, and the unused
// member is left empty.
struct TLeagueCase {
    const char* m_szName;
    int m_iCountry;
    // What the user does on the page.
    std::function<void(CDlgLandLeaguesystem&)> m_do;
    // The same change made to the world as loaded; or, for a league system, the
    // arguments of kora-db that make it.
    std::function<void(TCompleteWorld&)> m_expect;
    // Left empty in cases that set m_expect, which makes the test take the m_expect path.
    QStringList m_koraDb = {};
};

// Opens row of the page's level list and runs f on the league data window it opens.
void EditLeague(CDlgLandLeaguesystem& page, int leagueIndex, std::function<void(CDlgLeaguedataChange*)> f)
{
    // The handler is armed before OpenRow, because OpenRow blocks on the modal data window. The
    // test presses OK only after f has set the fields.
    OnNextModal<CDlgLeaguedataChange>([f](CDlgLeaguedataChange* d) {
        f(d);
        d->OnOK();
    });
    page.OpenRow(LeagueRow(&page, leagueIndex));
}

void Compose(CDlgLandLeaguesystem& page, std::function<void(CDlgLeague*)> f)
{
    OnNextModal<CDlgLeague>([f](CDlgLeague* d) {
        f(d);
        // Armed after f but before OnOK, so an error window opened by the composition's OK check
        // is answered and OnOK can return.
        IgnoreErrorsIfAsked();
        d->OnOK();
    });
    page.OpenComposition();
}

}  // namespace

class TestLeagueEditors : public QObject {
    Q_OBJECT
private slots:
    // Opens the country settings of every country, and for each one opens every row and the
    // composition and presses OK without changing anything. Nothing may become undoable, and a
    // save must rewrite every database file byte for byte.
    void OkOnEveryLeagueChangesNoByte()
    {
        TempDir dir;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path(), fs::copy_options::recursive);
        const auto original = FilesOf(dir.Path() / "database");
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path(), prompt));
        int leagues = 0, levels = 0, compositions = 0, shown = 0;
        // The runner is handed the country dialog and returns its result code.
        w.SetDialogRunner([&](QDialog& dialog) {
            auto& d = dynamic_cast<CDlgLandParent&>(dialog);
            CDlgLandLeaguesystem* page = LeaguePage(d);
            // A country without a league system page counts neither as shown nor as edited.
            if (!page)
                return static_cast<int>(QDialog::Rejected);
            ++shown;
            for (int row = 0; row < page->m_levels->topLevelItemCount(); ++row) {
                // Each row opens either a league's data window or a level's name window. Anything
                // else is rejected so the loop goes on.
                OnNextModal<QDialog>([&](QDialog* modal) {
                    if (auto* data = qobject_cast<CDlgLeaguedataChange*>(modal)) {
                        ++leagues;
                        data->OnOK();
                    } else if (auto* name = qobject_cast<CCountryLeagueLevelChange*>(modal)) {
                        ++levels;
                        name->OnOK();
                    } else {
                        modal->reject();
                    }
                });
                page->OpenRow(row);
            }
            if (page->m_composition->isEnabled())
                Compose(*page, [&](CDlgLeague*) { ++compositions; });
            d.OnOK();
            return d.result();
        });
        // Countries that ShowCountry refuses are skipped.
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (ShowCountry(w, c))
                w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
        }
        // At least 200 countries must have shown a league page.
        QVERIFY(shown >= 200);
        QCOMPARE(leagues, 21);  // every league of the sample
        QVERIFY(levels >= 8);
        QCOMPARE(compositions, 8);
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(w.Document().Save());
        const auto saved = FilesOf(dir.Path() / "database");
        QCOMPARE(saved.size(), original.size());
        for (const auto& [file, bytes] : original)
            QVERIFY2(saved.count(file) && saved.at(file) == bytes, file.c_str());
    }

    void EveryControlIsNamed()
    {
        TCompleteWorld world;
        QVERIFY(LoadInstallation(world, std::string(KORA_SOURCE_DIR) + "/data/install"));
        CDlgLandParent d(world, kCountry);
        CDlgLandLeaguesystem* page = LeaguePage(d);
        QVERIFY(page);
        CheckNamed(page);
        TLevelRules rules;
        // The league data, level name and composition dialogs are built directly, without the main
        // window, so each can be handed to CheckNamed.
        CDlgLeaguedataChange data(League(world, 0), rules, 0x3F);
        CheckNamed(&data);
        std::string name = "Liga";
        CCountryLeagueLevelChange level(name);
        CheckNamed(&level);
        TLeagueEditContext context;
        context.m_pWorld = &world;
        context.m_pCountry = &world.Country(kCountry);
        CDlgLeague composition(context);
        CheckNamed(&composition);
    }

    void EditsThroughTheDialogsGiveTheFilesOfTheCore()
    {
        // The database language is clamped into 0 to LANG_COUNT - 1, because it indexes the level
        // names per language in the level-name case.
        const int lang = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
        const TLeagueCase cases[] = {
            {"a league system for a country without one", kEmptyCountry,
             [](CDlgLandLeaguesystem& page) {
                 // SelectComboValue returns false when the value is not in the combo box, so a
                 // missing scheme fails here rather than later.
                 QVERIFY(CDialogB::SelectComboValue(page.m_scheme, static_cast<uint32_t>(FindLeagueScheme("1-2"))));
                 QVERIFY(CDialogB::SelectComboValue(page.m_relegation[0], 2));
                 page.m_update->click();
                 QCOMPARE(page.m_levels->topLevelItemCount(), 5);  // two levels, three leagues
             },
             {}, {QStringLiteral("--country"), QString::number(kEmptyCountry), QStringLiteral("--scheme"),
                  QStringLiteral("1-2"), QStringLiteral("--relegation"), QStringLiteral("2,0")}},
            {"a league-system script for a country without one", kEmptyCountry,
             [](CDlgLandLeaguesystem& page) {
                 QVERIFY(CDialogB::SelectComboValue(page.m_script, 2));
                 // Choosing a script disables the scheme box.
                 QVERIFY(!page.m_scheme->isEnabled());
                 page.m_update->click();
                 QVERIFY(page.m_levels->topLevelItemCount() > 0);
                 QVERIFY(page.m_composition->isEnabled());
             },
             {}, {QStringLiteral("--country"), QString::number(kEmptyCountry), QStringLiteral("--script"),
                  QStringLiteral("2")}},
            {"other relegation counts for the same scheme", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 QVERIFY(CDialogB::SelectComboValue(page.m_relegation[0], 2));
                 page.m_update->click();
             },
             [](TCompleteWorld& world) {
                 TLeagueSystemCountry settings = LeagueSettingsOf(world.Country(kCountry));
                 ApplyLevelRelegation(world.Competitions(), settings, 0, 2);
                 StoreLeagueSettings(settings, world.Country(kCountry));
             }},
            {"level name", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 OnNextModal<CCountryLeagueLevelChange>([](CCountryLeagueLevelChange* d) {
                     d->m_name->setText(QStringLiteral("Prima Lega é"));
                     d->OnOK();
                 });
                 page.OpenRow(0);
             },
             [lang](TCompleteWorld& world) {
                 // The name field is cleared before the copy, so bytes left over from the old name
                 // cannot differ from what the dialog writes.
                 std::memset(world.Country(kCountry).m_aaszLevelName[0][lang], 0, 29);
                 std::strcpy(world.Country(kCountry).m_aaszLevelName[0][lang], "Prima Lega \xE9");
             }},
            {"24 teams in 3 rounds are 69 matchdays: 2 rounds, 46", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 // m_rounds[1] stands for 3 rounds and m_rounds[2] for 4, as the cases of
                 // MatchdaysAreCappedAtFortySix also show.
                 EditLeague(page, 0, [](CDlgLeaguedataChange* d) {
                     TypeSpin(d->m_size, 24);
                     d->m_rounds[1]->setChecked(true);
                 });
             },
             [](TCompleteWorld& world) {
                 League(world, 0).SetSize(24);
                 League(world, 0).ResetFixture();
                 GeneratePromotionPools(world.Competitions(), LeagueSettingsOf(world.Country(kCountry)));
             }},
            {"16 teams in 4 rounds are 60 matchdays: 2 rounds", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 EditLeague(page, 1, [](CDlgLeaguedataChange* d) {
                     TypeSpin(d->m_size, 16);
                     d->m_rounds[2]->setChecked(true);
                 });
             },
             [](TCompleteWorld& world) {
                 League(world, 1).SetSize(16);
                 League(world, 1).ResetFixture();
                 GeneratePromotionPools(world.Competitions(), LeagueSettingsOf(world.Country(kCountry)));
             }},
            {"12 teams in 4 rounds are 44 matchdays: kept", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 EditLeague(page, 1, [](CDlgLeaguedataChange* d) {
                     TypeSpin(d->m_size, 12);
                     d->m_rounds[2]->setChecked(true);
                 });
             },
             [](TCompleteWorld& world) {
                 League(world, 1).SetSize(12);
                 League(world, 1).SetRounds(4);
                 League(world, 1).ResetFixture();
                 GeneratePromotionPools(world.Competitions(), LeagueSettingsOf(world.Country(kCountry)));
             }},
            {"multipliers and money of a league", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 EditLeague(page, 2, [](CDlgLeaguedataChange* d) {
                     // A comma and a point are both taken as the decimal mark, and the value is
                     // stored in hundredths: "0,57" becomes 57 and "2.50" becomes 250.
                     d->m_attendance->setText(QStringLiteral("0,57"));
                     d->m_transfer->setText(QStringLiteral("2.50"));
                     TypeSpin(d->m_tvBonus, 1500000);
                     TypeSpin(d->m_loanB[4], 3);
                 });
             },
             [](TCompleteWorld& world) {
                 League(world, 2).SetAttendanceMultiplier(57);
                 League(world, 2).SetTransferMultiplier(250);
                 League(world, 2).SetMoneyValue(3, 1500000);
                 League(world, 2).SetLoanRuleB(CDBLeagueBase::LOAN_B_MIN_UNDER_21, 3);
             }},
            {"the rules of a level", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 EditLeague(page, 2, [](CDlgLeaguedataChange* d) {
                     QVERIFY(CDialogB::SelectComboValue(d->m_tieBreak, 1));
                     QVERIFY(CDialogB::SelectComboValue(d->m_foreigners, 4));
                 });
             },
             [](TCompleteWorld& world) {
                 TLeagueSystemCountry settings = LeagueSettingsOf(world.Country(kCountry));
                 const int level = League(world, 2).GetLevel();
                 TLevelRules rules = LevelRulesOf(settings, level);
                 rules.m_u8TieBreakRule = 1;
                 rules.m_u8ForeignerRule = 4;
                 ApplyLevelRules(world.Competitions(), settings, level, rules);
                 StoreLeagueSettings(settings, world.Country(kCountry));
             }},
            {"a league's fixture list emptied in the fixture window the page opens", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 // The fixture button acts on the selected row, so the test selects league 1's row
                 // first, and the fixture window's league is checked against it.
                 page.m_levels->setCurrentItem(page.m_levels->topLevelItem(LeagueRow(&page, 1)));
                 OnNextModal<CDlgFixturelist>([](CDlgFixturelist* d) {
                     QCOMPARE(d->League()->GetId(), MakeCompetitionId(kCountry, COMP_LEAGUE, 1));
                     d->ClearAll();
                     IgnoreErrorsIfAsked();
                     d->OnOK();
                 });
                 page.m_fixtures->click();
             },
             [](TCompleteWorld& world) { ClearAllMatchdays(League(world, 1).Fixture()); }},
            {"a team dragged onto another league, and one up its own list", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 Compose(page, [](CDlgLeague* d) {
                     d->SelectLeague(1);
                     d->m_clearLeague->click();
                     QCOMPARE(d->m_teams->topLevelItemCount(), 0);
                     d->SelectLeague(0);
                     // Dropping a team on a row of the league list moves it to the end of that
                     // league. The expectation models this with PlaceTeam at position -1.
                     Drag(d->m_teams, 0, d->m_leagues, 1);
                     Drag(d->m_teams, 4, d->m_teams, 1);
                 });
             },
             [](TCompleteWorld& world) {
                 League(world, 1).ClearTeams();
                 const uint32_t first = League(world, 0).GetTeam(0);
                 PlaceTeam(world.Competitions(), kCountry, MakeCompetitionId(kCountry, COMP_LEAGUE, 1), first, -1);
                 // Row 4 once the first left, dropped on row 1.
                 const uint32_t fifth = League(world, 0).GetTeam(4);
                 PlaceTeam(world.Competitions(), kCountry, MakeCompetitionId(kCountry, COMP_LEAGUE, 0), fifth, 1);
             }},
            {"a club of the club list dragged into a league's list", kCountry,
             [](CDlgLandLeaguesystem& page) {
                 Compose(page, [](CDlgLeague* d) {
                     d->SelectLeague(3);
                     d->m_clearLeague->click();
                     // The club list's first club plays in league 0; below the rows: at the end.
                     Drag(d->m_clubs, 0, d->m_teams, -1);
                     QCOMPARE(d->m_teams->topLevelItemCount(), 1);
                 });
             },
             [](TCompleteWorld& world) {
                 League(world, 3).ClearTeams();
                 // The club list's first row is matched with the first entry of the country's club
                 // map.
                 const uint32_t club = world.Country(kCountry).Clubs().begin()->second->m_iId;
                 PlaceTeam(world.Competitions(), kCountry, MakeCompetitionId(kCountry, COMP_LEAGUE, 3), club, -1);
             }},
        };

        TempDir dir;
        // The sample goes into an "install" subfolder, so each case can build its expected file
        // alongside it in "want".
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "install", fs::copy_options::recursive);
        const fs::path database = dir.Path() / "install/database";
        const auto original = FilesOf(database);
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path() / "install", prompt));
        w.Document().SetRestorePoints(false);

        for (const TLeagueCase& c : cases) {
            const std::string file = "Country" + std::to_string(c.m_iCountry) + ".sav";
            // The file the edit should give.
            const fs::path want = dir.Path() / "want";
            // "want" is rebuilt for each case, so a file from an earlier case can never be
            // compared.
            fs::remove_all(want);
            std::string wanted;
            if (!c.m_koraDb.isEmpty()) {
                fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", want, fs::copy_options::recursive);
                QVERIFY2(RunKoraDb(QStringList{QStringLiteral("league-system"), QString::fromStdString(want.string())} +
                                   c.m_koraDb),
                         c.m_szName);
                wanted = ReadBytes((want / "database" / file).string());
            } else {
                TCompleteWorld expected;
                QVERIFY(LoadInstallation(expected, (dir.Path() / "install").string()));
                c.m_expect(expected);
                fs::create_directories(want);
                QVERIFY(expected.Save(nullptr, want.string()));
                wanted = ReadBytes((want / file).string());
            }

            QVERIFY(ShowCountry(w, c.m_iCountry));
            w.SetDialogRunner([&](QDialog& dialog) {
                auto& d = dynamic_cast<CDlgLandParent&>(dialog);
                CDlgLandLeaguesystem* page = LeaguePage(d);
                if (page)
                    c.m_do(*page);
                d.OnOK();
                return d.result();
            });
            w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
            QVERIFY2(w.Document().CanUndo(), c.m_szName);
            QVERIFY(w.Document().Save());
            const auto saved = FilesOf(database);
            // Only the edited country's file may change, and it must now equal the expected bytes.
            // Every other file must stay exactly as in the sample.
            for (const auto& [name, bytes] : original) {
                if (name == file) {
                    const std::string why = std::string(c.m_szName) + ": " + FirstDifference(saved.at(name), wanted);
                    QVERIFY2(bytes != saved.at(name) && saved.at(name) == wanted, why.c_str());
                    continue;
                }
                QVERIFY2(saved.at(name) == bytes, (std::string(c.m_szName) + ": " + name).c_str());
            }

            w.Undo();
            QVERIFY2(!w.Document().CanUndo(), c.m_szName);  // one step for the whole dialog
            // After undo, a save must give back the sample's bytes for every file.
            QVERIFY(w.Document().Save());
            const auto restored = FilesOf(database);
            for (const auto& [name, bytes] : original)
                QVERIFY2(restored.at(name) == bytes, (std::string(c.m_szName) + " undone: " + name).c_str());
        }
    }

    void MatchdaysAreCappedAtFortySix()
    {
        TCompleteWorld world;
        QVERIFY(LoadInstallation(world, std::string(KORA_SOURCE_DIR) + "/data/install"));
        // Button index i stands for i + 2 rounds. The cap applies when (size - 1) × rounds would
        // go over 46: 24 teams give 69 and fall to 2 rounds and 46; 14 teams in 3 rounds give 39
        // and are kept.
        struct Case {
            int size, roundsButton, rounds, matchdays;
        } const cases[] = {{24, 1, 2, 46}, {16, 2, 2, 30}, {12, 2, 4, 44}, {14, 1, 3, 39}};
        // All cases edit the same league 0 of one world, so each case starts from the state the
        // previous one left.
        for (const Case& c : cases) {
            CDBLeague& league = League(world, 0);
            TLevelRules rules = LevelRulesOf(LeagueSettingsOf(world.Country(kCountry)), 0);
            CDlgLeaguedataChange d(league, rules, 0x3F);
            TypeSpin(d.m_size, c.size);
            d.m_rounds[static_cast<size_t>(c.roundsButton)]->setChecked(true);
            d.OnOK();
            QCOMPARE(league.GetSize(), c.size);
            QCOMPARE(static_cast<int>(league.GetRounds()), c.rounds);
            QCOMPARE(league.GetMatchdayCount(), c.matchdays);
            // The fixture must be rebuilt with one row per matchday, not just keep the new count.
            QCOMPARE(league.Fixture().Rows(), c.matchdays);
        }
    }

    // A fixture change, a calendar change, a scheme rebuild and a composition drag are all made in
    // one session of the country dialog, which is then cancelled. The league counts, the undo
    // history and every saved file must be as before.
    void CancelDropsEverythingThePageDid()
    {
        TempDir dir;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path(), fs::copy_options::recursive);
        const auto original = FilesOf(dir.Path() / "database");
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path(), prompt));
        w.Document().SetRestorePoints(false);
        QVERIFY(ShowCountry(w, kCountry));
        const LevelCounts before = CountLeaguesPerLevel(w.World().Competitions(), kCountry);
        bool rebuilt = false, fixtureEmptied = false, toggled = false;
        w.SetDialogRunner([&](QDialog& dialog) {
            auto& d = dynamic_cast<CDlgLandParent&>(dialog);
            CDlgLandLeaguesystem* page = LeaguePage(d);
            // The fixture list and the calendar the page opens belong to the same step.
            OnNextModal<CDlgFixturelist>([&](CDlgFixturelist* f) {
                f->ClearAll();
                IgnoreErrorsIfAsked();
                f->OnOK();
                // Read after the fixture window's OK, to confirm the league really changed before
                // the cancel.
                fixtureEmptied = !f->League()->Fixture().IsComplete();
            });
            page->m_fixtures->click();
            OnNextModal<CDlgCalender>([&](CDlgCalender* c) {
                toggled = c->ClickCell(40, CDlgCalender::kFirstCompetitionColumn);
                IgnoreErrorsIfAsked();
                c->OnOK();
            });
            page->m_calendar->click();
            CDialogB::SelectComboValue(page->m_scheme, static_cast<uint32_t>(FindLeagueScheme("1-2-4")));
            page->m_update->click();
            rebuilt = CountLeaguesPerLevel(w.World().Competitions(), kCountry)[2] == 4;
            Compose(*page, [](CDlgLeague* c) { Drag(c->m_clubs, 0, c->m_teams, -1); });
            d.OnCancel();
            return d.result();
        });
        w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
        QVERIFY(rebuilt);
        QVERIFY(fixtureEmptied);
        QVERIFY(toggled);
        QVERIFY(CountLeaguesPerLevel(w.World().Competitions(), kCountry) == before);
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(w.Document().Save());
        const auto saved = FilesOf(dir.Path() / "database");
        for (const auto& [file, bytes] : original)
            QVERIFY2(saved.at(file) == bytes, file.c_str());
    }

    // The composition's own Cancel puts its leagues back; the page's other work stays.
    void CompositionCancelPutsTheTeamsBack()
    {
        TCompleteWorld world;
        QVERIFY(LoadInstallation(world, std::string(KORA_SOURCE_DIR) + "/data/install"));
        const CDBLeague before = League(world, 0);
        TLeagueEditContext context;
        context.m_pWorld = &world;
        context.m_pCountry = &world.Country(kCountry);
        CDlgLeague d(context);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Empties every league of the country, not only the selected one; league 0 is checked as a
        // sample.
        d.m_clearAll->click();
        QCOMPARE(League(world, 0).GetTeamCount(), 0);
        d.OnCancel();
        QVERIFY(League(world, 0) == before);
    }

    // "Aggiorna club": the clubs of a league take their data from the same country
    // of a second installation, and the report window says what happened.
    void ImportClubsFromAnotherInstallation()
    {
        TempDir dir;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "install", fs::copy_options::recursive);
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "other", fs::copy_options::recursive);
        const std::string otherFile = (dir.Path() / "other/database" / ("Country" + std::to_string(kCountry) + ".sav")).string();
        uint32_t changed = 0;
        {
            TCompleteWorld other;
            QVERIFY(LoadInstallation(other, (dir.Path() / "other").string()));
            changed = League(other, 0).GetTeam(1);
            CClub* club = other.Country(kCountry).FindClub(changed);
            QVERIFY(club);
            for (auto& name : club->m_aszName)
                std::strcpy(name, "Aquile Nuove");
            club->m_iCapacity = 54321;
            QVERIFY(other.Save(nullptr, (dir.Path() / "other/database").string()));
        }

        CQuietPrompt prompt;
        // The file chooser given to the tools returns the other installation's country file, so
        // the import asks no questions.
        CScriptedFileChooser files({otherFile});
        DlgMainMenu w(MainWindowOptions(dir.Path() / "install", prompt));
        w.Document().SetRestorePoints(false);
        w.SetToolsFileChooser(&files);
        QVERIFY(ShowCountry(w, kCountry));
        std::vector<std::pair<int, std::string>> entries;
        QString reportTitle;
        w.SetDialogRunner([&](QDialog& dialog) {
            auto& d = dynamic_cast<CDlgLandParent&>(dialog);
            CDlgLandLeaguesystem* page = LeaguePage(d);
            Compose(*page, [&](CDlgLeague* c) {
                c->SelectLeague(0);
                OnNextModal<CDlgCommonReport>([&](CDlgCommonReport* report) {
                    // The report is filled by a producer that runs in the background. The test
                    // waits up to 20 s for it to stop with at least one item before reading the
                    // model.
                    QTRY_VERIFY_WITH_TIMEOUT(!report->ProducerRunning() && report->Model().ItemCount() > 0, 20000);
                    reportTitle = report->windowTitle();
                    report->Model().Visit([&](const ReportSnapshot::Item& item) {
                        entries.emplace_back(item.item.m_iType, item.item.m_strTitle);
                    });
                    report->OnCancel();
                });
                c->m_importClubs->click();
            });
            d.OnOK();
            return d.result();
        });
        w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
        QCOMPARE(reportTitle, QStringLiteral("Importa campionati"));
        const std::string imported = "Aquile Nuove \xE8 stata importata nel database attuale";
        QVERIFY(std::count(entries.begin(), entries.end(), std::pair<int, std::string>{RITYPE_SUCCESS, imported}) == 1);
        QCOMPARE(static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                                [](const auto& e) { return e.first == RITYPE_SUCCESS; })),
                 League(w.World(), 0).GetTeamCount());
        QVERIFY(w.Document().CanUndo());
        QCOMPARE(w.World().Country(kCountry).FindClub(changed)->m_iCapacity, 54321);

        // The same import made in the core gives the same file.
        TCompleteWorld expected;
        QVERIFY(LoadInstallation(expected, (fs::path(KORA_SOURCE_DIR) / "data/install").string()));
        CCopyLeagueHandler handler(expected, MakeCompetitionId(kCountry, COMP_LEAGUE, 0), otherFile);
        CReportModel model;
        handler.Run(model);
        QVERIFY(handler.ImportedCount() > 0);
        const fs::path want = dir.Path() / "want";
        fs::create_directories(want);
        QVERIFY(expected.Save(nullptr, want.string()));
        QVERIFY(w.Document().Save());
        const std::string file = "Country" + std::to_string(kCountry) + ".sav";
        const std::string saved = ReadBytes((dir.Path() / "install/database" / file).string());
        const std::string wanted = ReadBytes((want / file).string());
        QVERIFY2(saved == wanted, FirstDifference(saved, wanted).c_str());
    }

    // Under a real display, with KORA_SCREENSHOTS naming a folder: the page of a
    // complete country and the composition with a drag under way.
    void Screenshots()
    {
        // Without the variable the test is skipped, so normal runs need no display.
        const QString folder = qEnvironmentVariable("KORA_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KORA_SCREENSHOTS not set");
        TCompleteWorld world;
        QVERIFY(LoadInstallation(world, std::string(KORA_SOURCE_DIR) + "/data/install"));
        CLanguageLists lists;
        // The league system lists are loaded in "ita" only so that the page has names to show in
        // the screenshot.
        lists.Load(std::string(KORA_SOURCE_DIR) + "/data/install/database", "ita", nullptr);
        TLeagueEditContext context;
        context.m_pLeagueSystems = &lists.List(TEXTLIST_LEAGUE_SYSTEM);
        CDlgLandParent d(world, kCountry, nullptr, context);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        CDlgLandLeaguesystem* page = LeaguePage(d);
        QTest::qWait(200);
        QVERIFY(d.grab().save(folder + QStringLiteral("/league-page.png")));
        TLevelRules rules = LevelRulesOf(LeagueSettingsOf(world.Country(kCountry)), 0);
        // The same context gains the world and the country before the composition dialog is built
        // from it.
        CDlgLeaguedataChange data(League(world, 0), rules, 0x0F);
        data.show();
        QVERIFY(QTest::qWaitForWindowExposed(&data));
        QVERIFY(data.grab().save(folder + QStringLiteral("/league-data.png")));
        data.hide();

        context.m_pWorld = &world;
        context.m_pCountry = &world.Country(kCountry);
        CDlgLeague c(context);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.SelectLeague(1);
        // The screenshot is taken inside the drag, while the button is still held. The whole
        // primary screen is grabbed, so the dragged item shows as well as the dialog.
        Drag(c.m_clubs, 3, c.m_teams, 2, [&] {
            QTest::qWait(200);
            QScreen* screen = QGuiApplication::primaryScreen();
            QVERIFY(screen->grabWindow(0).save(folder + QStringLiteral("/composition-drag.png")));
        });
        QVERIFY(page);
    }
};

KORA_UI_TEST(TestLeagueEditors);

#include "test_league_editors.moc"
