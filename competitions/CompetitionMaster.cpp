/*
 * Gathers a country's pools, relegation nodes and leagues, then its cups, and writes each node in
 * that order through ExportBinary.
 */
#include "competitions/CompetitionMaster.h"

#include "competitions/CompetitionRegistry.h"

#include <utility>

namespace {

constexpr int kMaxIndex = 20;

}  // namespace

std::vector<const CDBCompetition*> MasterCompetitionNodes(const CCompetitionRegistry& registry, int country)
{
    std::vector<const CDBCompetition*> nodes;
    // Each type's scan stops at its first missing index, so nodes after a gap are left out.
    for (int type : {COMP_POOL, COMP_RELEGATION, COMP_LEAGUE}) {
        for (int index = 0; index < kMaxIndex; ++index) {
            const CDBCompetition* node = registry.Find(country, type, index);
            if (!node)
                break;
            nodes.push_back(node);
        }
    }
    // Cups are looked up one by one, and those not found are skipped.
    const std::pair<int, int> cups[] = {{COMP_FA_CUP, 0}, {COMP_LE_CUP, 0}, {COMP_LE_CUP, 1},
                                        {COMP_LE_CUP, 2}, {COMP_LE_CUP, 3}, {COMP_SUPERCUP, 0}};
    for (const auto& [type, index] : cups) {
        if (const CDBCompetition* node = registry.Find(country, type, index))
            nodes.push_back(node);
    }
    return nodes;
}

void WriteMasterCompetitions(const TCompExportContext& ctx, const CCompetitionRegistry& registry, int country)
{
    for (const CDBCompetition* node : MasterCompetitionNodes(registry, country))
        node->ExportBinary(ctx);
}
