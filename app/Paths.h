#pragma once

#include "common/LocaleIni.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

struct TStartupWords;

// The working directory at process start, absolute.
std::string GetStartDirectory();

// Where the installation is: the environment variable KORA_INSTALL_DIR, else the
// value the caller keeps in its settings (the GUI's "INSTALL DIR"), else the
// directory the program was started in. A candidate that is not an existing
// directory is passed over (and listed in m_rejected), as a failed change of
// directory would be; relative candidates count from the start directory.
enum class InstallDirSource { Environment, Settings, StartDirectory };

struct TInstallDir {
    std::string m_strPath;
    InstallDirSource m_eSource = InstallDirSource::StartDirectory;
    std::vector<std::string> m_rejected;  // candidates passed over, in order
};

inline constexpr const char* kInstallDirEnvironment = "KORA_INSTALL_DIR";

// envValue is the environment variable's value (nullptr when unset).
TInstallDir ResolveInstallDir(const char* envValue, const std::string& settingsValue,
                              const std::string& startDir);
// The same with the process environment.
TInstallDir ResolveInstallDir(const std::string& settingsValue, const std::string& startDir);

// The paths the start-up settles, all absolute, with forward slashes.
struct TAppPaths {
    std::string m_strStartDir;
    std::string m_strWorkingDir;      // the installation
    std::string m_strDatabaseDir;     // "database" in the installation
    std::string m_strLanguageFolder;  // e.g. "ita"
    std::string m_strLanguageDir;     // the language folder inside the database directory
    std::string m_strLocaleIni;
};

// Names that may differ in case in a Windows installation are found
// case-insensitively.
TAppPaths MakeAppPaths(const std::string& startDir, const std::string& installDir);

// A directory given on the command line ("path..." word) as a usable path:
// backslashes become slashes and a relative one counts from base.
std::string CommandLineDirectory(const std::string& base, const std::string& dir);

// The directory the console build works in: the "path" directory when one is
// given, else the installation.
std::string ConsoleBuildDirectory(const std::string& installDir, const TStartupWords& words);

// Where the export words move the mapping files aside: the directory the build
// that follows will write them to (the console build's directory with "-master",
// the installation otherwise).
std::string MappingRenameDirectory(const std::string& installDir, const TStartupWords& words);

// The lock between copies of the editor, and the one shared with the game.
inline constexpr const char* kSingleInstanceLockName = "AFJ MJDHEF TBLPS";
inline constexpr const char* kEditorRunningLockName = "ZOZOZERIDUVEZ_ED2007ORERUVOZUVU";

// $TMPDIR, else /tmp.
std::string TempDirectory();

// Where named locks live unless a caller names a folder: the user's runtime folder
// ($XDG_RUNTIME_DIR) when there is one, else the temporary directory. Every part
// of the editor that takes a lock by name must agree on it.
std::string LockDirectory();

// The lock file of a named lock in dir (LockDirectory() when empty); one per
// user, so that two users of one machine do not keep each other out.
std::string LockFilePath(const std::string& name, const std::string& dir = {});

// A named lock between processes: an exclusive flock on its lock file, released
// on Release, destruction or the process's end (so a crash never leaves it stuck).
class CNamedLock {
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    CNamedLock() = default;
    ~CNamedLock();
    CNamedLock(const CNamedLock&) = delete;
    CNamedLock& operator=(const CNamedLock&) = delete;

    // Takes the lock without waiting. Unavailable: the lock file could not be made
    // (the caller decides whether to go on without the guard).
    Result TryAcquire(const std::string& name, const std::string& dir = {});
    // Tries again and again for at most wait; HeldElsewhere when it stayed taken.
    Result Acquire(const std::string& name, const std::string& dir, std::chrono::milliseconds wait);
    void Release();
    // Writes who holds the lock (a short line, e.g. "kora-db save, pid 123") into
    // the lock file, for whoever finds it taken.
    void SetHolder(const std::string& who);
    // What the holder of the lock file at path wrote there (empty when nothing).
    static std::string ReadHolder(const std::string& path);
    bool IsHeld() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};
