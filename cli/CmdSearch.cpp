/*
 * Implements the read-only search and duplicates commands. Each one parses its arguments, loads
 * the installation without taking a writer lock, gets the matching rows and prints them either as
 * tab-separated UTF-8 lines or, with --json, as a JSON array of objects. Database text is
 * Windows-1252, so patterns from the command line are converted into it and output text is
 * converted back to UTF-8. The exit code is the one the load earned, so a load with problems still
 * prints its results.
 */
#include "cli/Command.h"

#include "cli/StderrPrompt.h"
#include "common/CountrySlots.h"
#include "common/FileUtil.h"
#include "common/Language.h"
#include "common/Text.h"
#include "tools/PlayerDoubles.h"
#include "tools/PlayerSearch.h"
#include "world/Installation.h"
#include "world/World.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string Json(const std::string& win1252)
{
    std::string out = "\"";
    for (unsigned char c : Win1252ToUtf8(win1252)) {
        if (c == '"' || c == '\\')
            out += {'\\', static_cast<char>(c)};
        else if (c < 0x20)
            out += StrFormat("\\u%04x", c);
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// Loads the installation as the other commands do; the exit code when it cannot.
bool Load(const char* command, const std::string& install, TCompleteWorld& world, int& exitCode)
{
    std::error_code ec;
    // Unlike the writing commands, no lock is taken here. The code from ReportLoad is passed on,
    // and only kExitNotLoaded stops the command.
    if (!std::filesystem::is_directory(ResolvePathNoCase(install + "/database"), ec)) {
        std::fprintf(stderr, "kora-db %s: no database folder in '%s'\n", command, install.c_str());
        exitCode = kExitNotLoaded;
        return false;
    }
    LoadInstallation(world, install);
    exitCode = ReportLoad(command, world);
    return exitCode != kExitNotLoaded;
}

// A pattern from the command line (UTF-8) in the database's code page.
bool Pattern(const char* command, const std::string& utf8, std::string& out)
{
    // Conversion fails when the UTF-8 text holds characters outside the database's code page, and
    // the caller treats that as a usage error.
    if (Utf8ToWin1252(utf8, out))
        return true;
    std::fprintf(stderr, "kora-db %s: '%s' has characters the database cannot hold\n", command, utf8.c_str());
    return false;
}

// The order must follow the SEARCHCOL column indices, because keys are taken by column number.
const char* const kSearchKeys[SEARCHCOL_COUNT] = {"first_name", "last_name", "pseudonym", "position",
                                                  "birth_date", "club", "country"};

}  // namespace

int RunSearch(const std::vector<std::string>& args)
{
    std::string install, lastName, firstName, pseudonym;
    bool json = false, haveLast = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Chooses which pattern the next argument fills. A repeated option overwrites the earlier
        // pattern.
        std::string* target = a == "--first-name" ? &firstName
                              : a == "--last-name" ? &lastName
                              : a == "--nickname"  ? &pseudonym
                                                   : nullptr;
        if (target) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "kora-db search: %s needs a pattern\n", a.c_str());
                return kExitUsage;
            }
            if (!Pattern("search", args[++i], *target))
                return kExitUsage;
        } else if (a == "--json") {
            json = true;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            std::fprintf(stderr, "kora-db search: unknown option %s\n", a.c_str());
            return kExitUsage;
        } else if (install.empty()) {
            install = a;
        } else if (!haveLast) {
            if (!Pattern("search", a, lastName))
                return kExitUsage;
            haveLast = true;
        } else {
            std::fprintf(stderr, "kora-db search: too many arguments\n");
            return kExitUsage;
        }
    }
    if (install.empty()) {
        std::fputs("kora-db search: expected an installation folder\n", stderr);
        return kExitUsage;
    }
    CStderrPrompt prompt;
    TCompleteWorld world(&prompt);
    int exitCode = kExitOk;
    if (!Load("search", install, world, exitCode))
        return exitCode;

    const int language = GetDatabaseLanguage();
    const std::vector<TSearchHit> hits = SearchPlayers(world, {firstName, lastName, pseudonym});
    // The output is "[", then each object on its own line with a comma before every object after
    // the first, then a newline and "]". Two hits give "[\n  {...},\n  {...}\n]", and no hits give
    // "[]".
    if (json)
        std::fputs("[", stdout);
    for (size_t i = 0; i < hits.size(); ++i) {
        const TSearchRow row = MakeSearchRow(world, hits[i], language);
        if (json) {
            std::string obj = StrFormat("%s\n  {\"person_id\": %u, \"club_id\": %u", i ? "," : "",
                                        row.m_Hit.m_uPersonId, row.m_Hit.m_uClubId);
            for (size_t c = 0; c < SEARCHCOL_COUNT; ++c)
                obj += StrFormat(", \"%s\": ", kSearchKeys[c]) + Json(row.m_astrText[c]);
            std::fputs((obj + "}").c_str(), stdout);
        } else {
            std::string line;
            for (size_t c = 0; c < SEARCHCOL_COUNT; ++c)
                line += (c ? "\t" : "") + Win1252ToUtf8(row.m_astrText[c]);
            std::printf("%s\n", line.c_str());
        }
    }
    if (json)
        std::fputs(hits.empty() ? "]\n" : "\n]\n", stdout);
    return exitCode;
}

