/*
 * Turns the tools' fixed Windows-style paths into files on disk, resolved case-insensitively. It
 * reads those files up to a size cap and writes them after creating their folder. Installation
 * paths are built with forward slashes under the install folder, or under "." when none is set. It
 * also formats counted name/number lists with CRLF line ends, and looks up a club's name by id and
 * language.
 */
#include "tools/ToolsFiles.h"

#include "common/FileUtil.h"
#include "common/LocaleIni.h"
#include "common/Text.h"
#include "tools/ToolsContext.h"
#include "world/World.h"

#include <filesystem>

namespace {
// The tools' input lists are small texts; anything this large is not one.
constexpr size_t kMaxToolsInput = size_t(64) << 20;
}  // namespace

std::string ToolsInputPath(const TToolsContext& context, const std::string& windowsPath)
{
    return ResolvePathNoCase(ToolsFilePath(context, windowsPath));
}

bool ReadToolsFile(const TToolsContext& context, const std::string& windowsPath, std::string& out)
{
    out.clear();
    // The buffer is cleared before reading. Only ReadResult::Ok counts as success; every other
    // result, including a file past kMaxToolsInput (64 << 20 = 67108864 bytes), gives false.
    return ReadWholeFile(ToolsInputPath(context, windowsPath), out, kMaxToolsInput) == ReadResult::Ok;
}

bool WriteToolsFile(const TToolsContext& context, const std::string& windowsPath, std::string_view bytes)
{
    const std::filesystem::path path(ToolsFilePath(context, windowsPath));
    std::error_code ec;
    // A failure to create the folder is ignored here, so the result depends on the write alone.
    // The folder is created before the path is resolved so that a folder which already exists can
    // be matched case-insensitively.
    std::filesystem::create_directories(path.parent_path(), ec);
    return WriteWholeFile(ResolvePathNoCase(path.string()), bytes);
}

std::string InstallPath(const TToolsContext& context, const std::string& windowsPath)
{
    // Example: "Art\\picture\\" becomes "Art/picture" after the slashes are turned and the
    // trailing ones are dropped. With an empty install folder it then resolves to "./Art/picture".
    std::string rest = windowsPath;
    for (char& c : rest) {
        if (c == '\\')
            c = '/';
    }
    while (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    const std::string base = context.m_strInstallDir.empty() ? std::string(".") : context.m_strInstallDir;
    return ResolvePathNoCase(base + "/" + rest);
}

std::string LanguageListPath(const TToolsContext& context, const std::string& name)
{
    // The folder comes from the install directory, giving for example
    // "database\\<folder>\\shoe.txt" before InstallPath turns it into a path on disk.
    return InstallPath(context, "database\\" + LanguageFolderName(context.m_strInstallDir) + "\\" + name);
}

std::string CountedPairsText(const std::vector<std::pair<std::string, int>>& pairs)
{
    // Example: {("A", 3), ("B", 7)} gives "2\r\nA\r\n3\r\nB\r\n7\r\n".
    std::string out = StrFormat("%d\r\n", static_cast<int>(pairs.size()));
    for (const auto& [name, number] : pairs)
        out += StrFormat("%s\r\n%d\r\n", name.c_str(), number);
    return out;
}

std::string ClubNameOf(const TCompleteWorld& world, uint32_t clubId, int language)
{
    // Id 0 is answered with an empty name before any country is looked up.
    if (clubId == 0)
        return std::string();
    const CClub* club = world.Country(ClubCountryOf(clubId)).FindClub(clubId & CLUB_ID_MASK);
    // The language must index one of the five entries of m_aszName (0 to 4); any other value gives
    // an empty name, as does an id with no club.
    if (!club || language < 0 || language >= 5)
        return std::string();
    return club->m_aszName[language];
}
