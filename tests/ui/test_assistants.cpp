/*
 * Exercises the player assistants against a copy of the sample installation opened in the main
 * window: search and its result menu, fast transfers, free agents, club localisation, duplicates
 * and player comparison. Most tests install a dialog runner on the window that receives each modal
 * dialog the window opens and plays the user's part, returning the dialog's result. Each action
 * must add exactly one undo step to the document. Saving and reloading then checks the written
 * files, and undoing with Ctrl+Z must bring the database files back to the bytes recorded when
 * they were copied. The search results are also compared with the kora-db command-line tool.
 */
#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "app/Document.h"
#include "common/Language.h"
#include "tools/PlayerAssistants.h"
#include "ui/assistants/DlgFastTransfer.h"
#include "ui/assistants/DlgLocalisation.h"
#include "ui/assistants/DlgPlayerCompare.h"
#include "ui/assistants/DlgPlayerSearch.h"
#include "ui/assistants/DlgPlayerWithoutClub.h"
#include "ui/assistants/DlgSearchResult.h"
#include "ui/assistants/PlayerDouble.h"
#include "ui/common/ControlId.h"
#include "ui/controls/LocaleListCtrl.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/common/DlgErrorMessage.h"
#include "ui/squad/DlgPlayerlistClub.h"
#include "world/Installation.h"
#include "world/World.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The sample installation in a folder of its own, open in the main window.
struct TInstall : TSampleCopy {
    // The window keeps a pointer to this prompt. Members are destroyed in reverse order, so the
    // window goes before the prompt it refers to.
    CQuietPrompt prompt;
    std::unique_ptr<DlgMainMenu> window;

    TInstall()
    {
        // The TSampleCopy base is constructed first, so the installation has already been copied
        // and its original bytes recorded before the window loads it.
        window = std::make_unique<DlgMainMenu>(MainWindowOptions(dir.Path(), prompt));
        window->show();
        // England, on its first club (the national team comes first).
        window->SelectContinent(World().Country(14).m_u8Continent & 7);
        window->SelectCountry(14);
        window->SelectClubRow(1);
    }

    TCompleteWorld& World() { return window->World(); }
    bool Save() { return window->Document().Save(); }


    // The world as the saved files give it back.
    std::unique_ptr<TCompleteWorld> Reloaded()
    {
        auto world = std::make_unique<TCompleteWorld>();
        // A fresh world loaded from disk, independent of the window's in-memory state, so checks
        // see only what Save wrote.
        LoadInstallation(*world, dir.Path().string());
        return world;
    }

    void CtrlZ(int times)
    {
        // Key clicks only act as shortcuts on the active window. If activation fails, the test
        // only warns, and later byte comparisons will show any undo that did not happen.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window not active");
        // Each Ctrl+Z undoes one document step, so times must equal the number of steps to take
        // back.
        for (int i = 0; i < times; ++i)
            QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    }
};

// The person ids kora-db search prints for the arguments.
std::vector<uint32_t> KoraDbSearch(const std::string& install, const QStringList& patternArgs)
{
    QProcess process;
    // The arguments are: search, the installation folder, the patterns, and --json.
    process.start(QStringLiteral(KORA_DB_PATH),
                  QStringList{QStringLiteral("search"), QString::fromStdString(install)} + patternArgs +
                      QStringList{QStringLiteral("--json")});
    std::vector<uint32_t> ids;
    // On a 60-second timeout the list comes back empty, which makes the comparison with the
    // window's results fail.
    if (!process.waitForFinished(60000))
        return ids;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Ids are pulled out by pattern in the order printed, so comparing them with the window's rows
    // also checks that both list hits in the same order.
    static const QRegularExpression re(QStringLiteral("\"person_id\": (\\d+)"));
    for (auto it = re.globalMatch(out); it.hasNext();)
        ids.push_back(it.next().captured(1).toUInt());
    return ids;
}

