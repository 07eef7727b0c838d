/*
 * Tests for the fixture-list and calendar dialogs of competitions, run against a fresh copy of the
 * sample installation open in a main window. TCaller hands each dialog either a country working
 * copy or the live world, and then turns the dialog's work into one undo step. PressOk answers any
 * modal error list and records its lines. Expected and CompareFiles then check, byte for byte,
 * that the saved database equals a fresh load with the same edit applied and saved. Cancel, no-op
 * clicks and "Ignora" on damaged data must leave the files as they were.
 */
#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "app/Document.h"
#include "common/CountrySlots.h"
#include "common/StringTable.h"
#include "competitions/Calendar.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionWorkCopy.h"
#include "competitions/DBLeague.h"
#include "competitions/FixtureEdit.h"
#include "competitions/Scripts.h"
#include "ui/common/DlgErrorMessage.h"
#include "ui/common/UiText.h"
#include "ui/competition/DlgCalender.h"
#include "ui/competition/DlgFixturelist.h"
#include "ui/main/DlgMainMenu.h"
#include "common/Language.h"
#include "world/CompetitionEditRules.h"
#include "world/Installation.h"
#include "world/World.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// A sample country with several leagues, cups and a super cup.
constexpr int kCountry = 14;

// The sample installation in a folder of its own, open in the main window.
struct TSample : TSampleCopy {
    CQuietPrompt prompt;
    // Declared after prompt, so the window is destroyed first and the prompt it was given by
    // reference still exists while it closes.
    std::unique_ptr<DlgMainMenu> window;

    // dir comes from the TSampleCopy base, so the copied folder already exists when the window
    // opens it.
    TSample() { window = std::make_unique<DlgMainMenu>(MainWindowOptions(dir.Path(), prompt)); }
    CDocument& Doc() { return window->Document(); }
    TCompleteWorld& World() { return window->World(); }
};

// How the caller makes a dialog's work one step: inside the country dialog the
// dialog edits the country's working copy, which its OK puts in place; on its own
// the dialog edits the world, and the caller commits what changed.
enum class EPath { CountryCopy, World };

// Picks the registry a dialog edits and how its work becomes a step, following the EPath chosen at
// construction.
struct TCaller {
    CDocument& m_doc;
    EPath m_ePath;
    // Null on the World path; Registry and Commit both decide by whether it is set.
    std::unique_ptr<CCountryCompetitionCopy> m_pCopy;

    TCaller(CDocument& doc, int country, EPath path) : m_doc(doc), m_ePath(path)
    {
        if (path == EPath::CountryCopy)
            m_pCopy = std::make_unique<CCountryCompetitionCopy>(doc.World().Competitions(), country);
    }
    // The copy's registry on the CountryCopy path, otherwise the live world's competitions.
    CCompetitionRegistry& Registry() { return m_pCopy ? m_pCopy->Registry() : m_doc.World().Competitions(); }
    // The tests expect false when the dialog left everything as it was, and true when it recorded
    // a change.
    bool Commit()
    {
        if (m_pCopy)
            return m_doc.Edit("Modifica paese", [&](TCompleteWorld& w) { m_pCopy->ApplyTo(w.Competitions()); });
        // On the World path the dialog has already changed the world, so only the changes are
        // recorded here.
        return m_doc.Commit("Calendario");
    }
};

// Presses OK; an error list shown on the way is answered with "Ignora" or "OK" and
// its header and lines are kept in shown. True when the dialog closed accepted.
bool PressOk(CDialogB& d, bool ignore, QStringList* shown = nullptr)
{
    // Reset first so that an Accepted left by an earlier PressOk on the same dialog cannot be
    // reported again; FixtureCheckOnDamagedLists presses OK twice on one dialog.
    d.setResult(QDialog::Rejected);
    // The handler runs for each modal widget and ignores any that is not an error list.
    WhenModal([ignore, shown](QWidget* w) {
        auto* errors = qobject_cast<CDlgErrorMessage*>(w);
        if (!errors)
            return;
        if (shown) {
            // The header, when present, goes in first, so tests can compare shown.front() with the
            // header string.
            if (errors->m_header)
                shown->push_back(errors->m_header->text());
            for (int i = 0; i < errors->m_lines->count(); ++i)
                shown->push_back(errors->m_lines->item(i)->text());
        }
        (ignore ? errors->m_ignore : errors->m_ok)->click();
    });
    d.OnOK();
    // Lets pending events run before the result is read.
    QCoreApplication::processEvents();
    return d.result() == QDialog::Accepted;
}

