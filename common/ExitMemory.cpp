/*
 * A process-wide flag, read and set from any thread, and a list of shared objects, filled under a
 * mutex and never freed, so they live until the process ends.
 */
#include "common/ExitMemory.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

std::atomic<bool> g_leave{false};
std::mutex g_keptMutex;
// Never destroyed: what it holds must outlive every static destructor.
std::vector<std::shared_ptr<void>>* g_kept = nullptr;

}  // namespace

void SetLeaveMemoryAtExit(bool leave)
{
    g_leave = leave;
}

bool LeaveMemoryAtExit()
{
    return g_leave;
}

void KeepUntilExit(std::shared_ptr<void> object)
{
    const std::lock_guard<std::mutex> lock(g_keptMutex);
    if (!g_kept)
        g_kept = new std::vector<std::shared_ptr<void>>;
    g_kept->push_back(std::move(object));
}
