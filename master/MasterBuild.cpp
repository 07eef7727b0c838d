/*
 * Builds the game's master file in two passes that run the same block writers, first counting
 * sizes and then writing for real, and finally writes the result to disk with a header. CBuild
 * keeps the writer, the name tables, the club numbering and a context that bundles them for the
 * country writers. Run fixes the order of work: take the lock, optionally trim clubs, load the
 * names, and sort the countries into completed and left out. It then asks for confirmation, checks
 * the cup allocations, renumbers the clubs, runs the sizing pass, begins writing, runs the writing
 * pass and writes the file.
 */
#include "master/MasterBuild.h"

#include "common/BuildFlags.h"
#include "common/CountrySlots.h"
#include "common/FileUtil.h"
#include "common/Language.h"
#include "common/LongOperationLock.h"
#include "common/Progress.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "master/ClubMaster.h"
#include "master/MappingPlayerExport.h"
#include "master/MasterColours.h"
#include "master/MasterCupAllocations.h"
#include "master/PersonMaster.h"
#include "persistence/BadgeFiles.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"
#include "world/CountryComplete.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// The build loops start at country 1, while the club numbering and the club list below start at
// country 0.
constexpr int kFirstCountry = 1;
constexpr int kLastCountry = COUNTRY_COUNT - 1;
// Countries whose clubs the game numbers.
constexpr int kLastNumberedCountry = LAST_GAME_COUNTRY;

// Reads at most N bytes and stops at the first NUL, so a name that fills its whole buffer with no
// terminator is still read safely.
template <size_t N>
std::string_view Text(const char (&buffer)[N])
{
    return std::string_view(buffer, strnlen(buffer, N));
}

enum StringIds : int {
    IDS_NO_COUNTRY_READY = 618,
    IDS_DATABASE_STORED = 619,
    IDS_FOLLOWING_ERROR = 622,
    IDS_COUNTRIES_READY = 623,
    IDS_WRITE_GAME_TITLE = 833,
    IDS_WRITE_GAME_DESCRIPTION = 834,
    IDS_WRITE_GAME_PHASE = 835,
};

std::string CountryName(const CCountry& country, int language)
{
    // The language index is clamped to 0–4, so an out-of-range setting selects the nearest name
    // slot instead of reading past the array.
    return std::string(Text(country.m_aszName[std::clamp(language, 0, 4)]));
}

class CBuild {
public:
    // m_writer, m_names and m_numbers are declared before m_context, so they already exist when it
    // takes them; reordering the fields would hand m_context references to unbuilt members.
    CBuild(const TMasterBuildSources& sources, const TMasterBuildOptions& options, IUserPrompt& prompt,
           IProgressSink& progress)
        : m_sources(sources), m_options(options), m_prompt(prompt), m_progress(progress),
          m_context(m_writer, m_names, m_numbers, sources.m_world, options.m_u32Flags),
          m_badges(options.m_strWorkingDir)
    {
        m_context.m_pBadges = &m_badges;
        m_context.m_pPersons = &sources.m_world.Persons();
        m_context.m_pCompetitions = &sources.m_competitions;
        m_context.m_bBadgeCap = options.m_bBadgeCap;
        m_context.m_iLanguage = std::clamp(options.m_iLanguage, 0, 4);
    }

    TMasterBuildReport Run();

private:
    CCountry& Country(int index) { return m_sources.m_world.Country(index); }
    void Phase(int phase, int country, int& position);
    void WriteMiddle();
    void WriteCountryBody(int index);
    TMasterBuildReport Fail(TMasterBuildReport report, MasterBuildResult result);

    const TMasterBuildSources& m_sources;
    const TMasterBuildOptions& m_options;
    IUserPrompt& m_prompt;
    IProgressSink& m_progress;
    CMasterWriter m_writer;
    CMasterNameTables m_names;
    CMasterClubNumbers m_numbers;
    TMasterContext m_context;
    CBadgeFiles m_badges;
};

