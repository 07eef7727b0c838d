// The squad editor's helper dialogs on the bundled sample: shirt numbers, choosing a
// player, the delete choice, the national team (from the main window) and the player
// and squad generators. What they change is checked in the saved files.

#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "app/Document.h"
#include "common/Language.h"
#include "ui/common/ControlId.h"
#include "ui/common/MenuTemplate.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/generators/DlgClubGenerator.h"
#include "ui/generators/DlgPlayerGenerator.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/squad/DlgDeletePlayer.h"
#include "ui/squad/DlgNationalteam.h"
#include "ui/squad/DlgPlayerSelect.h"
#include "ui/squad/DlgShirtNo.h"
#include "ui/common/UiText.h"
#include "world/Installation.h"
#include "world/NameLists.h"
#include "world/PersonTransfer.h"
#include "world/SquadDialogRules.h"
#include "world/World.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenuBar>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The sample installation in the source tree. Tests that drive the main window copy it into a
// temporary directory first, because saving through the document writes into that install's
// database folder.
const fs::path kInstall = fs::path(KORA_SOURCE_DIR) / "data/install";

// The sample loaded as the editor loads it.
struct TSample {
    // Each TSample loads its own copy of the sample. A test can therefore build a second,
    // independent world as the expected result and compare the saves of the two byte for byte.
    TCompleteWorld world;
    TSample() { LoadInstallation(world, kInstall.string()); }
};

// The database files a save of world gives, by name.
std::map<std::string, std::string> SavedFiles(TCompleteWorld& world)
{
    // Saves into a fresh db folder and reads back each file's bytes, keyed by name. A failed save
    // returns an empty map, which is why a test checks that its baseline is not empty before
    // comparing against it.
    TempDir dir;
    fs::create_directories(dir.Path() / "db");
    if (!world.Save(nullptr, (dir.Path() / "db").string()))
        return {};
    return FilesOf(dir.Path() / "db");
}

// Names of the files that differ between two saves.
QStringList Differing(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b)
{
    // Only the names in a are walked, so a file that exists only in b is not reported. Names come
    // out in the map's sorted order, and the expected lists below are written in that order, for
    // example "Country14.sav" before "Without.sav".
    QStringList names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes)
            names << QString::fromStdString(name);
    return names;
}

// The country is derived from the club id through ClubCountryOf. FindClub's result is dereferenced
// directly, so the id must name an existing club; the 0 that ClubWithSquad returns when nothing
// fits would not.
CClub& ClubOf(TCompleteWorld& world, uint32_t id) { return *world.Country(ClubCountryOf(id)).FindClub(id); }

// The first club of the country with at least 14 players.
uint32_t ClubWithSquad(const TCompleteWorld& world, int country)
{
    // Members count only when Find resolves them and they are players, so staff are ignored, and
    // national teams are skipped whatever their size. The first club in the country's iteration
    // order that passes is returned; 0 means none, which the tests reject with club != 0.
    for (const auto& [id, club] : world.Country(country).Clubs()) {
        int players = 0;
        for (int i = 0; i < club->MemberCount(); ++i)
            if (const CPlayer* p = world.Persons().Find(club->Member(i)); p && p->IsPlayer())
                ++players;
        if (players >= 14 && !club->IsNationalTeam())
            return id;
    }
    return 0;
}

// The sample has no reserves: the club's last two players are moved there.
void MoveTwoToReserves(TCompleteWorld& world, uint32_t club)
{
    // Player ids are gathered in member order, so the last two taken are the last two players
    // listed. The club needs at least two players: with 14, k runs over indexes 12 and 13 only.
    std::vector<uint32_t> players;
    const CClub& c = ClubOf(world, club);
    for (int i = 0; i < c.MemberCount(); ++i)
        if (world.Persons().Find(c.Member(i))->IsPlayer())
            players.push_back(c.Member(i));
    for (size_t k = players.size() - 2; k < players.size(); ++k)
        TransferPerson(world, players[k], club, ETeamPart::Reserves);
}

// Every test works in this country. After a change to one of its clubs, its saved file,
// Country14.sav, is the one expected to differ.
constexpr int kCountry = 14;

