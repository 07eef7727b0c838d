/*
 * Finds and reads the installation's fixed competition definitions, with paths built from the
 * working folder and resolved case-insensitively. The international level is built by registering
 * the international root and then reading each of the four files with the oldest record layouts
 * below it, marking days per file. A league-system script is read from memory in two passes:
 * ForeignRecords first reads each LG<k> record's id to flag those of another country, then the
 * main pass reads only the others through ReadNodeRecord and erases any that still land in a
 * different country. Files that cannot be read are told to the prompt, if one is given.
 */
#include "competitions/Scripts.h"

#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCompetition.h"
#include "persistence/KLFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Both tables are indexed by InternationalFile, so their order must match its enumerators and each
// other.
constexpr const char* kInternationalFiles[INTL_FILE_COUNT] = {"EuropeanCup.txt", "SouthAmCup.txt", "QualiEC.txt",
                                                              "WC.txt"};
constexpr const char* kInternationalSections[INTL_FILE_COUNT] = {"EURO", "SOUTHAM", "QUALI_EC", "WORLD_CUP"};

// As many records as a section file may announce (the same bound the country
// files' reader keeps).
constexpr int32_t kMaxScriptRecords = 4096;

// Script and international files are read with the oldest record layouts.
constexpr uint32_t kScriptVersion = 0;

// For each announced record of a league-system script, whether its own id names
// a country other than the script's.
std::vector<bool> ForeignRecords(std::string_view bytes, int32_t count, int country)
{
    // One flag per announced record; a record that cannot be found or read stays false and is left
    // to the main pass.
    std::vector<bool> foreign(static_cast<size_t>(count), false);
    // A reader of its own over the same bytes, so the caller's reader keeps its position.
    CKLFile file;
    if (!file.OpenReadMemory(bytes, "script"))
        return foreign;
    file.SetReadVersion(kScriptVersion);
    int32_t announced = 0;
    // The leading count is read to get past it; the caller's count, already clamped, decides the
    // loop.
    file.ReadInt(announced);
    std::string type, idLine;
    for (int32_t k = 0; k < count; ++k) {
        const std::string tag = StrFormat("LG%d", k);
        if (!file.FindIndex(tag))
            continue;
        type.clear();
        idLine.clear();
        // The record's first two text lines are its type and its id; the id is parsed with the
        // script's country given for a negative one, and its country is compared with the low byte
        // of country.
        if (file.ReadText(type) && file.ReadText(idLine))
            foreign[static_cast<size_t>(k)] = CompCountry(TextToId(idLine, country)) != (country & 0xFF);
        // The section is closed whether or not its lines were read.
        file.FindIndexEnd(tag);
    }
    return foreign;
}

}  // namespace

std::string ScriptFolder(const std::string& workingDir)
{
    // An empty working folder gives the relative folder "script".
    if (workingDir.empty())
        return ResolvePathNoCase("script");
    std::string dir = workingDir;
    // A separator is added only when missing, so "dir/" and "dir" give the same path.
    if (dir.back() != '/')
        dir += '/';
    return ResolvePathNoCase(dir + "script");
}

std::string ScriptFilePath(const std::string& scriptDir, std::string_view name)
{
    std::string path = scriptDir;
    // An empty scriptDir leaves name alone as the path.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return ResolvePathNoCase(path);
}

void ReportUnreadableScript(IUserPrompt* prompt, const std::string& path)
{
    // Without a prompt nothing is shown.
    if (!prompt)
        return;
    std::string shown = path;
    prompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, shown.c_str()));
}

// ---- the international level ----------------------------------------------------------------

const char* InternationalFileName(int file)
{
    return file >= 0 && file < INTL_FILE_COUNT ? kInternationalFiles[file] : "";
}

const char* InternationalSectionName(int file)
{
    return file >= 0 && file < INTL_FILE_COUNT ? kInternationalSections[file] : "";
}

void TInternationalDayKinds::Clear()
{
    std::memset(m_aDayKinds, 0, sizeof m_aDayKinds);
}

