/*
 * Makes and lists dated restore points under a database folder's "backup" subfolder.
 * MakeRestorePoint copies the files that exist into a ".partial" folder and renames it to a
 * stamped name only once every copy has succeeded. It then takes the sorted list from
 * ListRestorePoints and removes the oldest points beyond the kept count. IsRestorePointName
 * decides which folders count, so partial folders and unrelated entries are never listed or
 * pruned.
 */
#include "app/RestorePoint.h"

#include "common/Text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// "YYYYMMDD-HHMMSS", with "-N" when a second restore point falls in the same second.
bool IsRestorePointName(const std::string& name)
{
    if (name.size() < 15 || name[8] != '-')
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i == 8)
            continue;
        // Position 15 may only be the suffix dash. A dash that ends the name (length 16) carries
        // no number, so it is refused.
        if (i == 15) {
            if (name[i] != '-' || name.size() == 16)
                return false;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

std::string Stamp(std::time_t now)
{
    std::tm local{};
    // localtime_r converts now to the local time zone; the 15-character stamp fits the 32-byte
    // buffer.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TRestorePointResult Failure(const fs::path& where, const std::error_code& error)
{
    TRestorePointResult result;
    result.m_strWhere = where.string();
    result.m_strReason = error.message();
    return result;
}

}  // namespace

std::vector<std::string> ListRestorePoints(const std::string& databaseDir)
{
    std::vector<std::string> points;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(databaseDir) / "backup", error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error) && IsRestorePointName(it->path().filename().string()))
            points.push_back(it->path().string());
    }
    // Stamps sort by time; a "-N" twin of the same second sorts after its first.
    std::sort(points.begin(), points.end(), [](const std::string& a, const std::string& b) {
        const std::string na = fs::path(a).filename().string(), nb = fs::path(b).filename().string();
        if (na.compare(0, 15, nb, 0, 15) != 0)
            return na.compare(0, 15, nb, 0, 15) < 0;
        // The bare stamp counts as 1, so stamp, stamp-2 and stamp-10 sort in that order. atoi
        // compares the suffix as a number, whereas text order would put "-10" before "-2".
        const int ka = na.size() > 16 ? std::atoi(na.c_str() + 16) : 1;
        const int kb = nb.size() > 16 ? std::atoi(nb.c_str() + 16) : 1;
        return ka < kb;
    });
    return points;
}

TRestorePointResult MakeRestorePoint(const std::string& databaseDir, const std::vector<std::string>& files,
                                     std::time_t now, int keep)
{
    std::error_code error;
    std::vector<fs::path> existing;
    for (const std::string& file : files) {
        if (fs::is_regular_file(file, error))
            existing.push_back(file);
    }
    TRestorePointResult result;
    // With nothing to copy, no folder is made and m_strFolder stays empty, but the call still
    // succeeds.
    if (existing.empty()) {
        result.m_bOk = true;
        return result;
    }

    const fs::path backup = fs::path(databaseDir) / "backup";
    const std::string stamp = Stamp(now);
    fs::path folder = backup / stamp;
    // Taken names are skipped in turn (stamp, stamp-2, stamp-3 and so on), giving the suffixes
    // that ListRestorePoints sorts.
    for (int n = 2; fs::exists(folder, error); ++n)
        folder = backup / StrFormat("%s-%d", stamp.c_str(), n);
    // Copied under another name and renamed when complete, so a half restore point
    // never counts as one.
    const fs::path partial = backup / (folder.filename().string() + ".partial");
    // Clears a leftover partial folder of the same name before copying into it.
    fs::remove_all(partial, error);
    // create_directories also answers false when the folder already exists, so only a set error
    // code counts as failure.
    if (!fs::create_directories(partial, error) && error)
        return Failure(partial, error);
    for (const fs::path& file : existing) {
        if (!fs::copy_file(file, partial / file.filename(), fs::copy_options::overwrite_existing, error)) {
            // The reason is recorded before remove_all, which reuses error and would overwrite it.
            const TRestorePointResult failed = Failure(partial / file.filename(), error);
            fs::remove_all(partial, error);
            return failed;
        }
    }
    fs::rename(partial, folder, error);
    if (error) {
        const TRestorePointResult failed = Failure(folder, error);
        fs::remove_all(partial, error);
        return failed;
    }

    // Old restore points that cannot be removed only take room; the new one is made.
    std::vector<std::string> points = ListRestorePoints(databaseDir);
    // At least one point is kept, even for keep 0 or less. With 7 points and keep 5, points[0] and
    // points[1], the oldest, are removed. Removal errors are ignored.
    for (size_t i = 0; i + static_cast<size_t>(std::max(keep, 1)) < points.size(); ++i)
        fs::remove_all(points[i], error);
    result.m_bOk = true;
    result.m_strFolder = folder.string();
    return result;
}
