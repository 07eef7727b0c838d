#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

// Badge sizes the game uses, largest first.
constexpr int kBadgeSizes[4] = {256, 128, 64, 32};

// A stored badge path for one size: every "%d" (or "%D") becomes the size.
std::string BadgePathForSize(std::string_view path, int size);

// The badge pictures of an installation: loose files under its folder "badges" and
// the entries "Badges\..." of its archive "badges.big". Names compare without case,
// as the game's file system does. Folder listings and the archive's index are read
// once and kept, so checking every club of a world stays cheap; not thread-safe.
class CBadgeFiles {
public:
    // installDir holds "badges" and "badges.big"; empty means the current folder.
    explicit CBadgeFiles(const std::string& installDir);

    // relative: a picture below the badge folder, '\' or '/' separated, size filled
    // in. A path that leaves the folder (absolute, a drive, "..") is never found.
    bool IsLoose(std::string_view relative) const;
    bool IsPacked(std::string_view relative) const;
    bool Exists(std::string_view relative) const { return IsLoose(relative) || IsPacked(relative); }

    // The badge check: the picture of a stored path ("%d" for the size) exists in
    // every size of kBadgeSizes, each as a loose file or in the archive.
    bool ExistsInEverySize(std::string_view path) const;

private:
    std::string m_strBadgeDir;
    // Lower-case entry names of "badges.big", '\' separated.
    std::set<std::string> m_aPacked;
    // Per lower-case folder below the badge folder: its files, lower case.
    mutable std::map<std::string, std::set<std::string>> m_aFolders;
};

// The badges an installation offers, by the folder below the badge folder (the
// generic "color" and the folders of the countries): the lower-case names of the
// pictures found in the largest size, loose or in the archive. Folder names are
// lower case too.
std::map<std::string, std::set<std::string>> BadgeCatalogue(const std::string& installDir);
// The path a club stores for a picture of the catalogue: "<folder>\badge%d\<file>".
std::string CatalogueBadgePath(std::string_view folder, std::string_view file);
// The country of a picture named after its club's id ("000e0006.tga": country 14);
// -1 for any other name.
int BadgeFileCountry(std::string_view file);