void CBuild::Phase(int phase, int country, int& position)
{
    // Each pass calls this once per country, which gives three steps per country across phases 1
    // to 3 and fills the progress range.
    m_progress.SetPosition(++position);
    m_progress.SetStep(
        FormatMessage(IDS_WRITE_GAME_PHASE, phase, CountryName(Country(country), m_context.m_iLanguage).c_str()));
}

void CBuild::WriteMiddle()
{
    // Both passes call this, so the rules and colour blocks add the same bytes to the count as
    // they later write.
    WriteMasterRules(m_writer, m_sources.m_world.m_Rules, m_numbers);
    m_writer.U32(MASTER_GLDT);
    WriteMasterColours(m_writer, m_sources.m_teamColours, m_sources.m_merchandiseColours, m_sources.m_pGuiColours);
    m_writer.U32(MASTER_GLDT);
}

void CBuild::WriteCountryBody(int index)
{
    WriteMasterCountryBody(m_context, Country(index));
}

TMasterBuildReport CBuild::Fail(TMasterBuildReport report, MasterBuildResult result)
{
    // The save error is shown on every failure path, and the writer's buffer is released before
    // the report goes back.
    m_prompt.Tell(IDS_SAVE_ERROR, LoadString(IDS_SAVE_ERROR), PromptIcon::Error);
    m_writer.Release();
    report.m_eResult = result;
    return report;
}

