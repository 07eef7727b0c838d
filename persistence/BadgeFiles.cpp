/*
 * Answers whether badge pictures exist in the installation, either as loose files below its badges
 * folder or as entries of the badges.big archive, comparing all names in lower case. CBadgeFiles
 * reads the archive's entry names once in its constructor, and lists each loose folder only on its
 * first query, caching the result in m_aFolders. ExistsInEverySize expands a %d pattern for every
 * badge size and requires Exists for each. BadgeCatalogue builds a folder-to-files map from both
 * sources; CatalogueBadgePath turns an entry back into a pattern, and BadgeFileCountry reads a
 * number from a file name.
 */
#include "persistence/BadgeFiles.h"

#include "common/FileUtil.h"
#include "persistence/QuillonBig.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only ASCII A to Z are folded; other bytes, including UTF-8 sequences, pass through unchanged.
std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The lower-case parts of a path below the badge folder; empty when it is empty or
// would leave the folder.
std::vector<std::string> PartsBelow(std::string_view relative)
{
    std::vector<std::string> parts;
    // Absolute paths and anything holding a drive colon are rejected before splitting.
    if (relative.empty() || relative.front() == '\\' || relative.front() == '/' ||
        relative.find(':') != std::string_view::npos)
        return parts;
    size_t start = 0;
    // The <= test still reads the part after the last separator. For example,
    // "Eng\\Badge%d\\a.png" gives eng, badge%d and a.png, while "a/../b" gives nothing.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (part == "..")
            return {};
        if (!part.empty() && part != ".")
            parts.push_back(LowerAscii(part));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::string BadgePathForSize(std::string_view path, int size)
{
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        // Both %d and %D become the size, so "eng\\badge%d\\x.png" with 64 gives
        // "eng\\badge64\\x.png". A lone % at the end stays as it is.
        if (path[i] == '%' && i + 1 < path.size() && (path[i + 1] == 'd' || path[i + 1] == 'D')) {
            out += std::to_string(size);
            ++i;
        } else {
            out += path[i];
        }
    }
    return out;
}

CBadgeFiles::CBadgeFiles(const std::string& installDir) : m_strBadgeDir((fs::path(installDir) / "badges").string())
{
    const std::string archivePath = ResolvePathNoCase((fs::path(installDir) / "badges.big").string());
    std::error_code ec;
    // A missing or unopenable archive only leaves m_aPacked empty; loose files are still found.
    if (!fs::is_regular_file(archivePath, ec))
        return;
    CQuillonBig archive;
    archive.SetSilent(true);
    if (!archive.Open(archivePath, true))
        return;
    for (int i = 0; i < archive.Count(); ++i) {
        std::string name = LowerAscii(archive.Entry(i).m_szName);
        // Backslashes are the form IsPacked builds its keys in.
        std::replace(name.begin(), name.end(), '/', '\\');
        m_aPacked.insert(std::move(name));
    }
}

bool CBadgeFiles::IsLoose(std::string_view relative) const
{
    const std::vector<std::string> parts = PartsBelow(relative);
    if (parts.empty())
        return false;
    std::string folder;
    // All parts but the last are joined with '/' to form the cache key and the directory to list.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        folder += (i ? "/" : "") + parts[i];
    auto found = m_aFolders.find(folder);
    // The first query of a folder lists it and caches the result, an empty set if it cannot be
    // read. Files added to that folder afterwards are not seen.
    if (found == m_aFolders.end()) {
        std::set<std::string> files;
        const std::string dir = ResolvePathNoCase(folder.empty() ? m_strBadgeDir : m_strBadgeDir + "/" + folder);
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError))
                files.insert(LowerAscii(it->path().filename().string()));
        }
        found = m_aFolders.emplace(folder, std::move(files)).first;
    }
    return found->second.count(parts.back()) > 0;
}

