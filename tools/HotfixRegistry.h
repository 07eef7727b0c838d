#pragma once

class CHotfixManager;

// Registers the editor's hotfixes in their fixed order; each one's menu command is
// the manager's first command id plus its position.
void RegisterStandardHotfixes(CHotfixManager& manager);
