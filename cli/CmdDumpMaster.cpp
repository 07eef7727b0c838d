/*
 * Implements dump-master, which reads one master file whole (at most 1 GiB), parses it with
 * ReadMasterFile and prints a summary on stdout. The summary covers the header fields and totals,
 * then one line for each country that holds something and one line for each non-empty names list.
 * A file that cannot be read gives the not-loaded code, a file that reads but does not parse gives
 * failure, and any other file gives ok.
 */
#include "cli/Command.h"

#include "common/FileUtil.h"
#include "common/Text.h"
#include "persistence/MasterReader.h"

#include <cstdio>

namespace {

// Largest file the command reads: far above any world the game can hold.
constexpr size_t kMaxMasterFile = size_t(1) << 30;

// Indexed by a list's m_iKind, so the order of these names must follow the kind values.
const char* const kKindNames[] = {"female first names", "first names", "known-as names", "nicknames", "surnames"};

}  // namespace

int RunDumpMaster(const std::vector<std::string>& args)
{
    // rfind with position 0 is a starts-with test, so any option-like argument is refused, as is
    // any count other than one.
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        std::fputs("kora-db dump-master: expected one master file\n", stderr);
        return kExitUsage;
    }
    const std::string& path = args[0];
    std::string bytes;
    // A file that cannot be read at all is 2; one read but not adding up is 1.
    switch (ReadWholeFile(path, bytes, kMaxMasterFile)) {
    case ReadResult::Ok:
        break;
    case ReadResult::TooLarge:
        std::fprintf(stderr, "kora-db dump-master: %s: too large for a master file\n", path.c_str());
        return kExitNotLoaded;
    default:
        std::fprintf(stderr, "kora-db dump-master: %s: cannot be read\n", path.c_str());
        return kExitNotLoaded;
    }

    const TMasterReadResult result = ReadMasterFile(bytes);
    if (!result.m_bOk) {
        std::fprintf(stderr, "kora-db dump-master: %s: %s\n", path.c_str(), result.m_strError.c_str());
        return kExitFailure;
    }
    const TMasterFileSummary& s = result.m_summary;
    int complete = 0;
    // Club counts are summed in 64 bits, so many 32-bit counts cannot overflow the total.
    uint64_t clubs = 0;
    for (const TMasterCountrySummary& country : s.m_aCountries) {
        // complete counts the countries flagged complete; it is compared with the size of the
        // country list on the printed line.
        complete += country.m_bComplete ? 1 : 0;
        clubs += country.m_u32Clubs;
    }
    std::printf("file: %s\n", path.c_str());
    std::printf("version: 0x%08X\n", s.m_u32Version);
    std::printf("body: %u bytes, checksum 0x%08X\n", s.m_u32BodySize, s.m_u32Checksum);
    std::printf("form: %s\n", s.m_bSingleLanguage ? "single language" : "all languages");
    std::printf("countries: %zu, complete: %d\n", s.m_aCountries.size(), complete);
    std::printf("clubs: %llu\n", static_cast<unsigned long long>(clubs));
    std::printf("persons: %llu\n", static_cast<unsigned long long>(s.Persons()));
    std::printf("cup allocations: %u of %u slots\n", s.m_u32CupAllocations, s.m_u32CupSlots);
    for (const TMasterCountrySummary& c : s.m_aCountries) {
        // Countries with nothing but an empty national team would bury the others.
        if (!c.m_bComplete && c.m_u32Clubs == 0 && c.m_u32Players == 0 && c.m_u32Staff == 0 &&
            c.m_u32Referees == 0 && c.m_u32FreeStaff == 0 && c.m_u32PoolEntries == 0)
            continue;
        std::printf("country %d %s: %s, %d leagues, %u clubs%s, %u players, %u staff, %u referees, %u free staff, "
                    "%u pool entries\n",
                    c.m_iIndex, Win1252ToUtf8(c.m_strName).c_str(), c.m_bComplete ? "complete" : "not complete",
                    c.m_iLeagues, c.m_u32Clubs, c.m_bNationalTeam ? " and the national team" : "", c.m_u32Players,
                    c.m_u32Staff, c.m_u32Referees, c.m_u32FreeStaff, c.m_u32PoolEntries);
    }
    for (const TMasterNameListSummary& list : s.m_aNameLists) {
        // Entry 0 of every list is the placeholder for "no name".
        if (list.m_u32Entries <= 1)
            continue;
        // One is taken off for the placeholder entry, so a list of 101 entries prints as 100.
        std::printf("names group %d %s: %u (%u from the names files)\n", list.m_iGroup, kKindNames[list.m_iKind],
                    list.m_u32Entries - 1, list.m_u32Value);
    }
    return kExitOk;
}
