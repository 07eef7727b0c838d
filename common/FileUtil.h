#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes a file so that it either appears complete or not at all: the bytes go to
// a temporary file in the same folder, which replaces the target only on Commit.
// An object destroyed without Commit removes its temporary file and leaves the
// old file untouched.
class CAtomicFile {
public:
    CAtomicFile() = default;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;
    ~CAtomicFile();

    bool Open(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return m_failed; }
    const std::string& Path() const { return m_path; }

    // Buffered; once a write fails, every later call fails and Commit refuses.
    bool Write(std::string_view bytes);
    bool Commit();
    void Discard();

private:
    bool Flush();

    int m_fd = -1;
    bool m_failed = false;
    std::string m_path;
    std::string m_tempPath;
    std::string m_buffer;
};

// Writes all n bytes to a file descriptor, retrying after interruptions.
bool WriteAll(int fd, const char* data, size_t n);

enum class ReadResult { Ok, CannotOpen, TooLarge, ReadError };

// Reads a whole file. A file of maxBytes or more is refused without reading it all.
ReadResult ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes);

// Writes bytes to path through CAtomicFile.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// Returns the path with each component that does not exist as written replaced by
// an entry of its folder that matches it case-insensitively (files of a Windows
// installation differ in case from the names the program asks for). Returns the
// path unchanged when nothing matches.
std::string ResolvePathNoCase(const std::string& path);