// A club of another country than the person's, with room.
uint32_t OtherClub(const TCompleteWorld& world, uint32_t personId)
{
    const int own = ClubCountryOf(world.Persons().Find(personId)->m_iClub);
    // Countries 1 to 205 are scanned in order, and the first club found that qualifies is
    // returned.
    for (int c = 1; c < 206; ++c) {
        if (c == own)
            continue;
        // MemberCount below CLUB_MAX_MEMBERS - 2 means at least three free places.
        for (const auto& [id, club] : world.Country(c).Clubs())
            if (!club->IsNationalTeam() && club->MemberCount() < CLUB_MAX_MEMBERS - 2)
                return id;
    }
    // 0 when no other country has such a club.
    return 0;
}

class TestAssistants : public QObject {
    Q_OBJECT
private slots:
    // The search criteria are static and carry over from one dialog to the next, so each test
    // starts from default criteria.
    void init() { CDlgPlayerSearch::Criteria() = TSearchCriteria(); }

    // The window search finds what kora-db search finds; a free agent sends the user
    // back to the criteria (kept, upper-cased), a club player ends in his club.
    void SearchFindsWhatTheCommandLineFindsAndShowsTheClub()
    {
        TInstall inst;
        DlgMainMenu& w = *inst.window;
        QVERIFY(!inst.World().m_aWithoutClub.empty());
        const uint32_t freeAgent = inst.World().m_aWithoutClub.front();
        const std::string freeName = inst.World().Persons().Find(freeAgent)->m_szLastName;

        int searches = 0;
        QString keptLastName;
        std::vector<std::vector<uint32_t>> found;
        uint32_t chosenClub = 0, chosenPerson = 0;
        bool sortReversed = false, hireGreyed = true, squadOpened = false, edited = false;
        // The lambda is called for every modal dialog in the loop that OnCommand starts. It
        // dispatches on the dialog's type, and the variables it captures record what happened for
        // the checks after the loop.
        w.SetDialogRunner([&](QDialog& d) -> int {
            if (auto* s = dynamic_cast<CDlgPlayerSearch*>(&d)) {
                ++searches;
                // First search: the free agent's last name in lower case, which the dialog is
                // expected to store upper-cased.
                if (searches == 1) {
                    s->LastName()->setText(QString::fromLatin1(freeName.c_str()).toLower());
                } else if (searches == 2) {
                    keptLastName = s->LastName()->text();
                    s->LastName()->setText(QStringLiteral("m*"));
                    s->FirstName()->setText(QStringLiteral("?*"));
                } else {
                    return QDialog::Rejected;
                }
                s->OnOK();
                return d.result();
            }
            if (auto* errors = qobject_cast<CDlgErrorMessage*>(&d)) {
                d.show();
                // Error messages that the loop shows are dismissed with Ignore, so the loop
                // carries on.
                qobject_cast<QAbstractButton*>(FindControl(errors, CDlgErrorMessage::IDC_IGNORE))->click();
                return d.result();
            }
            if (auto* squad = dynamic_cast<CDlgPlayerlistClub*>(&d)) {
                // Opened on the found player: his nickname is edited there.
                squad->show();
                // The squad dialog must open on the club and person chosen in the second result
                // list.
                squadOpened = squad->ClubId() == chosenClub && squad->SelectedPerson() == chosenPerson;
                for (QLineEdit* e : squad->findChildren<QLineEdit*>())
                    if (e->accessibleName() == QStringLiteral("Soprannome") && e->isVisible()) {
                        e->setText(QStringLiteral("Trovato"));
                        edited = true;
                        break;
                    }
                squad->OnOK();
                return d.result();
            }
            auto* r = dynamic_cast<CDlgSearchResult*>(&d);
            if (!r)
                return QDialog::Rejected;
            r->show();
            // If the result list does not finish its search, the dialog is rejected, which leaves
            // found short and fails the size check.
            if (!r->WaitForSearch())
                return QDialog::Rejected;
            std::vector<uint32_t> ids;
            for (const TSearchRow& row : r->Rows())
                ids.push_back(row.m_Hit.m_uPersonId);
            found.push_back(ids);
            int pick = -1;
            for (size_t i = 0; i < r->Rows().size() && pick < 0; ++i) {
                // In the first result list the first free agent (club id 0) is picked, which leads
                // back to the criteria dialog. In the second list, the first row with a club is
                // picked.
                const bool wantFree = searches == 1;
                if ((r->Rows()[i].m_Hit.m_uClubId == 0) == wantFree)
                    pick = static_cast<int>(i);
            }
            if (pick < 0)
                return QDialog::Rejected;
            if (searches == 2) {
                r->SortByColumn(SEARCHCOL_LAST_NAME);
                const std::string first = r->Rows().front().m_astrText[SEARCHCOL_LAST_NAME];
                // After two sorts by last name, the row that came first must be last, and the
                // grid's first cell must match the new first row, which checks that the view
                // follows the sorted data.
                r->SortByColumn(SEARCHCOL_LAST_NAME);  // the second click turns the order round
                sortReversed = r->Rows().back().m_astrText[SEARCHCOL_LAST_NAME] == first &&
                               r->CellText(0, SEARCHCOL_LAST_NAME) ==
                                   QString::fromLatin1(r->Rows().front().m_astrText[SEARCHCOL_LAST_NAME].c_str());
                // Sorting changed the row order, so the club player is looked up again and his
                // club and person are recorded for the squad check.
                for (size_t i = 0; i < r->Rows().size(); ++i)
                    if (r->Rows()[i].m_Hit.m_uClubId) {
                        pick = static_cast<int>(i);
                        break;
                    }
                chosenClub = r->Rows()[static_cast<size_t>(pick)].m_Hit.m_uClubId;
                chosenPerson = r->Rows()[static_cast<size_t>(pick)].m_Hit.m_uPersonId;
            }
            r->SelectRow(pick);
            // Opened from the main window there is no club to hire into.
            QMenu* menu = r->ResultMenu();
            // Every "Assumi giocatore" entry must be disabled.
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("Assumi giocatore"))
                    hireGreyed = hireGreyed && !a->isEnabled();
            // ResultMenu hands over a new menu that the caller deletes.
            delete menu;
            // For a free agent this goes back to the criteria dialog, and for a club player it
            // opens that club's squad dialog.
            r->OnCommand(CDlgSearchResult::ID_SHOW_CLUB);
            return d.result();
        });
        w.OnCommand(DlgMainMenu::IDC_PLAYER_SEARCH);