TMasterBuildReport CBuild::Run()
{
    // The report starts as Busy, so losing the lock race returns it unchanged.
    TMasterBuildReport report;
    CLongOperationLock lock;
    if (!lock.Owns())
        return report;

    TCompleteWorld& world = m_sources.m_world;
    // Trimming runs before any header is counted and before the numbering, so deleted clubs never
    // reach the file.
    if (m_options.m_u32Flags & BUILDFLAG_KILLDATA)
        TrimMasterClubs(world, m_sources.m_competitions, m_prompt);

    m_progress.ShowWindow(false);
    m_progress.ShowTime(false);
    m_progress.SetRange(0, MASTER_PROGRESS_RANGE);
    m_progress.EnableCancel(false);
    m_progress.SetTitle(LoadString(IDS_WRITE_GAME_TITLE));
    m_progress.SetDescription(LoadString(IDS_WRITE_GAME_DESCRIPTION));

    m_writer.Reset();
    std::vector<std::string> missingNames;
    // A missing names file only adds a problem line; the build goes on without those names.
    m_names.Load(m_options.m_strWorkingDir + "/database", &missingNames);
    for (const std::string& path : missingNames)
        report.m_aProblems.push_back(path + ": cannot open; the names it holds are not in the master file");

    SetDatabaseLanguage(m_context.m_iLanguage);

    for (int c = kFirstCountry; c <= kLastCountry; ++c) {
        // The renumbering must be built before the header, because the header writer reads it; the
        // result of WriteMasterCountryHeader decides whether the country counts as complete.
        Country(c).BuildRenumbering();
        if (WriteMasterCountryHeader(m_context, Country(c)))
            report.m_aCompleted.push_back(c);
        else if (CountryHasLeagues(Country(c), &m_sources.m_competitions))
            report.m_aLeftOut.push_back({c, MasterCountryIncompleteReason(Country(c), &m_sources.m_competitions)});
    }
    const auto byName = [&](int a, int b) {
        return CountryName(Country(a), m_context.m_iLanguage) < CountryName(Country(b), m_context.m_iLanguage);
    };
    // Names are compared bytewise with std::string's <, and the stable sort keeps the country
    // index order among equal names.
    std::stable_sort(report.m_aCompleted.begin(), report.m_aCompleted.end(), byName);
    std::stable_sort(report.m_aLeftOut.begin(), report.m_aLeftOut.end(),
                     [&](const auto& a, const auto& b) { return byName(a.m_iCountry, b.m_iCountry); });

    if (report.m_aCompleted.empty()) {
        if (m_options.m_bInteractive)
            m_prompt.Tell(IDS_NO_COUNTRY_READY, LoadString(IDS_NO_COUNTRY_READY), PromptIcon::Error);
        report.m_eResult = MasterBuildResult::NoCompletedCountry;
        return report;
    }
    if (m_options.m_bInteractive) {
        // For two completed countries, this builds the title with "(2)", CR LF, then "A, B" and a
        // final CR LF.
        std::string list = StrFormat("%s (%d)\r\n", LoadString(IDS_COUNTRIES_READY),
                                     static_cast<int>(report.m_aCompleted.size()));
        for (size_t i = 0; i < report.m_aCompleted.size(); ++i) {
            if (i > 0)
                list += ", ";
            list += CountryName(Country(report.m_aCompleted[i]), m_context.m_iLanguage);
        }
        list += "\r\n";
        const PromptAnswer answer =
            m_prompt.Ask(IDS_COUNTRIES_READY, list, PromptButtons::OkCancel, PromptIcon::Information);
        // Both Ok and Yes count as consent; any other answer ends the build as NotConfirmed.
        if (answer != PromptAnswer::Ok && answer != PromptAnswer::Yes) {
            m_progress.ShowWindow(false);
            report.m_eResult = MasterBuildResult::NotConfirmed;
            return report;
        }
    }

    m_progress.ShowWindow(true);
    const CCompetitionRegistry& competitions = m_sources.m_competitions;
    // The check runs before the numbering and before any writing, so a missing table leaves
    // earlier files untouched.
    if (!competitions.Allocations().IsLoaded())
        return Fail(report, MasterBuildResult::NoCupAllocations);

    // The numbering must be rebuilt before both passes, because the rules and country blocks turn
    // club ids into references through m_numbers.
    RebuildMasterClubNumbers(m_numbers, world, competitions);
    if (m_options.m_bInternalTools) {
        const std::string path = ResolvePathNoCase(m_options.m_strWorkingDir + "/Database") + "/Master.txt";
        WriteWholeFile(path, MasterClubListText(world, m_numbers, m_context.m_iLanguage));
    }

    // Sizing pass; the header blocks were counted above.
    int position = 0;
    WriteMasterCupAllocations(m_writer, competitions.Allocations(), competitions.Instructions());
    WriteMiddle();
    for (int c = kFirstCountry; c <= kLastCountry; ++c) {
        Phase(1, c, position);
        WriteCountryBody(c);
    }
    // The names block is not written in this pass; only its size is added, while in the writing
    // pass it follows the cup allocations.
    m_writer.AddSize(m_names.Size());
    m_names.Normalise();

    // The path is set before BeginWriting, so a failed report still carries it.
    report.m_strPath = MasterOutputPath(m_options, world.m_strDatabaseDir);
    if (!m_writer.BeginWriting())
        return Fail(report, MasterBuildResult::WriteFailed);

    for (int c = kFirstCountry; c <= kLastCountry; ++c) {
        Phase(2, c, position);
        WriteMasterCountryHeader(m_context, Country(c));
    }
    WriteMasterCupAllocations(m_writer, competitions.Allocations(), competitions.Instructions());
    m_names.Write(m_writer);
    WriteMiddle();
    for (int c = kFirstCountry; c <= kLastCountry; ++c) {
        Phase(3, c, position);
        WriteCountryBody(c);
    }

    // The counted size is read after the writing pass and before the file is written, and it ends
    // up in the report.
    report.m_uBodySize = m_writer.CountedSize();
    if (!m_writer.WriteFile(report.m_strPath, KL_VERSION_WRITTEN))
        return Fail(report, MasterBuildResult::WriteFailed);
    m_writer.Release();
    // Once per build, not in each pass of the block writers.
    if (m_options.m_u32Flags & BUILDFLAG_EXPORT_TO_WORLDDB)
        AppendMappingPlayerFile(m_options.m_strWorkingDir, world, competitions, m_prompt);

    if (m_options.m_bInteractive) {
        m_progress.ShowWindow(false);
        m_prompt.Tell(IDS_DATABASE_STORED, LoadString(IDS_DATABASE_STORED), PromptIcon::Information);
    }
    report.m_eResult = MasterBuildResult::Written;
    return report;
}

}  // namespace