int RunDuplicates(const std::vector<std::string>& args)
{
    std::string install;
    int country = 0;
    bool json = false, sameBirth = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--country") {
            if (i + 1 >= args.size()) {
                std::fputs("kora-db duplicates: --country needs a country number\n", stderr);
                return kExitUsage;
            }
            const std::string& v = args[++i];
            country = ParseDecimal(v);
            // Only digits are accepted, checked on the text itself rather than on ParseDecimal's
            // result, and the number must be in 1..LAST_COUNTRY_SLOT.
            if (v.find_first_not_of("0123456789") != std::string::npos || country < 1 || country > LAST_COUNTRY_SLOT) {
                std::fprintf(stderr, "kora-db duplicates: --country wants 1..%d, not '%s'\n", LAST_COUNTRY_SLOT,
                             v.c_str());
                return kExitUsage;
            }
        } else if (a == "--same-birth-date") {
            sameBirth = true;
        } else if (a == "--json") {
            json = true;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "kora-db duplicates: unknown option %s\n", a.c_str());
            return kExitUsage;
        } else if (install.empty()) {
            install = a;
        } else {
            std::fputs("kora-db duplicates: too many arguments\n", stderr);
            return kExitUsage;
        }
    }
    if (install.empty()) {
        std::fputs("kora-db duplicates: expected an installation folder\n", stderr);
        return kExitUsage;
    }
    CStderrPrompt prompt;
    TCompleteWorld world(&prompt);
    int exitCode = kExitOk;
    if (!Load("duplicates", install, world, exitCode))
        return exitCode;

    TDoubleFilter filter;
    // A country of 0 means --country was not given, which leaves the filter's kind at its default.
    if (country) {
        filter.m_Kind = TDoubleFilter::Country;
        filter.m_iCountry = country;
    }
    filter.m_bSameBirthDate = sameBirth;
    const int language = GetDatabaseLanguage();
    // Pairs are found among all collected entries, and FindDoublePairs applies the filter.
    const auto pairs = FindDoublePairs(world, CollectDoubleEntries(world), filter);
    if (json)
        std::fputs("[", stdout);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const TDoubleRow row = MakeDoubleRow(world, pairs[i], language);
        if (json) {
            // The order must follow the DOUBLECOL column indices.
            static const char* const kKeys[DOUBLECOL_COUNT] = {"name", "club1", "club2", "birth_date1",
                                                               "birth_date2", "position1", "position2"};
            std::string obj = StrFormat("%s\n  {\"person_id1\": %u, \"person_id2\": %u", i ? "," : "",
                                        pairs[i].m_First.m_uPersonId, pairs[i].m_Second.m_uPersonId);
            for (size_t c = 0; c < DOUBLECOL_COUNT; ++c)
                obj += StrFormat(", \"%s\": ", kKeys[c]) + Json(row.m_astrText[c]);
            std::fputs((obj + "}").c_str(), stdout);
        } else {
            std::string line;
            for (size_t c = 0; c < DOUBLECOL_COUNT; ++c)
                line += (c ? "\t" : "") + Win1252ToUtf8(row.m_astrText[c]);
            std::printf("%s\n", line.c_str());
        }
    }
    if (json)
        std::fputs(pairs.empty() ? "]\n" : "\n]\n", stdout);
    // Returns the load's exit code, whether or not any pairs were found.
    return exitCode;
}
