/*
 * Drives the country settings dialog through the main window against a temporary copy of the
 * install data, then compares the bytes saved to the database folder. Each test copies the install
 * tree and opens DlgMainMenu with a quiet prompt. It installs a runner lambda that the window
 * calls with the dialog instead of running it modally, then sends the country settings command.
 * Edit cases pair a UI action with the same change made directly to a freshly loaded world. That
 * world is saved to a separate folder, and the country's file must match it byte for byte while
 * every other file stays as it was. Undo must then bring back every original file.
 */
#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "app/Document.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCompetition.h"
#include "competitions/DBCup.h"
#include "common/CountrySlots.h"
#include "common/Date.h"
#include "common/UserPrompt.h"
#include "ui/common/AccessibleName.h"
#include "ui/controls/ListCtrlEx.h"
#include "ui/controls/MyTabCtrl.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/country/CountryForm.h"
#include "ui/country/CountryPages.h"
#include "ui/country/DlgLandParent.h"
#include "ui/main/DlgMainMenu.h"
#include "world/CountrySettings.h"
#include "world/Installation.h"
#include "world/World.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTabBar>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// A sample country with referees, a youth pool and stadiums.
constexpr int kCountry = 14;

// Replaces the whole text in one step instead of sending keystrokes.
void Type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
}

// Writes the number as plain text, so out-of-range values such as 120 reach the control unchanged
// and any clamping is left to the dialog, as the edit cases expect.
void TypeSpin(CSpinEditCtrl* spin, int value)
{
    spin->setText(QString::number(value));
}

// Returns the first page of type Page and also makes it the current page, so later clicks and
// modal dialogs act on the page being shown; returns nullptr when no page has that type.
template <class Page>
Page* PageOf(CDlgLandParent& d)
{
    for (int i = 0; i < d.PageCount(); ++i)
        if (auto* page = qobject_cast<Page*>(d.Page(i))) {
            d.ShowPage(i);
            return page;
        }
    return nullptr;
}

// One edit scenario: m_szName labels failure messages, m_do acts on the open dialog, and m_expect
// makes the equivalent change on a separately loaded world.
struct TEditCase {
    const char* m_szName;
    // What the user does in the dialog.
    std::function<void(CDlgLandParent&)> m_do;
    // The same change made to the country as loaded.
    std::function<void(TCompleteWorld&, CCountry&)> m_expect;
};

}  // namespace

