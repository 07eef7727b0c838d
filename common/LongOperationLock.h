#pragma once

#include <chrono>

// The process-wide lock that keeps a second master build (or another long job)
// out. Waits at most the given time.
class CLongOperationLock {
public:
    explicit CLongOperationLock(std::chrono::milliseconds wait = std::chrono::milliseconds(2000));
    ~CLongOperationLock();
    CLongOperationLock(const CLongOperationLock&) = delete;
    CLongOperationLock& operator=(const CLongOperationLock&) = delete;
    bool Owns() const { return m_owns; }

private:
    bool m_owns = false;
};
