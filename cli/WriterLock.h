#pragma once

#include "app/InstallationLock.h"

#include <memory>
#include <string>
#include <vector>

// The locks of the database folders a writing command reads and writes, held for
// its whole run, from before it loads until it exits, so that what it loaded is
// still what is on disk when it saves.
class CWriterLock {
public:
    // Takes the lock of every folder (in a fixed order, so that two commands
    // wanting the same two never wait for each other). False, with a message on
    // stderr naming the holder, when one stayed taken for the whole wait.
    bool Acquire(const char* command, const std::vector<std::string>& folders);

private:
    std::vector<std::unique_ptr<CInstallationLock>> m_locks;
};
