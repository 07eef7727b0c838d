/*
 * Drives the continental and global rule dialogs of the main window over a copy of the sample
 * installation in a temporary folder. Each menu command's dialog runs through a SetDialogRunner
 * callback that edits widgets and then presses OK or Cancel itself. Nested choosers and the
 * five-year boxes are answered by WhenModal callbacks armed before the click that opens them. The
 * tests check four things: OK without edits and Cancel after edits leave the world, the undo stack
 * and the saved files unchanged; every control has an accessible name; each edit writes exactly
 * the fields that the same change made directly to the loaded world writes; and that edit is one
 * undo step whose undo restores the files byte for byte.
 */
#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "app/Document.h"
#include "common/CountrySlots.h"
#include "common/UserPrompt.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/choosers/DlgChooseStadion.h"
#include "ui/common/AccessibleName.h"
#include "ui/controls/DialogB.h"
#include "ui/controls/ListCtrlEx.h"
#include "ui/controls/MyTabCtrl.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/world/Dlg5Year.h"
#include "ui/world/DlgInterComp.h"
#include "ui/world/DlgRegelaenderung.h"
#include "world/Installation.h"
#include "world/World.h"
#include "world/WorldSettings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// Sample countries with clubs and stadiums.
constexpr int kEngland = 14;
constexpr int kGermany = 21;

// Every test that reaches IDC_GLOBAL_SETTINGS through the menu builds its window from this.
TMainMenuOptions WithLanguageSelector(const fs::path& install, IUserPrompt& prompt)
{
    TMainMenuOptions options = MainWindowOptions(install, prompt);
    // The global settings are offered under the language switch only.
    options.m_bLanguageSelector = true;
    return options;
}

// The n-th club (by number) and stadium of a country of the sample.
uint32_t ClubOf(const TCompleteWorld& world, int country, int n)
{
    // National teams do not use up n, so n = 1 skips the first club team and returns the second
    // one.
    for (const auto& [id, club] : world.Country(country).Clubs())
        if (!club->IsNationalTeam() && n-- == 0)
            return id;
    // 0 means the country has fewer than n + 1 club teams; the edit test checks both of its ids
    // are non-zero.
    return 0;
}

// Picks a club in the chooser that the click opens.
void ChooseClub(QPushButton* button, uint32_t club)
{
    // The callback is armed before the click because the click blocks in the chooser until it is
    // closed.
    WhenModal([club](QWidget* modal) {
        auto* chooser = qobject_cast<CDlgChooseClub*>(modal);
        QVERIFY(chooser);
        // The chooser's country is taken from bits 16 to 23 of the club id, e.g. an id of 0x0E0005
        // selects country 14.
        QVERIFY(CDialogB::SelectComboValue(chooser->CountryCombo(), (club >> 16) & 0xFF));
        QVERIFY(chooser->SelectClub(club));
        // OK closes the chooser, so button->click() returns with the holder taken over into the
        // page.
        chooser->OnOK();
    });
    button->click();
}

// One row of the edit test. m_szName labels failures, m_iCommand is the menu command to send, and
// m_szStep is the undo name the edit must leave.
struct TEditCase {
    const char* m_szName;
    int m_iCommand;
    // What the user does in the dialog the command opens (before its OK).
    std::function<void(QDialog&, const TCompleteWorld&)> m_do;
    // The same change made to the world as loaded.
    std::function<void(TCompleteWorld&)> m_expect;
    const char* m_szStep;
};

}  // namespace