void WriteMasterRules(CMasterWriter& w, const TRulesBlock& rules, const CMasterClubNumbers& numbers)
{
    w.U32(MasterTag("RULS"));
    // Writes count fixed-width texts laid out back to back from block; for example, (block, 5, 17)
    // writes five 17-byte names.
    auto names = [&](const char* block, size_t count, size_t width) {
        for (size_t i = 0; i < count; ++i)
            w.Text(block + i * width, width);
    };
    names(&rules.m_aaszNameSet1[0][0][0], 6 * 5, 30);
    names(&rules.m_aaszNameSet2[0][0][0], 6 * 5, 30);
    names(&rules.m_aszNameSet3[0][0], 5, 30);
    names(&rules.m_aaszNameSet4[0][0][0], 6 * 5, 30);
    names(&rules.m_aaszNameSet5[0][0][0], 6 * 5, 17);
    names(&rules.m_aszNameSet6[0][0], 5, 17);
    // Table 1 holds the continental title holders: club references as the game numbers clubs.
    int32_t holders[3][6];
    for (int j = 0; j < 3; ++j)
        for (int c = 0; c < 6; ++c)
            holders[j][c] = static_cast<int32_t>(numbers.Reference(static_cast<uint32_t>(rules.m_aaiTable1[j][c])));
    // The 3×6 table is written as 18 values, row by row; table 2 goes out unconverted.
    w.S32Array(&holders[0][0], 18);
    w.S32Array(&rules.m_aaiTable2[0][0], 18);
    w.S32Array(rules.m_aiMisc, 8);
}

double MasterClubRating(const TCompleteWorld& world, const CClub& club)
{
    double firstTeam = 0;
    double all = 0;
    int firstTeamCount = 0;
    int allCount = 0;
    // Entries that are not players are skipped; for example, first-team ratings 70 and 80 with one
    // reserve at 50 give 75, while reserves alone at 50 and 60 give 55.
    for (int i = 0; i < club.MemberCount(); ++i) {
        const CPlayer* person = world.Persons().Find(club.Member(i));
        if (!person || !person->IsPlayer())
            continue;
        const int rating = person->Rating();
        all += rating;
        ++allCount;
        if (!person->m_bReserve) {
            firstTeam += rating;
            ++firstTeamCount;
        }
    }
    if (firstTeamCount > 0)
        return firstTeam / firstTeamCount;
    return allCount > 0 ? all / allCount : 0.0;
}

void RebuildMasterClubNumbers(CMasterClubNumbers& numbers, TCompleteWorld& world,
                              const CCompetitionRegistry& competitions)
{
    numbers.Clear();
    for (int c = 0; c <= kLastNumberedCountry; ++c) {
        std::vector<CMasterClubNumbers::TCandidate> candidates;
        for (const auto& [id, club] : world.Country(c).Clubs()) {
            if (club->IsNationalTeam())
                continue;
            // Clubs past the 512th in table order get no candidate, so Reference later maps them
            // to 0.
            if (candidates.size() >= MASTER_CLUBS_PER_COUNTRY)
                break;
            CMasterClubNumbers::TCandidate candidate{club->m_iId, 0, 0};
            const int level = MasterLeagueLevelOf(&competitions, c, club->m_iId);
            // A club outside every league keeps level and rating 0, and so does a league club
            // whose rating is 0; AssignCountry treats both as unrated.
            if (level >= 0) {
                candidate.m_iLevel = level;
                // Scaling by 1000 and truncating keeps three decimals, so 73.4567 becomes 73456.
                candidate.m_iRating = static_cast<int>(MasterClubRating(world, *club) * 1000);
            }
            candidates.push_back(candidate);
        }
        numbers.AssignCountry(c, candidates);
    }
}

