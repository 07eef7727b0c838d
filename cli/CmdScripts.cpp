/*
 * Implements the scripts command, which reads an installation's script folder without saving
 * anything and prints counts of what loads. It counts international nodes, marked days per
 * international file, cup allocations and, for each Lg<n>.txt league-system script, how many
 * entries that script registers. Problems go to stderr through a CStderrPrompt and a CLoadReport.
 * The exit is kExitOk only when neither of them recorded anything.
 */
#include "cli/Command.h"

#include "common/LoadReport.h"

#include "cli/StderrPrompt.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CupAlloc.h"
#include "competitions/Scripts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The numbers n of the "Lg<n>.txt" files in the folder, in ascending order.
std::vector<int> LeagueSystemNumbers(const std::string& dir)
{
    std::vector<int> numbers;
    std::error_code ec;
    // A directory error ends the loop quietly, and the numbers found so far are returned.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Names are lowercased, so LG3.TXT and lg3.txt both match.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // Seven characters is the shortest possible match: "lg", one digit and ".txt".
        if (name.size() < 7 || name.compare(0, 2, "lg") != 0 || name.compare(name.size() - 4, 4, ".txt") != 0)
            continue;
        const std::string digits = name.substr(2, name.size() - 6);
        // Allowing at most six digits keeps std::stoi within int. For example, "lg012.txt" gives
        // the digits "012" and the number 12.
        if (digits.empty() || digits.size() > 6 ||
            !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    // Duplicates come from names that differ only in case or leading zeros, such as lg1.txt and
    // lg01.txt. Each number is kept once.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace

int RunScripts(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("kora-db scripts: expected one installation folder\n", stderr);
        return kExitUsage;
    }
    const std::string dir = ScriptFolder(args[0]);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "kora-db scripts: no script folder in '%s'\n", args[0].c_str());
        return kExitNotLoaded;
    }

    CStderrPrompt prompt;
    CCompetitionRegistry registry;
    TInternationalDayKinds dayKinds;
    LoadInternationalCompetitions(registry, dir, dayKinds, &prompt);
    std::printf("international_nodes: %d\n", static_cast<int>(registry.Size()) - 1);
    for (int file = 0; file < INTL_FILE_COUNT; ++file) {
        int marked = 0;
        for (const auto& season : dayKinds.m_aDayKinds[file])
            marked += static_cast<int>(std::count_if(std::begin(season), std::end(season), [](int32_t m) { return m != 0; }));
        std::printf("marked_days %s: %d\n", InternationalFileName(file), marked);
    }

    CLoadReport report;
    LoadCupAllocations(registry, dir, &prompt, &report);
    for (const TLoadIssue& issue : report.Issues()) {
        if (issue.m_eKind != TLoadIssue::Kind::CannotOpen)  // told by the prompt already
            std::fprintf(stderr, "kora-db scripts: %s\n", CLoadReport::Format(issue).c_str());
    }
    int allocations = 0;
    // Allocation slots are counted from 1, and a slot counts only when FindCupAllocation finds it.
    for (int i = 1; i < registry.Allocations().Size(); ++i)
        allocations += FindCupAllocation(registry, i) != nullptr;
    std::printf("cup_allocations: %d\n", allocations);

    // Each league system is read into a tree of its own, with the cup types.
    constexpr int kCountry = 1;
    for (int n : LeagueSystemNumbers(dir)) {
        CCompetitionRegistry tree;
        // Loaded with no prompt, so allocation problems already reported above do not add to the
        // message count again for each script.
        LoadCupAllocations(tree, dir, nullptr);
        tree.Create<CDBRoot>(kCountry);
        int registered = 0;
        LoadLeagueSystemScript(tree, MakeCompetitionId(kCountry, COMP_ROOT, 0), n, dir, &prompt, &registered);
        std::printf("league_system %d: %d\n", n, registered);
    }
    // Any prompt message, including those from the league-system scripts, makes the exit
    // kExitFailure.
    return prompt.MessageCount() == 0 && report.Empty() ? kExitOk : kExitFailure;
}
