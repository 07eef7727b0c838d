/*
 * Each object tries, for a bounded wait, to take one process-wide timed mutex, and releases it on
 * destruction only if it took it.
 */
#include "common/LongOperationLock.h"

#include <mutex>

namespace {

std::timed_mutex& LongOperationMutex()
{
    static std::timed_mutex mutex;
    return mutex;
}

}  // namespace

CLongOperationLock::CLongOperationLock(std::chrono::milliseconds wait)
    : m_owns(LongOperationMutex().try_lock_for(wait))
{
}

CLongOperationLock::~CLongOperationLock()
{
    if (m_owns)
        LongOperationMutex().unlock();
}
