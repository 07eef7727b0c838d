#pragma once

#include <ctime>
#include <string>
#include <vector>

// Before the first save of a session replaces files of a database folder, copies
// of them go into "<database folder>/backup/<YYYYMMDD-HHMMSS>/"; the newest
// RESTORE_POINTS_KEPT folders are kept. Going back is copying one folder's files
// over the database folder.
constexpr int RESTORE_POINTS_KEPT = 5;

struct TRestorePointResult {
    bool m_bOk = false;
    // The restore point made; empty when none of the files existed yet.
    std::string m_strFolder;
    // Why it failed: the folder or file and the system's reason.
    std::string m_strWhere;
    std::string m_strReason;
};

// Copies the existing ones of files (paths in databaseDir) into a new restore
// point stamped with now (local time). On failure nothing of it is left behind.
TRestorePointResult MakeRestorePoint(const std::string& databaseDir, const std::vector<std::string>& files,
                                     std::time_t now, int keep = RESTORE_POINTS_KEPT);

// The restore points of databaseDir, oldest first (full paths).
std::vector<std::string> ListRestorePoints(const std::string& databaseDir);
