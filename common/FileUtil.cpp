#include "common/FileUtil.h"

#include "common/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {

std::function<int(const std::string&)>& WriteFault()
{
    static std::function<int(const std::string&)> fault;
    return fault;
}

// The file a write to path really replaces: the end of its chain of links, or path
// itself. A dangling link resolves to where it points, so the file is made there.
std::string ResolveWriteTarget(const std::string& path)
{
    fs::path current(path);
    // As many links as the system itself follows; a loop ends as a plain path that
    // then fails to open.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        std::error_code ec;
        const fs::path to = fs::read_symlink(current, ec);
        if (ec)
            break;
        current = to.is_absolute() ? to : (current.parent_path() / to).lexically_normal();
    }
    return current.string();
}

bool IsTempSuffix(std::string_view rest)
{
    // mkstemp's six letters and digits.
    return rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

}  // namespace

void SetFileWriteFaultForTesting(std::function<int(const std::string& target)> fault)
{
    WriteFault() = std::move(fault);
}

bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names)
{
    const std::string_view mark(kTempFileMark);
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // ".<name>.kora-" and six letters or digits.
        const size_t at = entry.size() >= mark.size() + 7 ? entry.size() - 6 - mark.size() : 0;
        if (at < 2 || entry[0] != '.' || entry.compare(at, mark.size(), mark) != 0 ||
            !IsTempSuffix(std::string_view(entry).substr(at + mark.size())))
            continue;
        const std::string name = entry.substr(1, at - 1);
        std::error_code rm;
        if (std::find(names.begin(), names.end(), name) != names.end() && it->is_regular_file(rm))
            fs::remove(it->path(), rm);
    }
}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Fail(int error)
{
    return Fail(std::string(std::strerror(error)));
}

bool CAtomicFile::Fail(const std::string& reason)
{
    if (!m_failed)
        m_error = reason;
    m_failed = true;
    return false;
}

bool CAtomicFile::Open(const std::string& path)
{
    Discard();
    m_failed = false;
    m_finished = false;
    m_error.clear();
    m_path = path;
    m_target.clear();
    if (path.empty())
        return Fail(ENOENT);
    m_target = ResolveWriteTarget(path);
    // stat, not open: opening a named pipe would wait for its other end.
    struct stat st {};
    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return Fail(S_ISDIR(st.st_mode) ? std::string(std::strerror(EISDIR)) : std::string("not a regular file"));
    const fs::path target(m_target);
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    std::string temp = (dir / ("." + target.filename().string() + kTempFileMark + "XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    // Keep the permissions of the file being replaced; new files get the usual ones.
    if (exists) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    m_fd = fd;
    m_tempPath = temp;
    m_buffer.clear();
    return true;
}

bool CAtomicFile::Write(std::string_view bytes)
{
    if (m_fd < 0 || m_failed)
        return false;
    // Large pieces (a writer that gathers its own output) go straight to the file.
    if (bytes.size() >= kFlushAt / 8) {
        if (!m_buffer.empty() && !Flush())
            return false;
        if (!WriteAll(m_fd, bytes.data(), bytes.size()))
            Fail(errno);
        return !m_failed;
    }
    m_buffer.append(bytes);
    if (m_buffer.size() >= kFlushAt)
        return Flush();
    return true;
}

bool CAtomicFile::Flush()
{
    if (!WriteAll(m_fd, m_buffer.data(), m_buffer.size()))
        Fail(errno);
    m_buffer.clear();
    return !m_failed;
}

bool CAtomicFile::Finish()
{
    if (m_finished)
        return !m_failed;
    if (m_fd < 0)
        return m_failed ? false : Fail(EBADF);
    bool ok = !m_failed && Flush();
    if (ok && WriteFault()) {
        if (const int error = WriteFault()(m_target))
            ok = Fail(error);
    }
    // The data must be on disk before a rename makes it the file.
    if (ok && !m_deferSync && ::fsync(m_fd) != 0)
        ok = Fail(errno);
    if (::close(m_fd) != 0 && ok)
        ok = Fail(errno);
    m_fd = -1;
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    if (!ok) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    m_finished = true;
    return true;
}

bool CAtomicFile::Publish()
{
    if (!m_finished || m_failed || m_tempPath.empty())
        return false;
    if (std::rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    m_tempPath.clear();
    return true;
}

bool CAtomicFile::Commit()
{
    if (!Finish() || !Publish())
        return false;
    const fs::path dir = fs::path(m_target).parent_path();
    // The file is in place; a folder that cannot be synced only weakens the
    // guarantee against a power cut.
    SyncFolder(dir.string());
    m_finished = false;
    return true;
}

void CAtomicFile::Discard()
{
    if (m_fd >= 0) {
        // Given up half-way: a set holding this file must not commit.
        if (!m_failed)
            Fail(std::string("not completely written"));
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_buffer.clear();
    m_finished = false;
}

ReadResult ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes)
{
    out.clear();
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return ReadResult::CannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return ReadResult::CannotOpen;
    }
    // Read in one call; the loop only takes care of a file that grows meanwhile.
    size_t capacity = static_cast<size_t>(st.st_size) + 1;
    if (static_cast<size_t>(st.st_size) >= maxBytes) {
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
