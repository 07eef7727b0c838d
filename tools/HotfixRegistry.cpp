/*
 * Registers the standard hotfixes with a manager in a fixed order.
 */
#include "tools/HotfixRegistry.h"

#include "tools/FixBadgeNames.h"
#include "tools/FixEmpics.h"
#include "tools/FixLegal.h"
#include "tools/FixOriginalKitNames.h"
#include "tools/FixVariousDataEnum.h"
#include "tools/HotfixAverageCountryRating.h"
#include "tools/HotfixManager.h"
#include "tools/ShowHotfixes.h"

// The order fixes each command id: CFixVariousDataEnum at position 7 gets 56796, and create
// becomes 56798. Inserting an entry shifts all later ids; appending keeps them.
void RegisterStandardHotfixes(CHotfixManager& manager)
{
    manager.Register(std::make_unique<CHotfixAverageCountryRating>());  // 0
    manager.Register(std::make_unique<CFixBadgeNames>());               // 1
    manager.Register(std::make_unique<CFixEmpics>());                   // 2
    manager.Register(std::make_unique<CFixForLegal>());                 // 3
    manager.Register(std::make_unique<CFixLegalIssues>());              // 4
    manager.Register(std::make_unique<CFixOriginalKitNames>());          // 5
    manager.Register(std::make_unique<CFixShowContractPlayers>());      // 6
    manager.Register(std::make_unique<CFixVariousDataEnum>());          // 7
    manager.Register(std::make_unique<CShowProfile>());                 // 8
}
