/*
 * Settles the installation folder and the paths derived from it, and implements the named lock
 * files. ResolveInstallDir picks the first candidate that is an existing directory, MakeAppPaths
 * builds the database, language and locale.ini paths from it, and the command-line helpers turn
 * given directories into absolute forward-slash paths. CNamedLock keeps one open descriptor with
 * an exclusive flock on a per-user file; Acquire retries TryAcquire, and SetHolder and ReadHolder
 * share the file's first line.
 */
#include "app/Paths.h"

#include "app/CommandLine.h"
#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsDirectory(const std::string& path)
{
    std::error_code ec;
    // Empty paths and file-system errors count as not a directory.
    return !path.empty() && fs::is_directory(path, ec);
}

std::string Absolute(const std::string& base, const std::string& path)
{
    fs::path p(path);
    if (p.is_relative())
        p = fs::path(base) / p;
    // Normalising is textual and leaves links alone: "/a/./b/../c/" becomes "/a/c" after the
    // trailing slash is cut.
    std::string out = p.lexically_normal().string();
    // "/a/b/" -> "/a/b", but keep the root itself.
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

}  // namespace

std::string GetStartDirectory()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // Falls back to "." when the current directory cannot be read.
    return ec ? std::string(".") : cwd.string();
}

TInstallDir ResolveInstallDir(const char* envValue, const std::string& settingsValue,
                              const std::string& startDir)
{
    TInstallDir result;
    // Array order is priority: the environment before the settings.
    const struct {
        std::string value;
        InstallDirSource source;
    } candidates[] = {
        {envValue ? envValue : "", InstallDirSource::Environment},
        {settingsValue, InstallDirSource::Settings},
    };
    for (const auto& c : candidates) {
        // Unset or empty candidates are skipped without being listed as rejected.
        if (c.value.empty())
            continue;
        // From start directory /home/u/x, the value "..\game" gives /home/u/game.
        const std::string path = CommandLineDirectory(startDir, c.value);
        if (IsDirectory(path)) {
            result.m_strPath = path;
            result.m_eSource = c.source;
            return result;
        }
        // The raw value is listed, not the resolved path.
        result.m_rejected.push_back(c.value);
    }
    // The fallback is the normalised start directory, not checked for existence.
    result.m_strPath = Absolute(startDir, ".");
    result.m_eSource = InstallDirSource::StartDirectory;
    return result;
}

TInstallDir ResolveInstallDir(const std::string& settingsValue, const std::string& startDir)
{
    return ResolveInstallDir(std::getenv(kInstallDirEnvironment), settingsValue, startDir);
}

TAppPaths MakeAppPaths(const std::string& startDir, const std::string& installDir)
{
    TAppPaths paths;
    paths.m_strStartDir = Absolute(startDir, ".");
    // A relative installDir counts from the normalised start directory; an absolute one replaces
    // it.
    paths.m_strWorkingDir = Absolute(paths.m_strStartDir, installDir);
    paths.m_strDatabaseDir = ResolvePathNoCase(paths.m_strWorkingDir + "/database");
    paths.m_strLanguageFolder = LanguageFolderName(paths.m_strWorkingDir);
    // The language folder is looked up inside the already resolved database directory.
    paths.m_strLanguageDir = ResolvePathNoCase(paths.m_strDatabaseDir + "/" + paths.m_strLanguageFolder);
    paths.m_strLocaleIni = ResolvePathNoCase(paths.m_strWorkingDir + "/locale.ini");
    return paths;
}

std::string CommandLineDirectory(const std::string& base, const std::string& dir)
{
    std::string path = dir;
    std::replace(path.begin(), path.end(), '\\', '/');
    return Absolute(base, path);
}

std::string ConsoleBuildDirectory(const std::string& installDir, const TStartupWords& words)
{
    // Only a path word that names a directory redirects the build.
    if (words.HasPathDirectory())
        return CommandLineDirectory(installDir, words.m_strPath);
    return installDir;
}

std::string MappingRenameDirectory(const std::string& installDir, const TStartupWords& words)
{
    // Without -master the installation is used even when a path word was given.
    return words.m_bMaster ? ConsoleBuildDirectory(installDir, words) : installDir;
}

std::string TempDirectory()
{
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return ec ? std::string("/tmp") : temp.string();
}

std::string LockDirectory()
{
    // Used only when set, non-empty and an existing directory.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        if (fs::is_directory(runtime, ec))
            return runtime;
    }
    return TempDirectory();
}

std::string LockFilePath(const std::string& name, const std::string& dir)
{
    const std::string folder = dir.empty() ? LockDirectory() : dir;
    // For name N and uid 1000 the file is "N.1000.lock".
    return (fs::path(folder) / (name + "." + std::to_string(::getuid()) + ".lock")).string();
}

CNamedLock::~CNamedLock()
{
    Release();
}

CNamedLock::Result CNamedLock::TryAcquire(const std::string& name, const std::string& dir)
{
    // A lock held before is released first, so one object holds at most one file.
    Release();
    m_path = LockFilePath(name, dir);
    // O_NOFOLLOW: a link planted in a shared temporary folder must not be followed.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    // Non-blocking: EWOULDBLOCK means another descriptor holds it, and any other error counts as
    // Unavailable; the descriptor is closed either way.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    // The flock lasts as long as this descriptor stays open.
    m_fd = fd;
    return Result::Acquired;
}

CNamedLock::Result CNamedLock::Acquire(const std::string& name, const std::string& dir,
                                       std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const Result result = TryAcquire(name, dir);
        // Acquired and Unavailable return at once; only HeldElsewhere is retried every 50 ms until
        // the deadline, so a zero wait tries once.
        if (result != Result::HeldElsewhere || std::chrono::steady_clock::now() >= deadline)
            return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void CNamedLock::SetHolder(const std::string& who)
{
    if (m_fd < 0)
        return;
    const std::string line = who + "\n";
    // Emptied first so that a shorter line leaves no tail of an earlier one; a failed write is
    // ignored.
    if (::ftruncate(m_fd, 0) == 0)
        (void)!::pwrite(m_fd, line.data(), line.size(), 0);
}

std::string CNamedLock::ReadHolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return {};
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    // Reads at most 256 bytes; a read error or an empty file gives an empty string.
    std::string text(buf, n > 0 ? static_cast<size_t>(n) : 0);
    const size_t end = text.find('\n');
    // Only the first line is returned.
    return end == std::string::npos ? text : text.substr(0, end);
}

void CNamedLock::Release()
{
    if (m_fd < 0)
        return;
    // The file stays: removing it would let a waiting process lock a dead inode.
    (void)!::ftruncate(m_fd, 0);
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    // Marks the object free, so a second Release or the destructor does nothing.
    m_fd = -1;
}
