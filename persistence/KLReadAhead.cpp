/*
 * Loads the listed files in order on a thread of its own and hands them to the caller through a
 * queue guarded by one mutex and one condition variable. Run fills the queue while it holds fewer
 * than the ahead count, and TakeNext takes from its front and wakes the reader. Both sides go
 * through the list in the same order, so the n-th TakeNext gets the n-th file.
 */
#include "persistence/KLReadAhead.h"

#include <system_error>
#include <utility>

CKLReadAhead::CKLReadAhead(std::vector<std::string> paths, size_t maxBytes, size_t ahead)
    : m_aPaths(std::move(paths)), m_iMaxBytes(maxBytes), m_iAhead(ahead < 1 ? 1 : ahead)
{
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread: each file is read when taken.
    }
}

CKLReadAhead::~CKLReadAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

TKLText CKLReadAhead::Load(size_t i) const
{
    return LoadKLText(m_aPaths[i], m_iMaxBytes);
}

void CKLReadAhead::Run()
{
    for (size_t i = 0; i < m_aPaths.size(); ++i) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The load itself runs outside the lock, so TakeNext is not held up while a file is
            // read.
            m_changed.wait(lock, [&] { return m_bStop || m_aReady.size() < m_iAhead; });
            if (m_bStop)
                return;
        }
        TKLText text = Load(i);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_aReady.push_back(std::move(text));
        }
        m_changed.notify_all();
    }
}

TKLText CKLReadAhead::TakeNext()
{
    // Past the end of the list an empty text is returned, whose ok is false.
    if (m_iTaken >= m_aPaths.size())
        return TKLText{};
    const size_t i = m_iTaken++;
    if (!m_thread.joinable())
        return Load(i);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_aReady.empty(); });
    TKLText text = std::move(m_aReady.front());
    m_aReady.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return text;
}
