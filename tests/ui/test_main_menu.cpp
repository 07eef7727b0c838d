/*
 * Drives the main editor window, DlgMainMenu, through Qt Test: each test builds a window over
 * either a small world made in memory (SmallWorldOptions with BuildSmallWorld) or a copied
 * installation (InstallOptions), then calls commands through OnCommand, clicks, keys or context
 * menus and checks the lists, statistics, files and recorded questions. CTestPrompt stands in the
 * window's IUserPrompt, so every question is answered without a box and can be counted afterwards
 * by string id. The helpers above the class build countries, clubs, players and leagues with exact
 * ratings, so the expected figures can be worked out by hand. Some tests run the command-line tool
 * through QProcess on a second copy of the installation and compare its files byte for byte with
 * what the window wrote. init and cleanup save and restore the database language, because several
 * tests switch it.
 */
#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "app/Document.h"
#include "app/WorldOverview.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "report/ReportModel.h"
#include "ui/common/ControlId.h"
#include "ui/common/QtUserPrompt.h"
#include "ui/common/UiStrings.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MyListBox.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/main/DlgNewClub.h"
#include "ui/report/DlgCommonReport.h"
#include "world/Installation.h"
#include "world/Random.h"
#include "world/World.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Answers questions with a settable answer and keeps what was said; the save and
// the master build ask from their worker thread.
class CTestPrompt : public IUserPrompt {
public:
    // Records each question with its id, text, buttons and default before answering, then answers
    // Ok to an Ok-only message and the settable answer to anything else, so a No or Cancel set for
    // a question never turns up as the answer to a plain message.
    PromptAnswer Ask(int stringId, const std::string& text, PromptButtons buttons, PromptIcon,
                     std::optional<PromptAnswer> defaultAnswer = std::nullopt) override
    {
        // One lock covers both the record and the answer, so a question from the worker thread
        // cannot interleave with SetAnswer, Count, Clear or Said on the test thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_said.push_back({stringId, text, buttons, defaultAnswer});
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : m_answer;
    }
    // Affects only the questions asked after it; the ones already recorded keep whatever answer
    // they got.
    void SetAnswer(PromptAnswer answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = answer;
    }
    // Counts the recorded messages carrying stringId, giving 0 when there are none; tests call
    // Clear first when only one command's messages should count.
    int Count(int stringId)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(std::count_if(m_said.begin(), m_said.end(),
                                              [&](const auto& m) { return m.stringId == stringId; }));
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_said.clear();
    }
    // Returns a copy taken under the lock, so the caller can walk it while another thread goes on
    // asking.
    std::vector<CRecordingPrompt::Message> Said()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_said;
    }

private:
    std::mutex m_mutex;
    // Yes until SetAnswer is called, so a test that sets nothing accepts every question.
    PromptAnswer m_answer = PromptAnswer::Yes;
    // The brace initialiser in Ask fills the CRecordingPrompt::Message fields in the order id,
    // text, buttons, default answer.
    std::vector<CRecordingPrompt::Message> m_said;
};

// Writes the same name into five 30-byte language slots; snprintf cuts a longer name to 29
// characters plus its terminator, and it fills every slot so the name shows whichever database
// language is set.
void SetNames(char (*names)[30], const char* name)
{
    for (int l = 0; l < 5; ++l)
        std::snprintf(names[l], 30, "%s", name);
}

// Gives the country its name in every language and its continent, and makes sure it has a national
// team, which is why every test country shows its national team as the club list's first row.
CCountry& AddCountry(TCompleteWorld& w, int id, const char* name, int continent)
{
    CCountry& c = w.Country(id);
    SetNames(c.m_aszName, name);
    c.m_u8Continent = static_cast<uint8_t>(continent);
    c.EnsureNationalTeam();
    return c;
}

// A player rated exactly r at his main position, of talent class t.
void AddPlayer(TCompleteWorld& w, CClub& club, int r, int talent = 0)
{
    // The club's country goes in as the last argument; the person store hands back the new player,
    // already carrying the id used below.
    CPlayer* p = w.Persons().Create(0, 0, static_cast<uint8_t>(club.Country()));
    // Every ability byte gets r, so the rating drawn from them is r whatever ability is read: a
    // lone player of 99 gives Iota the line "Iota\t-\t99.00".
    std::memset(p->m_au8Ability, r, sizeof p->m_au8Ability);
    p->SetPreferredFoot(2);
    p->SetTalent(talent);
    p->m_au8Position[0] = 5;
    // A number of its own, so that loading draws none at random.
    p->m_au8ShirtNumber[0] = p->m_au8ShirtNumber[1] = static_cast<uint8_t>(1 + club.MemberCount() % 99);
    // The player and the club are linked from both sides. The shirt number above used the count
    // before this member was added, so the first member gets 1, the 99th gets 99 and the 100th
    // wraps back to 1.
    p->m_iClub = club.m_iId;
    club.AddMember(p->m_iId);
}

// Adds one player per rating, in the order given; an empty list leaves a club with no members,
// which BuildSmallWorld uses for Eta before filling it with fifty players.
CClub& AddClub(TCompleteWorld& w, CCountry& c, const char* name, std::initializer_list<int> ratings)
{
    CClub* club = c.AddClub();
    SetNames(club->m_aszName, name);
    for (int r : ratings)
        AddPlayer(w, *club, r);
    return *club;
}

// The league id comes from the country, COMP_LEAGUE and index, with the country's COMP_ROOT
// competition as parent, and the level equals the index, so index 0 is the first league. The size
// starts at 18 and the teams are added in list order; MakeInstallWithCompleteCountry lowers the
// size to eight afterwards.
CDBLeague& AddLeague(TCompleteWorld& w, int country, int index, const char* name,
                     std::initializer_list<uint32_t> clubs)
{
    auto* league = w.Competitions().Create<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, index),
                                                      MakeCompetitionId(country, COMP_ROOT, 0));
    for (int l = 0; l < 5; ++l)
        league->SetName(l, name);
    league->SetLevel(static_cast<uint8_t>(index));
    league->SetSize(18);
    for (uint32_t id : clubs)
        league->AddTeam(id);
    return *league;
}

// Alfa (1, Europe): national team (70, 81), two clubs in the first league, one in
// the second, one in none. Beta (2, Europe): only its national team (50).
// Gamma (3, South America): clubs whose ratings sit at the sort thresholds.
void BuildSmallWorld(TCompleteWorld& w)
{
    // Alfa sits on continent 0, which is why a window over this world starts on continent 0 with
    // Alfa selected.
    CCountry& alfa = AddCountry(w, 1, "Alfa", 0);
    // The two talent-4 players of 70 and 81 make the national team's rating 75.5, the first term
    // of Alfa's club sum in StatisticsOfCountryAndWorld.
    AddPlayer(w, *alfa.NationalTeam(), 70, 4);
    AddPlayer(w, *alfa.NationalTeam(), 81, 4);
    const uint32_t aquile = AddClub(w, alfa, "Aquile", {60, 61}).m_iId;
    const uint32_t bisonti = AddClub(w, alfa, "Bisonti", {62}).m_iId;
    const uint32_t cervi = AddClub(w, alfa, "Cervi", {70}).m_iId;
    CClub& delfini = AddClub(w, alfa, "Delfini", {90});
    // Delfini's single player becomes the one talent-2 entry in Alfa's statistics.
    w.Persons().Find(delfini.Member(0))->SetTalent(2);
    // Two leagues for Alfa; Delfini is in neither, so its line shows "-" in the league column.
    AddLeague(w, 1, 0, "Serie Uno", {aquile, bisonti});
    AddLeague(w, 1, 1, "Serie Due", {cervi});

    CCountry& beta = AddCountry(w, 2, "Beta", 0);
    // Beta has no club, only this 50-rated player of talent 1, so both of its averages come out as
    // 50.00.
    AddPlayer(w, *beta.NationalTeam(), 50, 1);

    // Gamma is the only country on continent 1, so SelectContinent(1) always lands on country 3 in
    // this world.
    CCountry& gamma = AddCountry(w, 3, "Gamma", 1);
    // 181/3 = 60.333 and 3017/50 = 60.34 differ by less than 0.01, more than 0.001.
    const uint32_t zeta = AddClub(w, gamma, "Zeta", {60, 60, 61}).m_iId;
    CClub& eta = AddClub(w, gamma, "Eta", {});
    // Eta gets 33 players of 60 and 17 of 61: (1980 + 1037) / 50 = 3017 / 50 = 60.34.
    for (int i = 0; i < 50; ++i)
        AddPlayer(w, eta, i < 33 ? 60 : 61);
    const uint32_t theta = AddClub(w, gamma, "Theta", {61}).m_iId;
    // Iota plays in no league and has the highest rating, so it comes last by league and first by
    // rating after the national team.
    AddClub(w, gamma, "Iota", {99});
    // Kappa, at 11, is the lowest-rated club and the only member of the second league.
    const uint32_t kappa = AddClub(w, gamma, "Kappa", {11}).m_iId;
    // Prima holds Zeta, Eta and Theta in that order, the map order that the league sort keeps for
    // Zeta and Eta.
    AddLeague(w, 3, 0, "Prima", {zeta, eta.m_iId, theta});
    AddLeague(w, 3, 1, "Seconda", {kappa});
    // Called once the clubs are in; the extra callbacks that add clubs to a country later call it
    // again for that country.
    for (int i = 1; i <= 3; ++i)
        w.Country(i).BuildRenumbering();
}

