/*
 * Drives the squad editor CDlgPlayerlistClub through DlgMainMenu on a copy of the sample
 * installation. TSquadInstall builds the main window with a dialog runner that passes each dialog
 * the window runs to the act function the test sets, so a test fills in, answers and closes
 * dialogs in place. Edits are checked by saving, loading the saved files into a fresh
 * TCompleteWorld and comparing it with one loaded before the edit; undoing and saving again must
 * leave the files unchanged. Helpers pick a large club, find members added between two loads by
 * name, walk every person's pages and answer the error list.
 */
#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "app/Document.h"
#include "common/Date.h"
#include "common/UserPrompt.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/common/ControlId.h"
#include "ui/generators/DlgClubGenerator.h"
#include "ui/generators/DlgPlayerGenerator.h"
#include "ui/squad/DlgPlayerSelect.h"
#include "ui/controls/MyTabCtrl.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/assistants/DlgPlayerSearch.h"
#include "ui/assistants/DlgSearchResult.h"
#include "ui/common/DlgErrorMessage.h"
#include "ui/squad/DlgPlayerlistClub.h"
#include "world/Installation.h"
#include "world/SquadEditRules.h"
#include "world/World.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The sample installation in a folder of its own, open in the main window; every
// dialog the window runs goes through act.
struct TSquadInstall : TSampleCopy {
    // Filled only when the caller passes no prompt; prompt points at whichever prompt is used.
    // Since ownPrompt is declared first, ownPrompt.get() in prompt's initialiser sees the new
    // CQuietPrompt.
    std::unique_ptr<IUserPrompt> ownPrompt;
    IUserPrompt* prompt;
    std::unique_ptr<DlgMainMenu> window;
    std::function<int(QDialog&)> act;

    explicit TSquadInstall(IUserPrompt* promptToUse = nullptr)
        : ownPrompt(promptToUse ? nullptr : new CQuietPrompt), prompt(promptToUse ? promptToUse : ownPrompt.get())
    {
        // window is declared after prompt, so *prompt is ready when the window is built.
        window = std::make_unique<DlgMainMenu>(MainWindowOptions(dir.Path(), *prompt));
        // Calls act for every dialog, so act must be set before any command opens one: an empty
        // std::function throws std::bad_function_call.
        window->SetDialogRunner([this](QDialog& d) { return act(d); });
    }

    // Saves through the window's document, writing into the copied folder.
    bool Save() { return window->Document().Save(); }


    // The world as the saved files give it back.
    std::unique_ptr<TCompleteWorld> Reloaded()
    {
        // Loads the folder as saved into a new world, apart from the one the window edits.
        auto world = std::make_unique<TCompleteWorld>();
        LoadInstallation(*world, dir.Path().string());
        return world;
    }
};

// For the lambdas that return a value, where QVERIFY cannot stand.
void Done(bool done, int line)
{
    // QVERIFY returns from the enclosing function and cannot sit in a lambda that returns a value;
    // qVerify records a failure at the given line without returning.
    QTest::qVerify(done, "command", "the command did not run", __FILE__, line);
}

// Closes the error list with "Ignora" (true) or "OK".
int AnswerErrors(QDialog& d, bool ignore)
{
    // Any dialog other than the error list is rejected unanswered.
    auto* errors = qobject_cast<CDlgErrorMessage*>(&d);
    if (!errors)
        return QDialog::Rejected;
    d.show();
    auto* button = qobject_cast<QAbstractButton*>(
        FindControl(&d, ignore ? CDlgErrorMessage::IDC_IGNORE : CDlgErrorMessage::IDC_OK));
    // The button's click closes the dialog, and its result is what the runner returns.
    button->click();
    return d.result();
}

