/*
 * Implements CHotfixFile's two modes. OpenRead loads the whole file into m_data, up to
 * kMaxHotfixFile bytes, and ReadLine and Read move the shared cursor m_pos through it. OpenWrite
 * opens a CAtomicFile that Write streams into; Close commits it and Discard drops it. The mode set
 * by the last Open decides which calls do anything: reads in write mode return nothing, and writes
 * in read mode fail.
 */
#include "tools/BaseHotfix.h"

#include <algorithm>
#include <cstring>

namespace {
// Hotfix files are small lists; anything this large is not one.
constexpr size_t kMaxHotfixFile = size_t(256) << 20;
}  // namespace

bool CHotfixFile::OpenRead(const std::string& path)
{
    m_mode = Mode::Read;
    m_path = path;
    m_pos = 0;
    m_out.reset();
    m_data.clear();
    // Any result other than Ok counts as failure, but the mode and path are already switched to
    // the new file.
    return ReadWholeFile(path, m_data, kMaxHotfixFile) == ReadResult::Ok;
}

bool CHotfixFile::OpenWrite(const std::string& path)
{
    m_mode = Mode::Write;
    m_path = path;
    m_bWritten = false;
    m_data.clear();
    m_pos = 0;
    m_out = std::make_unique<CAtomicFile>();
    if (!m_out->Open(path)) {
        // With m_out gone, later Write calls fail and Close returns false.
        m_out.reset();
        return false;
    }
    return true;
}

bool CHotfixFile::ReadLine(std::string& line)
{
    line.clear();
    if (m_mode != Mode::Read || m_pos >= m_data.size())
        return false;
    // For the data "ab\r\ncd", the first call finds LF at 2 and yields "ab" with m_pos 4. The
    // second finds no LF and yields "cd" with m_pos 6. The third returns false. A trailing LF
    // therefore gives no extra empty line.
    const size_t end = m_data.find('\n', m_pos);
    const size_t stop = end == std::string::npos ? m_data.size() : end;
    line.assign(m_data, m_pos, stop - m_pos);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    m_pos = end == std::string::npos ? m_data.size() : end + 1;
    return true;
}

size_t CHotfixFile::Read(char* target, size_t n)
{
    if (m_mode != Mode::Read)
        return 0;
    // The inner min keeps the subtraction from wrapping if m_pos ever lies past the end.
    const size_t count = std::min(n, m_data.size() - std::min(m_pos, m_data.size()));
    if (count > 0)
        std::memcpy(target, m_data.data() + m_pos, count);
    m_pos += count;
    return count;
}

bool CHotfixFile::Write(std::string_view bytes)
{
    if (m_mode != Mode::Write || !m_out)
        return false;
    // An empty write does not count, so HasWritten stays false for a run that only wrote nothing.
    m_bWritten = m_bWritten || !bytes.empty();
    return m_out->Write(bytes);
}

void CHotfixFile::Discard()
{
    if (m_out)
        m_out->Discard();
    m_out.reset();
}

bool CHotfixFile::Close()
{
    // Read mode is always true; write mode without m_out (after a failed open or a Discard) is
    // false.
    if (m_mode == Mode::Read || !m_out)
        return m_mode == Mode::Read;
    const bool ok = m_out->Commit();
    m_out.reset();
    return ok;
}