// True only when a whole line equals the UI string for stringId; a line that merely contains it
// does not count.
bool Shows(const QStringList& lines, int stringId)
{
    const QString text = UiString(stringId);
    for (const QString& line : lines)
        if (line == text)
            return true;
    return false;
}

// The sample as loaded, changed by edit and saved into a folder of its own: what
// the saved database must hold.
bool Expected(const fs::path& folder, const std::function<void(TCompleteWorld&)>& edit,
              std::map<std::string, std::string>& files)
{
    // Loads the untouched installation data rather than the sample's folder, so the expected files
    // depend only on the edit.
    TCompleteWorld world;
    if (!LoadInstallation(world, (fs::path(KORA_SOURCE_DIR) / "data/install").string()))
        return false;
    edit(world);
    // Saved into a folder of its own, usually the "want" subfolder of the sample's directory.
    fs::create_directories(folder);
    if (!world.Save(nullptr, folder.string()))
        return false;
    files = FilesOf(folder);
    return true;
}

// Every file of the database folder holds what want has for it, or else what the
// installation had.
void CompareFiles(const std::map<std::string, std::string>& saved, const std::map<std::string, std::string>& original,
                  const std::map<std::string, std::string>& want)
{
    // A file added or lost by the save fails here, before any contents are compared.
    QCOMPARE(saved.size(), original.size());
    for (const auto& [name, bytes] : original) {
        QVERIFY2(saved.count(name), name.c_str());
        // Expected fills want with every saved file; OkOnEveryLeague passes the original itself,
        // so every file must be unchanged.
        const std::string& wanted = want.count(name) ? want.at(name) : bytes;
        QVERIFY2(saved.at(name) == wanted, (name + ": " + FirstDifference(saved.at(name), wanted)).c_str());
    }
}

// The index-th league of kCountry as a CDBLeague pointer; the tests use indexes 0 and 1.
CDBLeague* League(TCompleteWorld& world, int index)
{
    return world.Competitions().FindAs<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, index));
}

// The first day from day 10 on where the competition plays in the first season.
int TopLeagueDay(const CDBCompetition& league)
{
    // Only the first season, days 10 to CALENDAR_SHOWN_DAYS - 2, is scanned; 0 means no match day
    // was found, which CalendarToggleIsSaved rejects.
    for (int d = 10; d < CALENDAR_SHOWN_DAYS - 1; ++d)
        if (league.GetMatchday(0, d) != 0)
            return d;
    return 0;
}

}  // namespace