        QCOMPARE(searches, 2);
        QCOMPARE(keptLastName, QString::fromLatin1(freeName.c_str()).toUpper());
        QCOMPARE(found.size(), size_t{2});
        QVERIFY(std::find(found[0].begin(), found[0].end(), freeAgent) != found[0].end());
        // The second search must match the tool's output id for id, with the same patterns passed
        // as options.
        QCOMPARE(found[1], KoraDbSearch(inst.dir.Path().string(), {QStringLiteral("--last-name"), QStringLiteral("m*"),
                                                                   QStringLiteral("--first-name"), QStringLiteral("?*")}));
        QCOMPARE(found[0], KoraDbSearch(inst.dir.Path().string(), {QString::fromLatin1(freeName.c_str())}));
        // Guards against both sides agreeing on an almost empty result.
        QVERIFY(found[1].size() > 50);
        QVERIFY(sortReversed);
        QVERIFY(hireGreyed);
        // The squad loop ends in the found player's club.
        QVERIFY(chosenClub != 0);
        QCOMPARE(w.CurrentClub(), chosenClub);
        QVERIFY(chosenPerson != 0);
        QVERIFY(squadOpened);
        QVERIFY(edited);

        // The edit is in the saved files, and Ctrl+Z takes it back to the loaded bytes.
        QVERIFY(inst.Save());
        QCOMPARE(QString::fromLatin1(inst.Reloaded()->Persons().Find(chosenPerson)->m_szNickname),
                 QStringLiteral("Trovato"));
        // The nickname edit is a single step, so one Ctrl+Z must restore every database file to
        // its copied bytes.
        inst.CtrlZ(1);
        QVERIFY(inst.Save());
        QCOMPARE(inst.ChangedFiles(), std::vector<std::string>{});
    }

    // "Assumi giocatore" hires into the club the search was opened for (its reserves
    // here), one step.
    void ResultMenuHiresIntoTheClubOfTheSearch()
    {
        TInstall inst;
        CDocument& doc = inst.window->Document();
        uint32_t hireClub = 0;
        // The loop keeps overwriting hireClub, so the last English club that is not the national
        // team and has at least four free places is used.
        for (const auto& [id, club] : inst.World().Country(14).Clubs())
            if (!club->IsNationalTeam() && club->MemberCount() < CLUB_MAX_MEMBERS - 3)
                hireClub = id;
        QVERIFY(hireClub);
        // Or-ing CLUB_RESERVE_FLAG into the club id makes the search hire into that club's
        // reserves.
        CDlgSearchResult r(doc, {"", "M*", ""}, hireClub | CLUB_RESERVE_FLAG, false);
        CheckNamed(&r);
        r.show();
        QVERIFY(r.WaitForSearch());
        int row = -1;
        // A player from a club outside England is picked, so the hire really moves him into
        // another country.
        for (size_t i = 0; i < r.Rows().size() && row < 0; ++i)
            if (r.Rows()[i].m_Hit.m_uClubId && ClubCountryOf(r.Rows()[i].m_Hit.m_uClubId) != 14)
                row = static_cast<int>(i);
        QVERIFY(row >= 0);
        r.SelectRow(row);
        const uint32_t person = r.Rows()[static_cast<size_t>(row)].m_Hit.m_uPersonId;
        const uint32_t before = inst.World().Persons().Find(person)->m_iClub;
        std::unique_ptr<QMenu> menu(r.ResultMenu());
        std::map<QString, bool> enabled;
        for (QAction* a : menu->actions())
            enabled[a->text()] = a->isEnabled();
        QVERIFY(enabled[QStringLiteral("Assumi giocatore")]);
        QVERIFY(enabled[QStringLiteral("Trasferisci giocatore")]);
        QVERIFY(!enabled[QStringLiteral("Mostra club")]);  // not offered here

        const size_t steps = doc.StepCount();
        r.OnCommand(CDlgSearchResult::ID_HIRE);
        // The hire must be recorded as exactly one undo step.
        QCOMPARE(doc.StepCount(), steps + 1);
        const CPlayer* p = inst.World().Persons().Find(person);
        // CLUB_ID_MASK strips the flag bits from m_iClub. The reserve side is checked through
        // m_bReserve instead.
        QCOMPARE(p->m_iClub & CLUB_ID_MASK, hireClub);
        QVERIFY(p->m_bReserve);
        QCOMPARE(r.Rows()[static_cast<size_t>(row)].m_Hit.m_uClubId, hireClub);  // the row follows
        // The country cell now shows England's name in the current database language.
        QCOMPARE(r.CellText(row, SEARCHCOL_COUNTRY),
                 QString::fromLatin1(inst.World().Country(14).m_aszName[GetDatabaseLanguage()]));
        QVERIFY(doc.Undo());
        // Undo restores the whole m_iClub value, flags included.
        QCOMPARE(inst.World().Persons().Find(person)->m_iClub, before);
    }

    // Transfer and release from menu 210 of the search the main window opens, each
    // one step; undone with Ctrl+Z, the saved files are the loaded ones byte for byte.
    void ResultMenuTransfersAndReleasesThroughTheMainWindow()
    {
        TInstall inst;
        DlgMainMenu& w = *inst.window;
        uint32_t person = 0, other = 0;
        int askedCountry = 0;
        bool moved = false, released = false;
        w.SetDialogRunner([&](QDialog& d) -> int {
            if (auto* s = dynamic_cast<CDlgPlayerSearch*>(&d)) {
                s->LastName()->setText(QStringLiteral("m*"));
                s->OnOK();
                return d.result();
            }
            auto* r = dynamic_cast<CDlgSearchResult*>(&d);
            if (!r || !r->WaitForSearch())
                return QDialog::Rejected;
            int row = -1;
            for (size_t i = 0; i < r->Rows().size() && row < 0; ++i)
                if (r->Rows()[i].m_Hit.m_uClubId)
                    row = static_cast<int>(i);
            if (row < 0)
                return QDialog::Rejected;
            r->SelectRow(row);
            person = r->Rows()[static_cast<size_t>(row)].m_Hit.m_uPersonId;
            other = OtherClub(inst.World(), person);
            // The chooser stands in for the interactive club choice. It records the country it was
            // asked for and always answers with the club from OtherClub.
            r->SetClubChooser([&](int country) {
                askedCountry = country;
                return other;
            });
            r->OnCommand(CDlgSearchResult::ID_TRANSFER);
            moved = (inst.World().Persons().Find(person)->m_iClub & CLUB_ID_MASK) == other;
            // Releasing right after the transfer must put the player among those without a club
            // and clear the row's club id.
            r->OnCommand(CDlgSearchResult::ID_DELETE);
            const auto& without = inst.World().m_aWithoutClub;
            released = std::find(without.begin(), without.end(), person) != without.end() &&
                       r->Rows()[static_cast<size_t>(row)].m_Hit.m_uClubId == 0;
            r->OnCancel();
            return d.result();
        });
        const size_t steps = w.Document().StepCount();
        w.OnCommand(DlgMainMenu::IDC_PLAYER_SEARCH);
        QVERIFY(moved);
        QVERIFY(released);
        QVERIFY(askedCountry > 0);
        // The transfer and the release are one step each.
        QCOMPARE(w.Document().StepCount(), steps + 2);

        QVERIFY(inst.Save());
        // The files must differ after the two actions, so the later byte-for-byte match really
        // shows that the undo worked.
        QVERIFY(!inst.ChangedFiles().empty());
        inst.CtrlZ(2);
        // With nothing left to undo, the two steps were the only ones recorded.
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(inst.Save());
        QCOMPARE(inst.ChangedFiles(), std::vector<std::string>{});
    }

    void FastTransfersMoveTwoPlayersAndUndoToTheSameFiles()
    {
        TInstall inst;
        DlgMainMenu& w = *inst.window;
        struct Moved {
            uint32_t person, club;
            int number;
        };
        std::vector<Moved> moved;
        // applied starts true and turns false if any step fails, including a player list with
        // fewer than two rows.
        bool applied = true;
        w.SetDialogRunner([&](QDialog& d) -> int {
            auto* t = dynamic_cast<CDlgFastTransfer*>(&d);
            if (!t)
                return QDialog::Rejected;
            t->show();
            CheckNamed(t);
            for (int n = 0; n < 2; ++n) {
                if (t->PlayerList()->count() < 2) {
                    applied = false;
                    break;
                }
                t->PlayerList()->setCurrentRow(n);
                // This assumes the dialog's player list shows the same players, in the same order,
                // as FastTransferPlayers returns for the country selected in the combo.
                const auto players = FastTransferPlayers(inst.World(), static_cast<int>(CDialogB::ComboValue(t->CountryCombo())), 4);
                const uint32_t person = players[static_cast<size_t>(n)].m_uPersonId;
                const uint32_t club = OtherClub(inst.World(), person);
                applied = applied && t->SelectNewClub(club);
                // The lowest free number is offered.
                const int number = FreeShirtNumbers(inst.World(), club, ETeamPart::FirstTeam, person).front();
                applied = applied && static_cast<int>(CDialogB::ComboValue(t->NumberCombo())) == number;
                applied = applied && t->Apply();
                moved.push_back({person, club, number});
            }
            t->OnOK();
            return d.result();
        });
        const size_t steps = w.Document().StepCount();
        w.OnCommand(DlgMainMenu::IDC_FAST_TRANSFERS);
        QVERIFY(applied);
        QCOMPARE(moved.size(), size_t{2});
        // Each Apply is one undo step.
        QCOMPARE(w.Document().StepCount(), steps + 2);

        QVERIFY(inst.Save());
        auto saved = inst.Reloaded();
        for (const Moved& m : moved) {
            const CPlayer* p = saved->Persons().Find(m.person);
            QVERIFY(p);
            QCOMPARE(p->m_iClub & CLUB_ID_MASK, m.club);
            // The first entry of m_au8ShirtNumber is expected to hold the new number after
            // reloading.
            QCOMPARE(int(p->m_au8ShirtNumber[0]), m.number);
        }
        inst.CtrlZ(2);
        QVERIFY(inst.Save());
        QCOMPARE(inst.ChangedFiles(), std::vector<std::string>{});
    }

    void FreeAgentSignedAndUndone()
    {
        TInstall inst;
        DlgMainMenu& w = *inst.window;
        const uint32_t agent = inst.World().m_aWithoutClub.front();
        uint32_t club = 0;
        // The loop keeps only the first club in the current country that is not the national team
        // and has room.
        for (const auto& [id, c] : inst.World().Country(w.CurrentCountry()).Clubs())
            if (!c->IsNationalTeam() && c->MemberCount() < CLUB_MAX_MEMBERS && !club)
                club = id;
        QVERIFY(club);
        w.SetDialogRunner([&](QDialog& d) -> int {
            auto* f = dynamic_cast<CDlgPlayerWithoutClub*>(&d);
            if (!f)
                return QDialog::Rejected;
            f->show();
            CheckNamed(f);
            f->List()->clearSelection();
            // Only the first free agent is selected, so exactly one player is signed.
            f->List()->item(0)->setSelected(true);
            // The chooser ignores the country it is given and always returns the chosen club.
            f->SetClubChooser([&](int) { return club; });
            f->TransferSelected();
            f->OnOK();
            return d.result();
        });
        w.OnCommand(DlgMainMenu::IDC_FREE_AGENTS);
        QVERIFY(inst.Save());
        auto saved = inst.Reloaded();
        QCOMPARE(saved->Persons().Find(agent)->m_iClub & CLUB_ID_MASK, club);
        // After signing, the player must no longer appear in the reloaded list of players without
        // a club.
        QVERIFY(std::find(saved->m_aWithoutClub.begin(), saved->m_aWithoutClub.end(), agent) ==
                saved->m_aWithoutClub.end());
        inst.CtrlZ(1);
        QVERIFY(inst.Save());
        QCOMPARE(inst.ChangedFiles(), std::vector<std::string>{});
    }

    void FreeAgentsDeletedKeepTheSelectionPlace()
    {
        TInstall inst;
        CDocument& doc = inst.window->Document();
        CDlgPlayerWithoutClub f(doc, 1);
        const size_t before = f.Persons().size();
        QVERIFY(before > 3);
        const uint32_t second = f.Persons()[1], third = f.Persons()[2];
        f.List()->clearSelection();
        f.List()->setCurrentRow(1);
        f.List()->item(1)->setSelected(true);
        // Deleting the second row removes that person from the world. The current row stays at
        // index 1, which now holds the former third person.
        QVERIFY(f.DeleteSelected());
        QCOMPARE(f.Persons().size(), before - 1);
        QVERIFY(!inst.World().Persons().Find(second));
        QCOMPARE(f.List()->currentRow(), 1);
        QCOMPARE(f.Persons()[1], third);
        // Undo brings the deleted person back into the world.
        QVERIFY(doc.Undo());
        QVERIFY(inst.World().Persons().Find(second));
    }

    void ClubNamesAdaptedInTheSecondLanguage()
    {
        TInstall inst;
        DlgMainMenu& w = *inst.window;
        const uint32_t club = w.CurrentClub();
        QVERIFY(club);
        QString secondClubName;
        bool ok = true;
        w.SetDialogRunner([&](QDialog& d) -> int {
            auto* l = dynamic_cast<CDlgLocalisation*>(&d);
            if (!l)
                return QDialog::Rejected;
            l->show();
            CheckNamed(l);
            ok = ok && CDialogB::ComboValue(l->ClubCombo()) == club;
            // The club grid has five rows. Row 0 is the name and row 3 the town, as the saved
            // checks below confirm.
            ok = ok && l->ClubGrid()->rowCount() == 5 && l->CountryGrid()->rowCount() > 0;
            l->ClubGrid()->SetText(0, LANG_ENGLISH, "Adapted Club");
            l->ClubGrid()->SetText(3, LANG_ENGLISH, "Adapted Town");
            // Another club: the first one's edits are kept, and come back with it.
            const int firstIndex = l->ClubCombo()->currentIndex();
            // Switching to another club must keep the first club's unsaved edits. The spin box
            // must follow the combo index.
            l->ClubCombo()->setCurrentIndex(firstIndex == 0 ? 1 : 0);
            ok = ok && l->ClubSpin()->value() == l->ClubCombo()->currentIndex();
            l->ClubGrid()->SetText(0, LANG_ENGLISH, "Second Club");
            // The second club's id is kept as text so it can be found again after reloading.
            secondClubName = QString::number(CDialogB::ComboValue(l->ClubCombo()));
            // Moving back through the spin box must bring back the first club and its edited name.
            l->ClubSpin()->setValue(firstIndex);
            ok = ok && CDialogB::ComboValue(l->ClubCombo()) == club;
            ok = ok && l->ClubGrid()->GetText(0, LANG_ENGLISH) == "Adapted Club";
            l->OnCancel();  // closing stores everything too
            return d.result();
        });
        const size_t steps = w.Document().StepCount();
        w.OnCommand(DlgMainMenu::ID_CLUB_LOCALISATION);
        QVERIFY(ok);
        // All edits, across both clubs, make up a single undo step.
        QCOMPARE(w.Document().StepCount(), steps + 1);
        QVERIFY(inst.Save());
        auto saved = inst.Reloaded();
        const CClub* c = saved->Country(ClubCountryOf(club)).FindClub(club);
        QCOMPARE(QString::fromLatin1(c->m_aszName[LANG_ENGLISH]), QStringLiteral("Adapted Club"));
        QCOMPARE(QString::fromLatin1(c->m_aszTown[LANG_ENGLISH]), QStringLiteral("Adapted Town"));
        const uint32_t second = secondClubName.toUInt();
        QCOMPARE(QString::fromLatin1(saved->Country(ClubCountryOf(second)).FindClub(second)->m_aszName[LANG_ENGLISH]),
                 QStringLiteral("Second Club"));
        // Only one file changes, so both clubs are in the same country.
        QCOMPARE(inst.ChangedFiles().size(), size_t{1});  // the country's own file only
        inst.CtrlZ(1);
        QVERIFY(inst.Save());
        QCOMPARE(inst.ChangedFiles(), std::vector<std::string>{});
    }

    void DuplicatesFilterSortSavePrintAndRemove()
    {
        TInstall inst;
        CDocument& doc = inst.window->Document();
        // Every double pair in the world, with no filter applied.
        const auto all = FindDoublePairs(inst.World(), CollectDoubleEntries(inst.World()), {});
        QVERIFY(all.size() >= 2);
        const TDoublePair pair = all.front();
        // The dialog is opened for the first pair's country and club, so the club view is
        // preselected.
        CPlayerDouble d(doc, pair.m_First.m_iCountry, pair.m_First.m_uClubId);
        CRecordingPrompt prompt;
        d.SetPrompt(&prompt);
        d.show();
        CheckNamed(&d);
        // Opened for a club: that club's pairs.
        QVERIFY(d.ClubButton()->isChecked());
        QVERIFY(d.ClubButton()->isVisible() && d.CountryButton()->isVisible());
        for (const TDoubleRow& row : d.Rows())
            QVERIFY(row.m_Pair.m_First.m_uClubId == pair.m_First.m_uClubId ||
                    row.m_Pair.m_Second.m_uClubId == pair.m_First.m_uClubId);
        d.AllButton()->click();
        QCOMPARE(d.Rows().size(), all.size());
        QCOMPARE(d.List()->rowCount(), static_cast<int>(all.size()));
        QCOMPARE(d.List()->columnCount(), 7);
        QCOMPARE(d.List()->horizontalHeaderItem(3)->text(), QStringLiteral("Data di nascita 1"));
        // The same-birth box filters the rows down to pairs whose birth values match.
        d.SameBirthBox()->setChecked(true);
        for (const TDoubleRow& row : d.Rows())
            QCOMPARE(row.m_aBirth[0], row.m_aBirth[1]);
        d.SameBirthBox()->setChecked(false);
        d.SortByColumn(DOUBLECOL_CLUB1);
        const QString firstClub = d.List()->item(0, DOUBLECOL_CLUB1)->text();
        // Sorting twice by the first club reverses the order, so the value that came first ends up
        // in the last row.
        d.SortByColumn(DOUBLECOL_CLUB1);
        QCOMPARE(d.List()->item(d.List()->rowCount() - 1, DOUBLECOL_CLUB1)->text(), firstClub);

        // Saved in the three formats.
        for (int format = 0; format < 3; ++format) {
            const std::string path = inst.dir.File("dups" + std::to_string(format));
            d.SetSaveChooser([&] { return std::make_optional(std::make_pair(path, format)); });
            QVERIFY(d.Save());
            const std::string bytes = ReadBytes(path);
            // For each of the three formats, the saved file must equal DoubleListText built for
            // the rows currently shown.
            QCOMPARE(bytes, DoubleListText(d.Rows(), "Raddoppia i giocatori nel database", format));
        }
        d.SetSaveChooser([&] { return std::make_optional(std::make_pair(inst.dir.File("no/such/dir/x.txt"), 0)); });
        // A path inside a folder that does not exist makes Save fail and report exactly one
        // message.
        QVERIFY(!d.Save());
        QCOMPARE(prompt.Messages().size(), size_t{1});
        QCOMPARE(prompt.Messages().front().stringId, 234);

        // Printed through the print dialog, here into a PDF file.
        const QString pdf = QString::fromStdString(inst.dir.File("dups.pdf"));
        bool asked = false;
        // The print dialog is replaced by a runner that sends the output to a PDF file. A file
        // larger than 1000 bytes shows that pages were printed.
        d.SetPrintDialogRunner([&](QPrinter& printer) {
            asked = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        qobject_cast<QPushButton*>(FindControl(&d, CPlayerDouble::IDC_PRINT))->click();
        QVERIFY(asked);
        QVERIFY(fs::file_size(pdf.toStdString()) > 1000);

        // The hidden buttons take one player of the pair out of the world, one step.
        d.List()->selectRow(0);
        const uint32_t second = d.Rows().front().m_Pair.m_Second.m_uPersonId;
        const size_t steps = doc.StepCount();
        // RemoveSelected(1) removes the second person of the selected pair, as one undo step.
        d.RemoveSelected(1);
        QCOMPARE(doc.StepCount(), steps + 1);
        QVERIFY(!inst.World().Persons().Find(second));
        QVERIFY(d.Rows().size() < all.size());
        QVERIFY(doc.Undo());
        QVERIFY(inst.World().Persons().Find(second));
    }

    void CompareShowsTheMainValuesOfBothSides()
    {
        TInstall inst;
        const auto players = FastTransferPlayers(inst.World(), 14, 4);
        QVERIFY(players.size() > 2);
        CDlgPlayerCompare d(inst.World(), 1);
        d.show();
        CheckNamed(&d);
        QVERIFY(d.ShowPlayer(0, players[0].m_uPersonId));
        QVERIFY(d.ShowPlayer(1, players[2].m_uPersonId));
        const CPlayer* p = inst.World().Persons().Find(players[2].m_uPersonId);
        // Each compared value on side 1 must show the ability that CompareValue maps it to for
        // that player.
        for (int i = 0; i < CDlgPlayerCompare::kValues; ++i)
            QCOMPARE(d.Side(1).m_values[static_cast<size_t>(i)]->text(),
                     QString::number(p->m_au8Ability[CompareValue(i).m_iAbility]));
        // Column 2 of the player list header must read "Livello".
        QCOMPARE(d.Side(0).m_players->headerItem()->text(2), QStringLiteral("Livello"));
    }

    void SearchCriteriaDialogKeepsAndNamesItsInputs()
    {
        CDlgPlayerSearch s;
        CheckNamed(&s);
        s.FirstName()->setText(QStringLiteral("j\u00f6*"));
        s.LastName()->setText(QString(200, QLatin1Char('x')));
        s.OnOK();
        // Criteria are stored upper-cased, including letters beyond ASCII such as ö.
        QCOMPARE(QString::fromLatin1(CDlgPlayerSearch::Criteria().m_strFirstName.c_str()), QStringLiteral("J\u00d6*"));
        // The 200-character last name is cut to SEARCH_CRITERION_MAX characters.
        QCOMPARE(CDlgPlayerSearch::Criteria().m_strLastName.size(), SEARCH_CRITERION_MAX);
        CDlgPlayerSearch again;
        // A new dialog fills its fields from the static criteria left by the previous one.
        QCOMPARE(again.FirstName()->text(), QStringLiteral("J\u00d6*"));
    }
};

}  // namespace

// Registers the class under the name TestAssistants during static initialisation, so the test
// binary can run it by that name.
KORA_UI_TEST(TestAssistants);
#include "test_assistants.moc"