class TestWorldDialogs : public QObject {
    Q_OBJECT
private slots:
    void OkOnEveryContinentChangesNoByte()
    {
        TempDir dir;
        // The copy is what gets saved, so the installation in the source tree is never written.
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path(), fs::copy_options::recursive);
        // A byte image of every database file, compared with the files after Save.
        const auto original = FilesOf(dir.Path() / "database");
        CQuietPrompt prompt;
        DlgMainMenu w(WithLanguageSelector(dir.Path(), prompt));
        int opened = 0;
        int fiveYearRows = 0;
        int wrongPages = 0;
        // The runner replaces exec for each dialog the commands open, and its return value stands
        // for the dialog's result.
        w.SetDialogRunner([&](QDialog& dialog) {
            if (auto* global = qobject_cast<CDlgRegelaenderung*>(&dialog)) {
                global->OnOK();
                return global->result();
            }
            // The reference form of dynamic_cast throws for any other dialog type, so only the two
            // rule dialogs may come through here.
            auto& d = dynamic_cast<CDlgInterComp&>(dialog);
            // Opens on the window's continent.
            wrongPages += d.Tabs()->currentIndex() != w.World().m_iCurrentContinent;
            for (int c = 0; c < d.PageCount(); ++c) {
                CDlgInternationalCompetition* page = d.ShowContinent(c);
                // ShowContinent(c) must both return the page of continent c and switch the tab bar
                // to it.
                wrongPages += page->Continent() != c || d.Tabs()->currentIndex() != c;
                // Only the first page has a five-year button; a button on any other page, or none
                // on the first, counts as a wrong page.
                wrongPages += (page->m_fiveYear != nullptr) != (c == 0);
            }
            // Armed before the click on the next lines; it records the list's row count and closes
            // the five-year box with OK.
            WhenModal([&](QWidget* modal) {
                auto* fiveYear = qobject_cast<CDlg5Year*>(modal);
                QVERIFY(fiveYear);
                fiveYearRows = fiveYear->m_list->topLevelItemCount();
                fiveYear->OnOK();
            });
            d.ShowContinent(0)->m_fiveYear->click();
            ++opened;
            d.OnOK();
            return d.result();
        });
        // One round per continent, each selecting continent c first, so the check on the opening
        // tab expects c.
        for (int c = 0; c < CONTINENTS; ++c) {
            w.SelectContinent(c);
            w.OnCommand(DlgMainMenu::IDC_CONTINENT_SETTINGS);
        }
        w.OnCommand(DlgMainMenu::IDC_GLOBAL_SETTINGS);
        QCOMPARE(opened, CONTINENTS);
        QCOMPARE(wrongPages, 0);
        // The five-year list must have been filled from the sample data, not left empty.
        QVERIFY(fiveYearRows > 40);
        // OK without a change must not leave an undo step.
        QVERIFY(!w.Document().CanUndo());
        // After Save there must be the same number of files, each with the same bytes; QVERIFY2
        // names any file that differs.
        QVERIFY(w.Document().Save());
        const auto saved = FilesOf(dir.Path() / "database");
        QCOMPARE(saved.size(), original.size());
        for (const auto& [file, bytes] : original)
            QVERIFY2(saved.count(file) && saved.at(file) == bytes, file.c_str());
    }

    // Each dialog is built directly, without the main window, and checked by CheckNamed; the
    // change box gets England's values.
    void EveryControlIsNamed()
    {
        TCompleteWorld world;
        QVERIFY(LoadInstallation(world, std::string(KORA_SOURCE_DIR) + "/data/install"));
        CDlgInterComp continents(world, 0);
        CheckNamed(&continents);
        CDlgRegelaenderung global(world);
        CheckNamed(&global);
        TAssessmentValues values = world.AssessmentValues();
        CDlg5Year fiveYear(world, values);
        CheckNamed(&fiveYear);
        CDlg5YearChange change(QStringLiteral("Inghilterra"), values[kEngland]);
        CheckNamed(&change);
    }

    void CancelChangesNothing()
    {
        TempDir dir;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path(), fs::copy_options::recursive);
        CQuietPrompt prompt;
        DlgMainMenu w(WithLanguageSelector(dir.Path(), prompt));
        // Snapshots taken before the dialogs open; after Cancel the world must compare equal to
        // them.
        const TRulesBlock rules = w.World().m_Rules;
        const TAssessmentValues values = w.World().AssessmentValues();
        w.SetDialogRunner([&](QDialog& dialog) {
            if (auto* global = qobject_cast<CDlgRegelaenderung*>(&dialog)) {
                // A rule field is edited and then dropped by OnCancel.
                global->m_rules[0]->setText(QStringLiteral("12"));
                global->OnCancel();
                return global->result();
            }
            auto& d = dynamic_cast<CDlgInterComp&>(dialog);
            CDlgInternationalCompetition* europe = d.ShowContinent(0);
            europe->m_cupTied->setChecked(!europe->m_cupTied->isChecked());
            // The holder is chosen and confirmed with OK in the chooser, and the five-year change
            // is confirmed with OK in both nested boxes below. Only the outer dialog is cancelled,
            // so its Cancel must discard everything confirmed inside it too.
            ChooseClub(europe->m_chooseHolder[0], ClubOf(w.World(), kEngland, 0));
            WhenModal([](QWidget* modal) {
                auto* fiveYear = qobject_cast<CDlg5Year*>(modal);
                QVERIFY(fiveYear);
                fiveYear->m_list->setCurrentItem(fiveYear->m_list->topLevelItem(0));
                // Nested WhenModal: it is armed inside the five-year callback, before the click
                // that opens the change box from within the five-year box.
                WhenModal([](QWidget* inner) {
                    auto* change = qobject_cast<CDlg5YearChange*>(inner);
                    QVERIFY(change);
                    change->m_years[5]->setText(QStringLiteral("7.77"));
                    change->OnOK();
                });
                fiveYear->m_change->click();
                fiveYear->OnOK();
            });
            europe->m_fiveYear->click();
            d.OnCancel();
            return d.result();
        });
        w.OnCommand(DlgMainMenu::IDC_CONTINENT_SETTINGS);
        w.OnCommand(DlgMainMenu::IDC_GLOBAL_SETTINGS);
        // After Cancel, the rules, the five-year values and the undo stack must all be as before.
        QVERIFY(w.World().m_Rules == rules);
        QVERIFY(w.World().AssessmentValues() == values);
        QVERIFY(!w.Document().CanUndo());
    }

    void EachEditWritesItsOwnFieldAndUndoRestoresTheFiles()
    {
        TempDir dir;
        // The installation goes into a subfolder so that the "want" folder and the import file sit
        // beside it and never among the database files.
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "install", fs::copy_options::recursive);
        const fs::path database = dir.Path() / "install/database";
        const std::string importFile = (dir.Path() / "ranking.txt").string();
        // A tab-separated table with a header row and one row for country 21 (Germany) with six
        // yearly values; the lines end in CRLF.
        WriteBytes(importFile, "Index\t[English]\tYear -6\tYear -5\tYear -4\tYear -3\tYear -2\tYear -1\r\n"
                               "21\tGermany\t1\t2\t3\t4\t5\t6.5\r\n");

        // A separate load used only to find club and stadium ids; the window loads its own world
        // further down.
        TCompleteWorld sample;
        QVERIFY(LoadInstallation(sample, (dir.Path() / "install").string()));
        const uint32_t clubA = ClubOf(sample, kEngland, 0);
        const uint32_t clubB = ClubOf(sample, kGermany, 1);
        QVERIFY(clubA && clubB);
        // The first stadium Germany's Stadiums() yields.
        const int stadium = sample.Country(kGermany).Stadiums().begin()->first;

        const TEditCase cases[] = {
            {"European holder of both cups",
             DlgMainMenu::IDC_CONTINENT_SETTINGS,
             [&](QDialog& dialog, const TCompleteWorld&) {
                 auto* europe = dynamic_cast<CDlgInterComp&>(dialog).ShowContinent(0);
                 ChooseClub(europe->m_chooseHolder[CONTINENTAL_FIRST_CUP], clubA);
                 ChooseClub(europe->m_chooseHolder[CONTINENTAL_SECOND_CUP], clubB);
                 // After the first choice the first cup shows a holder, so the "-" below comes
                 // from choosing the same club for the second cup.
                 QVERIFY(europe->m_holders[CONTINENTAL_FIRST_CUP]->text() != QStringLiteral("-"));
                 // The first cup's holder chosen for the second cup: the first has none.
                 ChooseClub(europe->m_chooseHolder[CONTINENTAL_SECOND_CUP], clubA);
                 // The expectation changes only the second cup's entry; the first cup's entry must
                 // come out exactly as loaded.
                 QCOMPARE(europe->m_holders[CONTINENTAL_FIRST_CUP]->text(), QStringLiteral("-"));
             },
             [&](TCompleteWorld& world) { world.m_Rules.m_aaiTable1[1][0] = static_cast<int32_t>(clubA); },
             STEP_CONTINENTAL_SETTINGS},
            {"African names and cup-tied players",
             DlgMainMenu::IDC_CONTINENT_SETTINGS,
             [](QDialog& dialog, const TCompleteWorld&) {
                 auto* africa = dynamic_cast<CDlgInterComp&>(dialog).ShowContinent(3);
                 africa->m_names[CONTINENTAL_SECOND_CUP]->setText(QStringLiteral("Coppa della Confederazione"));
                 africa->m_thirdShort->setText(QStringLiteral("Supercoppa CAF"));
                 africa->m_cupTied->setChecked(true);
             },
             [](TCompleteWorld& world) {
                 // Together these lines pin the stored slots the name fields write; the cup-tied
                 // box sets bit 0 of the continent's misc entry.
                 std::strcpy(world.m_Rules.m_aaszNameSet2[3][4], "Coppa della Confederazione");
                 std::strcpy(world.m_Rules.m_aaszNameSet5[3][4], "Supercoppa CAF");
                 world.m_Rules.m_aiMisc[3] |= 1;
             },
             STEP_CONTINENTAL_SETTINGS},
            {"Asian super cup final stadium",
             DlgMainMenu::IDC_CONTINENT_SETTINGS,
             [&](QDialog& dialog, const TCompleteWorld&) {
                 auto* asia = dynamic_cast<CDlgInterComp&>(dialog).ShowContinent(4);
                 WhenModal([&](QWidget* modal) {
                     auto* chooser = qobject_cast<CDlgChooseStadion*>(modal);
                     QVERIFY(chooser);
                     QVERIFY(CDialogB::SelectComboValue(chooser->CountryCombo(), kGermany));
                     QVERIFY(chooser->SelectStadium(stadium));
                     chooser->OnOK();
                 });
                 // The expected value packs country and stadium as country * 65536 + stadium, e.g.
                 // Germany (21) and stadium 3 give 1376259.
                 asia->m_chooseStadium[CONTINENTAL_THIRD]->click();
             },
             [&](TCompleteWorld& world) { world.m_Rules.m_aaiTable2[2][4] = kGermany * 65536 + stadium; },
             STEP_CONTINENTAL_SETTINGS},
            {"global rule and world club competition",
             DlgMainMenu::IDC_GLOBAL_SETTINGS,
             [](QDialog& dialog, const TCompleteWorld&) {
                 auto& d = dynamic_cast<CDlgRegelaenderung&>(dialog);
                 d.m_rules[1]->setText(QStringLiteral("-3"));
                 d.m_worldCup->setText(QStringLiteral("Mondiale per club"));
             },
             [](TCompleteWorld& world) {
                 // The rule field with index 1 is expected to end up in misc slot 7, keeping the
                 // sign.
                 world.m_Rules.m_aiMisc[7] = -3;
                 std::strcpy(world.m_Rules.m_aszNameSet3[4], "Mondiale per club");
             },
             STEP_GLOBAL_SETTINGS},
            {"five-year values imported from a file",
             DlgMainMenu::IDC_CONTINENT_SETTINGS,
             [&](QDialog& dialog, const TCompleteWorld&) {
                 auto* europe = dynamic_cast<CDlgInterComp&>(dialog).ShowContinent(0);
                 WhenModal([&](QWidget* modal) {
                     auto* fiveYear = qobject_cast<CDlg5Year*>(modal);
                     QVERIFY(fiveYear);
                     // Replacing the file chooser avoids a file dialog: it returns the import file
                     // when opening and an empty name when saving.
                     fiveYear->m_chooseFile = [&](bool save) { return save ? QString() : QString::fromStdString(importFile); };
                     fiveYear->m_import->click();
                     fiveYear->OnOK();
                 });
                 europe->m_fiveYear->click();
             },
             [](TCompleteWorld& world) {
                 // The file's values times 100, newest year first. "Year -1" with 6.5 goes to
                 // index 1 as 650, "Year -6" with 1 goes to index 6 as 100, and index 0 stays 0.
                 const uint16_t want[7] = {0, 650, 500, 400, 300, 200, 100};
                 std::copy(std::begin(want), std::end(want), world.Country(kGermany).m_au16Assessment);
             },
             STEP_ASSESSMENT},
            {"five-year value changed by hand",
             DlgMainMenu::IDC_CONTINENT_SETTINGS,
             [&](QDialog& dialog, const TCompleteWorld&) {
                 auto* europe = dynamic_cast<CDlgInterComp&>(dialog).ShowContinent(0);
                 WhenModal([&](QWidget* modal) {
                     auto* fiveYear = qobject_cast<CDlg5Year*>(modal);
                     QVERIFY(fiveYear);
                     // Germany's row is found by its item data, because the test does not rely on
                     // the list's row order.
                     for (int i = 0; i < fiveYear->m_list->topLevelItemCount(); ++i)
                         if (fiveYear->m_list->ItemData(i) == kGermany)
                             fiveYear->m_list->setCurrentItem(fiveYear->m_list->topLevelItem(i));
                     WhenModal([](QWidget* inner) {
                         auto* change = qobject_cast<CDlg5YearChange*>(inner);
                         QVERIFY(change);
                         // Matches the import layout: the value for year -1 is stored at index 1
                         // as 9.99 * 100 = 999.
                         change->m_years[5]->setText(QStringLiteral("9.99"));  // Anno -1
                         change->OnOK();
                     });
                     fiveYear->m_change->click();
                     fiveYear->OnOK();
                 });
                 europe->m_fiveYear->click();
             },
             [](TCompleteWorld& world) { world.Country(kGermany).m_au16Assessment[1] = 999; },
             STEP_ASSESSMENT},
        };

        // The baseline bytes are taken before the window loads the installation.
        const auto original = FilesOf(database);
        CQuietPrompt prompt;
        DlgMainMenu w(WithLanguageSelector(dir.Path() / "install", prompt));
        w.Document().SetRestorePoints(false);
        // All cases run in the same window; each starts from the files as they were, because the
        // previous case was undone and saved.
        for (const TEditCase& c : cases) {
            // The files the edit should give: the loaded world with just this change.
            TCompleteWorld expected;
            // Reloaded from disk each time; after the previous Undo and Save that equals the
            // original installation.
            QVERIFY(LoadInstallation(expected, (dir.Path() / "install").string()));
            c.m_expect(expected);
            const fs::path want = dir.Path() / "want";
            // The folder is emptied so that files from the previous case cannot count as wanted.
            fs::remove_all(want);
            fs::create_directories(want);
            QVERIFY(expected.Save(nullptr, want.string()));
            const auto wanted = FilesOf(want);

            // The runner captures c by reference to the current case and is replaced on each pass.
            w.SetDialogRunner([&](QDialog& dialog) {
                c.m_do(dialog, w.World());
                // Pressing OK through CDialogB requires every dialog these commands open to derive
                // from it.
                dynamic_cast<CDialogB&>(dialog).OnOK();
                return dialog.result();
            });
            w.OnCommand(c.m_iCommand);
            // The edit must leave a step on the undo stack, and that step must carry the case's
            // name.
            QVERIFY2(w.Document().CanUndo(), c.m_szName);
            QCOMPARE(QString::fromStdString(w.Document().UndoName()), QString::fromLatin1(c.m_szStep));
            QVERIFY(w.Document().Save());
            const auto saved = FilesOf(database);
            int changed = 0;
            // saved.at throws if a database file disappeared during the save.
            for (const auto& [name, bytes] : original) {
                const std::string& now = saved.at(name);
                changed += now != bytes;
                // A file the database save does not write stays; every other one is as wanted.
                const std::string& should = wanted.count(name) ? wanted.at(name) : bytes;
                QVERIFY2(now == should, (std::string(c.m_szName) + ": " + name + " " + FirstDifference(now, should)).c_str());
            }
            // At least one file must differ from the original, so an edit that writes nothing
            // fails here.
            QVERIFY2(changed > 0, c.m_szName);

            // One Undo must empty the stack, so all widget changes of one dialog form a single
            // step.
            w.Undo();
            QVERIFY2(!w.Document().CanUndo(), c.m_szName);  // the whole edit was one step
            QVERIFY(w.Document().Save());
            const auto restored = FilesOf(database);
            // The restored files must match the original, which is also what the next case starts
            // from.
            for (const auto& [name, bytes] : original)
                QVERIFY2(restored.at(name) == bytes, (std::string(c.m_szName) + " undone: " + name).c_str());
        }
    }
};

KORA_UI_TEST(TestWorldDialogs);

#include "test_world_dialogs.moc"
