/*
 * Turns a database folder into a lock name and takes that lock with a note of who holds it.
 * InstallationLockName hashes the folder's resolved path into the name that Acquire hands to
 * CNamedLock, which retries for up to the given wait. On success the holder line is written into
 * the lock file; on HeldElsewhere it is read back from the same file for Holder().
 */
#include "app/InstallationLock.h"

#include "common/Text.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

std::string InstallationLockName(const std::string& folder)
{
    // One error code serves both calls; if either fails, the key falls back to the lexically
    // normalised folder as given.
    std::error_code ec;
    fs::path real = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    std::string key = (ec ? fs::path(folder).lexically_normal() : real).string();
    // "/a/b/" and "/a/b" must hash alike; the root "/" is kept.
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    // FNV-1a: a file name of fixed length for any path.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen zero-padded hex digits, so every name has the same length.
    return kInstallationLockPrefix + StrFormat("%016llx", static_cast<unsigned long long>(hash));
}

std::chrono::milliseconds InstallationLockWait()
{
    if (const char* value = std::getenv("KORA_LOCK_WAIT_MS"); value && *value) {
        char* end = nullptr;
        const long ms = std::strtol(value, &end, 10);
        // Only a whole, non-negative number counts: "250" gives 250 ms, while "2s" or "-1" fall
        // through to the default 5000 ms.
        if (end && *end == '\0' && ms >= 0)
            return std::chrono::milliseconds(ms);
    }
    return std::chrono::milliseconds(5000);
}

CNamedLock::Result CInstallationLock::Acquire(const std::string& folder, const std::string& who,
                                              std::chrono::milliseconds wait, const std::string& lockDir)
{
    // Cleared so that a holder from an earlier attempt does not linger after success or
    // Unavailable.
    m_strHolder.clear();
    const std::string name = InstallationLockName(folder);
    const CNamedLock::Result result = m_lock.Acquire(name, lockDir, wait);
    if (result == CNamedLock::Result::Acquired) {
        m_lock.SetHolder(StrFormat("%s, pid %ld", who.c_str(), static_cast<long>(::getpid())));
    } else if (result == CNamedLock::Result::HeldElsewhere) {
        // LockFilePath builds the same path CNamedLock opened.
        m_strHolder = CNamedLock::ReadHolder(LockFilePath(name, lockDir));
        if (m_strHolder.empty())
            m_strHolder = "another process";
    }
    return result;
}