class TestCompetitionDialogs : public QObject {
    Q_OBJECT
private slots:
    // OK on every league and calendar of every country, through both callers, with no edit:
    // nothing may be committed and the saved files must equal the installation.
    void OkOnEveryLeagueChangesNoByte()
    {
        TSample sample;
        int fixtures = 0;
        int calendars = 0;
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (!sample.World().Competitions().Find(c, COMP_LEAGUE, 0))
                continue;
            for (EPath path : {EPath::CountryCopy, EPath::World}) {
                // League indexes may have gaps, so indexes 0 to 19 are tried and missing ones are
                // skipped.
                for (int i = 0; i < 20; ++i) {
                    if (!sample.World().Competitions().Find(c, COMP_LEAGUE, i))
                        continue;
                    TCaller caller(sample.Doc(), c, path);
                    CDlgFixturelist d(caller.Registry(), sample.World(), c, i);
                    QVERIFY(d.League() && d.League()->GetIndex() == i);
                    QVERIFY(PressOk(d, true));
                    // OK without edits must not produce an undo step.
                    QVERIFY(!caller.Commit());
                    ++fixtures;
                }
                TCaller caller(sample.Doc(), c, path);
                CDlgCalender d(caller.Registry(), sample.World(), c);
                QVERIFY(!d.Columns().empty());
                d.SetSeasonPosition(1);
                QVERIFY(PressOk(d, true));
                QVERIFY(!caller.Commit());
                ++calendars;
            }
        }
        // One calendar is counted per country and path, so 8 means at least four countries with a
        // top league.
        QVERIFY(calendars >= 8);
        // Each counted calendar follows at least the index-0 league's fixture, which the outer
        // check guarantees.
        QVERIFY(fixtures >= calendars);
        QVERIFY(!sample.Doc().CanUndo());
        QVERIFY(sample.Doc().Save());
        CompareFiles(FilesOf(sample.Database()), sample.original, sample.original);
    }

    // Fixture edits through the dialog reach the saved files, by both callers.
    void FixtureEditsAreSaved()
    {
        // Pairs a dialog action with the same edit done directly on the league, from which the
        // expected files are built.
        struct TCase {
            const char* m_szName;
            std::function<void(CDlgFixturelist&)> m_do;
            std::function<void(CDBLeague&)> m_expect;
        };
        // The first pair of matchday 1 as the sample has it.
        uint8_t home = 0, away = 0;
        int rows = 0;
        {
            TCompleteWorld world;
            QVERIFY(LoadInstallation(world, (fs::path(KORA_SOURCE_DIR) / "data/install").string()));
            // Read from a fresh load, so the case functions can refer to the sample's first pair
            // of matchday 1.
            QVERIFY(League(world, 0)->Fixture().Get(0, 0, home, away));
            rows = League(world, 0)->Fixture().Rows();
        }
        QVERIFY(home != 0 && away != 0 && rows >= 2);
        // For example, with 30 rows half is 15, and matchday k + 1 is mirrored onto matchday 16 +
        // k.
        const int half = rows / 2;
        const TCase cases[] = {
            {"pair turned round",
             [&](CDlgFixturelist& d) {
                 // Clicking both sides of pair 0 offers both teams, and adding away before home
                 // refills the pair the other way round.
                 d.ClickPair(0, true);
                 d.ClickPair(0, false);
                 QCOMPARE(d.OfferedTeams().size(), size_t{2});
                 QVERIFY(d.AddTeam(away));
                 QVERIFY(d.AddTeam(home));
             },
             [&](CDBLeague& l) { l.Fixture().Set(0, 0, away, home); }},
            {"pair added and first half copied as the return leg",
             [&](CDlgFixturelist& d) {
                 d.ShowMatchday(0);
                 // The cleared matchday takes team 3, then team 1; the expected edit puts them in
                 // the home places of columns 0 and 1, with away left at 0.
                 d.ClearMatchday();
                 QVERIFY(d.AddTeam(3));
                 QVERIFY(d.AddTeam(1));
                 d.CopyReturnLeg();
             },
             [&](CDBLeague& l) {
                 CDBFixturelist& f = l.Fixture();
                 for (int c = 0; c < f.Columns(); ++c)
                     f.Set(0, c, 0, 0);
                 // Teams fill the free home places first.
                 f.Set(0, 0, 3, 0);
                 f.Set(0, 1, 1, 0);
                 // Mirrors rows 0 to half - 1 onto half to rows - 1 with the sides swapped, so row
                 // 0's (3,0) becomes (0,3) on row half.
                 for (int k = 0; k < half; ++k)
                     for (int c = 0; c < f.Columns(); ++c) {
                         uint8_t h = 0, a = 0;
                         f.Get(k, c, h, a);
                         f.Set(half + k, c, a, h);
                     }
             }},
            {"every matchday cleared",
             [](CDlgFixturelist& d) { d.m_clearAll->click(); },
             [](CDBLeague& l) {
                 for (int r = 0; r < l.Fixture().Rows(); ++r)
                     for (int c = 0; c < l.Fixture().Columns(); ++c)
                         l.Fixture().Set(r, c, 0, 0);
             }},
        };
        // A fresh sample for each case and path, so no case sees another's changes or undo
        // history.
        for (const TCase& c : cases) {
            for (EPath path : {EPath::CountryCopy, EPath::World}) {
                TSample sample;
                TCaller caller(sample.Doc(), kCountry, path);
                CDlgFixturelist d(caller.Registry(), sample.World(), kCountry, 0);
                c.m_do(d);
                QVERIFY2(PressOk(d, true), c.m_szName);
                QVERIFY2(caller.Commit(), c.m_szName);
                QVERIFY(sample.Doc().Save());
                std::map<std::string, std::string> want;
                QVERIFY(Expected(sample.dir.Path() / "want", [&](TCompleteWorld& w) { c.m_expect(*League(w, 0)); },
                                 want));
                CompareFiles(FilesOf(sample.Database()), sample.original, want);
                // One step, and undoing it gives the files back.
                QVERIFY(sample.Doc().Undo());
                QVERIFY(!sample.Doc().CanUndo());
                QVERIFY(sample.Doc().Save());
                CompareFiles(FilesOf(sample.Database()), sample.original, sample.original);
            }
        }
    }

    // The fixture check on damaged lists: "OK" goes back to the dialog, "Ignora"
    // keeps the data as it is.
    void FixtureCheckOnDamagedLists()
    {
        struct TCase {
            const char* m_szName;
            std::function<void(CDBLeague&)> m_damage;
            // A line the check must show, given the world and the league.
            std::function<QString(const TCompleteWorld&, const CDBLeague&)> m_want;
        };
        // Turns a fixed line into an m_want function that ignores the world and league.
        const auto text = [](const char* line) {
            return [line](const TCompleteWorld&, const CDBLeague&) { return QString::fromUtf8(line); };
        };
        const TCase cases[] = {
            {"empty home on matchday 2", [](CDBLeague& l) { l.Fixture().Set(1, 0, 0, 5); },
             text("Giornata 2 non completa.")},
            {"team beyond the size on matchday 3",
             [](CDBLeague& l) {
                 uint8_t h = 0, a = 0;
                 l.Fixture().Get(2, 1, h, a);
                 // The away side becomes team size + 1, one beyond the league's teams.
                 l.Fixture().Set(2, 1, h, static_cast<uint8_t>(l.GetSize() + 1));
             },
             text("Giornata 3 non completa.")},
            {"pair of matchday 1 again on matchday 2",
             [](CDBLeague& l) {
                 uint8_t h = 0, a = 0;
                 l.Fixture().Get(0, 0, h, a);
                 // Matchday 1's first pair is repeated on matchday 2.
                 l.Fixture().Set(1, 0, h, a);
             },
             [](const TCompleteWorld& w, const CDBLeague& l) {
                 uint8_t h = 0, a = 0;
                 l.Fixture().Get(0, 0, h, a);
                 // The language index is clamped to 0..4 before team names are looked up, and the
                 // Win-1252 line is converted for comparison.
                 const int language = std::clamp(GetDatabaseLanguage(), 0, 4);
                 return FromWin1252("Giornata 2: " + LeagueTeamName(w, l, h, language) + " vs " +
                                    LeagueTeamName(w, l, a, language) + " gi\xE0 alla giornata: 1");
             }},
        };
        for (const TCase& c : cases) {
            TSample sample;
            CDBLeague* league = League(sample.World(), 0);
            c.m_damage(*league);
            // The damage is committed first, so the dialog opens on damaged data and the snapshot
            // below is what must survive.
            QVERIFY(sample.Doc().Commit("guasto"));
            const CDBFixturelist damaged = league->Fixture();

            TCaller caller(sample.Doc(), kCountry, EPath::CountryCopy);
            CDlgFixturelist d(caller.Registry(), sample.World(), kCountry, 0);
            QStringList shown;
            // Answered with "OK": the dialog stays open, and the header comes first in the list.
            QVERIFY2(!PressOk(d, false, &shown), c.m_szName);
            QVERIFY2(!shown.isEmpty() && shown.front() == UiString(IDS_ERRORS_HEADER), c.m_szName);
            const QString want = c.m_want(sample.World(), *league);
            QVERIFY2(shown.contains(want), qPrintable(want + " not in: " + shown.join(" | ")));
            shown.clear();
            // The same dialog, now answered with "Ignora": it is accepted, and the errors are
            // shown again.
            QVERIFY2(PressOk(d, true, &shown), c.m_szName);
            QVERIFY(!shown.isEmpty());
            // Ignoring the errors commits nothing, and the fixture keeps its damage.
            QVERIFY(!caller.Commit());
            QVERIFY(League(sample.World(), 0)->Fixture() == damaged);
        }
    }

    // After the rounds changed the list keeps its old shape; generating gives the
    // whole schedule of the new one, and Cancel puts the old shape back.
    void GenerateAfterTheRoundsChanged()
    {
        TSample sample;
        CDBLeague* league = League(sample.World(), 0);
        // With three rounds the matchday count exceeds the rows the stored fixture has.
        league->SetRounds(3);
        QVERIFY(sample.Doc().Commit("giri"));
        const CDBFixturelist old = league->Fixture();
        QVERIFY(old.Rows() < league->GetMatchdayCount());

        TCaller caller(sample.Doc(), kCountry, EPath::CountryCopy);
        {
            CDlgFixturelist d(caller.Registry(), sample.World(), kCountry, 0);
            d.m_generate->click();
            // After generating, the matchday selector covers every matchday of the new shape.
            QCOMPARE(d.m_matchday->maximum(), d.League()->GetMatchdayCount() - 1);
            d.OnCancel();
            // Cancel on the copy restores the old fixture before the second dialog opens on the
            // same copy.
            QVERIFY(d.League()->Fixture() == old);
        }
        CDlgFixturelist d(caller.Registry(), sample.World(), kCountry, 0);
        d.m_generate->click();
        QStringList shown;
        // The generated schedule passes the check: OK is accepted and no error line appears.
        QVERIFY(PressOk(d, false, &shown));
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(" | ")));
        QVERIFY(caller.Commit());
        // The copy's league has replaced the one loaded.
        const CDBFixturelist& made = League(sample.World(), 0)->Fixture();
        QCOMPARE(made.Rows(), League(sample.World(), 0)->GetMatchdayCount());
        QVERIFY(made.IsComplete());
        QVERIFY(CheckFixture(*League(sample.World(), 0)).Empty());
    }

    void FixturePairsShowTheClubNames()
    {
        TSample sample;
        // Opened directly on the world's registry, without a TCaller.
        CDlgFixturelist d(sample.World().Competitions(), sample.World(), kCountry, 0);
        CDBLeague* league = d.League();
        QVERIFY(league);
        uint8_t h = 0, a = 0;
        league->Fixture().Get(0, 0, h, a);
        // One tree row per fixture column, so each pair is one row.
        QVERIFY(d.m_pairs->topLevelItemCount() == league->Fixture().Columns());
        const QTreeWidgetItem* first = d.m_pairs->topLevelItem(0);
        // Team numbers are 1-based, so team h is GetTeam(h - 1); the club id is masked before
        // lookup, and name slot 4 is the one compared.
        const uint32_t homeClub = league->GetTeam(h - 1);
        QCOMPARE(first->text(0), FromWin1252(sample.World().Country(kCountry).FindClub(homeClub & 0xFEFFFFFF)->m_aszName[4]));
        // The second tree column holds "-".
        QCOMPARE(first->text(1), QStringLiteral("-"));
        // A clicked home side leaves the pair and joins the teams offered.
        QCOMPARE(d.m_teams->count(), 0);
        d.show();
        // The click lands just inside the first row's left edge, on the home column.
        QTest::mouseClick(d.m_pairs->viewport(), Qt::LeftButton, {},
                          d.m_pairs->visualItemRect(first).topLeft() + QPoint(4, 4));
        QCoreApplication::processEvents();
        QCOMPARE(d.m_teams->count(), 1);
        QCOMPARE(d.OfferedTeams().front(), int(h));
        QVERIFY(d.m_pairs->topLevelItem(0)->text(0).isEmpty());
        // A click on the offered team puts it back.
        QTest::mouseClick(d.m_teams->viewport(), Qt::LeftButton, {},
                          d.m_teams->visualItemRect(d.m_teams->item(0)).center());
        QCoreApplication::processEvents();
        QCOMPARE(d.m_teams->count(), 0);
        // The home place is filled again after the offered team is clicked.
        QVERIFY(league->Fixture().Get(0, 0, h, a) && h != 0);
        // Another league, and Cancel puts both back.
        QVERIFY(d.SelectLeague(1));
        // Clearing a second league and then cancelling must restore both leagues; an empty commit
        // proves it.
        d.ClearAll();
        d.OnCancel();
        QVERIFY(!sample.Doc().Commit("nulla"));
    }

    void CancelRestores()
    {
        // Through each caller, fixture and calendar edits followed by Cancel must commit nothing
        // and leave the saved files byte-identical.
        for (EPath path : {EPath::CountryCopy, EPath::World}) {
            TSample sample;
            {
                TCaller caller(sample.Doc(), kCountry, path);
                CDlgFixturelist d(caller.Registry(), sample.World(), kCountry, 0);
                d.ClearAll();
                QVERIFY(d.SelectLeague(1));
                d.ClickPair(0, true);
                d.OnCancel();
                QVERIFY(!caller.Commit());
            }
            {
                TCaller caller(sample.Doc(), kCountry, path);
                CDlgCalender d(caller.Registry(), sample.World(), kCountry);
                d.SetMode(ECalendarEditMode::AllLeagues);
                const int day = TopLeagueDay(*d.Columns().front());
                // ClickCell is true when the click changed the calendar;
                // CalendarClicksThatDoNothing expects false for clicks with no effect.
                QVERIFY(d.ClickCell(day, CDlgCalender::kFirstCompetitionColumn));
                d.SetSeasonPosition(1);
                // After switching the season position, the last competition column is clicked on
                // its own first match day.
                d.ClickCell(TopLeagueDay(*d.Columns().back()), CDlgCalender::kFirstCompetitionColumn +
                                                                  static_cast<int>(d.Columns().size()) - 1);
                d.OnCancel();
                QVERIFY(!caller.Commit());
            }
            QVERIFY(sample.Doc().Save());
            CompareFiles(FilesOf(sample.Database()), sample.original, sample.original);
        }
    }

    // A click on a calendar cell, with each edit mode, reaches the saved files.
    void CalendarToggleIsSaved()
    {
        struct TCase {
            const char* m_szName;
            ECalendarEditMode m_eMode;
            int m_iSeasonPosition;
            int m_iColumn;     // competition column
            int m_iMinChanged; // competitions changed at least
        };
        // m_iSeasonPosition selects the season as position % 2; m_iMinChanged is a lower bound on
        // the competitions ToggleCalendarCell reports changed.
        const TCase cases[] = {
            {"one league, removed", ECalendarEditMode::OneLeague, 0, 0, 1},
            {"all leagues", ECalendarEditMode::AllLeagues, 1, 0, 2},
            {"leagues of the same level", ECalendarEditMode::SameLevel, 0, 1, 1},
        };
        for (const TCase& c : cases) {
            TSample sample;
            TCaller caller(sample.Doc(), kCountry, EPath::CountryCopy);
            CDlgCalender d(caller.Registry(), sample.World(), kCountry);
            d.SetMode(c.m_eMode);
            d.SetSeasonPosition(c.m_iSeasonPosition);
            // For example, position 1 gives season 1, which the dialog must report.
            const int season = c.m_iSeasonPosition % 2;
            QCOMPARE(d.Season(), season);
            CDBCompetition* clicked = d.Columns()[static_cast<size_t>(c.m_iColumn)];
            const int day = TopLeagueDay(*clicked);
            QVERIFY(day > 0);
            // The cell's text must differ after the click; this is the visible sign of the toggle.
            const QString before = d.m_calendar->item(day, CDlgCalender::kFirstCompetitionColumn + c.m_iColumn)->text();
            QVERIFY2(d.ClickCell(day, CDlgCalender::kFirstCompetitionColumn + c.m_iColumn), c.m_szName);
            QVERIFY(d.m_calendar->item(day, CDlgCalender::kFirstCompetitionColumn + c.m_iColumn)->text() != before);
            QVERIFY(PressOk(d, true));
            QVERIFY(caller.Commit());
            QVERIFY(sample.Doc().Save());

            int changed = 0;
            std::map<std::string, std::string> want;
            QVERIFY(Expected(
                sample.dir.Path() / "want",
                [&](TCompleteWorld& w) {
                    // The same toggle is applied to a fresh load through CalendarColumns and
                    // ToggleCalendarCell, with the same column, season, day and mode.
                    std::vector<CDBCompetition*> columns = CalendarColumns(w.Competitions(), kCountry);
                    changed = ToggleCalendarCell(*columns[static_cast<size_t>(c.m_iColumn)], columns, season, day,
                                                 c.m_eMode);
                },
                want));
            QVERIFY2(changed >= c.m_iMinChanged, c.m_szName);
            CompareFiles(FilesOf(sample.Database()), sample.original, want);
        }
    }

    void CalendarClicksThatDoNothing()
    {
        TSample sample;
        CDlgCalender d(sample.World().Competitions(), sample.World(), kCountry);
        // Another country as the comparison, giving one extra column after the competition
        // columns.
        const int other = kCountry == 18 ? 21 : 18;
        d.SelectComparison(other);
        const int comparison = CDlgCalender::kFirstCompetitionColumn + static_cast<int>(d.Columns().size());
        QCOMPARE(d.m_calendar->columnCount(), comparison + 1);
        // Rows 0 and 1 of the first competition column, and row 40 in columns 0, 1 and the
        // comparison column, must each report no change.
        const int cases[][2] = {
            {0, CDlgCalender::kFirstCompetitionColumn},
            {1, CDlgCalender::kFirstCompetitionColumn},
            {40, 0},
            {40, 1},
            {40, comparison},
        };
        for (const auto& c : cases)
            QVERIFY(!d.ClickCell(c[0], c[1]));
        // None of the clicks above may produce a commit.
        QVERIFY(!sample.Doc().Commit("nulla"));
        // The months scroll to their first day.
        d.show();
        // Scrolling to month 10 must put row 90 at the top of the table.
        d.ShowMonth(10);
        QCOMPARE(d.m_calendar->rowAt(0), 90);
        d.hide();
    }

    void CalendarCheckOnDamagedCalendar()
    {
        TSample sample;
        CDBCompetition* top = League(sample.World(), 0);
        // The top league's last matchday of the first season taken off.
        int last = 0;
        // Finds the last day from 1 on that carries a match day in season 0.
        for (int day = 1; day < MATCHDAY_DAYS; ++day)
            if (top->Calendar(0).Get(day) != 0)
                last = day;
        QVERIFY(last > 0);
        top->Calendar(0).Set(last, 0);
        QVERIFY(sample.Doc().Commit("guasto"));
        // A snapshot of the damaged calendar, which "Ignora" must leave as it is.
        const MatchdayCalendar damaged = top->Calendar(0);

        TCaller caller(sample.Doc(), kCountry, EPath::World);
        CDlgCalender d(caller.Registry(), sample.World(), kCountry);
        QStringList shown;
        QVERIFY(!PressOk(d, false, &shown));
        // The list must hold the incomplete-matches line, the season text and the league's display
        // name, each as a whole line.
        QVERIFY2(Shows(shown, IDS_MATCHES_INCOMPLETE), qPrintable(shown.join(" | ")));
        QVERIFY(shown.contains(QString::fromStdString(SeasonText(0))));
        QVERIFY(shown.contains(FromWin1252(top->GetDisplayName())));
        QVERIFY(PressOk(d, true));
        QVERIFY(!caller.Commit());
        QVERIFY(top->Calendar(0) == damaged);
    }

    void CalendarCheckButtonSaysWhenAllIsWell()
    {
        // Records every prompt id asked and answers each with Ok.
        struct TRecorder : IUserPrompt {
            std::vector<int> m_aAsked;
            PromptAnswer Ask(int id, const std::string&, PromptButtons, PromptIcon,
                             std::optional<PromptAnswer> = std::nullopt) override
            {
                m_aAsked.push_back(id);
                return PromptAnswer::Ok;
            }
        } recorder;
        TSample sample;
        CDlgCalender d(sample.World().Competitions(), sample.World(), kCountry);
        d.SetPrompt(&recorder);
        QStringList shown;
        WhenModal([&](QWidget* w) {
            if (auto* e = qobject_cast<CDlgErrorMessage*>(w)) {
                shown << "shown";
                e->m_ok->click();
            }
        });
        // On a sound calendar the check button shows no error list and asks exactly one prompt,
        // IDS_NO_ERRORS_FOUND.
        d.m_check->click();
        QCoreApplication::processEvents();
        QVERIFY2(shown.isEmpty(), "the sample country's calendar has problems");
        QCOMPARE(recorder.m_aAsked, std::vector<int>{IDS_NO_ERRORS_FOUND});
        // OK runs the check too but says nothing when all is well.
        QVERIFY(PressOk(d, false));
        QCOMPARE(recorder.m_aAsked.size(), size_t{1});
    }

    void EveryControlIsNamed()
    {
        TSample sample;
        // Built without a league index, unlike the other fixture dialogs here.
        CDlgFixturelist fixture(sample.World().Competitions(), sample.World(), kCountry);
        CheckNamed(&fixture);
        CDlgCalender calendar(sample.World().Competitions(), sample.World(), kCountry);
        CheckNamed(&calendar);
        TErrorList errors;
        errors.m_iHeaderId = IDS_ERRORS_HEADER;
        // One line is added so that the message dialog has a header and a line to check.
        errors.Add(0, "x");
        CDlgErrorMessage message(errors);
        CheckNamed(&message);
    }
};

KORA_UI_TEST(TestCompetitionDialogs);

#include "test_competition_dialogs.moc"
