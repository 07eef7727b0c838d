// Reads arbitrary bytes as an exported table to import or as a change package;
// the first byte picks which. Both run against a small world built for each input.
// An import that is accepted must, once applied, find nothing more to change in the
// same file; a package is checked and applied on its own world.
#include "FuzzUtil.h"
#include "tools/Exchange.h"
#include "tools/WorldDiff.h"
#include "world/Country.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

using fuzz::Check;

namespace {

std::unique_ptr<TCompleteWorld> SmallWorld()
{
    auto world = std::make_unique<TCompleteWorld>();
    CCountry& country = world->Country(18);
    CClub* club = country.AddClub(1);
    Check(club != nullptr);
    std::snprintf(club->m_aszName[0], sizeof club->m_aszName[0], "%s", "Olympique");
    for (int i = 0; i < 3; ++i) {
        CPlayer* person = world->Persons().Create(static_cast<uint32_t>(100 + i), i == 2 ? 1 : 0, 18);
        Check(person != nullptr);
        person->m_iClub = club->m_iId;
        Check(club->AddMember(person->m_iId));
    }
    CPlayer* free = world->Persons().Create(200, 0, 18);
    Check(free != nullptr);
    world->m_aWithoutClub.push_back(free->m_iId);
    country.Referees().resize(2);
    country.Stadiums()[1] = CStadium();
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::unique_ptr<TCompleteWorld> world = SmallWorld();
    if (data[0] % 2 == 0) {
        const TImportPlan plan = PlanImport(*world, bytes);
        if (!plan.m_aProblems.empty())
            return 0;
        ApplyImport(*world, plan);
        const TImportPlan again = PlanImport(*world, bytes);
        Check(again.m_aProblems.empty());
        Check(again.m_aChanges.empty());
        return 0;
    }
    std::vector<TRecordDiff> changes;
    std::vector<TPatchProblem> problems;
    if (!ReadPatch(bytes, changes, problems))
        return 0;
    const bool checked = ApplyPatch(*world, changes, problems, true);
    const bool applied = ApplyPatch(*world, changes, problems, false);
    Check(checked == applied);
    return 0;
}
