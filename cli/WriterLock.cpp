/*
 * Takes the installation locks for a writing command. The folders are paired with their lock
 * names, sorted and deduplicated by name, then locked one after another with a single shared wait.
 * The first lock still held elsewhere after the wait clears the locks already taken and fails.
 */
#include "cli/WriterLock.h"

#include <algorithm>
#include <cstdio>

bool CWriterLock::Acquire(const char* command, const std::vector<std::string>& folders)
{
    std::vector<std::pair<std::string, std::string>> named;
    for (const std::string& folder : folders)
        named.emplace_back(InstallationLockName(folder), folder);
    // Sorting by lock name gives every command the same locking order.
    std::sort(named.begin(), named.end());
    // Folders that share a lock name are locked once. Sorting the pairs keeps the folder that
    // sorts first.
    named.erase(std::unique(named.begin(), named.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                named.end());
    const auto wait = InstallationLockWait();
    for (const auto& [name, folder] : named) {
        auto lock = std::make_unique<CInstallationLock>();
        const CNamedLock::Result result = lock->Acquire(folder, std::string("kora-db ") + command, wait);
        // Every other result, including a lock file that could not be made, is kept and the loop
        // goes on.
        if (result == CNamedLock::Result::HeldElsewhere) {
            std::fprintf(stderr,
                         "kora-db %s: '%s' is being written by %s; waited %.1f s, nothing was changed\n",
                         command, folder.c_str(), lock->Holder().c_str(), static_cast<double>(wait.count()) / 1000.0);
            m_locks.clear();
            return false;
        }
        // A lock file that cannot be made leaves the command unguarded rather than
        // unusable, as in the editor.
        m_locks.push_back(std::move(lock));
    }
    return true;
}