// Selects every person of every list page: every page of the person loads and stores.
// The tabs are walked through for the first person of each list (the picture is
// looked for on disk only while its tab is shown).
void VisitEveryone(CDlgPlayerlistClub& editor)
{
    // Pages 0 to 2; the management page shows staff tabs, the others player tabs.
    for (int page = 0; page < 3; ++page) {
        editor.ShowListPage(page);
        QTreeWidget* list = editor.List(page);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            list->setCurrentItem(list->topLevelItem(row));
            CMyTabCtrl* tabs = page == SQUADPAGE_MANAGEMENT ? editor.StaffTabs() : editor.PlayerTabs();
            // The row == 0 condition walks the tabs for the first row of each page only.
            for (int tab = 0; row == 0 && tab < tabs->count(); ++tab)
                tabs->setCurrentIndex(tab);
        }
    }
}

std::vector<uint32_t> ClubsOf(const TCompleteWorld& world)
{
    std::vector<uint32_t> clubs;
    // Country 0 is skipped; each club id of the countries 1 to COUNTRY_COUNT - 1 is collected.
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        for (const auto& [id, club] : world.Country(c).Clubs())
            clubs.push_back(id);
    return clubs;
}

// The club of the sample with the most first-team players, and room for more members.
uint32_t FullClub(const TCompleteWorld& world)
{
    // Keeps the non-national club under 55 members with the most first-team players; with clubs of
    // 20 and 18 such players it returns the one with 20. Returns 0 unless the best has at least
    // 15.
    uint32_t best = 0;
    size_t most = 0;
    for (uint32_t id : ClubsOf(world)) {
        const CClub* club = world.Country(ClubCountryOf(id)).FindClub(id);
        const size_t players = SquadPageMembers(world, {id}, SQUADPAGE_FIRST_TEAM).size();
        if (!club->IsNationalTeam() && club->MemberCount() < 55 && players > most) {
            best = id;
            most = players;
        }
    }
    return most >= 15 ? best : 0;
}

// The members of the club after an edit that it did not have before (by name, as
// ids may change from one load to the next).
std::vector<CPlayer> NewMembers(const TCompleteWorld& before, const TCompleteWorld& after, uint32_t clubId)
{
    // Keys are "first|last". A multiset with one erase per match counts namesakes: two "A|B"
    // before and three after leave one added.
    std::multiset<std::string> old;
    const CClub& was = *before.Country(ClubCountryOf(clubId)).FindClub(clubId);
    for (int i = 0; i < was.MemberCount(); ++i)
        old.insert(std::string(before.Persons().Find(was.Member(i))->m_szFirstName) + "|" +
                   before.Persons().Find(was.Member(i))->m_szLastName);
    std::vector<CPlayer> added;
    const CClub& now = *after.Country(ClubCountryOf(clubId)).FindClub(clubId);
    for (int i = 0; i < now.MemberCount(); ++i) {
        const CPlayer& p = *after.Persons().Find(now.Member(i));
        // Each member of the club after the edit is matched against the names it had before.
        const auto it = old.find(std::string(p.m_szFirstName) + "|" + p.m_szLastName);
        if (it == old.end())
            added.push_back(p);
        else
            old.erase(it);
    }
    return added;
}

class TestSquadEditorSample : public QObject {
    Q_OBJECT
private slots:
    // Every club in club mode and every country in country mode: every person's
    // every page shown, OK, save: nothing differs.
    void OpeningEveryClubAndCountryChangesNothing()
    {
        TSquadInstall install;
        DlgMainMenu& w = *install.window;
        int editors = 0;
        int persons = 0;
        install.act = [&](QDialog& d) {
            // Squad editors are worked; any other dialog is taken as the error list and answered
            // with "Ignora".
            if (auto* editor = qobject_cast<CDlgPlayerlistClub*>(&d)) {
                ++editors;
                editor->show();
                // Every person's pages in club mode; country mode lists the same persons.
                if (!editor->CountryMode()) {
                    VisitEveryone(*editor);
                    for (int page = 0; page < 3; ++page)
                        persons += editor->List(page)->topLevelItemCount();
                }
                editor->OnOK();
                // OK accepts without a change, since the test ends by checking that nothing was
                // saved differently.
                return editor->result();
            }
            return AnswerErrors(d, true);
        };
        const std::vector<uint32_t> clubs = ClubsOf(w.World());
        QVERIFY(clubs.size() > 20);
        // Opens the editor for each club in turn, with 0 as the person to show.
        for (uint32_t id : clubs)
            w.OpenSquadEditor(id, 0);
        QCOMPARE(editors, static_cast<int>(clubs.size()));
        std::set<int> countries;
        for (uint32_t id : clubs)
            countries.insert(ClubCountryOf(id));
        for (int country : countries) {
            w.SelectContinent(w.World().Country(country).m_u8Continent & 7);
            w.SelectCountry(country);
            // Opens the editor in country mode for each country that has a club.
            QVERIFY(w.OnCommand(DlgMainMenu::IDC_PLAYER_LIST));
        }
        QCOMPARE(editors, static_cast<int>(clubs.size() + countries.size()));
        QVERIFY(persons > 1000);
        // No undo entry and no changed file show that opening and OK alone changed nothing.
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(install.Save());
        QCOMPARE(install.ChangedFiles(), std::vector<std::string>{});
    }

};

