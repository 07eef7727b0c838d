#include "common/FileUtil.h"

#include "common/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr size_t kFlushAt = 1 << 20;
}  // namespace

bool WriteAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Open(const std::string& path)
{
    Discard();
    if (path.empty())
        return false;
    const fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // Keep the permissions of the file being replaced; new files get the usual ones.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    m_fd = fd;
    m_failed = false;
    m_path = path;
    m_tempPath = temp;
    m_buffer.clear();
    return true;
}

bool CAtomicFile::Write(std::string_view bytes)
{
    if (m_fd < 0 || m_failed)
        return false;
    m_buffer.append(bytes);
    if (m_buffer.size() >= kFlushAt)
        return Flush();
    return true;
}

bool CAtomicFile::Flush()
{
    if (!WriteAll(m_fd, m_buffer.data(), m_buffer.size()))
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

bool CAtomicFile::Commit()
{
    if (m_fd < 0)
        return false;
    bool ok = !m_failed && Flush();
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    if (ok)
        ok = std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
    if (!ok)
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    return ok;
}

void CAtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_tempPath.c_str());
    }
    m_tempPath.clear();
    m_buffer.clear();
}

ReadResult ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ReadResult::CannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ReadResult::CannotOpen;
    }
    // Regular files are read in one call; anything else (pipes) in pieces.
    size_t capacity = S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : 65536;
    if (S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) >= maxBytes) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    out.resize(capacity);
    size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (out.size() >= maxBytes) {
                ::close(fd);
                out.clear();
                return ReadResult::TooLarge;
            }
            out.resize(std::min(out.size() * 2, maxBytes));
        }
        const ssize_t r = ::read(fd, out.data() + used, out.size() - used);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            out.clear();
            return ReadResult::ReadError;
        }
        if (r == 0)
            break;
        used += static_cast<size_t>(r);
    }
    ::close(fd);
    if (used >= maxBytes) {
        out.clear();
        return ReadResult::TooLarge;
    }
    out.resize(used);
    return ReadResult::Ok;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes)
{
    CAtomicFile file;
    return file.Open(path) && file.Write(bytes) && file.Commit();
}

std::string ResolvePathNoCase(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec))
        return path;
    const fs::path p(path);
    fs::path current = p.is_absolute() ? p.root_path() : fs::path();
    for (const auto& part : p.relative_path()) {
        fs::path next = current / part;
        if (!fs::exists(next, ec)) {
            const fs::path dir = current.empty() ? fs::path(".") : current;
            bool found = false;
            for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (EqualsNoCase(name, part.string())) {
                    next = current / name;
                    found = true;
                    break;
                }
            }
            if (!found)
                return path;
        }
        current = next;
    }
    return current.string();
}