class TestCountryDialog : public QObject {
    Q_OBJECT
private slots:
    // Opens the dialog for every country the main window can show, visits each page and presses OK
    // without editing; nothing may reach the undo stack, and saving must reproduce every database
    // file exactly.
    void OkOnEveryCountryChangesNoByte()
    {
        TempDir dir;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path(), fs::copy_options::recursive);
        // Snapshot of the untouched database, used as a map from file name to its bytes.
        const auto original = FilesOf(dir.Path() / "database");
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path(), prompt));
        int opened = 0;
        int pagesSeen = 0;
        int pages = 0;
        // The runner stands in for the modal loop and returns d.result() just as exec would.
        w.SetDialogRunner([&](QDialog& dialog) {
            auto& d = dynamic_cast<CDlgLandParent&>(dialog);
            pages += d.PageCount();
            for (int i = 0; i < d.PageCount(); ++i) {
                d.ShowPage(i);
                // Counts only the pages whose ShowPage really made that tab current, so the total
                // must equal the page count checked below.
                pagesSeen += d.Tabs()->currentIndex() == i;
            }
            // Back to the first page before OK, so the OK path runs with the dialog in its opening
            // state.
            d.ShowPage(0);
            ++opened;
            d.OnOK();
            return d.result();
        });
        // Country 0 is never tried, and countries ShowCountry rejects are skipped, so opened
        // counts only dialogs that actually ran.
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (!ShowCountry(w, c))
                continue;
            w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
        }
        // At least 200 dialogs must have run, and the page check below needs at least nine pages
        // in each.
        QVERIFY2(opened >= 200, qPrintable(QString::number(opened)));
        QCOMPARE(pagesSeen, pages);
        QVERIFY(pages >= opened * 9);
        // An OK with no edits must not push an undo step.
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(w.Document().Save());
        const auto saved = FilesOf(dir.Path() / "database");
        // Equal sizes rule out extra files; the loop below then requires every original file with
        // identical bytes.
        QCOMPARE(saved.size(), original.size());
        for (const auto& [file, bytes] : original)
            QVERIFY2(saved.count(file) && saved.at(file) == bytes, file.c_str());
    }

    void EveryControlIsNamed()
    {
        // Builds the country dialog and each sub-dialog directly over a loaded world, with no main
        // window, and has CheckNamed inspect their controls.
        TCompleteWorld world;
        QVERIFY(LoadInstallation(world, std::string(KORA_SOURCE_DIR) + "/data/install"));
        CDlgLandParent d(world, kCountry);
        CheckNamed(&d);
        CReferee referee;
        CDlgRefereeChange r(referee, nullptr);
        CheckNamed(&r);
        CPoolEntry entry;
        CDlgPlayerpoolChange p(entry, nullptr);
        CheckNamed(&p);
        CStadium stadium;
        CDlgStadium s(stadium, nullptr);
        CheckNamed(&s);
        CDlgCountryPlayerRating ratings(world.Country(kCountry), nullptr);
        CheckNamed(&ratings);
        TCountryEdit edit = BeginCountryEdit(world, kCountry);
        CDlgCupMoney money(edit, NationalCupMoneyRounds(world, kCountry), nullptr);
        // The money dialog must have at least one row, otherwise it would have no round controls
        // to check.
        QVERIFY(!money.m_money.empty());
        CheckNamed(&money);
    }

    // Edits the youth height and then cancels: the loaded value must be unchanged and no undo step
    // may exist.
    void CancelChangesNothing()
    {
        TempDir dir;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path(), fs::copy_options::recursive);
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path(), prompt));
        QVERIFY(ShowCountry(w, kCountry));
        const uint8_t height = w.World().Country(kCountry).m_u8YouthHeight;
        w.SetDialogRunner([&](QDialog& dialog) {
            auto& d = dynamic_cast<CDlgLandParent&>(dialog);
            TypeSpin(PageOf<CDlgLandYouthplayer>(d)->m_height, 201);
            // Returning to page 0 before Cancel leaves the discarded edit on a page that is not
            // shown.
            d.ShowPage(0);
            d.OnCancel();
            return d.result();
        });
        w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
        QCOMPARE(w.World().Country(kCountry).m_u8YouthHeight, height);
        QVERIFY(!w.Document().CanUndo());
    }

    void EachPageWritesItsOwnFieldAndUndoRestoresTheFiles()
    {
        const TEditCase cases[] = {
            {"association",
             [](CDlgLandParent& d) { Type(PageOf<CDlgLand>(d)->m_association, QStringLiteral("FIGCé")); },
             [](TCompleteWorld&, CCountry& c) {
                 // The whole buffer is zeroed first, because the saved file is compared byte for
                 // byte, including the bytes after the terminator.
                 std::memset(c.m_szAssociation, 0, sizeof c.m_szAssociation);
                 std::strcpy(c.m_szAssociation, "FIGC\xE9");
             }},
            {"league ratings",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgLand>(d);
                 // The handler is registered before the click, because the click opens the rating
                 // dialog modally and the handler must already be waiting.
                 WhenModal([](QWidget* modal) {
                     auto* r = qobject_cast<CDlgCountryPlayerRating*>(modal);
                     QVERIFY(r);
                     TypeSpin(r->m_levels[1], 66);
                     TypeSpin(r->m_levels[4], 120);  // beyond 99
                     r->OnOK();
                 });
                 page->m_ratings->click();
             },
             [](TCompleteWorld&, CCountry& c) {
                 c.m_au8AveragePlayerRating[1] = 66;
                 // The 120 typed into level 4 is expected to be stored as 99.
                 c.m_au8AveragePlayerRating[4] = 99;
             }},
            {"cup-tied players",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgLandCup>(d);
                 page->m_cupTied->setChecked(!page->m_cupTied->isChecked());
                 TypeSpin(page->m_yellowCup, 4);
             },
             [](TCompleteWorld&, CCountry& c) {
                 // Flips the bit with value 2 in the misc byte and keeps the top bit (0x80) of the
                 // yellow-card byte while setting its low part to 4.
                 c.m_u8FACupMisc ^= 2;
                 c.m_uBanYellowCardCup = static_cast<uint8_t>((c.m_uBanYellowCardCup & 0x80) | 4);
             }},
            {"national cup renamed",
             [](CDlgLandParent& d) { Type(PageOf<CDlgLandCup>(d)->m_cupName, QStringLiteral("Coppa d'Albione")); },
             [](TCompleteWorld& world, CCountry&) {
                 // Name slot 4 is the same index the undo name reads from m_aszName.
                 world.Competitions().Find(kCountry, COMP_FA_CUP, 0)->SetName(4, "Coppa d'Albione");
             }},
            {"cup round money",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgLandCup>(d);
                 WhenModal([](QWidget* modal) {
                     auto* m = qobject_cast<CDlgCupMoney*>(modal);
                     QVERIFY(m);
                     QVERIFY(!m->m_money.empty());
                     TypeSpin(m->m_money.back()[2], 750000);  // the final, category 3
                     m->OnOK();
                 });
                 page->m_cupMoney->click();
             },
             [](TCompleteWorld& world, CCountry&) {
                 // Rows of the money dialog fill the last slots, so the last row is slot
                 // CUP_MONEY_SLOTS - 1; column 2 of the row is round-money index 2.
                 world.Competitions().FindAs<CDBCup>(MakeCompetitionId(kCountry, COMP_FA_CUP, 0))
                     ->SetRoundMoney(2, CUP_MONEY_SLOTS - 1, 750000);
             }},
            {"league cup type",
             [](CDlgLandParent& d) { CDialogB::SelectComboValue(PageOf<CDlgLandCup>(d)->m_leagueCupTypes[1], 6); },
             [](TCompleteWorld&, CCountry& c) { c.SetLeagueCupType(1, 6); }},
            {"super cup type",
             [](CDlgLandParent& d) {
                 auto* combo = PageOf<CDlgLandCup>(d)->m_superCupType;
                 QVERIFY(!CDialogB::SelectComboValue(combo, 1));  // a national cup type is no super cup type
                 QVERIFY(CDialogB::SelectComboValue(combo, 12));
             },
             [](TCompleteWorld&, CCountry& c) { c.SetSuperCupType(12); }},
            {"referee added",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgReferees>(d);
                 WhenModal([](QWidget* modal) {
                     auto* r = qobject_cast<CDlgRefereeChange*>(modal);
                     QVERIFY(r);
                     Type(r->m_first, QStringLiteral("Pierluigi"));
                     Type(r->m_last, QStringLiteral("Nuovo"));
                     CDialogB::SelectComboValue(r->m_peculiarity, 1);
                     r->OnOK();
                 });
                 page->m_new->click();
             },
             [](TCompleteWorld&, CCountry& c) {
                 // A referee added through the dialog is expected at the end of the country's
                 // referee list.
                 CReferee r;
                 std::strcpy(r.m_szFirstName, "Pierluigi");
                 std::strcpy(r.m_szLastName, "Nuovo");
                 r.m_u8Peculiarity = 1;
                 c.Referees().push_back(r);
             }},
            {"referee deleted",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgReferees>(d);
                 // The third row is deleted, so this case relies on the list rows following the
                 // order of Referees(), which makes it index 2.
                 page->m_list->setCurrentItem(page->m_list->topLevelItem(2));
                 page->m_delete->click();
             },
             [](TCompleteWorld&, CCountry& c) { c.Referees().erase(c.Referees().begin() + 2); }},
            {"youth player's birth year",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgPlayerpool>(d);
                 page->m_list->setCurrentItem(page->m_list->topLevelItem(0));
                 WhenModal([](QWidget* modal) {
                     auto* p = qobject_cast<CDlgPlayerpoolChange*>(modal);
                     QVERIFY(p);
                     TypeSpin(p->m_birth->Year(), 1995);
                     p->OnOK();
                 });
                 page->m_change->click();
             },
             [](TCompleteWorld&, CCountry& c) {
                 // The first row of the list: the first named entry of the pool.
                 CPoolEntry* first = nullptr;
                 for (CPoolEntry& e : c.PlayerPool())
                     if (!first && e.IsValid())
                         first = &e;
                 int y = 0, m = 0, day = 0;
                 // Month and day of the first valid entry are kept; only the year is replaced,
                 // through the same DateFromSpins range the dialog uses.
                 SplitDayNumber(first->m_BirthDate, y, m, day);
                 first->m_BirthDate = DateFromSpins(1995, m, day, kPoolBirthYearRange);
             }},
            {"stadium capacity",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgStadiumlist>(d);
                 // Row 1 is expected to be the second stadium in the order in which Stadiums()
                 // iterates.
                 page->m_list->setCurrentItem(page->m_list->topLevelItem(1));
                 WhenModal([](QWidget* modal) {
                     auto* s = qobject_cast<CDlgStadium*>(modal);
                     QVERIFY(s);
                     TypeSpin(s->m_places[0][STADIUM_SEATS], 12345);
                     TypeSpin(s->m_places[3][STADIUM_VIP], 999999);  // clamped
                     s->OnOK();
                 });
                 page->m_change->click();
             },
             [](TCompleteWorld&, CCountry& c) {
                 CStadium& s = std::next(c.Stadiums().begin())->second;
                 s.m_aiSeats[0] = 12345;
                 // The 999999 typed is expected to be stored as 200000.
                 s.m_aiVip[3] = 200000;
             }},
            {"national coach's abilities",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgLandNationalcoach>(d);
                 TypeSpin(page->m_skills[0], 9);
                 TypeSpin(page->m_skills[3], 40);  // beyond 15
             },
             [](TCompleteWorld&, CCountry& c) {
                 c.m_NationalCoach.m_au8Skill[0] = 9;
                 // Skill 3 is expected as 15, not the 40 that was typed.
                 c.m_NationalCoach.m_au8Skill[3] = 15;
             }},
            {"youth look",
             [](CDlgLandParent& d) {
                 auto* page = PageOf<CDlgLandYouthplayer>(d);
                 TypeSpin(page->m_height, 199);
                 TypeSpin(page->m_weight, 20);  // below 50
             },
             [](TCompleteWorld&, CCountry& c) {
                 c.m_u8YouthHeight = 199;
                 // Weight is expected as 50, not the 20 that was typed.
                 c.m_u8YouthWeight = 50;
             }},
            {"free manager added",
             [](CDlgLandParent& d) {
                 // The free manager is edited in place on the page after m_new, with no modal
                 // dialog.
                 auto* page = PageOf<CDlgLandManagerList>(d);
                 page->m_new->click();
                 Type(page->m_first, QStringLiteral("Arrigo"));
                 Type(page->m_last, QStringLiteral("Sacchetti"));
                 TypeSpin(page->m_birth->Year(), 1946);
                 TypeSpin(page->m_skills[1], 14);
             },
             [](TCompleteWorld& world, CCountry& c) {
                 CPlayer* p = world.Persons().Create(0, 1, kCountry, &world);
                 std::strcpy(p->m_szFirstName, "Arrigo");
                 std::strcpy(p->m_szLastName, "Sacchetti");
                 p->m_u8Nationality = kCountry;
                 // Only the year was typed, so the expected birth date is 1 January of that year.
                 p->m_BirthDate = DayNumber(1946, 1, 1);
                 p->m_au8Skill[1] = 14;
                 // The new person's id is what ties the manager to the country.
                 c.AdditionalManagers().insert(p->m_iId);
             }},
        };

        TempDir dir;
        // The install sits in a subfolder, so the expected files can be written to a sibling
        // "want" folder in the same temporary directory.
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "install", fs::copy_options::recursive);
        const fs::path database = dir.Path() / "install/database";
        const auto original = FilesOf(database);
        const std::string file = "Country" + std::to_string(kCountry) + ".sav";
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path() / "install", prompt));
        w.Document().SetRestorePoints(false);
        QVERIFY(ShowCountry(w, kCountry));

        // All cases share one window; each ends with an undo and a save, so the next case starts
        // again from the original files.
        for (const TEditCase& c : cases) {
            // The file the edit should give: the loaded country with just this change.
            TCompleteWorld expected;
            // Reloaded from disk for each case, which works only because the previous case
            // restored the original files.
            QVERIFY(LoadInstallation(expected, (dir.Path() / "install").string()));
            c.m_expect(expected, expected.Country(kCountry));
            const fs::path want = dir.Path() / "want";
            fs::create_directories(want);
            // The expected world is written to the "want" folder, so its country file can be
            // compared byte for byte.
            QVERIFY(expected.Save(nullptr, want.string()));

            w.SetDialogRunner([&](QDialog& dialog) {
                auto& d = dynamic_cast<CDlgLandParent&>(dialog);
                c.m_do(d);
                d.OnOK();
                return d.result();
            });
            w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
            // Every edit must leave an undo step.
            QVERIFY2(w.Document().CanUndo(), c.m_szName);
            // The undo step is named with this prefix followed by the country's name at index 4,
            // read as Latin-1.
            QCOMPARE(QString::fromStdString(w.Document().UndoName()),
                     QStringLiteral("Modifica paese ") + QString::fromLatin1(w.World().Country(kCountry).m_aszName[4]));
            QVERIFY(w.Document().Save());
            const auto saved = FilesOf(database);
            for (const auto& [name, bytes] : original) {
                if (name == file) {
                    const std::string wanted = ReadBytes((want / name).string());
                    const std::string why = std::string(c.m_szName) + ": " + FirstDifference(saved.at(name), wanted);
                    // The country file must differ from the original and match the expected file
                    // exactly; the message shows the first differing position.
                    QVERIFY2(bytes != saved.at(name) && saved.at(name) == wanted, why.c_str());
                    continue;
                }
                // No other database file may change.
                QVERIFY2(saved.at(name) == bytes, (std::string(c.m_szName) + ": " + name).c_str());
            }

            w.Undo();
            QVERIFY2(!w.Document().CanUndo(), c.m_szName);  // the whole edit was one step
            // Saving again after the undo must write back the original bytes of every file.
            QVERIFY(w.Document().Save());
            const auto restored = FilesOf(database);
            for (const auto& [name, bytes] : original)
                QVERIFY2(restored.at(name) == bytes, (std::string(c.m_szName) + " undone: " + name).c_str());
        }
    }

    // A league cup made by a new type is named and paid on the next visit: the new
    // type disables its name and money until OK.
    void LeagueCupNameAndMoneyFollowTheCupItKeeps()
    {
        TempDir dir;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "install", fs::copy_options::recursive);
        const fs::path database = dir.Path() / "install/database";
        const auto original = FilesOf(database);
        const std::string file = "Country" + std::to_string(kCountry) + ".sav";
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path() / "install", prompt));
        w.Document().SetRestorePoints(false);
        QVERIFY(ShowCountry(w, kCountry));
        // What the runners find wrong, checked once the dialog is closed.
        QStringList wrong;
        // QVERIFY returns from the enclosing function with no value, which an int-returning runner
        // cannot do, so failures are collected here and checked once OnCommand returns.
        auto check = [&wrong](bool ok, const char* what) {
            if (!ok)
                wrong << QString::fromLatin1(what);
        };

        w.SetDialogRunner([&](QDialog& dialog) -> int {
            auto& d = dynamic_cast<CDlgLandParent&>(dialog);
            auto* page = PageOf<CDlgLandCup>(d);
            // League cup slot 2 starts with no cup, so its name field must be disabled.
            check(!page->m_leagueCupNames[2]->isEnabled(), "no cup yet, yet a name");
            check(CDialogB::SelectComboValue(page->m_leagueCupTypes[2], 8), "type 8 offered");
            check(!page->m_leagueCupNames[2]->isEnabled(), "a new type keeps the name editable");
            check(!page->m_leagueCupMoney[2]->isEnabled(), "a new type keeps the money editable");
            // This name is typed into a disabled field, and the expected world below never
            // contains it.
            Type(page->m_leagueCupNames[2], QStringLiteral("Ignorato"));
            d.OnOK();
            return d.result();
        });
        w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
        // The first OK, which only changed the type, must still leave an undo step.
        QVERIFY(w.Document().CanUndo());

        w.SetDialogRunner([&](QDialog& dialog) -> int {
            auto& d = dynamic_cast<CDlgLandParent&>(dialog);
            auto* page = PageOf<CDlgLandCup>(d);
            // On the second visit the cup made by type 8 exists, so its name and money are
            // enabled, while slot 1 still has no cup.
            check(page->m_leagueCupNames[2]->isEnabled(), "the kept cup's name is disabled");
            check(page->m_leagueCupMoney[2]->isEnabled(), "the kept cup's money is disabled");
            check(!page->m_leagueCupNames[1]->isEnabled(), "a missing cup's name is enabled");
            Type(page->m_leagueCupNames[2], QStringLiteral("Coppa di Lega é"));
            WhenModal([](QWidget* modal) {
                auto* m = qobject_cast<CDlgCupMoney*>(modal);
                QVERIFY(m);
                QVERIFY(!m->m_money.empty());
                // Column 0 of the first row, which becomes round-money index 0 in the first slot
                // of the league cup's rows.
                TypeSpin(m->m_money.front()[0], 125000);
                m->OnOK();
            });
            page->m_leagueCupMoney[2]->click();
            d.OnOK();
            return d.result();
        });
        w.OnCommand(DlgMainMenu::IDC_COUNTRY_SETTINGS);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));

        TCompleteWorld expected;
        QVERIFY(LoadInstallation(expected, (dir.Path() / "install").string()));
        // Setting the type on the expected world must create the cup in slot 2, which the lookup
        // below checks.
        expected.Country(kCountry).SetLeagueCupType(2, 8);
        auto* cup = expected.Competitions().FindAs<CDBCup>(MakeCompetitionId(kCountry, COMP_LE_CUP, 2));
        QVERIFY(cup);
        cup->SetName(4, "Coppa di Lega \xE9");
        const int rounds = LeagueCupMoneyRounds(expected, kCountry, 2);
        QVERIFY(rounds > 0);
        // The dialog's rows fill the last rounds slots, so the first row is slot CUP_MONEY_SLOTS -
        // rounds; with 3 rounds it is CUP_MONEY_SLOTS - 3.
        cup->SetRoundMoney(0, CUP_MONEY_SLOTS - rounds, 125000);
        const fs::path want = dir.Path() / "want";
        fs::create_directories(want);
        QVERIFY(expected.Save(nullptr, want.string()));

        QVERIFY(w.Document().Save());
        const auto saved = FilesOf(database);
        for (const auto& [name, bytes] : original) {
            if (name == file) {
                const std::string wanted = ReadBytes((want / name).string());
                QVERIFY2(saved.at(name) == wanted, FirstDifference(saved.at(name), wanted).c_str());
                continue;
            }
            QVERIFY2(saved.at(name) == bytes, name.c_str());
        }

        // Two dialogs were confirmed, so two undo steps are needed to reach the original files.
        w.Undo();
        w.Undo();
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(w.Document().Save());
        const auto restored = FilesOf(database);
        for (const auto& [name, bytes] : original)
            QVERIFY2(restored.at(name) == bytes, name.c_str());
    }
};

KORA_UI_TEST(TestCountryDialog);

#include "test_country_dialog.moc"