// The window over the installation in folder, as the editor opens it.
TMainMenuOptions InstallOptions(const std::string& folder, CTestPrompt& prompt)
{
    // Only the folder, the prompt and the external flag are set. With no m_loadWorld, unlike
    // SmallWorldOptions, the world comes from the installation itself.
    TMainMenuOptions options;
    options.m_strInstallDir = folder;
    options.m_pPrompt = &prompt;
    options.m_bExternal = true;
    return options;
}

// The install folder points nowhere, while m_loadWorld builds the small world and then runs extra
// on it. Because extra runs second, it can add countries or clubs and override the stored
// selection or language. extra is captured by value, so the callback outlives the caller's
// argument.
TMainMenuOptions SmallWorldOptions(CTestPrompt& prompt, std::function<void(TCompleteWorld&)> extra = {})
{
    TMainMenuOptions options;
    options.m_strInstallDir = "/nonexistent-kora-install";
    options.m_iPrimaryLanguage = 0;  // a language without a country of its own: country 1
    options.m_bExternal = true;
    options.m_pPrompt = &prompt;
    options.m_loadWorld = [extra](TCompleteWorld& w) {
        BuildSmallWorld(w);
        if (extra)
            extra(w);
    };
    return options;
}

// Returns one string per row, top to bottom. A club line holds the name, league and rating
// separated by tabs, as in "Eta\tPrima\t60.34".
QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Keeps each line's first tab field, the club name.
QStringList ClubNames(const QListWidget* list)
{
    QStringList names;
    for (const QString& line : Lines(list))
        names << line.section(QLatin1Char('\t'), 0, 0);
    return names;
}

int RowOf(const QListWidget* list, const QString& name)
{
    // Gives -1 when no row has that name, and the first row when the name repeats; the cast
    // narrows Qt's qsizetype.
    return static_cast<int>(ClubNames(list).indexOf(name));
}

// The name of the selected club, as the list shows it.
QString SelectedClubName(const QListWidget* list)
{
    // An empty string when no row is current.
    return list->currentItem() ? list->currentItem()->text().section(QLatin1Char('\t'), 0, 0) : QString();
}

// Whether the selected row lies wholly within the list's visible part.
bool SelectedRowShown(QListWidget* list)
{
    // visualItemRect is in viewport coordinates, so containment in the viewport's rect means the
    // whole row is scrolled into view; with no current item the answer is false.
    return list->currentItem() && list->viewport()->rect().contains(list->visualItemRect(list->currentItem()));
}

QPoint GlobalCentreOfRow(QListWidget* list, int row)
{
    // Context-menu entry points take a global position, so the centre of the row is mapped from
    // the viewport to the screen.
    return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
}

// Matches each action's data, read as an int, against the command id. An id that no action carries
// reads as disabled, the same as a disabled entry.
bool ActionEnabled(QMenu* menu, int id)
{
    for (QAction* action : menu->actions())
        if (action->data().toInt() == id)
            return action->isEnabled();
    return false;
}

void CopyInstall(const fs::path& to)
{
    // Copies the installation kept in the source tree, with all its subfolders, to the given path.
    fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", to, fs::copy_options::recursive);
}

bool RunKoraDb(const QStringList& args)
{
    // True only if the tool finishes within 60 seconds, does not crash and exits with 0; a tool
    // that never starts fails the wait and gives false.
    QProcess process;
    process.start(QStringLiteral(KORA_DB_PATH), args);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// An installation whose country 5 is complete, so that the game's master file can
// be written: ten clubs with squads and a first league of eight.
void MakeInstallWithCompleteCountry(const fs::path& dir)
{
    // Loads the copied installation, adds to country 5 ten clubs named "Club 1" to "Club 10" and a
    // first league, then saves the world so that a window opened on the folder later finds them.
    CopyInstall(dir);
    TCompleteWorld world;
    LoadInstallation(world, dir.string());
    CCountry& c = world.Country(5);
    std::vector<uint32_t> ids;
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "Club " + std::to_string(n);
        // Each club gets three players, rated 50 + n, 40 + n and 60; for n = 3 that is 53, 43 and
        // 60.
        ids.push_back(AddClub(world, c, name.c_str(), {50 + n, 40 + n, 60}).m_iId);
    }
    // Created empty and cut to eight places; then clubs 1 to 8 are added in order, so clubs 9 and
    // 10 stay outside it. Deleting "Club 1" later leaves the league seven short of its eight.
    CDBLeague& league = AddLeague(world, 5, 0, "Lega", {});
    league.SetSize(8);
    for (int i = 0; i < 8; ++i)
        league.AddTeam(ids[static_cast<size_t>(i)]);
    world.Save();
}

// Every shown control lies inside its parent, apart from its shown siblings, and
// shows its whole caption: checked in the window, its group boxes and containers.
void CheckLaidOut(QWidget* widget)
{
    // Only direct children that are shown and are not windows of their own are checked, so popups
    // and dialogs are left out.
    QList<QWidget*> shown;
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            shown << child;
    // Each pair is compared once, because j starts past i.
    for (int i = 0; i < shown.size(); ++i) {
        const QWidget* child = shown[i];
        // The class name, caption and control id name the failing control in the message.
        const QByteArray name = child->metaObject()->className() + QByteArray(" ") +
                                child->property("text").toString().toUtf8() +
                                QByteArray::number(ControlId(child));
        // The child's geometry is in its parent's coordinates, so it must fit inside the parent's
        // own rect.
        QVERIFY2(widget->rect().contains(child->geometry()), name.constData());
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!child->geometry().intersects(shown[j]->geometry()),
                     (name + " / " + shown[j]->metaObject()->className()).constData());
        // The caption is measured without its '&' mnemonic markers and compared with the contents
        // rect that the style leaves inside the button frame.
        if (const auto* button = qobject_cast<const QPushButton*>(child)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY2(button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) <=
                         contents.width(),
                     name.constData());
        }
        // Goes down into group boxes and into plain QWidget containers only. Because the
        // meta-object must match QWidget exactly, subclasses such as the list boxes are not
        // entered.
        if (qobject_cast<const QGroupBox*>(child) || child->metaObject() == &QWidget::staticMetaObject)
            CheckLaidOut(shown[i]);
    }
}

}  // namespace