int ReadInternationalFile(CKLFile& file, CCompetitionRegistry& registry, int which, DayKindArray& dayKinds)
{
    // An out-of-range which reads nothing and registers 0 nodes.
    if (which < 0 || which >= INTL_FILE_COUNT)
        return 0;
    // The version is set before the section reader runs, so the oldest record layouts are used.
    file.SetReadVersion(kScriptVersion);
    return ReadCompetitionSectionFile(file, registry, kInternationalSections[which], INTERNATIONAL_COUNTRY,
                                      INTERNATIONAL_ROOT_ID, &dayKinds);
}

bool LoadInternationalCompetitions(CCompetitionRegistry& registry, const std::string& scriptDir,
                                   TInternationalDayKinds& dayKinds, IUserPrompt* prompt)
{
    // Cleared first, so the array of a file that fails to open stays empty rather than keeping
    // earlier days.
    dayKinds.Clear();
    // The root is created before any file is read, since every international node hangs below it.
    registry.Create<CDBRoot>(INTERNATIONAL_COUNTRY, CompetitionId{0});
    bool all = true;
    for (int which = 0; which < INTL_FILE_COUNT; ++which) {
        const std::string path = ScriptFilePath(scriptDir, kInternationalFiles[which]);
        CKLFile file;
        if (!file.OpenRead(path)) {
            ReportUnreadableScript(prompt, path);
            all = false;
            continue;
        }
        // The count of registered nodes is not used; only opening decides the result.
        ReadInternationalFile(file, registry, which, dayKinds.m_aDayKinds[which]);
    }
    return all;
}

// ---- league-system scripts -----------------------------------------------------------------

std::string LeagueSystemScriptName(int n)
{
    return StrFormat("Lg%d.txt", n);
}

int ReadLeagueSystemScript(std::string_view bytes, CCompetitionRegistry& registry, CompetitionId countryRoot)
{
    // The country part of the root id; its low byte is what node countries are compared with.
    const int country = CompCountry(countryRoot);
    CKLFile file;
    if (!file.OpenReadMemory(bytes, "script"))
        return 0;
    file.SetReadVersion(kScriptVersion);
    int32_t count = 0;
    file.ReadInt(count);
    // A negative count gives no records and a larger one stops at kMaxScriptRecords; e.g. -3 reads
    // nothing and 9000 reads LG0..LG4095.
    count = std::clamp(count, 0, kMaxScriptRecords);
    // The first pass runs over the same bytes before anything is registered, and its vector has
    // count flags, so index k below is in range.
    const std::vector<bool> foreign = ForeignRecords(bytes, count, country);

    int registered = 0;
    for (int32_t k = 0; k < count; ++k) {
        const std::string tag = StrFormat("LG%d", k);
        if (!file.FindIndex(tag))
            continue;
        // Foreign records are never read into the registry, so a script cannot replace another
        // country's nodes.
        if (!foreign[static_cast<size_t>(k)]) {
            if (const CDBCompetition* node = ReadNodeRecord(file, registry, country, countryRoot)) {
                // Only a damaged file can get here with a record the first look
                // did not see; it is not kept either.
                if (node->GetCountry() == (country & 0xFF))
                    ++registered;
                else
                    registry.Erase(node->GetId());
            }
        }
        // The section is closed for skipped and read records alike.
        file.FindIndexEnd(tag);
    }
    return registered;
}

bool LoadLeagueSystemScript(CCompetitionRegistry& registry, CompetitionId countryRoot, int n,
                            const std::string& scriptDir, IUserPrompt* prompt, int* registered)
{
    // Zeroed first, so a caller sees 0 also when the file cannot be read.
    if (registered)
        *registered = 0;
    const std::string path = ScriptFilePath(scriptDir, LeagueSystemScriptName(n));
    std::string bytes;
    // Any result other than Ok is reported with the path and ends the load with false, with
    // nothing registered.
    if (ReadWholeFile(path, bytes, KL_MAX_FILE_SIZE) != ReadResult::Ok) {
        ReportUnreadableScript(prompt, path);
        return false;
    }
    const int count = ReadLeagueSystemScript(bytes, registry, countryRoot);
    if (registered)
        *registered = count;
    return true;
}
