#pragma once

#include <memory>

// A command-line process that ends right after its work can leave the memory of
// its big objects (a loaded world holds hundreds of thousands of allocations) to
// the system, which takes it back at once, instead of freeing it record by record.
// Off by default: the editor and the tests free everything.
void SetLeaveMemoryAtExit(bool leave);
bool LeaveMemoryAtExit();
// Keeps object until the process ends. It stays reachable from a global, so leak
// checkers do not count it.
void KeepUntilExit(std::shared_ptr<void> object);