class TestSquadEditor : public QObject {
    Q_OBJECT
private slots:
    // One command or field edit per case, made through the editor and checked in the
    // saved files; Ctrl+Z then gives back the files as they were.
    void EditsLandInTheSavedFiles()
    {
        // edit returns the person to check, check compares the two loads, and nested, when set,
        // answers the dialogs the command opens.
        struct Case {
            const char* what;
            std::function<uint32_t(CDlgPlayerlistClub&, const TCompleteWorld&)> edit;  // returns the person to check
            std::function<void(const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t person)>
                check;
            // Answers the dialog a command opens (none: the error list is ignored).
            std::function<int(QDialog&)> nested = {};
        };
        // Shared by reference with the lambdas: otherClub is set for each case before its edit
        // runs, searched during the edit, and current points at the live install so the search
        // answer can read its world.
        uint32_t otherClub = 0;
        uint32_t searched = 0;
        TSquadInstall* current = nullptr;
        // Shows the page, selects its first row and returns the selected person's id.
        auto firstOf = [](CDlgPlayerlistClub& e, int page) {
            e.ShowListPage(page);
            e.List(page)->setCurrentItem(e.List(page)->topLevelItem(0));
            return e.SelectedPerson();
        };
        auto personIn = [](const TCompleteWorld& world, uint32_t id) { return *world.Persons().Find(id); };
        const Case cases[] = {
            {"a height typed",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 const uint32_t id = firstOf(e, SQUADPAGE_FIRST_TEAM);
                 // Tab 3 holds the height field, which is found by its accessible name rather than
                 // by position.
                 e.PlayerTabs()->setCurrentIndex(3);
                 auto* height = qobject_cast<CSpinEditCtrl*>(
                     [&] {
                         for (QWidget* c : e.PlayerPage(3)->findChildren<QWidget*>())
                             if (c->accessibleName() == QStringLiteral("Altezza"))
                                 return c;
                         return static_cast<QWidget*>(nullptr);
                     }());
                 height->setText(QStringLiteral("199"));
                 return id;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t, uint32_t id) {
                 CPlayer expected = personIn(before, id);
                 // Only the height may differ: the whole person is compared with the one loaded
                 // before.
                 expected.m_u8Height = 199;
                 QVERIFY(personIn(after, id) == expected);
             }},
            {"a career entry added and its goals typed",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 const uint32_t id = firstOf(e, SQUADPAGE_FIRST_TEAM);
                 e.PlayerTabs()->setCurrentIndex(4);
                 auto* hist = qobject_cast<CDlgPlayerHist*>(e.PlayerPage(4));
                 // The new career entry goes last, so the last row is selected before field 3, the
                 // goals, is typed.
                 Done(hist->OnCommand(CDlgPlayerHist::ID_NEW_CAREER_ENTRY), __LINE__);
                 hist->Career()->setCurrentItem(hist->Career()->topLevelItem(hist->Career()->topLevelItemCount() - 1));
                 hist->EntryField(3)->setText(QStringLiteral("7"));
                 return id;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t, uint32_t id) {
                 const CPlayer& was = personIn(before, id);
                 const CPlayer& now = personIn(after, id);
                 QCOMPARE(now.m_aHistory.size(), was.m_aHistory.size() + 1);
                 QCOMPARE(now.m_aHistory.back().m_u16Goals, uint16_t{7});
                 // The new entry is expected to start on 1 July 2006.
                 QCOMPARE(now.m_aHistory.back().m_From, DayNumber(2006, 7, 1));
             }},
            {"abilities +10 %",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 const uint32_t id = firstOf(e, SQUADPAGE_FIRST_TEAM);
                 e.PlayerTabs()->setCurrentIndex(2);
                 qobject_cast<QAbstractButton*>(FindControl(e.PlayerPage(2), CDlgPlayerAbilities::IDC_PLUS10))->click();
                 return id;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t, uint32_t id) {
                 CPlayer expected = personIn(before, id);
                 // The +10 % button is expected to match RescaleAbilities with 110.
                 RescaleAbilities(expected, 110);
                 QVERIFY(personIn(after, id) == expected);
             }},
            {"a new player (copy) in the first team",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 firstOf(e, SQUADPAGE_FIRST_TEAM);
                 // The copy becomes the selected person, but the check goes by name through
                 // NewMembers, since ids may change between loads.
                 Done(e.OnCommand(CDlgPlayerlistClub::ID_NEW_PLAYER_COPY), __LINE__);
                 return e.SelectedPerson();
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t) {
                 const std::vector<CPlayer> added = NewMembers(before, after, club);
                 QCOMPARE(added.size(), size_t{1});
                 const CPlayer& p = added[0];
                 QCOMPARE(p.m_bReserve, uint8_t{0});
                 // The copy is a first-team player and not staff.
                 QCOMPARE(p.m_u8StaffKind, uint8_t{0});
                 QVERIFY(p.m_szLastName[0] != 0);
             }},
            {"a player moved to the reserves",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 const uint32_t id = firstOf(e, SQUADPAGE_FIRST_TEAM);
                 Done(e.OnCommand(CDlgPlayerlistClub::ID_MOVE_TEAM), __LINE__);
                 return id;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t, uint32_t id) {
                 CPlayer expected = personIn(before, id);
                 expected.m_bReserve = 1;
                 QVERIFY(personIn(after, id) == expected);
             }},
            {"a coach created",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 e.ShowListPage(SQUADPAGE_MANAGEMENT);
                 // Offset 1 from ID_NEW_STAFF_BASE creates a staff member of kind 1.
                 Done(e.OnCommand(CDlgPlayerlistClub::ID_NEW_STAFF_BASE + 1), __LINE__);
                 return e.SelectedPerson();
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t) {
                 const std::vector<CPlayer> added = NewMembers(before, after, club);
                 QCOMPARE(added.size(), size_t{1});
                 QCOMPARE(added[0].m_u8StaffKind, uint8_t{1});
             }},
            {"a player released to the free agents",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 const uint32_t id = firstOf(e, SQUADPAGE_FIRST_TEAM);
                 // Deleting releases the player: the club has one member fewer and the free agent
                 // list one more, the last of them with the same last name.
                 Done(e.OnCommand(CDlgPlayerlistClub::ID_DELETE), __LINE__);
                 return id;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t id) {
                 const CClub& now = *after.Country(ClubCountryOf(club)).FindClub(club);
                 QCOMPARE(now.MemberCount(), before.Country(ClubCountryOf(club)).FindClub(club)->MemberCount() - 1);
                 QCOMPARE(after.m_aWithoutClub.size(), before.m_aWithoutClub.size() + 1);
                 const CPlayer& freed = personIn(after, after.m_aWithoutClub.back());
                 QCOMPARE(QByteArray(freed.m_szLastName), QByteArray(personIn(before, id).m_szLastName));
             }},
            {"a player transferred to another club through the club chooser",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 const uint32_t id = firstOf(e, SQUADPAGE_FIRST_TEAM);
                 // The command opens the club chooser, answered by nested with otherClub.
                 Done(e.OnCommand(CDlgPlayerlistClub::ID_TRANSFER), __LINE__);
                 return id;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t) {
                 const std::vector<CPlayer> added = NewMembers(before, after, otherClub);
                 QCOMPARE(added.size(), size_t{1});
                 // NewMembers with the loads swapped finds the one member the club lost.
                 QCOMPARE(NewMembers(after, before, club).size(), size_t{1});
                 QCOMPARE(added[0].m_iClub, otherClub);
             },
             [&](QDialog& d) {
                 auto* chooser = qobject_cast<CDlgChooseClub*>(&d);
                 // If otherClub is 0 or not offered, the chooser is rejected and the transfer does
                 // not happen.
                 if (!chooser || !chooser->SelectClub(otherClub))
                     return int{QDialog::Rejected};
                 chooser->OnOK();
                 return chooser->result();
             }},
            {"a free agent hired through the player chooser",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 // Hiring from the reserves page opens the player chooser; its first free agent
                 // joins as a reserve.
                 e.ShowListPage(SQUADPAGE_RESERVES);
                 Done(e.OnCommand(CDlgPlayerlistClub::ID_HIRE), __LINE__);
                 return e.SelectedPerson();
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t) {
                 QCOMPARE(after.m_aWithoutClub.size() + 1, before.m_aWithoutClub.size());
                 const std::vector<CPlayer> added = NewMembers(before, after, club);
                 QCOMPARE(added.size(), size_t{1});
                 QCOMPARE(added[0].m_bReserve, uint8_t{1});
             },
             [&](QDialog& d) {
                 auto* chooser = qobject_cast<CDlgPlayerSelect*>(&d);
                 if (!chooser || !chooser->SelectClub(CDlgPlayerSelect::kFreeAgents) || chooser->PlayerList()->count() == 0)
                     return int{QDialog::Rejected};
                 chooser->PlayerList()->setCurrentRow(0);
                 chooser->OnOK();
                 return chooser->result();
             }},
            {"a free agent found by the search and hired into the first team",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld& world) -> uint32_t {
                 firstOf(e, SQUADPAGE_FIRST_TEAM);
                 // The first free agent of the world loaded before the edit is the one searched
                 // for and hired.
                 searched = world.m_aWithoutClub.front();
                 qobject_cast<QAbstractButton*>(FindControl(&e, CDlgPlayerlistClub::IDC_SEARCH))->click();
                 return searched;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t id) {
                 QCOMPARE(after.m_aWithoutClub.size() + 1, before.m_aWithoutClub.size());
                 const std::vector<CPlayer> added = NewMembers(before, after, club);
                 QCOMPARE(added.size(), size_t{1});
                 QCOMPARE(added[0].m_iId, id);
                 QCOMPARE(added[0].m_bReserve, uint8_t{0});
             },
             [&](QDialog& d) {
                 if (auto* search = qobject_cast<CDlgPlayerSearch*>(&d)) {
                     const CPlayer* p = current->window->World().Persons().Find(searched);
                     // The search form is filled from the live world, which still holds the person
                     // at this id.
                     search->LastName()->setText(QString::fromLatin1(p->m_szLastName));
                     search->FirstName()->setText(QString::fromLatin1(p->m_szFirstName));
                     search->OnOK();
                     return search->result();
                 }
                 auto* result = qobject_cast<CDlgSearchResult*>(&d);
                 // WaitForSearch must finish before the rows can be read; a failed search rejects
                 // the dialog.
                 if (!result || !result->WaitForSearch())
                     return int{QDialog::Rejected};
                 for (size_t row = 0; row < result->Rows().size(); ++row)
                     if (result->Rows()[row].m_Hit.m_uPersonId == searched) {
                         result->SelectRow(static_cast<int>(row));
                         // Hiring from the result row does the work; the result dialog is then
                         // rejected, and the test expects the hire to stay.
                         result->OnCommand(CDlgSearchResult::ID_HIRE);
                     }
                 return int{QDialog::Rejected};
             }},
            {"the reserves generated anew, the first team left alone",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 // Generating on the reserves page opens the club generator, accepted with its
                 // defaults.
                 e.ShowListPage(SQUADPAGE_RESERVES);
                 Done(e.OnCommand(CDlgPlayerlistClub::ID_GENERATE_TEAM), __LINE__);
                 return 0;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t) {
                 const std::vector<uint32_t> ids{club};
                 auto names = [](const TCompleteWorld& world, const std::vector<uint32_t>& members) {
                     std::vector<std::string> out;
                     for (uint32_t id : members)
                         out.push_back(world.Persons().Find(id)->m_szLastName);
                     return out;
                 };
                 // First-team last names are compared in order, because the generated players get
                 // new ids.
                 QCOMPARE(names(after, SquadPageMembers(after, ids, SQUADPAGE_FIRST_TEAM)),
                          names(before, SquadPageMembers(before, ids, SQUADPAGE_FIRST_TEAM)));
                 QVERIFY(!SquadPageMembers(after, ids, SQUADPAGE_RESERVES).empty());
                 // The free agent count does not change.
                 QCOMPARE(after.m_aWithoutClub.size(), before.m_aWithoutClub.size());
             },
             [&](QDialog& d) {
                 auto* generator = qobject_cast<CDlgClubGenerator*>(&d);
                 if (!generator)
                     return int{QDialog::Rejected};
                 generator->OnOK();
                 return generator->result();
             }},
            {"a new player from the generator in the reserves",
             [&](CDlgPlayerlistClub& e, const TCompleteWorld&) -> uint32_t {
                 // The player generator is accepted with its defaults; the new player lands in the
                 // reserves as a player.
                 e.ShowListPage(SQUADPAGE_RESERVES);
                 Done(e.OnCommand(CDlgPlayerlistClub::ID_NEW_PLAYER_GENERATOR), __LINE__);
                 return 0;
             },
             [&](const TCompleteWorld& before, const TCompleteWorld& after, uint32_t club, uint32_t) {
                 const std::vector<CPlayer> added = NewMembers(before, after, club);
                 QCOMPARE(added.size(), size_t{1});
                 QCOMPARE(added[0].m_bReserve, uint8_t{1});
                 QCOMPARE(added[0].m_u8StaffKind, uint8_t{0});
             },
             [&](QDialog& d) {
                 auto* generator = qobject_cast<CDlgPlayerGenerator*>(&d);
                 if (!generator)
                     return int{QDialog::Rejected};
                 generator->OnOK();
                 return generator->result();
             }},
        };
        for (const Case& c : cases) {
            // Each case gets a fresh copy of the installation, so no case sees another's edits.
            TSquadInstall install;
            current = &install;
            DlgMainMenu& w = *install.window;
            const uint32_t club = FullClub(w.World());
            otherClub = 0;
            // The last non-national club of the same country with fewer than 50 members becomes
            // the transfer target, or 0 if there is none.
            for (const auto& [id, other] : w.World().Country(ClubCountryOf(club)).Clubs())
                if (id != club && !other->IsNationalTeam() && other->MemberCount() < 50)
                    otherClub = id;
            QVERIFY2(club != 0, c.what);
            uint32_t person = 0;
            install.act = [&](QDialog& d) {
                if (auto* editor = qobject_cast<CDlgPlayerlistClub*>(&d)) {
                    editor->show();
                    person = c.edit(*editor, w.World());
                    editor->OnOK();
                    return editor->result();
                }
                // The error list is answered with "Ignora" even when the case has its own nested
                // answer.
                if (c.nested && !qobject_cast<CDlgErrorMessage*>(&d))
                    return c.nested(d);
                return AnswerErrors(d, true);
            };
            // Loaded from the files before the editor opens, as the base of the comparison.
            const std::unique_ptr<TCompleteWorld> before = install.Reloaded();
            w.OpenSquadEditor(club, 0);
            QVERIFY2(w.Document().CanUndo(), c.what);
            // The editor's changes form one undo step whose name begins with "Modifica rosa ".
            QVERIFY(w.Document().UndoName().rfind("Modifica rosa ", 0) == 0);
            QVERIFY(install.Save());
            const std::unique_ptr<TCompleteWorld> after = install.Reloaded();
            c.check(*before, *after, club, person);
            // A failed QVERIFY or QCOMPARE inside check returns only from that lambda; this picks
            // the failure up and names the case.
            if (QTest::currentTestFailed())
                QFAIL(c.what);
            // Undo and save again must give back the files as they were.
            w.Undo();
            QVERIFY(install.Save());
            QVERIFY2(install.ChangedFiles().empty(), c.what);
        }
    }

    // A squad that fails the check: "OK" goes back to the editor, "Ignora" closes it
    // with the problems kept; Cancel takes back what was done.
    void SquadCheckAndCancel()
    {
        TSquadInstall install;
        DlgMainMenu& w = *install.window;
        const uint32_t club = FullClub(w.World());
        std::vector<int> reported;
        bool stayedOpen = false;
        bool ignore = false;
        // The first OK meets an error list answered with "OK", which leaves the editor open;
        // ignore then turns true, and the second OK, answered with "Ignora", closes it.
        install.act = [&](QDialog& d) {
            auto* editor = qobject_cast<CDlgPlayerlistClub*>(&d);
            if (!editor)
                return AnswerErrors(d, ignore);
            editor->show();
            // Move the first team down to 13 and add a second coach.
            while (SquadPageMembers(w.World(), {club}, SQUADPAGE_FIRST_TEAM).size() > 13) {
                editor->ShowListPage(SQUADPAGE_FIRST_TEAM);
                editor->List(0)->setCurrentItem(editor->List(0)->topLevelItem(0));
                editor->OnCommand(CDlgPlayerlistClub::ID_MOVE_TEAM);
            }
            editor->ShowListPage(SQUADPAGE_MANAGEMENT);
            editor->OnCommand(CDlgPlayerlistClub::ID_NEW_STAFF_BASE + 1);
            editor->OnCommand(CDlgPlayerlistClub::ID_NEW_STAFF_BASE + 1);
            editor->OnOK();
            // Not accepted and still shown: "OK" on the error list sent the user back to the
            // editor.
            stayedOpen = editor->result() != QDialog::Accepted && editor->isVisible();
            reported = editor->Problems();
            ignore = true;
            editor->OnOK();
            return editor->result();
        };
        w.OpenSquadEditor(club, 0);
        QVERIFY(stayedOpen);
        // The problem list has to include ids 579 and 580.
        QVERIFY(std::find(reported.begin(), reported.end(), 579) != reported.end());
        QVERIFY(std::find(reported.begin(), reported.end(), 580) != reported.end());
        // Closing with "Ignora" keeps the edits as an undo step.
        QVERIFY(w.Document().CanUndo());
        w.Undo();

        // Cancel: a new player and a move, then Escape.
        install.act = [&](QDialog& d) {
            auto* editor = qobject_cast<CDlgPlayerlistClub*>(&d);
            editor->show();
            editor->ShowListPage(SQUADPAGE_FIRST_TEAM);
            editor->OnCommand(CDlgPlayerlistClub::ID_NEW_PLAYER_COPY);
            editor->OnCommand(CDlgPlayerlistClub::ID_MOVE_TEAM);
            // Escape rejects the editor, so the new player and the move are taken back.
            editor->reject();
            return editor->result();
        };
        w.OpenSquadEditor(club, 0);
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(install.Save());
        // No undo step and no changed file after the cancel.
        QCOMPARE(install.ChangedFiles(), std::vector<std::string>{});
    }

    // The questions that delete players default to No; No keeps the squad.
    void DeleteQuestionsDefaultToNo()
    {
        // Every question is answered No.
        CRecordingPrompt prompt(PromptAnswer::No);
        TSquadInstall install(&prompt);
        DlgMainMenu& w = *install.window;
        const uint32_t club = FullClub(w.World());
        install.act = [&](QDialog& d) {
            auto* editor = qobject_cast<CDlgPlayerlistClub*>(&d);
            if (!editor)
                return AnswerErrors(d, true);
            editor->show();
            editor->ShowListPage(SQUADPAGE_FIRST_TEAM);
            // Both delete commands ask a question; with No answered, nothing is removed.
            editor->OnCommand(CDlgPlayerlistClub::ID_DELETE);
            editor->OnCommand(CDlgPlayerlistClub::ID_DELETE_TEAM);
            editor->OnOK();
            return editor->result();
        };
        w.OpenSquadEditor(club, 0);
        std::vector<int> asked;
        // Each question offers Yes and No with No as the default.
        for (const auto& m : prompt.Messages()) {
            asked.push_back(m.stringId);
            QCOMPARE(m.buttons, PromptButtons::YesNo);
            QVERIFY(m.defaultAnswer == PromptAnswer::No);
        }
        // The two questions come in the order the commands ran, with string ids 238 and 222.
        QCOMPARE(asked, (std::vector<int>{238, 222}));
        // No deletion happened, so no undo step exists.
        QVERIFY(!w.Document().CanUndo());
    }

    // Every input is named, for a player and for a staff member; the context menus
    // offer their entries; a person chosen by the caller is shown.
    void ControlsAreNamedAndMenusComplete()
    {
        TSquadInstall install;
        DlgMainMenu& w = *install.window;
        const uint32_t club = FullClub(w.World());
        const CClub& c = *w.World().Country(ClubCountryOf(club)).FindClub(club);
        uint32_t staff = 0;
        // Keeps the last staff member of the club, the person the editor is asked to show.
        for (int i = 0; i < c.MemberCount(); ++i)
            if (w.World().Persons().Find(c.Member(i))->m_u8StaffKind != 0)
                staff = c.Member(i);
        QVERIFY(staff != 0);
        install.act = [&](QDialog& d) {
            auto* editor = qobject_cast<CDlgPlayerlistClub*>(&d);
            editor->show();
            // The checks run in a lambda called at once, so a failing QCOMPARE returns from it
            // alone and the act lambda can still return an int after rejecting.
            [&] {
                // Opening with a staff member selects them and shows the management page.
                QCOMPARE(editor->SelectedPerson(), staff);
                QCOMPARE(editor->ListPage(), int{SQUADPAGE_MANAGEMENT});
                CheckNamed(editor);
                editor->ShowListPage(SQUADPAGE_FIRST_TEAM);
                CheckNamed(editor);
                QVERIFY(editor->StatusText(0).startsWith(QStringLiteral("Giocatori: ")));
                QVERIFY(editor->StatusText(2).startsWith(QStringLiteral("Conto: ")));
                QMenu* first = editor->ListMenu(SQUADPAGE_FIRST_TEAM);
                QStringList entries;
                for (QAction* a : first->actions())
                    entries << a->text();
                QVERIFY(entries.contains(QStringLiteral("Sposta in seconda squadra")));
                QVERIFY(entries.contains(QStringLiteral("Squadra")));
                QMenu* reserves = editor->ListMenu(SQUADPAGE_RESERVES);
                bool up = false;
                for (QAction* a : reserves->actions())
                    up = up || a->text() == QStringLiteral("Trasferisci in prima squadra");
                QVERIFY(up);
                // The second argument changes how many entries the management menu offers.
                QCOMPARE(editor->ListMenu(SQUADPAGE_MANAGEMENT, false)->actions().size(), 3 + 1 + 3);
                QCOMPARE(editor->ListMenu(SQUADPAGE_MANAGEMENT, true)->actions().size(), 18 + 1 + 3);
            }();
            editor->reject();
            return editor->result();
        };
        // The person id passed here is the one the editor should show selected.
        w.OpenSquadEditor(club, staff);
    }
};

}  // namespace

KORA_UI_TEST(TestSquadEditorSample);
KORA_UI_TEST(TestSquadEditor);
#include "test_squad_editor.moc"
