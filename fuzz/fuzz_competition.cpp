// Reads arbitrary bytes as a COMPETITION section (or, failing that, as a version-0
// section file of international records), then runs the calendar, validation and
// unlink operations over every node that was read.
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void LoadAllocations(CCompetitionRegistry& r)
{
    r.Allocations().Reset(3);
    CupAllocation a;
    a.m_aRounds[0].m_u8B = 3;
    a.m_aRounds[0].m_u32Flags = BEG_WITH_2_LEG;
    a.m_aRounds[1].m_as16RoundCode[0] = ROUND_FINAL;
    CompInstruction level;
    level.m_iOpcode = OP_GET_TAB_LEVEL_X_TO_Y;
    level.SetWord(0xFFFE);
    const CompInstruction list[] = {level};
    a.m_iFirstInstruction = r.Instructions().Append(list);
    r.Allocations().Set(1, a);
    a.m_aRounds[0].m_u8B = 200;  // more rounds than the table holds
    r.Allocations().Set(2, a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CCompetitionRegistry r;
    LoadAllocations(r);
    r.Create<CDBRoot>(5);
    r.Create<CDBRoot>(INTERNATIONAL_COUNTRY);

    CKLFile f;
    if (!f.OpenReadMemory(bytes, "fuzz"))
        return 0;
    LevelNameTable names = {};
    if (!ReadCompetitionSection(f, r, 5, &names)) {
        f.OpenReadMemory(bytes, "fuzz");
        f.SetReadVersion(0);
        DayKindArray marks = {};
        ReadCompetitionSectionFile(f, r, "EURO", INTERNATIONAL_COUNTRY, INTERNATIONAL_ROOT_ID, &marks);
    }

    std::vector<CompetitionId> ids;
    for (const auto& [id, node] : r.Nodes())
        ids.push_back(id);
    for (CompetitionId id : ids) {
        CDBCompetition* node = r.Find(id);
        node->Validate(0, 2);
        node->IsMatchDay(1, 100);
        node->SetMatchday(0, 50);
        node->GetMatchdayAnyStage(0, 50);
        node->RemoveMatchday(0, 50);
        node->GetMatchdayName(3);
        if (auto* league = dynamic_cast<CDBLeague*>(node))
            league->CopyFrom(*league);
    }
    // Taking nodes out one by one must leave no list pointing at a freed node.
    for (CompetitionId id : ids) {
        r.UnlinkAndDelete(id);
        for (const auto& [other, node] : r.Nodes())
            node->Validate(1, 0);
    }
    return 0;
}
