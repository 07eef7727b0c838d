/*
 * Splits the raw start-up line into fixed-size words, reads switches, flags, a path and two
 * languages from those words, and moves export mapping files aside to numbered backups.
 * SplitCommandLine fills a TCommandLineWords, which EvaluateStartupWords and HasCommandLineWord
 * only read; JoinCommandLine builds a line that this splitter takes apart again. The rename side
 * walks the MappingRenames table. Each entry whose flag is set is looked up case-insensitively in
 * a directory and given the first free backup name. Planning and performing share one path and
 * differ only in whether the file is actually moved.
 */
#include "app/CommandLine.h"

#include "common/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

void SplitCommandLine(std::string_view rawLine, TCommandLineWords& words)
{
    // Characters are copied in without a terminator, so clearing every byte first is what leaves
    // each stored word zero-terminated.
    std::memset(words.m_aszWord, 0, sizeof(words.m_aszWord));
    words.m_iWordCount = 0;

    int index = 0;
    int length = 0;
    // The delimiter is what ends the current word: a blank normally, and a double quote while
    // inside a quoted word.
    char delimiter = ' ';
    for (const char c : rawLine) {
        if (c == '\0')
            break;
        // Leading blanks are skipped and an opening quote recognised only at the start of a word.
        // For example, "x y" z gives the words x y and z, and an unclosed quote runs to the end of
        // the line.
        if (length == 0) {
            if (c == ' ')
                continue;
            if (c == '"') {
                delimiter = '"';
                continue;
            }
        }
        if (c == delimiter) {
            // length > 0 here: an empty word skipped both possible delimiters above.
            delimiter = ' ';
            length = 0;
            // Finishing the 64th word stops the scan, so index never reaches the array size and
            // nothing after that word is read.
            if (++index == kCommandLineMaxWords)
                break;
            continue;
        }
        // Characters past the 63rd are dropped, but the word still runs to its delimiter, so the
        // surplus never becomes a new word.
        if (length < kCommandLineWordSize - 1)
            words.m_aszWord[index][length++] = c;
    }
    // A word still open when the line ends, with no trailing blank or closing quote, counts too.
    // After 64 finished words index is already 64 and length is 0.
    words.m_iWordCount = index + (length > 0 ? 1 : 0);
}

bool HasCommandLineWord(const TCommandLineWords& words, std::string_view word)
{
    for (int i = 0; i < words.m_iWordCount; ++i) {
        if (word == words.m_aszWord[i])
            return true;
    }
    return false;
}

std::string JoinCommandLine(const std::vector<std::string>& args)
{
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty())
            line += ' ';
        // Only arguments holding a blank and no double quote are wrapped, so my dir becomes "my
        // dir". An argument with both is written bare, because a quote inside a quoted word would
        // end it early.
        const bool quote = arg.find(' ') != std::string::npos && arg.find('"') == std::string::npos;
        if (quote)
            line += '"';
        line += arg;
        if (quote)
            line += '"';
    }
    return line;
}

TStartupWords EvaluateStartupWords(const TCommandLineWords& words)
{
    TStartupWords result;
    // With no words every field keeps its default, including database language 4.
    if (words.m_iWordCount <= 0)
        return result;
    auto has = [&](std::string_view word) { return HasCommandLineWord(words, word); };

    result.m_bMaster = has("-master");

    static const char* const kConsoleLanguages[] = {"ger", "eng", "fra", "spa"};
    // The loop does not stop at a match, so the last match in table order wins. For example, eng
    // together with spa gives 3.
    for (int i = 0; i < 4; ++i) {
        if (has(kConsoleLanguages[i]))
            result.m_iConsoleLanguage = i;
    }

    // "ps2" assigns; everything after it ors, so the line order does not matter.
    uint32_t flags = 0;
    // ps2 is tested first and assigned, so the flag words below can only add bits to it.
    if (has("ps2"))
        flags = BUILDFLAG_PS2;
    static const struct {
        const char* word;
        uint32_t flag;
    } kFlagWords[] = {
        {"OutputBadge", BUILDFLAG_OUTPUT_BADGE},
        {"OutputKits", BUILDFLAG_OUTPUT_KITS},
        {"OutputStadium", BUILDFLAG_OUTPUT_STADIUM},
        {"killdata", BUILDFLAG_KILLDATA},
        {"logPS2", BUILDFLAG_LOG_PS2},
        {"export", BUILDFLAG_EXPORT},
        {"exportLeagues", BUILDFLAG_EXPORT_LEAGUES},
        {"exporttoworlddb", BUILDFLAG_EXPORT_TO_WORLDDB},
    };
    for (const auto& f : kFlagWords) {
        if (has(f.word))
            flags |= f.flag;
    }
    result.m_u32BuildFlags = flags;

    // Word 0 is the program's own path; a program kept under a folder named
    // "path..." must not become the build directory.
    for (int i = 1; i < words.m_iWordCount; ++i) {
        // Only the first word starting with path counts. The word path/data gives /data, and path
        // alone sets m_bHasPath with an empty m_strPath.
        if (std::strncmp(words.m_aszWord[i], "path", 4) == 0) {
            result.m_bHasPath = true;
            result.m_strPath = words.m_aszWord[i] + 4;
            break;
        }
    }

    result.m_bLanguageSelector = has("lang") || has("-lang");
    result.m_bExternal = has("-external");
    result.m_bInternalTools = has(kInternalToolsWord);

    static const char* const kDatabaseLanguages[] = {"-ger", "-eng", "-fra", "-spa", "-ita"};
    // The same last-in-table-wins rule applies here; with none of these words the default 4 stays.
    for (int i = 0; i < 5; ++i) {
        if (has(kDatabaseLanguages[i]))
            result.m_iDatabaseLanguage = i;
    }
    return result;
}

