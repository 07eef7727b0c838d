/*
 * Lists a country's pool, relegation and league nodes through CountryCompetitionNodes and has each
 * export its binary game record into the shared context, in that list's order.
 */
#include "master/CompetitionMaster.h"

#include "competitions/CompetitionRegistry.h"

std::vector<const CDBCompetition*> MasterCompetitionNodes(const CCompetitionRegistry& registry, int country)
{
    return CountryCompetitionNodes(registry, country, {COMP_POOL, COMP_RELEGATION, COMP_LEAGUE});
}

void WriteMasterCompetitions(const TCompExportContext& ctx, const CCompetitionRegistry& registry, int country)
{
    for (const CDBCompetition* node : MasterCompetitionNodes(registry, country))
        node->ExportBinary(ctx);
}