// Returns the first child of type T whose ControlId matches, or null when there is none. Callers
// that click the result directly rely on the control being present.
template <class T>
T* ById(QWidget* dialog, int id)
{
    for (T* w : dialog->findChildren<T*>())
        if (ControlId(w) == id)
            return w;
    return nullptr;
}

}  // namespace

// Each slot loads its own world or copies its own install, so the slots share no state and their
// order does not matter.
class TestSquadHelpers : public QObject {
    Q_OBJECT
private slots:
    // Each helper dialog is built once over the sample and handed to CheckNamed. The player
    // generator needs a freshly created person of kCountry, and the club generator is opened on
    // the reserves part.
    void EveryInputIsNamed()
    {
        TSample s;
        const uint32_t club = ClubWithSquad(s.world, kCountry);
        QVERIFY(club != 0);
        CDlgShirtNo shirts(s.world, club);
        CheckNamed(&shirts);
        CDlgPlayerSelect select(s.world, kCountry);
        CheckNamed(&select);
        CDlgDeletePlayer remove(QStringLiteral("Rossi"));
        CheckNamed(&remove);
        CDlgNationalteam national(s.world, kCountry);
        CheckNamed(&national);
        CPlayer* person = s.world.Persons().Create(0, 0, kCountry, &s.world);
        CDlgPlayerGenerator player(s.world, ClubOf(s.world, club), *person);
        CheckNamed(&player);
        CDlgClubGenerator squad(s.world, club, ETeamPart::Reserves);
        CheckNamed(&squad);
    }

    // OK without a change and Cancel after changes leave every file as it was; a
    // number given to a team-mate swaps the two, as the rule does on the loaded world.
    void ShirtNumbersLandInTheSavedFile()
    {
        TSample s;
        const uint32_t club = ClubWithSquad(s.world, kCountry);
        QVERIFY(club != 0);
        // The two players are moved before the baseline save, so the baseline already includes the
        // move. The dialog must then show exactly those two in its reserve list.
        MoveTwoToReserves(s.world, club);
        const auto original = SavedFiles(s.world);
        QVERIFY(!original.empty());
        {
            CDlgShirtNo d(s.world, club);
            QVERIFY(d.FirstTeamList()->count() > 1);
            QCOMPARE(d.ReserveList()->count(), 2);
            // OK with nothing edited must leave Changed false and the files untouched.
            d.OnOK();
            QVERIFY(!d.Changed());
        }
        QVERIFY(SavedFiles(s.world) == original);

        // a is the first entry. b is the first later entry in a's team part whose number differs
        // from a's. The loop has no bound, so it relies on the club having such a team-mate.
        // Giving a the number of b must then swap the two.
        const std::vector<TShirtNumberEntry> entries = ShirtNumberEntries(s.world, ClubOf(s.world, club));
        const TShirtNumberEntry a = entries[0];
        size_t other = 1;
        while (entries[other].m_ePart != a.m_ePart || entries[other].m_iNumber == a.m_iNumber)
            ++other;
        const TShirtNumberEntry b = entries[other];
        {
            CDlgShirtNo d(s.world, club);
            QVERIFY(d.SelectPlayer(a.m_iPerson));
            // Both the number and SmallValueEdit are edited before Cancel, so Cancel has to
            // discard more than the number alone.
            d.NumberEdit()->setText(QString::number(b.m_iNumber));
            d.SmallValueEdit()->setText(QStringLiteral("5"));
            d.OnCancel();
        }
        QVERIFY(SavedFiles(s.world) == original);

        CDlgShirtNo d(s.world, club);
        QVERIFY(d.SelectPlayer(a.m_iPerson));
        d.NumberEdit()->setText(QString::number(b.m_iNumber));
        d.OnOK();
        QVERIFY(d.Changed());
        QCOMPARE(int(s.world.Persons().Find(a.m_iPerson)->m_au8ShirtNumber[0]), b.m_iNumber);
        QCOMPARE(int(s.world.Persons().Find(b.m_iPerson)->m_au8ShirtNumber[0]), a.m_iNumber);

        // The expected world is built independently: a fresh load, the same move to the reserves
        // and the two numbers swapped by hand. Its save must equal the dialog's save byte for
        // byte, which shows the dialog changed nothing else.
        TSample expected;
        MoveTwoToReserves(expected.world, club);
        expected.world.Persons().Find(a.m_iPerson)->m_au8ShirtNumber[0] = static_cast<uint8_t>(b.m_iNumber);
        expected.world.Persons().Find(b.m_iPerson)->m_au8ShirtNumber[0] = static_cast<uint8_t>(a.m_iNumber);
        const auto saved = SavedFiles(s.world);
        QCOMPARE(Differing(original, saved), QStringList{QStringLiteral("Country14.sav")});
        QVERIFY(saved == SavedFiles(expected.world));
    }

