// The squad editor on a full-size world: opening it on a club filled to the
// 60-member limit, opening it in country mode on the country with the most
// persons, and one list command (moving a player between first team and reserves).
#include "GeneratedWorld.h"

#include "persistence/TextLists.h"
#include "ui/squad/DlgPlayerlistClub.h"
#include "world/Installation.h"
#include "world/SquadEditRules.h"
#include "world/World.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The generated world with a club filled to 60 members, loaded once.
struct TSquadBench {
    // Loaded once by the constructor and shared by all three benchmarks, so a change made by one
    // stays for the next.
    TCompleteWorld world;
    CLanguageLists lists;
    TSquadEditContext context;
    // The non-national-team club with the most members across all countries, first found on ties.
    // The constructor then fills it up to CLUB_MAX_MEMBERS.
    CClub* full = nullptr;
    // The country whose clubs' member counts sum highest, national teams included. The strict >
    // keeps the lower index on ties.
    int biggestCountry = 0;
    // Non-empty when setup failed. GetOrSkip reports it and returns nullptr.
    std::string error;

    TSquadBench()
    {
        const TGeneratedInstall& generated = TGeneratedInstall::Get();
        if (!generated.Ok()) {
            error = generated.error;
            return;
        }
        LoadInstallation(world, generated.dir);
        lists.Load(generated.Database(), "ita", nullptr);
        // Country 0 is skipped; indices run from 1 to COUNTRY_COUNT − 1.
        size_t most = 0;
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            size_t persons = 0;
            for (const auto& [id, club] : world.Country(c).Clubs()) {
                persons += static_cast<size_t>(club->MemberCount());
                if (!club->IsNationalTeam() && (!full || club->MemberCount() > full->MemberCount()))
                    full = club.get();
            }
            if (persons > most) {
                most = persons;
                biggestCountry = c;
            }
        }
        // Without any club there is nothing to fill or open, so setup stops with an error.
        if (!full) {
            error = "no club in the generated world";
            return;
        }
        // A failed CreateSquadPlayer ends the loop, so it can't spin forever. The members counter
        // then shows how far the fill got. The boolean argument alternates with the parity of the
        // member count.
        while (full->MemberCount() < CLUB_MAX_MEMBERS)
            if (!CreateSquadPlayer(world, *full, full->MemberCount() % 2 == 0, 0))
                break;
        context.m_pWorld = &world;
        context.m_strInstallDir = generated.dir;
        context.m_pShoes = &lists.List(TEXTLIST_SHOE);
        // Any dialog the editor opens returns Rejected without being shown, so no timed run waits
        // on user input.
        context.m_runDialog = [](QDialog&) { return int{QDialog::Rejected}; };
        // Every club is given league level 0.
        context.m_leagueLevel = [](uint32_t) { return 0; };
    }

    // The static is built on the first call, by whichever benchmark runs first. Later calls reuse
    // it, and each one reports a setup error again.
    static TSquadBench* GetOrSkip(benchmark::State& state)
    {
        static TSquadBench bench;
        if (!bench.error.empty()) {
            state.SkipWithError(bench.error.c_str());
            return nullptr;
        }
        return &bench;
    }
};

// Builds and shows the editor, then runs pending events once so the work of showing falls inside
// the timing. The editor is destroyed on return, which is timed too.
void Open(TSquadBench& b, int country, uint32_t club)
{
    CDlgPlayerlistClub editor(b.context, country, club);
    editor.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(editor.StatusText(0));
}

void BM_SquadEditorOpenFullClub(benchmark::State& state)
{
    TSquadBench* b = TSquadBench::GetOrSkip(state);
    if (!b)
        return;
    for (auto _ : state)
        Open(*b, b->full->Country(), b->full->m_iId);
    state.counters["members"] = static_cast<double>(b->full->MemberCount());
}
BENCHMARK(BM_SquadEditorOpenFullClub)->Unit(benchmark::kMillisecond);

void BM_SquadEditorOpenCountryMode(benchmark::State& state)
{
    TSquadBench* b = TSquadBench::GetOrSkip(state);
    if (!b)
        return;
    // Club 0 opens the editor in country mode on biggestCountry.
    for (auto _ : state)
        Open(*b, b->biggestCountry, 0);
    state.counters["country"] = b->biggestCountry;
}
BENCHMARK(BM_SquadEditorOpenCountryMode)->Unit(benchmark::kMillisecond);

// One command of the list's menu on the full club, with the lists rebuilt after it.
void BM_SquadEditorMoveCommand(benchmark::State& state)
{
    TSquadBench* b = TSquadBench::GetOrSkip(state);
    if (!b)
        return;
    // The editor is built once, outside the timing, so only the command and the list rebuild are
    // measured.
    CDlgPlayerlistClub editor(b->context, b->full->Country(), b->full->m_iId);
    editor.show();
    uint32_t player = 0;
    // Picks the first member for which IsPlayer is true.
    for (int i = 0; i < b->full->MemberCount() && !player; ++i)
        if (b->world.Persons().Find(b->full->Member(i))->IsPlayer())
            player = b->full->Member(i);
    for (auto _ : state) {
        // The same player is selected and moved on every iteration. The first failure of either
        // call ends the benchmark with an error.
        if (!editor.SelectPerson(player) || !editor.OnCommand(CDlgPlayerlistClub::ID_MOVE_TEAM)) {
            state.SkipWithError("the move command did not run");
            break;
        }
    }
}
BENCHMARK(BM_SquadEditorMoveCommand)->Unit(benchmark::kMillisecond);

}  // namespace