class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    // Each test runs between init and cleanup, so a language switched by one test does not carry
    // over into the next.
    void init() { m_savedLanguage = GetDatabaseLanguage(); }
    void cleanup() { SetDatabaseLanguage(m_savedLanguage); }

    void StatisticsOfCountryAndWorld()
    {
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        // Primary language 0 has no country of its own, so the window starts on country 1.
        QCOMPARE(w.CurrentCountry(), 1);
        // Alfa: four clubs; the national team's players count and its rating is in the
        // club sum, which is divided by the clubs only: (75.5+60.5+62+70+90)/4.
        // Beta: no club, so its averages print the national team's sums.
        // World: every club-map entry, national teams included.
        struct Case {
            int country;
            QStringList values;
        };
        // The value rows are leagues, clubs, players, club average, player average, then the
        // counts for talents 4 down to 0. Alfa's seven players 70, 81, 60, 61, 62, 70 and 90 sum
        // to 494, and 494 / 7 = 70.57; there are two of talent 4, Delfini's one of talent 2 and
        // four of talent 0.
        const Case cases[] = {
            {1, {"2", "4", "7", "89.50", "70.57", "2", "0", "1", "0", "4"}},
            {2, {"0", "0", "1", "50.00", "50.00", "0", "0", "0", "1", "0"}},
        };
        // Three national teams plus nine clubs make 12 entries and 7 + 1 + 56 make 64 players. The
        // club ratings sum to 699.67, Gamma's empty national team counting 0, and 699.67 / 12 =
        // 58.31. The players sum to 3913, and 3913 / 64 = 61.14; 60 of them are of talent 0.
        const QStringList world = {"4", "12", "64", "58.31", "61.14", "2", "0", "1", "1", "60"};
        for (const Case& c : cases) {
            w.SelectCountry(c.country);
            QCOMPARE(w.CurrentCountry(), c.country);
            // Column 0 follows the selected country, while column 1, the world, stays the same for
            // every country.
            for (int row = 0; row < DlgMainMenu::STAT_ROWS; ++row) {
                QCOMPARE(w.StatText(row, 0), c.values[row]);
                QCOMPARE(w.StatText(row, 1), world[row]);
            }
        }
    }

    void ClubListSortOrdersAndThresholds()
    {
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        w.SelectContinent(1);
        QCOMPARE(w.CurrentCountry(), 3);
        // The window opens with sort mode 1, the one under which the league order below is the
        // first case checked.
        QCOMPARE(w.SortMode(), 1);
        // Zeta (60.333) and Eta (60.34): equal by league (map order kept), apart by rating.
        struct Case {
            int button;
            QStringList order;
        };
        // The national team Gamma stays first in every order. By rating: 99, 61, 60.34, 60.333,
        // 11. By league: Prima's Theta, Zeta and Eta, then Seconda's Kappa, then Iota with no
        // league.
        const Case cases[] = {
            {DlgMainMenu::IDC_SORT_LEAGUE, {"Gamma", "Theta", "Zeta", "Eta", "Kappa", "Iota"}},
            {DlgMainMenu::IDC_SORT_RATING, {"Gamma", "Iota", "Theta", "Eta", "Zeta", "Kappa"}},
            {DlgMainMenu::IDC_SORT_NAME, {"Gamma", "Eta", "Iota", "Kappa", "Theta", "Zeta"}},
        };
        for (const Case& c : cases) {
            // The header buttons are clicked rather than called through OnCommand, so the buttons'
            // own signal path is exercised.
            qobject_cast<QPushButton*>(FindControl(&w, c.button))->click();
            QCOMPARE(ClubNames(w.ClubList()), c.order);
        }
        const QStringList lines = Lines(w.ClubList());
        // The national team row carries empty league and rating fields.
        QCOMPARE(lines[0], QStringLiteral("Gamma\t\t"));
        QVERIFY(lines.contains(QStringLiteral("Iota\t-\t99.00")));
        QVERIFY(lines.contains(QStringLiteral("Eta\tPrima\t60.34")));
        QVERIFY(lines.contains(QStringLiteral("Kappa\tSeconda\t11.00")));
    }

    void ContinentSwitchRestoresSelectionAndScroll()
    {
        CTestPrompt prompt;
        // Eighty more continent-0 countries, so the country list must scroll.
        DlgMainMenu w(SmallWorldOptions(prompt, [](TCompleteWorld& world) {
            // More than the tallest list shows, so that "Paese 30" can be the top row.
            for (int id = 10; id < 90; ++id)
                AddCountry(world, id, ("Paese " + std::to_string(id)).c_str(), 0);
        }));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CMyListBox* list = w.CountryList();
        w.SelectCountry(45);
        list->scrollToItem(list->findItems(QStringLiteral("Paese 30"), Qt::MatchExactly).first(),
                           QAbstractItemView::PositionAtTop);
        // The row under the viewport's top-left pixel is the top row shown.
        const int top = list->indexAt(QPoint(1, 1)).row();
        QCOMPARE(list->item(top)->text(), QStringLiteral("Paese 30"));

        // Continent 1 holds only Gamma, so the list shrinks to one row and the selection moves
        // away from 45.
        w.SelectContinent(1);
        QCOMPARE(w.CurrentCountry(), 3);
        QCOMPARE(list->count(), 1);
        w.SelectContinent(0);
        QCOMPARE(w.CurrentCountry(), 45);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Paese 45"));
        // Coming back restores both the selected country and the scroll position that was left,
        // not just one of them.
        QCOMPARE(list->item(list->indexAt(QPoint(1, 1)).row())->text(), QStringLiteral("Paese 30"));
    }

    void SortHeadersShowTheirWholeCaptions()
    {
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The headers are visited left to right: name, league, rating.
        int right = -1;
        for (int id : {DlgMainMenu::IDC_SORT_NAME, DlgMainMenu::IDC_SORT_LEAGUE, DlgMainMenu::IDC_SORT_RATING}) {
            auto* header = qobject_cast<QPushButton*>(FindControl(&w, id));
            QVERIFY(header && header->isVisible());
            // The caption is drawn centred in the button's contents: wider text loses
            // its first and last letters.
            QStyleOptionButton option;
            option.initFrom(header);
            option.text = header->text();
            const QRect contents = header->style()->subElementRect(QStyle::SE_PushButtonContents, &option, header);
            // Here the raw caption is measured, '&' included, unlike CheckLaidOut, which strips
            // the markers.
            QVERIFY2(header->fontMetrics().horizontalAdvance(header->text()) <= contents.width(),
                     qPrintable(header->text()));
            // In a row over the list, without overlapping each other or leaving it.
            QVERIFY(header->geometry().left() >= right);
            // QRect::right() is inclusive, so the next header may start at right() + 1 and no
            // further left.
            right = header->geometry().right() + 1;
        }
        // The last header ends exactly at the list's right edge.
        QCOMPARE(right, w.ClubList()->geometry().right() + 1);
    }

    void WindowGrowsFromTheTemplateSize_data()
    {
        QTest::addColumn<bool>("languageSelector");
        // Run once without and once with the language group, since that group changes what the
        // window must hold at its smallest.
        QTest::newRow("without the language group") << false;
        QTest::newRow("with the language group") << true;
    }
    void WindowGrowsFromTheTemplateSize()
    {
        QFETCH(bool, languageSelector);
        CTestPrompt prompt;
        TMainMenuOptions options = SmallWorldOptions(prompt);
        options.m_bLanguageSelector = languageSelector;
        DlgMainMenu w(options);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window must offer a maximise button even though it opens at its minimum size.
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The template's 610 x 404 dialog units under the menu bar: the size it
        // opens with and the smallest it gets.
        const QSize templateSize(DlgMainMenu::UnitsToPixelsX(&w, 610),
                                 w.MenuBar()->sizeHint().height() + DlgMainMenu::UnitsToPixelsY(&w, 404));
        QCOMPARE(w.minimumSize(), templateSize);
        QCOMPARE(w.size(), templateSize);
        CheckLaidOut(&w);

        auto* statistics = FindControl(&w, DlgMainMenu::IDC_STATISTICS_GROUP);
        auto* talent = FindControl(&w, DlgMainMenu::IDC_TALENT_GROUP);
        auto* assistants = FindControl(&w, DlgMainMenu::IDC_ASSISTANTS_GROUP);
        auto* exportGroup = FindControl(&w, DlgMainMenu::IDC_EXPORT_GROUP);
        // The sizes of the four side groups before the resize, which must not change when the
        // window grows.
        const QSize fixedSizes[] = {statistics->size(), talent->size(), assistants->size(), exportGroup->size()};
        const QSize clubs = w.ClubList()->size();
        const QSize countries = w.CountryList()->size();
        // The league column's left edge before growing, used to prove that the columns move.
        const int leagueColumn = w.ClubList()->ColumnAt(1).m_iLeft;

        const QSize extra(300, 200);
        w.resize(templateSize + extra);
        // The window system applies a resize asynchronously, so the size is polled until it
        // arrives.
        QTRY_COMPARE(w.size(), templateSize + extra);
        // Runs the layout at once, so the sizes measured next already reflect the new window size.
        w.layout()->activate();
        // The lists take all that was added; the other groups keep their size.
        QCOMPARE(w.ClubList()->size(), clubs + extra);
        // The country list only grows in height; its width stays as it was.
        QCOMPARE(w.CountryList()->size(), QSize(countries.width(), countries.height() + extra.height()));
        const QSize grownSizes[] = {statistics->size(), talent->size(), assistants->size(), exportGroup->size()};
        for (size_t i = 0; i < std::size(fixedSizes); ++i)
            QCOMPARE(grownSizes[i], fixedSizes[i]);
        CheckLaidOut(&w);
        // The club columns widen with their headers and start under them.
        QVERIFY(w.ClubList()->ColumnAt(1).m_iLeft > leagueColumn);
        // The columns are measured from the viewport's left edge, so the headers are placed in the
        // same frame before being compared.
        const int origin = w.ClubList()->viewport()->mapTo(&w, QPoint(0, 0)).x();
        for (int column : {1, 2}) {
            // The header ids follow IDC_SORT_NAME consecutively, so adding 1 gives the league
            // header and adding 2 the rating header.
            QWidget* header = FindControl(&w, DlgMainMenu::IDC_SORT_NAME + column);
            QCOMPARE(w.ClubList()->ColumnAt(column).m_iLeft, header->mapTo(&w, QPoint(0, 0)).x() - origin);
        }
        // The last column runs to the viewport's right edge.
        QCOMPARE(w.ClubList()->ColumnAt(2).m_iRight, w.ClubList()->viewport()->width());

        // Smaller than the template it does not get.
        w.resize(templateSize / 2);
        // The window's minimum size stops it at the template size.
        QTRY_COMPARE(w.size(), templateSize);
    }

    void StartingCountryIsTheTopOfTheCountryList_data()
    {
        QTest::addColumn<int>("primaryLanguage");
        QTest::addColumn<int>("storedCountry");
        QTest::addColumn<int>("country");
        // Each row gives a primary language, the country stored in the world (0 for none) and the
        // country the window must start on; a stored country wins over the language's.
        QTest::newRow("first") << 0 << 0 << 1;
        QTest::newRow("middle") << 16 << 0 << 27;
        QTest::newRow("in the last page") << 7 << 0 << 21;
        QTest::newRow("stored, in the last page") << 0 << 21 << 21;
    }
    void StartingCountryIsTheTopOfTheCountryList()
    {
        QFETCH(int, primaryLanguage);
        QFETCH(int, storedCountry);
        QFETCH(int, country);
        CTestPrompt prompt;
        TMainMenuOptions options = SmallWorldOptions(prompt, [storedCountry](TCompleteWorld& world) {
            // Sorted by name: Alfa, Beta, then "Paese 10" ... "Paese 59", 21 among the last.
            for (int id = 10; id < 60; ++id) {
                // Ids 21 and 58 swap names, so country 21 reads "Paese 58" and sorts near the end
                // of the list, while 58 reads "Paese 21".
                const int n = id == 21 ? 58 : id == 58 ? 21 : id;
                AddCountry(world, id, ("Paese " + std::to_string(n)).c_str(), 0);
            }
            world.m_iCurrentCountry = storedCountry;
        });
        options.m_iPrimaryLanguage = primaryLanguage;
        DlgMainMenu w(options);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.CurrentCountry(), country);
        CMyListBox* list = w.CountryList();
        // Each country row keeps its country id under Qt::UserRole.
        QCOMPARE(static_cast<int>(list->currentItem()->data(Qt::UserRole).toUInt()), country);
        // The first row shown, at the top of the list however near its end.
        QCOMPARE(list->visualItemRect(list->currentItem()).top(), 0);
        QCOMPARE(list->indexAt(QPoint(1, 1)).row(), list->currentRow());
    }

    void TheLastCountryStaysCurrentWhenItsListIsRebuilt()
    {
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt, [](TCompleteWorld& world) {
            // Country 206 lies past 1..205, the range the next test shows the stored selection is
            // taken from; here it is picked by hand on continent 1.
            AddClub(world, AddCountry(world, 206, "Omega", 1), "Ultima", {40});
            world.Country(206).BuildRenumbering();
        }));
        w.SelectContinent(1);
        w.SelectCountry(206);
        QCOMPARE(w.CurrentCountry(), 206);
        w.SelectContinent(0);
        // Switching continents away and back rebuilds the country list, and the selection must
        // survive that rebuild.
        w.SelectContinent(1);
        QCOMPARE(w.CountryList()->currentItem()->text(), QStringLiteral("Omega"));
        QCOMPARE(w.CurrentCountry(), 206);
        QCOMPARE(ClubNames(w.ClubList()), QStringList({"Omega", "Ultima"}));
        // Omega's only player is Ultima's, so the country's player count is 1.
        QCOMPARE(w.StatText(DlgMainMenu::STAT_PLAYERS, 0), QStringLiteral("1"));
    }

    void StartTakesOverTheWorldsStoredSelectionAndLanguage_data()
    {
        QTest::addColumn<int>("storedContinent");
        QTest::addColumn<int>("storedCountry");
        QTest::addColumn<int>("continent");
        QTest::addColumn<int>("country");
        // A stored country inside 1..205 is kept along with its continent; 206 and 0 both fall
        // back to continent 0 and country 1.
        QTest::newRow("valid") << 1 << 3 << 1 << 3;
        QTest::newRow("outside 1..205") << 1 << 206 << 0 << 1;
        QTest::newRow("none") << 1 << 0 << 0 << 1;
    }
    void StartTakesOverTheWorldsStoredSelectionAndLanguage()
    {
        QFETCH(int, storedContinent);
        QFETCH(int, storedCountry);
        QFETCH(int, continent);
        QFETCH(int, country);
        CTestPrompt prompt;
        // The callback runs inside the window's load, so the language it sets is the one the
        // window starts with.
        DlgMainMenu w(SmallWorldOptions(prompt, [&](TCompleteWorld& world) {
            world.m_iCurrentContinent = storedContinent;
            world.m_iCurrentCountry = storedCountry;
            SetDatabaseLanguage(LANG_ENGLISH);
            std::snprintf(world.Country(1).m_aszName[LANG_ENGLISH], 30, "Alpha");
            AddCountry(world, 206, "Omega", 0);
        }));
        QCOMPARE(w.CurrentContinent(), continent);
        QCOMPARE(w.CurrentCountry(), country);
        QVERIFY(w.Initialised());
        // Without the selector switch the language controls are gone, but the lists
        // follow the language the world keeps.
        QVERIFY(w.LanguageCombo()->isHidden());
        QVERIFY(FindControl(&w, DlgMainMenu::IDC_GLOBAL_SETTINGS)->isHidden());
        QCOMPARE(GetDatabaseLanguage(), static_cast<int>(LANG_ENGLISH));
        if (continent == 0)
            QVERIFY(!w.CountryList()->findItems(QStringLiteral("Alpha"), Qt::MatchExactly).isEmpty());
    }

    void LanguageSelectorSwitchesTheNames()
    {
        CTestPrompt prompt;
        TMainMenuOptions options = SmallWorldOptions(prompt, [](TCompleteWorld& world) {
            std::snprintf(world.Country(1).m_aszName[LANG_FRENCH], 30, "Alpha-fr");
            // A French name for one of Alfa's clubs, which the club list must show once French is
            // chosen.
            std::snprintf(world.Country(1).FindClub(MakeClubId(1, 1))->m_aszName[LANG_FRENCH], 30, "Aigles");
        });
        options.m_bLanguageSelector = true;
        DlgMainMenu w(options);
        QVERIFY(!w.LanguageCombo()->isHidden());
        // The country the user is on stays selected in the new language.
        w.SelectCountry(2);
        // Beta's name was set in all five slots, so it reads "Beta" in German too.
        w.SelectLanguage(LANG_GERMAN);
        QCOMPARE(w.CurrentCountry(), 2);
        QCOMPARE(w.CountryList()->currentItem()->text(), QStringLiteral("Beta"));
        w.SelectCountry(1);
        w.SelectLanguage(LANG_FRENCH);
        QCOMPARE(GetDatabaseLanguage(), static_cast<int>(LANG_FRENCH));
        QVERIFY(!w.CountryList()->findItems(QStringLiteral("Alpha-fr"), Qt::MatchExactly).isEmpty());
        // The club list was rebuilt in French and shows the French club name.
        QVERIFY(RowOf(w.ClubList(), QStringLiteral("Aigles")) >= 0);
    }

    void NewAndDeletedClubsWithTheContextMenuRules()
    {
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Replaces the name dialog with a fixed answer, so the command runs without any box.
        w.SetNewClubNameSource([] { return std::optional<QString>(QStringLiteral("Nuovo")); });
        w.OnCommand(DlgMainMenu::ID_NEW_CLUB);
        const int row = RowOf(w.ClubList(), QStringLiteral("Nuovo"));
        // The new club comes after the national team, never in row 0.
        QVERIFY(row > 0);
        // It has no league and no players, so its line reads "-" and "0.00".
        QVERIFY(Lines(w.ClubList()).contains(QStringLiteral("Nuovo\t-\t0.00")));
        QCOMPARE(w.StatText(DlgMainMenu::STAT_CLUBS, 0), QStringLiteral("5"));
        // Alfa goes from 4 to 5 clubs and the world from 12 to 13.
        QCOMPARE(w.StatText(DlgMainMenu::STAT_CLUBS, 1), QStringLiteral("13"));

        struct Case {
            const char* club;
            Qt::KeyboardModifiers modifiers;
            bool deletable;
        };
        // A new club can be deleted without a modifier, an existing club only with Ctrl held, and
        // the national team not even then; "new club" is enabled in every case.
        const Case cases[] = {
            {"Nuovo", Qt::NoModifier, true},
            {"Aquile", Qt::NoModifier, false},
            {"Aquile", Qt::ControlModifier, true},
            {"Alfa", Qt::ControlModifier, false},  // the national team
        };
        for (const Case& c : cases) {
            // Opening the menu on a row also makes that row current, which is checked next.
            QMenu* menu = w.ClubContextMenu(GlobalCentreOfRow(w.ClubList(), RowOf(w.ClubList(), c.club)), c.modifiers);
            QVERIFY(menu);
            QCOMPARE(w.ClubList()->currentItem()->text().section(QLatin1Char('\t'), 0, 0), QString(c.club));
            QCOMPARE(ActionEnabled(menu, DlgMainMenu::ID_DELETE_CLUB), c.deletable);
            QVERIFY(ActionEnabled(menu, DlgMainMenu::ID_NEW_CLUB));
        }

        // Aquile is selected now: deleting takes it out of the league and the world.
        w.ClubContextMenu(GlobalCentreOfRow(w.ClubList(), RowOf(w.ClubList(), "Aquile")), Qt::ControlModifier);
        const uint32_t aquile = w.CurrentClub();
        const uint32_t member = w.World().Country(1).FindClub(aquile)->Member(0);
        CClub* national = w.World().Country(1).NationalTeam();
        // Aquile's first player is also put into the national team, making three members there.
        national->AddMember(member);
        w.OnCommand(DlgMainMenu::ID_DELETE_CLUB);
        // Deleting the club deletes its players, so the national team drops back to its two own
        // players.
        QCOMPARE(national->MemberCount(), 2);  // the called-up player went with his club
        QCOMPARE(RowOf(w.ClubList(), "Aquile"), -1);
        QVERIFY(!w.World().Country(1).FindClub(aquile));
        QCOMPARE(w.World().Competitions().Find(1, COMP_LEAGUE, 0)->FindTeam(aquile), -1);
        QVERIFY(!w.World().Persons().Find(member));
        // The world's club count goes from 13 back to 12.
        QCOMPARE(w.StatText(DlgMainMenu::STAT_CLUBS, 1), QStringLiteral("12"));

        // The national team stays whatever the command is told.
        w.SelectClubRow(0);
        w.OnCommand(DlgMainMenu::ID_DELETE_CLUB);
        QVERIFY(w.World().Country(1).NationalTeam());
    }

    void RightPressOnTheClubListOpensItsMenu()
    {
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The list sits in its group box; the press must still reach the window.
        QStringList shown;
        int tries = 0;
        // Polls every 10 ms, up to 200 times, for the popup menu. When found, it records the
        // captions of the non-separator entries and closes the menu so that the test can go on.
        std::function<void()> closeMenu = [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    if (!action->isSeparator())
                        shown << action->text();
                menu->close();
            } else if (++tries < 200) {
                QTimer::singleShot(10, closeMenu);
            }
        };
        QTimer::singleShot(0, closeMenu);
        CMyListBox* list = w.ClubList();
        const int row = RowOf(list, QStringLiteral("Cervi"));
        // Near the row's right end, well away from where the list lies within its group.
        const QRect rect = list->visualItemRect(list->item(row));
        // The press lands a few pixels from the row's right end, well inside the list's viewport.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(rect.right() - 4, rect.center().y()));
        QTRY_VERIFY(!shown.isEmpty());
        QVERIFY(shown.contains(QStringLiteral("Crea un nuovo club")));
        // The right press also makes the pressed row current.
        QCOMPARE(list->currentRow(), row);
    }

    void NewClubNeedsFewerThan511Lines_data()
    {
        QTest::addColumn<int>("clubs");
        QTest::addColumn<bool>("created");
        // 509 clubs plus the national team fill 510 rows, where a new club is still allowed; with
        // 510 clubs the list has 511 rows and the command is refused.
        QTest::newRow("510 lines") << 509 << true;
        QTest::newRow("511 lines") << 510 << false;
    }
    void NewClubNeedsFewerThan511Lines()
    {
        QFETCH(int, clubs);
        QFETCH(bool, created);
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt, [clubs](TCompleteWorld& world) {
            for (int i = 0; i < clubs; ++i)
                SetNames(world.Country(2).AddClub()->m_aszName, ("Club " + std::to_string(i)).c_str());
        }));
        w.SelectCountry(2);
        QCOMPARE(w.ClubList()->count(), clubs + 1);
        int asked = 0;
        w.SetNewClubNameSource([&] {
            ++asked;
            return std::optional<QString>(QStringLiteral("Ultimo"));
        });
        w.OnCommand(DlgMainMenu::ID_NEW_CLUB);
        // When refused, the command stops before asking for a name.
        QCOMPARE(asked, created ? 1 : 0);
        QCOMPARE(w.ClubList()->count(), clubs + 1 + (created ? 1 : 0));
    }

    void NewClubDialogRefusesAnEmptyName()
    {
        CDlgNewClub dialog;
        // The OK button starts disabled while the name is empty.
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.show();
        // Even when OnOK is called directly, the dialog stays open with an empty name.
        dialog.OnOK();
        QVERIFY(dialog.isVisible());
        TypeText(dialog.NameEdit(), QStringLiteral("Città"));
        QVERIFY(dialog.OkButton()->isEnabled());
        QCOMPARE(dialog.Name(), QStringLiteral("Città"));
    }

    void EmptySquadAsksFirst()
    {
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        w.SelectClubRow(RowOf(w.ClubList(), "Aquile"));
        const CClub* club = w.World().Country(1).FindClub(w.CurrentClub());
        const uint32_t member = club->Member(0);
        // No keeps the squad as it was.
        prompt.SetAnswer(PromptAnswer::No);
        w.OnCommand(DlgMainMenu::ID_EMPTY_SQUAD);
        QCOMPARE(club->MemberCount(), 2);
        prompt.SetAnswer(PromptAnswer::Yes);
        w.OnCommand(DlgMainMenu::ID_EMPTY_SQUAD);
        // Both attempts asked, each time offering No as the default button.
        QCOMPARE(prompt.Count(IDS_ASK_EMPTY_SQUAD), 2);
        for (const auto& message : prompt.Said())
            if (message.stringId == IDS_ASK_EMPTY_SQUAD)
                QCOMPARE(message.defaultAnswer, std::optional<PromptAnswer>(PromptAnswer::No));
        QCOMPARE(club->MemberCount(), 0);
        // The players leave the club but stay in the world's person store.
        QVERIFY(w.World().Persons().Find(member));  // the persons stay
        QCOMPARE(w.StatText(DlgMainMenu::STAT_PLAYERS, 0), QStringLiteral("5"));
        // Aquile's two players leave: Alfa goes from 7 players to 5 and the world from 64 to 62.
        QCOMPARE(w.StatText(DlgMainMenu::STAT_PLAYERS, 1), QStringLiteral("62"));
    }

    void TheClubActedOnStaysSelected()
    {
        TempDir dir;
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt, [](TCompleteWorld& world) {
            // Enough clubs that the list scrolls.
            for (int i = 0; i < 40; ++i)
                AddClub(world, world.Country(1), ("Riserva " + std::to_string(i)).c_str(), {30});
            world.Country(1).BuildRenumbering();
        }));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CMyListBox* list = w.ClubList();
        // Reads the club id stored under Qt::UserRole in the named row.
        auto clubOf = [&](const char* name) { return list->item(RowOf(list, name))->data(Qt::UserRole).toUInt(); };

        // By league, Bisonti (62) is above Aquile (60.5); emptied, it sinks below it.
        const uint32_t bisonti = clubOf("Bisonti");
        QCOMPARE(RowOf(list, "Bisonti"), 1);
        w.SelectClubRow(1);
        w.OnCommand(DlgMainMenu::ID_EMPTY_SQUAD);
        // Emptied, Bisonti's rating is 0.00, below Aquile's 60.5, so it moves down one row.
        QCOMPARE(RowOf(list, "Bisonti"), 2);
        QCOMPARE(w.CurrentClub(), bisonti);
        QCOMPARE(SelectedClubName(list), QStringLiteral("Bisonti"));

        // Undo brings it back up; it stays selected, and so through redo.
        w.Undo();
        QCOMPARE(RowOf(list, "Bisonti"), 1);
        QCOMPARE(w.CurrentClub(), bisonti);
        w.Redo();
        QCOMPARE(w.CurrentClub(), bisonti);
        // Sorting anew keeps it too.
        w.OnCommand(DlgMainMenu::IDC_SORT_NAME);
        QCOMPARE(SelectedClubName(list), QStringLiteral("Bisonti"));
        w.OnCommand(DlgMainMenu::IDC_SORT_LEAGUE);

        // Overwritten from Delfini's file, it takes Delfini's name and squad and moves
        // within the list; the same club stays selected.
        const QString path = QString::fromStdString(dir.File("delfini.clb"));
        // The chooser ignores both of its arguments and always gives the same file, for the save
        // and for the overwrite alike.
        w.SetClubFileChooser([&](bool, const QString&) { return path; });
        w.SelectClubRow(RowOf(list, "Delfini"));
        // Delfini's club file is written first, so the overwrite below has something to read.
        w.OnCommand(DlgMainMenu::ID_SAVE_CLUB);
        w.SelectClubRow(RowOf(list, "Bisonti"));
        w.OnCommand(DlgMainMenu::ID_OVERWRITE_CLUB);
        // The club id stays Bisonti's even though the row now reads "Delfini".
        QCOMPARE(w.CurrentClub(), bisonti);
        QCOMPARE(SelectedClubName(list), QStringLiteral("Delfini"));
        QVERIFY(SelectedRowShown(list));

        // A new club goes to the end of the list: selected there and scrolled to.
        list->scrollToTop();
        w.SetNewClubNameSource([] { return std::optional<QString>(QStringLiteral("Nuovo")); });
        w.OnCommand(DlgMainMenu::ID_NEW_CLUB);
        QCOMPARE(SelectedClubName(list), QStringLiteral("Nuovo"));
        QCOMPARE(w.CurrentClub(), clubOf("Nuovo"));
        // With the 40 reserve clubs, the row at the end of the list lies well past row 10.
        QVERIFY(list->currentRow() > 10);
        QVERIFY(SelectedRowShown(list));

        // Another country, and back: its first row.
        w.SelectCountry(2);
        // A new country's list starts with row 0 selected, and so does the old country's when the
        // user comes back to it.
        QCOMPARE(list->currentRow(), 0);
        w.SelectCountry(1);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(w.CurrentClub(), list->item(0)->data(Qt::UserRole).toUInt());
        QVERIFY(SelectedRowShown(list));
    }

    void OverwritingAClubRecountsTheWorld()
    {
        TempDir dir;
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        const QString path = QString::fromStdString(dir.File("aquile.clb"));
        w.SetClubFileChooser([&](bool, const QString&) { return path; });
        w.SelectClubRow(RowOf(w.ClubList(), "Aquile"));
        w.OnCommand(DlgMainMenu::ID_SAVE_CLUB);
        // The world column before the overwrite, to show that it changed.
        QStringList before;
        for (int row = 0; row < DlgMainMenu::STAT_ROWS; ++row)
            before << w.StatText(row, 1);
        // Delfini's one player of 90 gives way to Aquile's two of 60 and 61.
        w.SelectClubRow(RowOf(w.ClubList(), "Delfini"));
        w.OnCommand(DlgMainMenu::ID_OVERWRITE_CLUB);
        // Recomputed from the world itself; the rows compare in the order leagues, clubs, players,
        // the two averages, then talents 4 down to 0.
        const TOverviewStatistics world = WorldStatistics(w.World());
        const QStringList expected = {QString::number(world.m_iLeagues),
                                      QString::number(world.m_iClubs),
                                      QString::number(world.m_iPlayers),
                                      QString::fromStdString(world.ClubAverage()),
                                      QString::fromStdString(world.PlayerAverage()),
                                      QString::number(world.m_aiTalent[4]),
                                      QString::number(world.m_aiTalent[3]),
                                      QString::number(world.m_aiTalent[2]),
                                      QString::number(world.m_aiTalent[1]),
                                      QString::number(world.m_aiTalent[0])};
        QStringList shown;
        for (int row = 0; row < DlgMainMenu::STAT_ROWS; ++row)
            shown << w.StatText(row, 1);
        QCOMPARE(shown, expected);
        // Delfini's one player replaced by two, so the world's player count goes from 64 to 65.
        QVERIFY(shown != before);
    }

    void LanguageSwitchKeepsTheCountryListInItsRows()
    {
        CTestPrompt prompt;
        TMainMenuOptions options = SmallWorldOptions(prompt, [](TCompleteWorld& world) {
            for (int id = 10; id < 90; ++id)
                AddCountry(world, id, ("Paese " + std::to_string(id)).c_str(), 0);
        });
        options.m_bLanguageSelector = true;
        DlgMainMenu w(options);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CMyListBox* list = w.CountryList();
        // A country near the end of the long list, to test scrolling across the language switch.
        w.SelectCountry(88);
        w.SelectLanguage(LANG_ENGLISH);
        QCOMPARE(w.CurrentCountry(), 88);
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->currentItem())));
        // No blank rows under the last country.
        QVERIFY(list->visualItemRect(list->item(list->count() - 1)).bottom() >= list->viewport()->height() - 1);

        // Where the list has room below its rows, a click there keeps the country.
        w.SelectContinent(1);
        QCOMPARE(list->count(), 1);
        // With one row, the click lands in the empty space below it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 5));
        QCOMPARE(w.CurrentCountry(), 3);
        QVERIFY(list->currentItem() && list->currentItem()->isSelected());
        // The selection is kept, and there is still exactly one selected row.
        QCOMPARE(list->selectedItems().size(), 1);
    }

    void EnterDoesNotEmptyASquad()
    {
        // The question comes in a real message box, as the user gets it.
        class CBoxForTheQuestion : public CTestPrompt {
        public:
            // Only the empty-squad question goes to a real message box; every other question is
            // recorded and answered as in CTestPrompt.
            PromptAnswer Ask(int stringId, const std::string& text, PromptButtons buttons, PromptIcon icon,
                             std::optional<PromptAnswer> defaultAnswer = std::nullopt) override
            {
                if (stringId == IDS_ASK_EMPTY_SQUAD)
                    return m_boxes.Ask(stringId, text, buttons, icon, defaultAnswer);
                return CTestPrompt::Ask(stringId, text, buttons, icon, defaultAnswer);
            }

        private:
            CQtUserPrompt m_boxes;
        } prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        w.SelectClubRow(RowOf(w.ClubList(), "Aquile"));
        const CClub* club = w.World().Country(1).FindClub(w.CurrentClub());
        QString asked;
        // The timer is parented to the window and polls every 10 ms for a modal message box; when
        // it finds one it records the text, presses Return and stops itself.
        auto* timer = new QTimer(&w);
        connect(timer, &QTimer::timeout, timer, [timer, &asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                QTest::keyClick(box, Qt::Key_Return);
                timer->stop();
            }
        });
        timer->start(10);
        // The command waits in the box until the timer's Return closes it.
        w.OnCommand(DlgMainMenu::ID_EMPTY_SQUAD);
        QCOMPARE(asked, QStringLiteral("Vuoi eliminare tutti i giocatori e gli allenatori dal club?"));
        // Return picks the box's default, No, so the squad stays and the document is not marked
        // modified.
        QCOMPARE(club->MemberCount(), 2);
        QVERIFY(!w.Document().IsModified());
    }

    void WriteForGameNamesTheCountriesLeftOut()
    {
        TempDir dir;
        MakeInstallWithCompleteCountry(dir.Path());
        CTestPrompt prompt;
        DlgMainMenu w(InstallOptions(dir.Path().string(), prompt));
        const CCountry& country = w.World().Country(5);
        // Takes the low three bits of the continent byte, as the other tests that select a country
        // from an installation do.
        w.SelectContinent(country.m_u8Continent & 7);
        w.SelectCountry(5);
        const int language = GetDatabaseLanguage();
        // The country's name in the current language, as the build writes it into its report.
        const std::string name = country.m_aszName[language];

        // "Club 1" plays in the first league of eight: without it, seven are left.
        w.SelectClubRow(RowOf(w.ClubList(), "Club 1"));
        QCOMPARE(SelectedClubName(w.ClubList()), QStringLiteral("Club 1"));
        w.OnCommand(DlgMainMenu::ID_DELETE_CLUB);
        QCOMPARE(RowOf(w.ClubList(), "Club 1"), -1);
        // Cleared so that only the build's own messages are counted.
        prompt.Clear();
        w.OnCommand(DlgMainMenu::IDC_WRITE_FOR_GAME);

        // The build's own word first, then the countries it left out, with their reason.
        const std::vector<CRecordingPrompt::Message> said = prompt.Said();
        QVERIFY(!said.empty());
        QVERIFY(said.front().stringId == 618 || said.front().stringId == 623);
        const std::string& last = said.back().text;
        // The report names the country and the league, gives the reason, and ends each line with
        // CRLF.
        QVERIFY2(last.find(name + ": Lega: solo 7 squadre, ne servono almeno 8\r\n") != std::string::npos,
                 last.c_str());
    }

    void ClubFileRoundTripAndNationalTeamRefusal()
    {
        TempDir dir;
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        const QString path = QString::fromStdString(dir.File("aquile.clb"));
        QString suggested;
        // The suggested name is kept only for a save; both calls get the same path back.
        w.SetClubFileChooser([&](bool save, const QString& name) {
            if (save)
                suggested = name;
            return path;
        });
        w.SelectClubRow(RowOf(w.ClubList(), "Aquile"));
        CClub* club = w.World().Country(1).FindClub(w.CurrentClub());
        w.OnCommand(DlgMainMenu::ID_SAVE_CLUB);
        // The suggestion is the club's name with ".clb" added.
        QCOMPARE(suggested, QStringLiteral("Aquile.clb"));
        QVERIFY(fs::exists(path.toStdString()));

        // Renamed in memory after the save, so the overwrite must bring the saved name back.
        SetNames(club->m_aszName, "Cambiato");
        w.OnCommand(DlgMainMenu::ID_OVERWRITE_CLUB);
        // Slot 4 is read; SetNames had filled every slot with "Cambiato".
        QCOMPARE(QString(club->m_aszName[4]), QStringLiteral("Aquile"));
        QVERIFY(RowOf(w.ClubList(), "Aquile") >= 0);

        // Row 0 is the national team, which refuses the overwrite with a single message.
        w.SelectClubRow(0);
        w.OnCommand(DlgMainMenu::ID_OVERWRITE_CLUB);
        QCOMPARE(prompt.Count(IDS_NATIONAL_TEAM_NOT_OVERWRITTEN), 1);
    }

    void EditMenuUndoesRedoesAndSavesThroughItsKeys()
    {
        TempDir dir;
        CopyInstall(dir.Path());
        // A byte snapshot of the database folder, used to show that the save later writes the same
        // bytes.
        const auto original = FilesOf(dir.Path() / "database");
        CTestPrompt prompt;
        prompt.SetAnswer(PromptAnswer::Yes);
        DlgMainMenu w(InstallOptions(dir.Path().string(), prompt));
        w.show();
        w.activateWindow();
        // The key clicks go to the active window, so the test waits until it is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));

        QStringList menus;
        for (QAction* top : w.MenuBar()->actions())
            menus << top->text();
        QCOMPARE(menus.mid(0, 3), (QStringList{QStringLiteral("&File"), QStringLiteral("&Modifica"),
                                               QStringLiteral("Assistenti")}));
        const QString title = w.windowTitle();
        QVERIFY(!title.endsWith(QLatin1Char('*')));
        QVERIFY(!w.UndoAction()->isEnabled());
        QVERIFY(!w.RedoAction()->isEnabled());
        QCOMPARE(w.UndoAction()->text(), QStringLiteral("Annulla"));

        // A club with a squad, in a country that has clubs.
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (w.World().Country(c).ClubCountWithoutNational() > 0) {
                w.SelectContinent(w.World().Country(c).m_u8Continent & 7);
                w.SelectCountry(c);
                break;
            }
        }
        int row = 0;
        const CClub* club = nullptr;
        // Walks the rows until it finds a club that is not a national team and has players.
        for (; row < w.ClubList()->count(); ++row) {
            w.SelectClubRow(row);
            club = w.World().Country(w.CurrentCountry()).FindClub(w.CurrentClub());
            if (club && !club->IsNationalTeam() && club->MemberCount() > 0)
                break;
        }
        QVERIFY(club && club->MemberCount() > 0);
        const uint32_t clubId = club->m_iId;
        const int members = club->MemberCount();
        const QString name = QString::fromLatin1(club->m_aszName[4]);
        w.OnCommand(DlgMainMenu::ID_EMPTY_SQUAD);
        // Looks the club up by id each time, ClubCountryOf giving its country from the id.
        auto squad = [&] { return w.World().Country(ClubCountryOf(clubId)).FindClub(clubId)->MemberCount(); };
        QCOMPARE(squad(), 0);
        // A change puts '*' at the end of the title.
        QCOMPARE(w.windowTitle(), title + QLatin1Char('*'));
        QVERIFY(w.UndoAction()->isEnabled());
        // The undo action's text names the change and the club.
        QCOMPARE(w.UndoAction()->text(), QStringLiteral("Annulla: Svuota rosa ") + name);

        const int country = w.CurrentCountry();
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(squad(), members);
        QCOMPARE(w.windowTitle(), title);
        // Undo rebuilds the lists on the country the user was on.
        QCOMPARE(w.CurrentCountry(), country);  // the lists are rebuilt where the user was
        QCOMPARE(w.RedoAction()->text(), QStringLiteral("Ripeti: Svuota rosa ") + name);
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(squad(), 0);
        // Ctrl+Shift+Z does nothing here: the one change was undone and then redone, so nothing is
        // left to redo.
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
        QCOMPARE(squad(), 0);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(squad(), members);

        // Saved back to what was loaded: every file as it was, and a restore point.
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(prompt.Count(798), 0);
        const auto saved = FilesOf(dir.Path() / "database");
        // Same number of files, each with the same bytes as when loaded.
        QCOMPARE(saved.size(), original.size());
        for (const auto& [file, bytes] : original)
            QVERIFY2(saved.count(file) && saved.at(file) == bytes, file.c_str());
        // The save also leaves a backup folder as a restore point.
        QVERIFY(fs::is_directory(dir.Path() / "database/backup"));
        QCOMPARE(w.windowTitle(), title);

        // Redo after the save is a change again; undoing it returns to the save.
        QVERIFY(w.RedoAction()->isEnabled());
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.windowTitle(), title + QLatin1Char('*'));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.windowTitle(), title);
        // Back at the saved state, so exiting closes without asking.
        w.OnCommand(DlgMainMenu::ID_FILE_EXIT);
        QCOMPARE(prompt.Count(574), 0);
        QVERIFY(!w.isVisible());
    }

    void ClosingAsksOnlyWithUnsavedChanges()
    {
        CTestPrompt prompt;
        {
            DlgMainMenu w(SmallWorldOptions(prompt));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // An untouched window closes at once.
            w.OnCommand(DlgMainMenu::ID_FILE_EXIT);
            QCOMPARE(prompt.Count(574), 0);
            QVERIFY(!w.isVisible());
        }
        DlgMainMenu w(SmallWorldOptions(prompt));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.SetNewClubNameSource([] { return std::optional<QString>(QStringLiteral("Nuovi")); });
        // Adding a club marks the document changed.
        w.OnCommand(DlgMainMenu::ID_NEW_CLUB);
        prompt.SetAnswer(PromptAnswer::No);
        w.close();
        w.OnCommand(DlgMainMenu::ID_FILE_EXIT);
        // Both close() and the exit command asked, and No kept the window open both times.
        QCOMPARE(prompt.Count(IDS_ASK_QUIT_EDITOR), 2);
        QVERIFY(w.isVisible());
        prompt.SetAnswer(PromptAnswer::Yes);
        w.OnCommand(DlgMainMenu::ID_FILE_EXIT);
        QVERIFY(!w.isVisible());
        // Leaving through the exit command ends the dialog with Rejected.
        QCOMPARE(w.result(), static_cast<int>(QDialog::Rejected));
    }

    void ReportsOfTheAssistantsMenu()
    {
        CTestPrompt prompt;
        DlgMainMenu w(SmallWorldOptions(prompt));
        QStringList titles;
        // Replaces the showing of a report: it checks the wait cursor during the command, waits up
        // to 10 seconds for the report's producer, records the title and closes the report.
        w.SetReportRunner([&](CDlgCommonReport& report) {
            // Busy while the command runs.
            QVERIFY(w.testAttribute(Qt::WA_SetCursor));
            QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
            report.show();
            QTRY_VERIFY_WITH_TIMEOUT(!report.ProducerRunning(), 10000);
            titles << QString::fromStdString(report.Model().Title());
            QVERIFY(report.Model().ItemCount() > 0);
            report.close();
        });
        w.OnCommand(DlgMainMenu::ID_COUNTRY_LIST);
        w.OnCommand(DlgMainMenu::ID_PROBLEM_TOOL);
        prompt.SetAnswer(PromptAnswer::Cancel);
        // Cancel at the question stops the command before any report is made.
        w.OnCommand(DlgMainMenu::ID_CHECK_CONTRACTS);  // cancelled at the question
        QCOMPARE(prompt.Count(IDS_CONTRACT_CHECK_QUESTION), 1);
        // Only the first two commands produced a report.
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0], QStringLiteral("Lista paesi"));
        // The normal cursor is back once the commands are done.
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    void InternalToolsKeepTheProblemReportOpen()
    {
        CTestPrompt prompt;
        TMainMenuOptions options = SmallWorldOptions(prompt);
        options.m_bInternalTools = true;
        DlgMainMenu w(options);
        w.SelectCountry(2);
        // With internal tools on, the country group's title carries the country id.
        QCOMPARE(w.CountryGroup()->title(), QStringLiteral("Paese (ID: 2)"));
        w.OnCommand(DlgMainMenu::ID_PROBLEM_TOOL);
        // With internal tools on, the problem report is modeless and stays open after the command
        // returns.
        QPointer<CDlgCommonReport> first = w.ModelessReport();
        QVERIFY(first && first->isVisible() && !first->isModal());
        w.OnCommand(DlgMainMenu::ID_PROBLEM_TOOL);
        // The QPointer became null, so running the tool again deleted the first report and made a
        // second.
        QVERIFY(!first);
        QPointer<CDlgCommonReport> second = w.ModelessReport();
        QVERIFY(second);
        w.OnCommand(DlgMainMenu::ID_FILE_EXIT);
        // Exiting the window also deletes the open report.
        QVERIFY(!second);
    }

    void TheRendererWarningNeedsTheArchiveAndTheLoadedPlugin()
    {
        struct Case {
            bool archive;
            bool loaded;
            bool external;
            int warnings;
        };
        // Fields: archive present, renderer loaded, external, warnings expected. A warning comes
        // only when the archive or the renderer is missing, and never for an external window.
        for (const Case c : {Case{true, true, false, 0}, Case{true, false, false, 1}, Case{false, true, false, 1},
                             Case{false, false, true, 0}}) {
            TempDir dir;
            if (c.archive) {
                std::filesystem::create_directories(dir.Path() / "Data");
                // A short file at Data/zdata_06.big is all the archive case writes.
                WriteBytes(dir.File("Data/zdata_06.big"), "BIGF");
            }
            CTestPrompt prompt;
            TMainMenuOptions options = SmallWorldOptions(prompt);
            options.m_strInstallDir = dir.Path().string();
            options.m_bRendererLoaded = c.loaded;
            options.m_bExternal = c.external;
            DlgMainMenu w(options);
            QCOMPARE(prompt.Count(IDS_NO_3D_GRAPHICS), c.warnings);
        }
    }

    void MissingInstallationOpensAnEmptyWorld()
    {
        TempDir dir;
        CTestPrompt prompt;
        TMainMenuOptions options;
        options.m_strInstallDir = dir.File("absent");
        options.m_pPrompt = &prompt;
        // Set here because these options, unlike SmallWorldOptions, start from the defaults.
        options.m_iPrimaryLanguage = 16;  // Italian
        DlgMainMenu w(options);
        // The load reports at least one file it could not open.
        QVERIFY(prompt.Count(IDS_CANNOT_OPEN_FILE) >= 1);
        QCOMPARE(prompt.Count(IDS_NO_3D_GRAPHICS), 1);  // no art archive, no renderer
        // With no installation there are no countries and no clubs.
        QCOMPARE(w.CountryList()->count(), 0);
        QCOMPARE(w.ClubList()->count(), 0);
        QCOMPARE(w.StatText(DlgMainMenu::STAT_CLUBS, 1), QStringLiteral("0"));
        w.SetNewClubNameSource([] { return std::optional<QString>(QStringLiteral("Nessuno")); });
        // With no country selected, no club is created.
        w.OnCommand(DlgMainMenu::ID_NEW_CLUB);
        QCOMPARE(w.ClubList()->count(), 0);
        prompt.Clear();
        w.OnCommand(DlgMainMenu::ID_FILE_SAVE);
        // The save into the absent folder reports one error.
        QCOMPARE(prompt.Count(IDS_SAVE_ERROR), 1);
    }

    void SaveWritesWhatTheCommandLineSaveWrites()
    {
        TempDir dir;
        CopyInstall(dir.Path() / "a");
        CopyInstall(dir.Path() / "b");
        CTestPrompt prompt;
        // The window loads copy a before the tool saves copy b, so the two saves start from the
        // same files.
        DlgMainMenu w(InstallOptions((dir.Path() / "a").string(), prompt));
        QVERIFY(RunKoraDb({QStringLiteral("save"), QString::fromStdString((dir.Path() / "b").string())}));

        prompt.Clear();
        w.OnCommand(DlgMainMenu::ID_FILE_SAVE);
        QCOMPARE(prompt.Count(IDS_SAVE_ERROR), 0);
        const auto mine = FilesOf(dir.Path() / "a/database");
        const auto theirs = FilesOf(dir.Path() / "b/database");
        // Both named files must be among those the window wrote.
        QVERIFY(mine.count("Country1.sav") && mine.count("Rules.sav"));
        QCOMPARE(mine.size(), theirs.size());
        // Every file the tool wrote must exist in a with the same bytes, and the counts must
        // match.
        for (const auto& [name, bytes] : theirs) {
            QVERIFY2(mine.count(name), name.c_str());
            QVERIFY2(mine.at(name) == bytes, name.c_str());
        }
    }

    // What the load could not take as it stood is shown on opening; the first save
    // asks whether to replace the damaged file (No by default), asked on this thread
    // before the save runs, and No keeps it byte for byte.
    void ADamagedDatabaseIsShownOnOpeningAndKeptByTheSave()
    {
        TempDir dir;
        CopyInstall(dir.Path());
        const std::string damaged = (dir.Path() / "database/Country14.sav").string();
        std::string bytes = ReadBytes(damaged);
        // 17 is the length of the marker "%INDEX%REFEREES" plus its CRLF, so at points to the
        // first byte of the value that follows.
        const size_t at = bytes.find("%INDEX%REFEREES\r\n") + 17;
        // The value, up to the next CRLF, becomes "-1".
        bytes.replace(at, bytes.find("\r\n", at) - at, "-1");
        WriteBytes(damaged, bytes);
        CTestPrompt prompt;
        prompt.SetAnswer(PromptAnswer::No);
        DlgMainMenu w(InstallOptions(dir.Path().string(), prompt));
        bool shown = false;
        // The load report must name the damaged file.
        for (const auto& m : prompt.Said())
            shown = shown || (m.stringId == IDS_LOAD_REPORT && m.text.find("Country14.sav:") != std::string::npos);
        QVERIFY(shown);

        prompt.Clear();
        w.OnCommand(DlgMainMenu::ID_FILE_SAVE);
        QCOMPARE(prompt.Count(IDS_REPLACE_DAMAGED), 1);
        for (const auto& m : prompt.Said()) {
            if (m.stringId == IDS_REPLACE_DAMAGED)
                QVERIFY(m.defaultAnswer == PromptAnswer::No);
        }
        QCOMPARE(prompt.Count(IDS_SAVE_ERROR), 0);
        // Answering No leaves the damaged file exactly as written above.
        QVERIFY(ReadBytes(damaged) == bytes);
        QVERIFY(fs::exists(dir.Path() / "database/backup"));  // the rest was saved, after its restore point
    }

    void SaveThatCannotWriteTellsOnceAndKeepsWhatIsThere()
    {
        TempDir dir;
        CopyInstall(dir.Path());
        CTestPrompt prompt;
        DlgMainMenu w(InstallOptions(dir.Path().string(), prompt));
        // A folder where a file should go cannot be replaced (even by root), as a
        // read-only folder cannot be written.
        const fs::path blocked = dir.Path() / "database/Without.sav";
        // The file goes, and a folder of the same name takes its place.
        fs::remove(blocked);
        fs::create_directories(blocked);
        WriteBytes((blocked / "keep.txt").string(), "keep");
        prompt.Clear();
        w.OnCommand(DlgMainMenu::ID_FILE_SAVE);
        QCOMPARE(prompt.Count(IDS_SAVE_ERROR), 1);
        // The failed save leaves the folder and its contents as they were.
        QCOMPARE(ReadBytes((blocked / "keep.txt").string()), std::string("keep"));
        // The other database files are still there after the failure.
        QVERIFY(fs::exists(dir.Path() / "database/Country1.sav"));
    }

    void WriteForGameMatchesTheCommandLineMasterAndWaitsForTheLock()
    {
        TempDir dir;
        MakeInstallWithCompleteCountry(dir.Path() / "a");
        fs::copy(dir.Path() / "a", dir.Path() / "b", fs::copy_options::recursive);
        CTestPrompt prompt;
        TMainMenuOptions options = InstallOptions((dir.Path() / "a").string(), prompt);
        // Loading and building draw from the program's generator; start it where a
        // fresh kora-db starts it.
        SeedRand(1);
        DlgMainMenu w(options);
        const fs::path mine = dir.Path() / "a/database/Master.dat";
        const fs::path theirs = dir.Path() / "theirs.dat";
        // The tool builds the master from copy b in the same language and writes it to a file
        // outside both copies.
        QVERIFY(RunKoraDb({QStringLiteral("master"), QString::fromStdString((dir.Path() / "b").string()),
                           QStringLiteral("--language"), QString::number(GetDatabaseLanguage()),
                           QStringLiteral("--out"), QString::fromStdString(theirs.string())}));

        // Someone else holds the window's lock: the command gives up without a word.
        std::mutex m;
        std::condition_variable cv;
        bool held = false, release = false;
        // Holds the window's write lock until told to let go, and signals once it has it.
        std::thread holder([&] {
            std::lock_guard<std::timed_mutex> lock(w.WriteMutex());
            std::unique_lock<std::mutex> l(m);
            held = true;
            cv.notify_all();
            cv.wait(l, [&] { return release; });
        });
        {
            std::unique_lock<std::mutex> l(m);
            // Waits until the lock is taken, so the command below surely finds it held.
            cv.wait(l, [&] { return held; });
        }
        prompt.Clear();
        w.OnCommand(DlgMainMenu::IDC_WRITE_FOR_GAME);
        // The lock is held, so no master file appears and nothing is said.
        QVERIFY(!fs::exists(mine));
        {
            std::lock_guard<std::mutex> l(m);
            // release is set under the mutex before the notify, so the holder's wait cannot miss
            // it.
            release = true;
        }
        cv.notify_all();
        // Joined before the retry, so the lock is surely free again.
        holder.join();

        w.OnCommand(DlgMainMenu::IDC_WRITE_FOR_GAME);
        QVERIFY(fs::exists(mine));
        // The window's master file equals the tool's byte for byte.
        QVERIFY(ReadBytes(mine.string()) == ReadBytes(theirs.string()));
    }

private:
    // Overwritten by init before every test.
    int m_savedLanguage = LANG_ITALIAN;
};

KORA_UI_TEST(TestMainMenu);
#include "test_main_menu.moc"