    // The chooser lists a club's players and the free agents; OK gives the player,
    // Cancel none; a hire through the transfer lands in the saved files.
    void PlayerSelectChoosesFromClubsAndFreeAgents()
    {
        TSample s;
        const auto original = SavedFiles(s.world);
        const uint32_t club = ClubWithSquad(s.world, kCountry);
        {
            // Once the club is excluded, SelectClub must refuse it. The free-agent source must
            // list exactly as many players as PlayersOfSource reports, and Cancel leaves Result at
            // 0.
            CDlgPlayerSelect d(s.world, kCountry);
            d.ExcludeClub(club);
            QVERIFY(!d.SelectClub(club));
            QVERIFY(d.SelectClub(CDlgPlayerSelect::kFreeAgents));
            QCOMPARE(size_t(d.PlayerList()->count()), PlayersOfSource(s.world, PLAYER_SOURCE_FREE_AGENTS).size());
            d.OnCancel();
            QCOMPARE(d.Result(), 0u);
        }
        const uint32_t freeAgent = PlayersOfSource(s.world, PLAYER_SOURCE_FREE_AGENTS).back();
        // A dialog for another country id still offers the free agents, and the last of them is
        // the one chosen.
        CDlgPlayerSelect d(s.world, 27);
        QVERIFY(d.SelectClub(CDlgPlayerSelect::kFreeAgents));
        // Typing part of his last name leaves him among the few listed.
        const std::string last = s.world.Persons().Find(freeAgent)->m_szLastName;
        const int all = d.PlayerList()->count();
        // Up to the first four bytes of the Win-1252 last name are typed in lower case. The filter
        // must shrink the list and still keep him, so at least here case does not hide a match.
        TypeText(d.NameEdit(), FromWin1252(last.substr(0, 4)).toLower());
        QVERIFY(d.PlayerList()->count() < all);
        QVERIFY(d.SelectPlayer(freeAgent));
        d.OnOK();
        QCOMPARE(d.Result(), freeAgent);
        QVERIFY(SavedFiles(s.world) == original);  // choosing changes nothing

        // The hire goes through TransferPerson, not the dialog. A free agent moving into the club
        // changes Without.sav as well as the club's country file.
        QVERIFY(TransferPerson(s.world, d.Result(), club, ETeamPart::Reserves).Done());
        const auto saved = SavedFiles(s.world);
        QCOMPARE(Differing(original, saved), (QStringList{QStringLiteral("Country14.sav"), QStringLiteral("Without.sav")}));
    }

    void DeleteChoiceGivesTheButtonPressed()
    {
        // A button of 0 means the test calls OnOK instead of clicking, which stands for Enter.
        // Enter and the no-club button both give NoClub, and every case here is accepted.
        struct TCase {
            int button;  // 0: Enter
            EDeleteChoice choice;
            bool accepted;
        };
        const TCase cases[] = {
            {CDlgDeletePlayer::IDC_DELETE, EDeleteChoice::Delete, true},
            {CDlgDeletePlayer::IDC_NO_CLUB, EDeleteChoice::NoClub, true},
            {0, EDeleteChoice::NoClub, true},
        };
        for (const TCase& c : cases) {
            CDlgDeletePlayer d(QStringLiteral("Rossi"));
            d.show();
            if (c.button)
                ById<QPushButton>(&d, c.button)->click();
            else
                d.OnOK();
            QCOMPARE(d.Choice(), c.choice);
            QCOMPARE(d.result() == QDialog::Accepted, c.accepted);
        }
        CDlgDeletePlayer staff(QStringLiteral("Bianchi"));
        // With the no-club option withdrawn, Enter no longer falls back to NoClub: the choice is
        // Cancel and the dialog is rejected.
        staff.OfferNoClub(false);
        staff.OnOK();
        QCOMPARE(staff.Choice(), EDeleteChoice::Cancel);
        QCOMPARE(staff.result(), int(QDialog::Rejected));
    }

