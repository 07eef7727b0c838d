#include "common/FileSet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

CFileSet::~CFileSet()
{
    Discard();
}

CAtomicFile& CFileSet::Add(const std::string& path)
{
    m_files.push_back(std::make_unique<CAtomicFile>());
    CAtomicFile& file = *m_files.back();
    file.m_deferSync = true;
    file.Open(path);
    return file;
}

bool CFileSet::Commit()
{
    m_errors.clear();
    // Every file to its end first (a failed one has already removed its temporary).
    for (auto& file : m_files) {
        if (!file->IsFinished() && !file->Failed())
            file->Finish();
        if (file->Failed() || !file->IsFinished())
            m_errors.push_back({file->Path(), file->Error().empty() ? "not written" : file->Error()});
    }
    if (!m_errors.empty()) {
        Discard();
        return false;
    }
    // The data must be on disk before a rename makes it the file. One sync of each
    // file system takes all temporary files there at once, which costs about what a
    // single file's sync does.
    std::vector<std::string> folders;
    for (auto& file : m_files) {
        const std::string folder = std::filesystem::path(file->Target()).parent_path().string();
        if (std::find(folders.begin(), folders.end(), folder) != folders.end())
            continue;
        folders.push_back(folder);
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::syncfs(fd) != 0)
            m_errors.push_back({file->Path(), std::strerror(errno)});
        if (fd >= 0)
            ::close(fd);
    }
    if (!m_errors.empty()) {
        Discard();
        return false;
    }
    for (auto& file : m_files) {
        // A rename within one folder fails only in unusual ways (the target turned
        // into a folder meanwhile); the files not yet renamed are then given up.
        if (!file->Publish()) {
            m_errors.push_back({file->Path(), file->Error()});
            break;
        }
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    Discard();
    return m_errors.empty();
}

void CFileSet::Discard()
{
    for (auto& file : m_files)
        file->Discard();
    // Our own temporary files are gone now; what is left of the same form was left
    // by writers killed earlier. One look at each folder.
    std::vector<std::pair<std::string, std::vector<std::string>>> folders;
    for (auto& file : m_files) {
        const std::filesystem::path target(file->Target().empty() ? file->Path() : file->Target());
        const std::string folder = target.parent_path().string();
        auto it = std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == folder; });
        if (it == folders.end())
            it = folders.insert(folders.end(), {folder, {}});
        it->second.push_back(target.filename().string());
    }
    for (const auto& [folder, names] : folders)
        RemoveStaleTemporaries(folder, names);
    m_files.clear();
}
