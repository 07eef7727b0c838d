#pragma once

#include "persistence/KLFile.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Reads a list of files ahead, in their order, on a thread of its own, while the
// caller works through them: the reading and line indexing of the next file then
// costs the caller nothing. At most `ahead` files wait read (one keeps the reader
// busy and the memory low). Without a thread (none could be started) every file is
// read when it is taken.
class CKLReadAhead {
public:
    explicit CKLReadAhead(std::vector<std::string> paths, size_t maxBytes = KL_MAX_FILE_SIZE, size_t ahead = 1);
    CKLReadAhead(const CKLReadAhead&) = delete;
    CKLReadAhead& operator=(const CKLReadAhead&) = delete;
    ~CKLReadAhead();

    // The text of the next file of the list, as LoadKLText would give it now.
    TKLText TakeNext();

private:
    void Run();
    TKLText Load(size_t i) const;

    const std::vector<std::string> m_aPaths;
    const size_t m_iMaxBytes;
    const size_t m_iAhead;
    size_t m_iTaken = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<TKLText> m_aReady;  // the files after the last one taken
    bool m_bStop = false;
    std::thread m_thread;
};
