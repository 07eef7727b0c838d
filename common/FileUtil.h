#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Writes a file so that it either appears complete or not at all: the bytes go to
// a temporary file in the folder of the target, which replaces the target only on
// Commit (or when the CFileSet it belongs to commits). An object destroyed without
// Commit removes its temporary file and leaves the old file untouched.
//
// A symbolic link is written through: the file it points to gets the new bytes and
// the link stays. Anything that is not a regular file (a folder, a named pipe, a
// device) is refused at Open without being opened.
class CAtomicFile {
public:
    CAtomicFile() = default;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;
    ~CAtomicFile();

    bool Open(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return m_failed; }
    // The path given to Open, and the file that is really replaced (the end of its
    // links).
    const std::string& Path() const { return m_path; }
    const std::string& Target() const { return m_target; }
    // Why the last step failed, in the system's words; empty while all is well.
    const std::string& Error() const { return m_error; }

    // Buffered; once a write fails, every later call fails and Commit refuses.
    bool Write(std::string_view bytes);
    // The whole content is on disk in the temporary file (flushed, synced, closed);
    // the target is not touched yet.
    bool Finish();
    bool IsFinished() const { return m_finished; }
    // Finish, then replace the target and sync its folder.
    bool Commit();
    // Removes the temporary file, finished or not.
    void Discard();

private:
    friend class CFileSet;
    bool Flush();
    bool Fail(int error);
    bool Fail(const std::string& reason);
    // Renames the finished temporary file over the target.
    bool Publish();

    int m_fd = -1;
    bool m_failed = false;
    bool m_finished = false;
    // A set syncs its files together, once all were written.
    bool m_deferSync = false;
    std::string m_path;
    std::string m_target;
    std::string m_tempPath;
    std::string m_buffer;
    std::string m_error;
};

// Temporary files are named ".<file name>.kora-XXXXXX" beside their target, so
// that the leftovers of a killed save can be told from anything else.
inline constexpr const char* kTempFileMark = ".kora-";

// Removes from folder the temporary files that earlier, killed writers of the files
// named (names without folder) left behind. Only call it while no other writer of
// these files can be running.
void RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names);

// Makes the next writes of the atomic writer fail, for tests: before a file is
// finished, fault(target) is asked for an error number to fail with (0: none).
// Pass an empty function to end it. Not for use outside tests.
void SetFileWriteFaultForTesting(std::function<int(const std::string& target)> fault);

// Syncs a folder, so that the renames done in it survive a power cut.
bool SyncFolder(const std::string& folder);

// Writes all n bytes to a file descriptor, retrying after interruptions.
bool WriteAll(int fd, const char* data, size_t n);

enum class ReadResult { Ok, CannotOpen, TooLarge, ReadError };

// Reads a whole file. A file of maxBytes or more is refused without reading it all.
// Only regular files (or links to one) are read: a named pipe or a device is
// CannotOpen at once, without waiting for a writer.
ReadResult ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes);

// Writes bytes to path through CAtomicFile.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// Returns the path with each component that does not exist as written replaced by
// an entry of its folder that matches it case-insensitively (files of a Windows
// installation differ in case from the names the program asks for). Returns the
// path unchanged when nothing matches.
std::string ResolvePathNoCase(const std::string& path);
