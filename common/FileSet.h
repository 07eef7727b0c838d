#pragma once

#include "common/FileUtil.h"

#include <memory>
#include <string>
#include <vector>

// A file that could not be written, and why (in the system's words).
struct TFileError {
    std::string m_strPath;
    std::string m_strReason;
};

// Several files replaced together, all or nothing: each is written completely to
// its temporary file (and synced) first; Commit renames them all over their
// targets and syncs their folders only when every one was written. When any
// failed, every temporary file is removed and no target is touched.
//
//     CFileSet set;
//     CAtomicFile& a = set.Add(pathA);   // then a.Write(...), or a.Discard() to give up
//     ...
//     if (!set.Commit()) report(set.Errors());
//
// Committing or discarding also removes the temporary files that killed earlier
// writers of the set's files left behind, so a set must only be used while no one
// else writes these files.
class CFileSet {
public:
    CFileSet() = default;
    CFileSet(const CFileSet&) = delete;
    CFileSet& operator=(const CFileSet&) = delete;
    ~CFileSet();

    // Opens the writer of one more file. When it could not be opened (IsOpen()
    // false) the set can no longer commit; its reason is kept for Errors(). A
    // writer that cannot produce a file's bytes gives it up with Discard(), which
    // also keeps the set from committing.
    CAtomicFile& Add(const std::string& path);

    // Finishes every file still open, then replaces all targets or none.
    bool Commit();
    // Gives up: removes every temporary file.
    void Discard();

    // The files that failed, in the order added (empty before Commit).
    const std::vector<TFileError>& Errors() const { return m_errors; }

private:
    std::vector<std::unique_ptr<CAtomicFile>> m_files;
    std::vector<TFileError> m_errors;
};