    // "Nazionali" from the main window: OK without a removal is no step; a removal is
    // one step that lands in the saved file; Cancel changes nothing; undo restores.
    void NationalTeamFromMainWindowIsOneStep()
    {
        TempDir dir;
        // The install is copied, so the document's saves land in dir and the bundled sample stays
        // as it is. database is the folder whose bytes are compared.
        fs::copy(kInstall, dir.Path() / "install", fs::copy_options::recursive);
        const fs::path database = dir.Path() / "install/database";
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path() / "install", prompt));
        w.Document().SetRestorePoints(false);
        QVERIFY(ShowCountry(w, kCountry));
        // Both the toolbar button and the menu entry for the command must be enabled once the
        // country is shown.
        const QAbstractButton* button = ById<QAbstractButton>(&w, DlgMainMenu::IDC_NATIONAL_TEAMS);
        QVERIFY(button && button->isEnabled());
        const QAction* entry = FindMenuCommand(w.MenuBar(), DlgMainMenu::IDC_NATIONAL_TEAMS);
        QVERIFY(entry && entry->isEnabled());

        // The sample marks nobody for the national team: two players are marked first,
        // saved, and that is where the test starts.
        std::vector<uint32_t> marked;
        // PlayersOfSource is given the club's id here and lists that club's players. The first two
        // of them with kCountry nationality are taken, and the test insists on exactly two.
        for (uint32_t id : PlayersOfSource(w.World(), ClubWithSquad(w.World(), kCountry)))
            if (w.World().Persons().Find(id)->m_u8Nationality == kCountry && marked.size() < 2)
                marked.push_back(id);
        QCOMPARE(marked.size(), size_t(2));
        const size_t before = NationalTeamSquad(w.World(), kCountry).size();
        // The marks go through Document::Edit and are saved. They become the baseline, and the
        // marked install is copied aside so that an independent world can be loaded from it later.
        // steps is taken after the mark, so every later count is relative to it.
        w.Document().Edit("mark", [&](TCompleteWorld& world) {
            for (uint32_t id : marked)
                world.Persons().Find(id)->SetNationalFlags(NATIONAL_FLAG_IN_TEAM, true);
        });
        QVERIFY(w.Document().Save());
        const auto original = FilesOf(database);
        fs::copy(dir.Path() / "install", dir.Path() / "marked", fs::copy_options::recursive);
        const size_t steps = w.Document().StepCount();

        int shown = 0;
        std::function<void(CDlgNationalteam&)> act;
        // The runner stands in for showing the dialog. It records how many players the squad list
        // shows, lets act drive the dialog, and hands the dialog's result back to the main window.
        // act is captured by reference, so each OnCommand runs whichever act was assigned last.
        w.SetDialogRunner([&](QDialog& dialog) {
            auto& d = dynamic_cast<CDlgNationalteam&>(dialog);
            shown = d.SquadList()->count();
            act(d);
            return d.result();
        });
        act = [](CDlgNationalteam& d) { d.OnOK(); };
        w.OnCommand(DlgMainMenu::IDC_NATIONAL_TEAMS);
        // The list shows the squad as it was before plus the two new marks, and OK without a
        // removal adds no undo step.
        QCOMPARE(size_t(shown), before + 2);
        QCOMPARE(w.Document().StepCount(), steps);

        // Removing a player and then cancelling adds no step either.
        act = [&](CDlgNationalteam& d) {
            QVERIFY(d.SelectPlayer(marked[0]));
            d.RemoveSelected();
            d.OnCancel();
        };
        w.OnCommand(DlgMainMenu::IDC_NATIONAL_TEAMS);
        QCOMPARE(w.Document().StepCount(), steps);

        // The removal is done through the button this time. The removed player can no longer be
        // selected, and OK records exactly one step, named "Nazionali " followed by the country's
        // name in the database language.
        act = [&](CDlgNationalteam& d) {
            QVERIFY(d.SelectPlayer(marked[0]));
            d.RemoveButton()->click();
            QVERIFY(!d.SelectPlayer(marked[0]));
            d.OnOK();
        };
        w.OnCommand(DlgMainMenu::IDC_NATIONAL_TEAMS);
        QCOMPARE(w.Document().StepCount(), steps + 1);
        QCOMPARE(QString::fromStdString(w.Document().UndoName()),
                 QStringLiteral("Nazionali ") + QString::fromLatin1(w.World().Country(kCountry).m_aszName[GetDatabaseLanguage()]));
        QVERIFY(w.Document().Save());
        const auto saved = FilesOf(database);
        QCOMPARE(Differing(original, saved), QStringList{QStringLiteral("Country14.sav")});
        // The expected bytes: the loaded world with just that mark taken away.
        {
            // The marked copy is loaded and saved first, to confirm it reproduces the baseline
            // bytes. The same person is then found by last and first name, birth date and the
            // in-team flag, not by id. found makes sure only the first such person is cleared.
            TCompleteWorld expected;
            QVERIFY(LoadInstallation(expected, (dir.Path() / "marked").string()));
            const std::string again = SavedFiles(expected).at("Country14.sav");
            QVERIFY2(again == original.at("Country14.sav"), FirstDifference(again, original.at("Country14.sav")).c_str());
            const CPlayer* removed = w.World().Persons().Find(marked[0]);
            bool found = false;
            expected.Persons().ForEach([&](CPlayer& p) {
                if (!found && std::string(p.m_szLastName) == removed->m_szLastName &&
                    std::string(p.m_szFirstName) == removed->m_szFirstName && p.m_BirthDate == removed->m_BirthDate &&
                    (p.m_u8NationalFlags & NATIONAL_FLAG_IN_TEAM)) {
                    p.SetNationalFlags(NATIONAL_FLAG_IN_TEAM, false);
                    found = true;
                }
            });
            QVERIFY(found);
            QVERIFY(SavedFiles(expected).at("Country14.sav") == saved.at("Country14.sav"));
        }
        // Undoing the one step and saving again must give back exactly the marked baseline.
        w.Undo();
        QVERIFY(w.Document().Save());
        QVERIFY(FilesOf(database) == original);
    }

    // The generator makes the person from what the dialog shows; Cancel leaves him as
    // created. The caller adds him to the club: only the club's country file changes.
    void PlayerGeneratorFillsThePerson()
    {
        TSample s;
        const auto original = SavedFiles(s.world);
        const uint32_t club = ClubWithSquad(s.world, kCountry);
        CPlayer* person = s.world.Persons().Create(0, 0, kCountry, &s.world);
        // created is a copy taken before the dialog opens. Cancel must leave the person equal to
        // it, and the nationality combo must open on the person's country.
        const CPlayer created = *person;
        {
            CDlgPlayerGenerator d(s.world, ClubOf(s.world, club), *person);
            QCOMPARE(int(d.NationalityCombo()->currentData().toUInt()), kCountry);
            d.OnCancel();
        }
        QVERIFY(*person == created);

        CDlgPlayerGenerator d(s.world, ClubOf(s.world, club), *person);
        d.LastNameEdit()->setText(QStringLiteral("Generato"));
        d.FirstNameEdit()->setText(QStringLiteral("Primo"));
        d.DayEdit()->setText(QStringLiteral("3"));
        d.MonthEdit()->setText(QStringLiteral("7"));
        d.YearEdit()->setText(QStringLiteral("1986"));
        // Position index 0 yields m_au8Position[0] equal to 1 and no playing style. Born 3 July
        // 1986, he is expected to be aged 20.
        d.PositionCombo()->setCurrentIndex(0);  // goalkeeper
        d.RatingEdit()->setText(QStringLiteral("60"));
        d.OnOK();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(std::string(person->m_szLastName), std::string("Generato"));
        QCOMPARE(std::string(person->m_szFirstName), std::string("Primo"));
        QCOMPARE(person->Age(), 20);
        QCOMPARE(int(person->m_au8Position[0]), 1);
        QCOMPARE(int(person->m_u8PlayingStyle), 0);  // a goalkeeper has none
        // 1 is worn in the first team of every sample club: the goalkeeper's next.
        QVERIFY(person->m_au8ShirtNumber[0] >= 1);
        // Whatever number was given, it must still be free in the club's first team, so it cannot
        // clash with the numbers already worn there.
        QVERIFY(IsShirtNumberFree(s.world, ClubOf(s.world, club), ETeamPart::FirstTeam, person->m_au8ShirtNumber[0]));

        QVERIFY(TransferPerson(s.world, person->m_iId, club, ETeamPart::FirstTeam).Done());
        // Unlike the free agent's hire above, this transfer leaves Without.sav as it was; only
        // Country14.sav differs.
        QCOMPARE(Differing(original, SavedFiles(s.world)), QStringList{QStringLiteral("Country14.sav")});
    }

    // Started from the main window, the generator draws names from the installation's
    // name lists.
    void PlayerGeneratorDrawsNamesOfTheInstallation()
    {
        TempDir dir;
        fs::copy(kInstall, dir.Path() / "install", fs::copy_options::recursive);
        CQuietPrompt prompt;
        DlgMainMenu w(MainWindowOptions(dir.Path() / "install", prompt));
        // The name lists are loaded separately from the copied install's database folder. The
        // surname drawn when the dialog opens must appear in the list for the country's first
        // language, after a lossy conversion to Win-1252.
        CNameLists names;
        QVERIFY(names.Load((dir.Path() / "install/database").string(), nullptr));
        const uint32_t club = ClubWithSquad(w.World(), kCountry);
        CPlayer* person = w.World().Persons().Create(0, 0, kCountry, &w.World());
        CDlgPlayerGenerator d(w.World(), ClubOf(w.World(), club), *person);
        const int language = w.World().CountryFirstLanguage(kCountry);
        const auto& surnames = names.Names(CNameLists::SURNAME, language);
        const std::string drawn = ToWin1252Lossy(d.LastNameEdit()->text());
        QVERIFY(!drawn.empty());
        QVERIFY(std::find(surnames.begin(), surnames.end(), drawn) != surnames.end());
        // Clicking the first-name draw button must fill the first-name field.
        ById<QPushButton>(&d, CDlgPlayerGenerator::IDC_FIRST_NAME_DRAW)->click();
        QVERIFY(!d.FirstNameEdit()->text().isEmpty());
    }

    // Typing a taken number moves on past the taken ones; the hidden phrase lifts the
    // birth-year limit.
    void PlayerGeneratorFieldRules()
    {
        TSample s;
        const uint32_t club = ClubWithSquad(s.world, kCountry);
        CPlayer* person = s.world.Persons().Create(0, 0, kCountry, &s.world);
        CDlgPlayerGenerator d(s.world, ClubOf(s.world, club), *person);
        const TShirtNumberTable taken = d.Choices().m_Taken;
        // free is the lowest untaken number from 1 up. worn is the first taken number above free
        // whose next number is untaken. For example, with 1, 2 and 5 taken: free is 3, 4 is
        // skipped as untaken, and worn is 5, since 6 is free. Typing 5 after 3 then lands on 6.
        int free = 1;
        while (free < 99 && taken[free])
            ++free;
        int worn = free + 1;
        while (worn < 98 && (!taken[worn] || taken[worn + 1]))
            ++worn;
        QVERIFY(worn < 98);
        d.ShirtNumberEdit()->SetValue(free);
        QCOMPARE(d.Choices().m_iShirtNumber, free);
        d.ShirtNumberEdit()->SetValue(worn);  // up from a free one: past the taken number
        QCOMPARE(d.Choices().m_iShirtNumber, worn + 1);
        QCOMPARE(d.ShirtNumberEdit()->GetValue(), worn + 1);

        // With internal tools on, the phrase entered as a last name and confirmed by LastNameDone
        // raises the year limit to 2008. The window title then shows DateCheckTitle for the date
        // that has been set.
        d.SetInternalTools(true);
        d.LastNameEdit()->setText(QStringLiteral("Tide and Rain"));
        d.LastNameDone();
        QCOMPARE(d.YearEdit()->High(), 2008);
        d.YearEdit()->SetValue(2007);
        d.MonthEdit()->SetValue(7);
        d.DayEdit()->SetValue(2);
        QCOMPARE(d.windowTitle(), FromWin1252(DateCheckTitle(2, 7, 2007)));
        QVERIFY(d.windowTitle().startsWith(QStringLiteral("Days: 365 / ")));
        // An ordinary name brings the limit back to 1994 and pulls the year down with it. 1
        // January 1990 is then shown as age 16.
        d.LastNameEdit()->setText(QStringLiteral("Rossi"));
        d.LastNameDone();
        QCOMPARE(d.YearEdit()->High(), 1994);
        QCOMPARE(d.YearEdit()->GetValue(), 1994);  // the year follows the limit
        d.YearEdit()->SetValue(1990);
        d.DayEdit()->SetValue(1);
        d.MonthEdit()->SetValue(1);
        QCOMPARE(d.AgeLabel()->text(), QString::fromUtf8("Età (16 anni)"));
    }

    // OK replaces the reserves only, in the club's country file only; Cancel nothing.
    void ClubGeneratorReplacesOneSquadPart()
    {
        TSample s;
        const auto original = SavedFiles(s.world);
        const uint32_t club = ClubWithSquad(s.world, kCountry);
        // The squad is split by team part before anything runs. The first-team list must come out
        // unchanged, and each new reserve must be someone who was not a reserve before.
        const int membersBefore = ClubOf(s.world, club).MemberCount();
        std::vector<uint32_t> firstTeam, reserves;
        for (const TShirtNumberEntry& e : ShirtNumberEntries(s.world, ClubOf(s.world, club)))
            (e.m_ePart == ETeamPart::FirstTeam ? firstTeam : reserves).push_back(e.m_iPerson);
        {
            CDlgClubGenerator d(s.world, club, ETeamPart::Reserves);
            // The defaults depend on the part: age 22 and rating 50 for the reserves, age 26 for
            // the first team. Cancel leaves every file as it was.
            QCOMPARE(d.AgeEdit()->GetValue(), 22);
            QCOMPARE(d.RatingEdit()->GetValue(), 50);
            d.OnCancel();
        }
        QVERIFY(SavedFiles(s.world) == original);
        CDlgClubGenerator first(s.world, club, ETeamPart::FirstTeam);
        QCOMPARE(first.AgeEdit()->GetValue(), 26);

        CDlgClubGenerator d(s.world, club, ETeamPart::Reserves);
        // Age 65 is entered, yet each new reserve is later checked to be at most 60.
        d.AgeEdit()->setText(QStringLiteral("65"));
        d.RatingEdit()->setText(QStringLiteral("70"));
        d.OnOK();
        QVERIFY(d.Generated() > 0);
        std::vector<uint32_t> firstAfter, reservesAfter;
        for (const TShirtNumberEntry& e : ShirtNumberEntries(s.world, ClubOf(s.world, club)))
            (e.m_ePart == ETeamPart::FirstTeam ? firstAfter : reservesAfter).push_back(e.m_iPerson);
        QVERIFY(firstAfter == firstTeam);
        // The old reserves leave; 20 new ones join while the club has room.
        QCOMPARE(d.Generated(), 20);
        // Subtracting the old reserves from membersBefore gives the members who stay. The room
        // left is CLUB_MAX_MEMBERS minus that number, and the reserves shown are 20 or that room,
        // whichever is smaller, even though Generated reports 20.
        QCOMPARE(int(reservesAfter.size()), std::min(20, CLUB_MAX_MEMBERS - (membersBefore - int(reserves.size()))));
        for (uint32_t id : reservesAfter) {
            QVERIFY(std::find(reserves.begin(), reserves.end(), id) == reserves.end());
            QVERIFY(s.world.Persons().Find(id)->Age() <= 60);
        }
        // Replacing the reserves must change only the club's country file.
        QCOMPARE(Differing(original, SavedFiles(s.world)), QStringList{QStringLiteral("Country14.sav")});
    }
};

KORA_UI_TEST(TestSquadHelpers);
#include "test_squad_helpers.moc"
