// Reads arbitrary bytes as each file of the script folder: as CupAlloc.txt, then,
// with the table that gave, as an international file and as a league-system
// script (whose cups copy their allocation's instructions), and finally looks up
// every allocation entry and asks every node for its matchdays and their names.
#include "competitions/CompetitionRegistry.h"
#include "competitions/CupAlloc.h"
#include "competitions/Scripts.h"
#include "persistence/KLFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CCompetitionRegistry r;
    r.Create<CDBRoot>(INTERNATIONAL_COUNTRY);
    r.Create<CDBRoot>(9);

    CKLFile file;
    if (!file.OpenReadMemory(bytes, "fuzz"))
        return 0;
    ReadCupAllocationFile(file, r);

    TInternationalDayKinds marks;
    for (int which = 0; which < INTL_FILE_COUNT; ++which) {
        if (file.OpenReadMemory(bytes, "fuzz"))
            ReadInternationalFile(file, r, which, marks.m_aDayKinds[which]);
    }
    ReadLeagueSystemScript(bytes, r, MakeCompetitionId(9, COMP_ROOT, 0));

    for (int i = 0; i < r.Allocations().Size(); ++i) {
        for (const RoundLayout& layout : CupAllocationRounds(r, i))
            (void)layout.Legs();
        (void)CupAllocationInstructions(r, i).size();
    }
    for (const auto& [id, node] : r.Nodes()) {
        const int count = node->GetMatchdayCount();
        for (int n = 0; n <= count + 1 && n < 64; ++n)
            (void)node->GetMatchdayName(n);
        (void)node->Validate(0, 1);
        (void)node->Instructions().size();
    }
    return 0;
}