bool CBadgeFiles::IsPacked(std::string_view relative) const
{
    const std::vector<std::string> parts = PartsBelow(relative);
    if (parts.empty() || m_aPacked.empty())
        return false;
    // Archive keys start with badges\\, so "Eng/x.png" is looked up as "badges\\eng\\x.png".
    std::string name = "badges";
    for (const std::string& part : parts)
        name += "\\" + part;
    return m_aPacked.count(name) > 0;
}

bool CBadgeFiles::ExistsInEverySize(std::string_view path) const
{
    // An empty pattern never counts as present.
    if (path.empty())
        return false;
    return std::all_of(std::begin(kBadgeSizes), std::end(kBadgeSizes),
                       [&](int size) { return Exists(BadgePathForSize(path, size)); });
}

std::map<std::string, std::set<std::string>> BadgeCatalogue(const std::string& installDir)
{
    std::map<std::string, std::set<std::string>> catalogue;
    // Only the subfolder named for the first badge size is listed, so a file present only in other
    // sizes is not catalogued.
    const std::string size = "badge" + std::to_string(kBadgeSizes[0]);
    std::error_code ec;
    const std::string badgeDir = ResolvePathNoCase((fs::path(installDir) / "badges").string());
    for (fs::directory_iterator folder(badgeDir, ec), end; !ec && folder != end; folder.increment(ec)) {
        std::error_code typeError;
        if (!folder->is_directory(typeError))
            continue;
        const std::string sized = ResolvePathNoCase((folder->path() / size).string());
        std::error_code listError;
        for (fs::directory_iterator file(sized, listError), last; !listError && file != last;
             file.increment(listError)) {
            std::error_code fileError;
            if (file->is_regular_file(fileError))
                catalogue[LowerAscii(folder->path().filename().string())].insert(
                    LowerAscii(file->path().filename().string()));
        }
    }
    const std::string archivePath = ResolvePathNoCase((fs::path(installDir) / "badges.big").string());
    if (!fs::is_regular_file(archivePath, ec))
        return catalogue;
    CQuillonBig archive;
    archive.SetSilent(true);
    if (!archive.Open(archivePath, true))
        return catalogue;
    for (int i = 0; i < archive.Count(); ++i) {
        std::string name = LowerAscii(archive.Entry(i).m_szName);
        std::replace(name.begin(), name.end(), '/', '\\');
        // badges\<folder>\badge256\<file>, nothing deeper.
        std::vector<std::string> parts;
        // Empty parts are kept, so a doubled backslash fails the four-part test below.
        for (size_t start = 0, end = 0; start <= name.size(); start = end + 1) {
            end = name.find('\\', start);
            if (end == std::string::npos)
                end = name.size();
            parts.push_back(name.substr(start, end - start));
        }
        // Loose and packed files go into the same set per folder, so a file present in both
        // appears once.
        if (parts.size() == 4 && parts[0] == "badges" && parts[2] == size && !parts[1].empty() && !parts[3].empty())
            catalogue[parts[1]].insert(parts[3]);
    }
    return catalogue;
}

// Reverses the catalogue split: folder "eng" and file "x.png" give "eng\\badge%d\\x.png", ready
// for BadgePathForSize.
std::string CatalogueBadgePath(std::string_view folder, std::string_view file)
{
    return std::string(folder) + "\\badge%d\\" + std::string(file);
}

// Needs exactly eight hex digits before the first dot and returns bits 16 to 23 of that number.
// For example, "00AB1234.png" gives 0xAB = 171, while "abc.png" or "0000000g.png" give -1.
int BadgeFileCountry(std::string_view file)
{
    const size_t dot = file.find('.');
    if (dot != 8)
        return -1;
    uint32_t id = 0;
    for (size_t i = 0; i < 8; ++i) {
        const char c = file[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return -1;
        id = id * 16 + static_cast<uint32_t>(digit);
    }
    return static_cast<int>((id >> 16) & 0xFF);
}
