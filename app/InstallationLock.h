#pragma once

#include "app/Paths.h"

#include <chrono>
#include <string>

// The lock that lets one writer at a time at a database folder: the editor holds
// it for the database folder of its installation while it runs, and every kora-db
// command that writes holds it for the folders it loads and writes. It is a named
// lock whose name is made from the folder's real path, so every way of naming one
// folder (links, "..", a trailing slash) finds the same lock.
inline constexpr const char* kInstallationLockPrefix = "KORA installation ";

// The name of the lock of folder.
std::string InstallationLockName(const std::string& folder);

// How long a writer waits for a lock someone else holds: $KORA_LOCK_WAIT_MS when
// set to a number, else a few seconds (long enough for a command of kora-db).
std::chrono::milliseconds InstallationLockWait();

class CInstallationLock {
public:
    // Waits at most wait for the lock of folder and, once held, leaves who
    // ("kora-db save", "kora-editor") with the process id for others to read.
    // HeldElsewhere: Holder() tells who had it. Unavailable: no lock file could be
    // made (the caller may go on unguarded).
    CNamedLock::Result Acquire(const std::string& folder, const std::string& who,
                               std::chrono::milliseconds wait, const std::string& lockDir = {});
    void Release() { m_lock.Release(); }
    bool IsHeld() const { return m_lock.IsHeld(); }
    // "kora-editor, pid 4242" of the process that held it; "another process" when
    // it left nothing readable.
    const std::string& Holder() const { return m_strHolder; }

private:
    CNamedLock m_lock;
    std::string m_strHolder;
};