const std::vector<TMappingRename>& MappingRenames()
{
    // Each entry pairs a flag and its word with the file the export would overwrite and that
    // file's first backup name. The table is built once and returned by reference, so the
    // m_pRename of each TRenameResult points into it.
    static const std::vector<TMappingRename> kRenames = {
        {BUILDFLAG_EXPORT, "export", "MappingTeamIDs.txt", "MappingTeamIDs1.txt"},
        {BUILDFLAG_EXPORT_LEAGUES, "exportLeagues", "MappingLeagues.txt", "MappingLeagues1.txt"},
        {BUILDFLAG_EXPORT_TO_WORLDDB, "exporttoworlddb", "MappingPlayer.txt", "MappingPlayer1.txt"},
    };
    return kRenames;
}

namespace {

// Backup numbers are tried up to this bound before Process gives up with Failed.
constexpr int kMaxBackupNumber = 9999;

// The entry of dir whose name matches name case-insensitively, the exact spelling
// first; empty when there is none.
std::string FindEntryNoCase(const std::string& dir, std::string_view name)
{
    std::error_code ec;
    const fs::path exact = fs::path(dir) / name;
    // An entry spelled exactly as asked is returned without a scan. symlink_status does not follow
    // links, so even a dangling link counts as existing.
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec)
        return exact.string();
    // Otherwise the directory is scanned. An unreadable directory sets ec, which ends the loop
    // with an empty result.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualsNoCase(it->path().filename().string(), name))
            return it->path().string();
    }
    return {};
}

std::string BackupName(const char* usualName, int number)
{
    // "MappingTeamIDs1.txt" -> "MappingTeamIDs" + number + ".txt"
    std::string_view name(usualName);
    // Trailing digits of the stem are stripped before the number is added. MappingTeamIDs1.txt
    // with 12 gives MappingTeamIDs12.txt, not MappingTeamIDs112.txt.
    const size_t dot = name.rfind('.');
    std::string stem(name.substr(0, dot));
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9')
        stem.pop_back();
    return stem + std::to_string(number) + std::string(name.substr(dot));
}

// Moves from to to unless to already exists; never replaces anything.
bool RenameNoReplace(const std::string& from, const std::string& to)
{
    // RENAME_NOREPLACE makes the existence check and the move a single step in the kernel.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only errors meaning the call or flag is unsupported fall through to the fallbacks; EEXIST
    // and all other errors are returned as they are.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    // File systems without the no-replace rename: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0)
            return true;
        ::unlink(to.c_str());
        return false;
    }
    if (errno == EEXIST)
        return false;
    // No hard links either (FAT and the like): check, then rename.
    std::error_code ec;
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

TRenameResult Process(const std::string& dir, const TMappingRename& rename, bool perform)
{
    TRenameResult result;
    result.m_pRename = &rename;
    // Both paths are filled in before the lookup, so a NoSource result still names the file asked
    // for and its usual backup.
    result.m_strFrom = (fs::path(dir) / rename.m_szFrom).string();
    result.m_strTo = (fs::path(dir) / rename.m_szTo).string();

    const std::string from = FindEntryNoCase(dir, rename.m_szFrom);
    std::error_code ec;
    // An entry with the mapping name that is a directory or another non-regular file counts as no
    // source.
    if (from.empty() || !fs::is_regular_file(from, ec)) {
        result.m_eOutcome = RenameOutcome::NoSource;
        return result;
    }
    // From here m_strFrom holds the spelling actually found on disk.
    result.m_strFrom = from;

    for (int number = 1; number <= kMaxBackupNumber; ++number) {
        // Number 1 uses the table's backup name unchanged; later numbers go through BackupName and
        // give ...2.txt, ...3.txt and so on.
        const std::string name = number == 1 ? std::string(rename.m_szTo) : BackupName(rename.m_szTo, number);
        // A differently cased twin would be the same file on the game's system.
        if (!FindEntryNoCase(dir, name).empty())
            continue;
        result.m_strTo = (fs::path(dir) / name).string();
        result.m_eOutcome = number == 1 ? RenameOutcome::Renamed : RenameOutcome::RenamedNumbered;
        // A plan stops at the first free name without moving anything, so planning and performing
        // pick the same name if the folder does not change in between.
        if (!perform)
            return result;
        if (RenameNoReplace(from, result.m_strTo))
            return result;
        // Any error other than a taken name ends the search and the outcome becomes Failed, as
        // does running past kMaxBackupNumber.
        if (errno != EEXIST)
            break;
        // The name appeared in between: try the next one.
    }
    result.m_eOutcome = RenameOutcome::Failed;
    return result;
}

std::vector<TRenameResult> ProcessAll(const std::string& dir, uint32_t flags, bool perform)
{
    std::vector<TRenameResult> results;
    for (const TMappingRename& rename : MappingRenames()) {
        // Results follow table order and cover only entries whose flag bit is set; other bits,
        // such as the ps2 flag, produce no entry.
        if (flags & rename.m_u32Flag)
            results.push_back(Process(dir, rename, perform));
    }
    return results;
}

}  // namespace

std::vector<TRenameResult> PlanMappingRenames(const std::string& dir, uint32_t flags)
{
    return ProcessAll(dir, flags, false);
}

std::vector<TRenameResult> PerformMappingRenames(const std::string& dir, uint32_t flags)
{
    return ProcessAll(dir, flags, true);
}
