// Opening the club editor on the largest club of a full-size world and pressing
// OK: the five pages built and filled from a copy of the club, stored back, and
// the copy put in place through the document (a step only when something changed).
#include "GeneratedWorld.h"

#include "app/Document.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "ui/club/DlgClubParent.h"
#include "world/Installation.h"
#include "world/World.h"


#include <benchmark/benchmark.h>


namespace {

void BM_ClubEditorOpenAndOk(benchmark::State& state)
{
    const TGeneratedInstall* generated = TGeneratedInstall::GetOrSkip(state);
    if (!generated)
        return;
    CDocument document;
    LoadInstallation(document.World(), generated->dir);
    document.Reset();
    TCompleteWorld& world = document.World();

    // The club with the most members, the heaviest page to fill.
    CClub* largest = nullptr;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        for (const auto& [id, club] : world.Country(c).Clubs())
            if (!club->IsNationalTeam() && (!largest || club->MemberCount() > largest->MemberCount()))
                largest = club.get();
    if (!largest) {
        state.SkipWithError("no club in the generated world");
        return;
    }
    CLanguageLists lists;
    lists.Load(generated->Database(), "ita", nullptr);
    CTabbedConfig guiColours;
    guiColours.Load(generated->Database() + "/GUIColors.txt");
    TClubEditContext context;
    context.m_pWorld = &world;
    context.m_strInstallDir = generated->dir;
    context.m_pTeamColours = &lists.List(TEXTLIST_TEAM_COLOUR);
    context.m_pMerchandiseColours = &lists.List(TEXTLIST_MERCHANDISE_COLOUR);
    context.m_pNumberColours = &lists.List(TEXTLIST_SHIRTNUMBER_COLOUR);
    context.m_pKitIds = &lists.List(TEXTLIST_CLUB_IDS);
    context.m_pGuiColours = &guiColours;

    const uint32_t id = largest->m_iId;
    bool changed = false;
    for (auto _ : state) {
        CDlgClubParent editor(*largest, context);
        editor.OnOK();
        changed |= document.Edit("Modifica club", [&](TCompleteWorld& w) {
            *w.Country(ClubCountryOf(id)).FindClub(id) = editor.Club();
        });
    }
    if (changed)
        state.SkipWithError("OK without an edit changed the club");
    state.counters["members"] = static_cast<double>(largest->MemberCount());
}
BENCHMARK(BM_ClubEditorOpenAndOk)->Unit(benchmark::kMillisecond);

}  // namespace
