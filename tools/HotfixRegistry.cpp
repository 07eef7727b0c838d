#include "tools/HotfixRegistry.h"

#include "tools/FixBadgeNames.h"
#include "tools/FixEmpics.h"
#include "tools/FixLegal.h"
#include "tools/HotfixAverageCountryRating.h"
#include "tools/HotfixManager.h"
#include "tools/ShowHotfixes.h"

namespace {

// Holds a position whose hotfix is not part of this build yet, so that the later
// ones keep their command ids; never listed, does nothing.
class CReservedHotfix : public CBaseHotfix {
public:
    explicit CReservedHotfix(const char* name) : CBaseHotfix(name, 0, HF_DISABLED) {}
    void Apply(TToolsContext&, CHotfixFile*, CReportModel&) override {}
    void Create(TToolsContext&, CHotfixFile*, CReportModel&) override {}
};

}  // namespace

void RegisterStandardHotfixes(CHotfixManager& manager)
{
    manager.Register(std::make_unique<CHotfixAverageCountryRating>());          // 0
    manager.Register(std::make_unique<CFixBadgeNames>());                       // 1
    manager.Register(std::make_unique<CFixEmpics>());                           // 2
    manager.Register(std::make_unique<CFixForLegal>());                         // 3
    manager.Register(std::make_unique<CFixLegalIssues>());                      // 4
    manager.Register(std::make_unique<CReservedHotfix>("Fix original Shirt name files"));  // 5: CFixOrginalKitNames
    manager.Register(std::make_unique<CFixShowContractPlayers>());              // 6
    manager.Register(std::make_unique<CReservedHotfix>("Various Lists/Fixes"));  // 7: CFixVariousDataEnum
    manager.Register(std::make_unique<CShowProfile>());                         // 8
}