std::string MasterClubListText(const TCompleteWorld& world, const CMasterClubNumbers& numbers, int language)
{
    const int k = std::clamp(language, 0, 4);
    std::string out;
    for (int c = 0; c <= kLastNumberedCountry; ++c) {
        const CCountry& country = world.Country(c);
        if (country.Clubs().empty())
            continue;
        out += StrFormat("[ %s ]\r\n", CountryName(country, k).c_str());
        for (const auto& [id, club] : country.Clubs())
            out += StrFormat("%08X - %s\r\n", numbers.Convert(club->m_iId), std::string(Text(club->m_aszName[k])).c_str());
        out += "\r\n";
    }
    return out;
}

int TrimMasterClubs(TCompleteWorld& world, const CCompetitionRegistry& competitions, IUserPrompt& prompt, int country,
                    size_t limit)
{
    // Indexed by club number; a number counts as used when any league or pool of the country lists
    // it.
    std::vector<bool> used(CLUB_NUMBER_NATIONAL + 1, false);
    size_t slots = 0;
    auto mark = [&](uint32_t team) {
        // Every listing adds a slot, so a club that appears in two competitions counts twice
        // against the limit.
        ++slots;
        used[ClubNumberOf(team)] = true;
    };
    for (const auto& [id, node] : competitions.Nodes()) {
        if (CompCountry(id) != country)
            continue;
        if (const auto* league = dynamic_cast<const CDBLeagueBase*>(node.get())) {
            for (int i = 0; i < league->GetTeamCount(); ++i)
                mark(league->GetTeam(i));
        } else if (const auto* pool = dynamic_cast<const CDBPool*>(node.get())) {
            for (int i = 0; i < pool->GetTeamCount(); ++i)
                mark(pool->GetTeam(i));
        }
    }
    if (slots > limit) {
        prompt.Tell(0, "To many Teams used in current competition structure, please remove some leagues!",
                    PromptIcon::Warning);
        return 0;
    }
    CCountry& target = world.Country(country);
    const size_t start = target.ClubCountWithoutNational();
    int deleted = 0;
    // Only numbers 1 up to the starting club count are tried, and the loop stops as soon as the
    // count reaches the limit.
    for (uint32_t n = 1; n <= start && target.ClubCountWithoutNational() > limit; ++n) {
        const uint32_t id = MakeClubId(country, n);
        CClub* club = target.FindClub(id);
        if (!club || used[n])
            continue;
        for (int i = 0; i < club->MemberCount(); ++i)
            world.Persons().Remove(club->Member(i));
        target.DeleteClub(id);
        ++deleted;
    }
    return deleted;
}

std::string MasterLeftOutText(const TMasterBuildReport& report, const TCompleteWorld& world, int language)
{
    if (report.m_aLeftOut.empty())
        return {};
    // The heading carries the number of countries left out, and each one then gets a "name:
    // reason" line.
    std::string text = StrFormat("Questi paesi hanno campionati, ma non sono completi e non sono stati scritti per "
                                 "il gioco (%d):\r\n",
                                 static_cast<int>(report.m_aLeftOut.size()));
    for (const auto& [country, reason] : report.m_aLeftOut)
        text += CountryName(world.Country(country), language) + ": " + reason + "\r\n";
    return text;
}

std::string MasterOutputPath(const TMasterBuildOptions& options, const std::string& databaseDir)
{
    // The precedence is: explicit path, then interactive, then ps2, then the default; the ps2 name
    // uses the unclamped language, so language 2 gives Master2.dat.
    if (!options.m_strOutputPath.empty())
        return options.m_strOutputPath;
    if (options.m_bInteractive)
        return options.m_strWorkingDir + "/database/" + MASTER_FILE_NAME;
    if (options.m_u32Flags & BUILDFLAG_PS2)
        return StrFormat("%s/Master%d.dat", databaseDir.c_str(), options.m_iLanguage);
    return databaseDir + "/" + MASTER_FILE_NAME;
}

TMasterBuildReport BuildMasterFile(const TMasterBuildSources& sources, const TMasterBuildOptions& options,
                                   IUserPrompt& prompt, IProgressSink& progress)
{
    // Each call builds a fresh CBuild, so no writer, name or numbering state carries over between
    // builds.
    CBuild build(sources, options, prompt, progress);
    return build.Run();
}
