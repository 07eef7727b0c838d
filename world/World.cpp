/*
 * Holds the whole edited database (every country, the person register, the competition tree, the
 * rules block, the club-less players and the five-year assessment values) and loads it from and
 * saves it to one directory. ReadCountriesFile resets every country and gives it names, languages
 * and a default tree, so it has to run before Load, which reads the Country%d.sav files,
 * Rules.sav, Without.sav and Assessment.sav into those countries. Load remembers in m_abUnread
 * which existing files could not be read, and the load report collects damage notes. Together
 * these decide which files Save leaves out. Save writes every other file into one file set and
 * commits them together.
 */
#include "world/World.h"

#include "common/ExitMemory.h"

#include "common/FileSet.h"
#include "common/FileUtil.h"
#include "common/Language.h"
#include "common/Progress.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "competitions/CupAlloc.h"
#include "persistence/KLFile.h"
#include "persistence/KLReadAhead.h"
#include "competitions/DBCompetition.h"
#include "competitions/CompetitionId.h"
#include "world/GeneratorWorld.h"
#include "world/RecordList.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kInternationalName = "International";

bool Exists(const std::string& path)
{
    std::error_code ec;
    // Only a path known to be absent gives false. A dangling link, or a path that cannot be
    // examined for another reason, counts as existing, so such a file is treated as unread rather
    // than new.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
}

std::string_view Trim(std::string_view s)
{
    // At the front, spaces, tabs and 0xA0 bytes are removed but CR and LF are kept; at the back,
    // all five are removed.
    while (!s.empty() && IsTrimmed(s.front()) && s.front() != '\r' && s.front() != '\n')
        s.remove_prefix(1);
    while (!s.empty() && IsTrimmed(s.back()))
        s.remove_suffix(1);
    return s;
}

// Five comma-separated entries; a missing one takes the first entry.
std::array<std::string, 5> SplitFive(std::string_view line)
{
    std::array<std::string, 5> out;
    size_t k = 0;
    while (k < 5) {
        const size_t comma = line.find(',');
        // An entry without a comma takes the rest of the line, and anything after the fifth entry
        // is dropped. For example, "a,b" gives a, b, a, a, a.
        out[k++] = std::string(line.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    for (; k < 5; ++k)
        out[k] = out[0];
    return out;
}

void CopyText(char* dst, size_t size, std::string_view text)
{
    // The text is cut to size - 1 bytes so the terminator always fits; size must be at least 1.
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

int ToInt(std::string_view s)
{
    // Only the first 32 characters are parsed, and atoi gives 0 for text without a leading number.
    return std::atoi(std::string(s.substr(0, 32)).c_str());
}

// Lines of a text file, each without its line end.
std::vector<std::string_view> SplitLines(std::string_view data)
{
    std::vector<std::string_view> lines;
    while (!data.empty()) {
        const size_t lf = data.find('\n');
        std::string_view line = data.substr(0, lf);
        // A CR before the LF is dropped, so CRLF and LF files give the same lines. A final LF
        // yields no empty last line, since the loop ends once data is empty.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos)
            break;
        data.remove_prefix(lf + 1);
    }
    return lines;
}

constexpr int kAssessmentLanguages[5] = {1, 2, 0, 4, 3};  // English, French, German, Italian, Spanish
constexpr const char* kAssessmentLanguageNames[5] = {"[English]", "[French]", "[German]", "[Italian]", "[Spanish]"};

}  // namespace

TCompleteWorld::TCompleteWorld(IUserPrompt* prompt) : m_pPrompt(prompt)
{
    // The pointer table is filled before any ClearCountry, because ClearCountry hands it to each
    // country.
    for (int i = 0; i < COUNTRY_COUNT; ++i)
        m_apCountries[static_cast<size_t>(i)] = &m_aCountries[static_cast<size_t>(i)];
    for (int i = 0; i < COUNTRY_COUNT; ++i)
        ClearCountry(i);
    // Only the first four name slots of slot 0 get the international name. The countries.sav loops
    // start at 1, so they never overwrite it.
    for (int k = 0; k < 4; ++k)
        CopyText(m_aCountries[0].m_aszName[k], sizeof m_aCountries[0].m_aszName[k], kInternationalName);
}

TCompleteWorld::~TCompleteWorld()
{
    // Unless memory is to be left at exit, the members are destroyed in the usual way.
    if (!LeaveMemoryAtExit())
        return;
    // The records stay where they are until the process ends; only the containers
    // move out, so nothing is freed one by one.
    KeepUntilExit(std::make_shared<CPersonRegister>(std::move(m_Persons)));
    auto countries = std::make_shared<std::vector<CCountry>>();
    countries->reserve(m_aCountries.size());
    for (CCountry& country : m_aCountries)
        countries->push_back(std::move(country));
    KeepUntilExit(std::move(countries));
}

void TCompleteWorld::ClearCountry(int index)
{
    CCountry& country = m_aCountries[static_cast<size_t>(index)];
    // Index, lookup table and competition tree are set again after Clear, and only then is the
    // competition root ensured.
    country.Clear();
    country.m_iIndex = index;
    country.SetCountryLookup(m_apCountries.data());
    country.SetCompetitions(&m_Competitions);
    country.EnsureCompetitionRoot();
}

CCountry& TCompleteWorld::Country(int index)
{
    // Any index outside 0..COUNTRY_COUNT-1 falls back to slot 0 instead of reading outside the
    // array; the const overload below does the same.
    return m_aCountries[index >= 0 && index < COUNTRY_COUNT ? static_cast<size_t>(index) : 0];
}

const CCountry& TCompleteWorld::Country(int index) const
{
    return m_aCountries[index >= 0 && index < COUNTRY_COUNT ? static_cast<size_t>(index) : 0];
}

TClubContext TCompleteWorld::ClubContext()
{
    TClubContext ctx;
    ctx.pPersons = &m_Persons;
    ctx.pPrompt = m_pPrompt;
    ctx.pWarnCorruptNames = &m_bWarnCorruptNames;
    ctx.pPersonContext = this;
    return ctx;
}

uint8_t TCompleteWorld::CountryFirstLanguage(int country) const
{
    return Country(country).m_au8Language[0];
}

bool TCompleteWorld::ClubExists(uint32_t clubId) const
{
    const int country = ClubCountryOf(clubId);
    // Slot 0 is never searched: a club whose country is outside 1..COUNTRY_COUNT-1 does not exist.
    return country >= 1 && country < COUNTRY_COUNT && Country(country).FindClub(clubId) != nullptr;
}

bool TCompleteWorld::PersonExists(uint32_t personId) const
{
    return m_Persons.Find(personId) != nullptr;
}

uint32_t TCompleteWorld::TranslateClubForSave(uint32_t clubId) const
{
    const int country = ClubCountryOf(clubId);
    if (country < 1 || country >= COUNTRY_COUNT)
        return ClubNumberOf(clubId) == CLUB_NUMBER_NATIONAL ? clubId : 0;
    return Country(country).TranslateClubIdForSaving(clubId);
}

std::string TCompleteWorld::PathIn(const std::string& dir, const std::string& name) const
{
    return ResolvePathNoCase(dir.empty() ? name : dir + "/" + name);
}

void TCompleteWorld::ReportUnreadableFile(const std::string& path, const std::string& reason)
{
    // An empty reason from the opener is replaced by a general text before it is reported.
    m_LoadReport.CannotOpen(path, reason.empty() ? "cannot be read" : reason);
    TellUnreadable(path);
}

void TCompleteWorld::TellUnreadable(const std::string& path) const
{
    if (!m_pPrompt)
        return;
    std::string shown = path;
    // The path is cut to 258 characters before it is put into the message.
    if (shown.size() > 258)
        shown.resize(258);
    m_pPrompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, shown.c_str()));
}

// ---- countries.sav ---------------------------------------------------------------------

bool TCompleteWorld::ReadCountriesFile(const std::string& dir)
{
    const std::string path = PathIn(dir, "countries.sav");
    m_strCountriesFile = path;
    std::string data;
    // errno is cleared before the read so that a nonzero value afterwards belongs to this read; a
    // file over KL_MAX_FILE_SIZE gets its own reason.
    errno = 0;
    const ReadResult result = ReadWholeFile(path, data, KL_MAX_FILE_SIZE);
    const bool opened = result == ReadResult::Ok;
    const std::string reason = result == ReadResult::TooLarge ? "the file is too large"
                               : errno                        ? std::strerror(errno)
                                                              : "not a readable file";
    const std::vector<std::string_view> lines = SplitLines(data);
    constexpr std::string_view kHeader = "Countries Version: ";
    // The version text must open the first line, and the number after it must be 2 or more. For
    // example, "Countries Version: 1" fails.
    const bool headerOk = opened && !lines.empty() && lines[0].substr(0, kHeader.size()) == kHeader &&
                          ToInt(lines[0].substr(kHeader.size())) >= 2;
    if (!headerOk) {
        if (opened) {
            m_LoadReport.Damaged(path, 1, "header",
                                 "no \"Countries Version: \" line with a number of 2 or more; no country got its names");
            TellUnreadable(path);
        } else {
            ReportUnreadableFile(path, reason);
        }
        // On a header failure every real country is reset. Only when the file could not be opened
        // do the countries also get a national team and a default tree; a present but damaged file
        // leaves them without.
        for (int i = 1; i < COUNTRY_COUNT; ++i) {
            ClearCountry(i);
            if (!opened) {
                m_aCountries[static_cast<size_t>(i)].EnsureNationalTeam();
                m_aCountries[static_cast<size_t>(i)].CreateDefaultTree(true);
            }
        }
        return false;
    }
    size_t next = 1;
    // Lines past the end read as empty, so later countries get empty names and zero values. Each
    // line is cut to KL_MAX_LINE characters.
    auto line = [&]() -> std::string_view {
        if (next >= lines.size())
            return {};
        return lines[next++].substr(0, KL_MAX_LINE);
    };
    // Each country takes seven lines after the header. For example, 15 lines give (15 - 1) / 7 = 2
    // countries named in full.
    if (lines.size() < 1 + 7 * static_cast<size_t>(COUNTRY_COUNT - 1))
        m_LoadReport.Damaged(path, static_cast<int>(lines.size()), "countries",
                             StrFormat("the file ends after line %zu; only the first %zu countries got their names",
                                       lines.size(), (lines.size() - 1) / 7));
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        ClearCountry(i);
        CCountry& c = m_aCountries[static_cast<size_t>(i)];
        // Names, abbreviations and name attributes are each five comma-separated entries, one per
        // language slot.
        const auto names = SplitFive(Trim(line()));
        const auto abbreviations = SplitFive(Trim(line()));
        const auto attributes = SplitFive(Trim(line()));
        for (int k = 0; k < 5; ++k) {
            CopyText(c.m_aszName[k], sizeof c.m_aszName[k], names[static_cast<size_t>(k)]);
            CopyText(c.m_aszAbbreviation[k], sizeof c.m_aszAbbreviation[k], abbreviations[static_cast<size_t>(k)]);
            c.m_au8NameAttribute[k] = static_cast<uint8_t>(ToInt(attributes[static_cast<size_t>(k)]));
        }
        // The next four lines are the continent, the main language, the second language and a
        // value stored above the continent bits.
        const int continent = ToInt(line());
        c.m_u8MainLanguage = static_cast<uint8_t>(ToInt(line()));
        c.m_au8Language[0] = c.m_u8MainLanguage;
        c.m_au8Language[1] = static_cast<uint8_t>(ToInt(line()));
        const int second = ToInt(line());
        // The continent keeps its low three bits and the fourth value goes above them. For
        // example, continent 2 and value 1 give 2 | 8 = 10.
        c.m_u8Continent = static_cast<uint8_t>((continent & 7) | (second << 3));
        c.EnsureNationalTeam();
        c.CreateDefaultTree(true);
    }
    return true;
}

// ---- load ----------------------------------------------------------------------------------

bool TCompleteWorld::Load(const std::string& dir)
{
    // The remap starts empty, so only ids changed by this load are translated below.
    m_Persons.ClearRemap();
    m_strDatabaseDir = dir;
    // Cups read without their allocation lose their calendar and money on saving.
    m_abUnread.fill(false);
    // Cup allocations are read only when a script directory has been set.
    if (!m_strScriptDir.empty()) {
        m_strCupAllocFile = ScriptFilePath(m_strScriptDir, "CupAlloc.txt");
        LoadCupAllocations(m_Competitions, m_strScriptDir, m_pPrompt, &m_LoadReport);
    }
    TClubContext ctx = ClubContext();
    m_iLoadedCountryFiles = 0;
    std::vector<std::string> paths;
    for (int i = 1; i < COUNTRY_COUNT; ++i)
        paths.push_back(PathIn(dir, StrFormat("Country%d.sav", i)));
    // The read-ahead gets every path in order, and TakeNext hands over the next one, so the files
    // must be opened in exactly this order.
    CKLReadAhead ahead(paths);
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        const std::string& path = paths[static_cast<size_t>(i - 1)];
        CKLFile file;
        file.SetReport(&m_LoadReport);
        if (!file.OpenRead(path, ahead.TakeNext())) {
            // A file that is not there loses nothing when a save creates it.
            m_abUnread[static_cast<size_t>(i)] = Exists(path);
            ReportUnreadableFile(path, file.OpenError());
        } else if (!m_aCountries[static_cast<size_t>(i)].Read(file, ctx)) {
            m_abUnread[static_cast<size_t>(i)] = true;
            m_LoadReport.Damaged(path, 1, "COUNTRY", "no \"%INDEX%COUNTRY\" line; nothing of the file was read");
        } else {
            ++m_iLoadedCountryFiles;
        }
    }
    // Persons whose id changed in this load are found under their new id.
    if (!m_Persons.RemapTable().empty()) {
        // Only favourite-player references are translated, and only when some id changed.
        m_Persons.ForEach([&](CPlayer& person) {
            if (person.m_iFavouritePlayer)
                person.m_iFavouritePlayer = m_Persons.Translate(person.m_iFavouritePlayer);
        });
    }
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        // This pass runs once every country file has been read and ids translated.
        m_aCountries[static_cast<size_t>(i)].RepairClubs(&m_Persons, this);
        m_aCountries[static_cast<size_t>(i)].CompleteLevelNames();
        // Pool entries of older files carry no birth date or drawn values yet.
        CompleteCountryPool(m_aCountries[static_cast<size_t>(i)]);
    }
    // This loop covers slot 0 too, unlike the loops before it.
    for (CCountry& country : m_aCountries) {
        country.BuildRenumbering();
        // Countries without a file keep what countries.sav gave them.
        country.KeepLoadedRatingBlock();
    }

    const std::string rules = PathIn(dir, "Rules.sav");
    // Like a country file, a missing Rules.sav or Without.sav is not marked unread, so a save may
    // create it.
    if (!ReadRules(rules))
        m_abUnread[0] = Exists(rules);
    const std::string without = PathIn(dir, "Without.sav");
    if (!ReadWithout(without))
        m_abUnread[COUNTRY_COUNT] = Exists(without);
    const std::string assessment = PathIn(dir, "Assessment.sav");
    const bool assessmentRead = ReadAssessment(assessment);
    // The result only says whether Assessment.sav was read; failures of the other files show in
    // m_abUnread and the load report.
    m_bAssessmentUnread = !assessmentRead && Exists(assessment);
    return assessmentRead;
}

bool TCompleteWorld::ReadRules(const std::string& path)
{
    CKLFile file;
    file.SetReport(&m_LoadReport);
    if (!file.OpenRead(path)) {
        ReportUnreadableFile(path, file.OpenError());
        return false;
    }
    if (!m_Rules.Read(file)) {
        m_LoadReport.Damaged(path, 1, "RULES_AND_MISC", "no \"%INDEX%RULES_AND_MISC\" line; nothing of the file was read");
        return false;
    }
    return true;
}

TRulesBlock TCompleteWorld::RulesForSave() const
{
    // The title holders are club references: they are written as the country files
    // number the clubs, as every other club reference is. A number that names no
    // club is kept as it was read.
    TRulesBlock rules = m_Rules;
    for (auto& row : rules.m_aaiTable1)
        for (int32_t& holder : row)
            if (holder != 0 && ClubExists(static_cast<uint32_t>(holder)))
                holder = static_cast<int32_t>(TranslateClubForSave(static_cast<uint32_t>(holder)));
    return rules;
}

bool TCompleteWorld::WriteRules(const std::string& path) const
{
    CKLFile file;
    // A failed open or write returns false without Close.
    if (!file.OpenWrite(path) || !RulesForSave().Write(file))
        return false;
    return file.Close();
}

bool TCompleteWorld::ReadWithout(const std::string& path)
{
    CKLFile file;
    file.SetReport(&m_LoadReport);
    if (!file.OpenRead(path)) {
        ReportUnreadableFile(path, file.OpenError());
        return false;
    }
    if (!file.FindIndex("WITHOUT")) {
        m_LoadReport.Damaged(path, 1, "WITHOUT", "no \"%INDEX%WITHOUT\" line; nothing of the file was read");
        return false;
    }
    // Every player section present is read, whatever the count line says.
    ReadCountedRecords(file, "WITHOUT", "PLAYER", [&]() {
        // A person is created first and removed again when its section does not read, so a failed
        // record leaves no entry in the register.
        CPlayer* person = m_Persons.Create(0, 0, 0, this);
        if (!person->Read(file)) {
            m_Persons.Remove(person->m_iId);
            return false;
        }
        m_aWithoutClub.push_back(person->m_iId);
        return true;
    });
    file.FindIndexEnd("WITHOUT");
    return true;
}

bool TCompleteWorld::WriteWithout(const std::string& path) const
{
    CKLFile file;
    if (!file.OpenWrite(path) || !WriteWithout(file)) {
        // On failure the partly written file is discarded instead of closed.
        file.Discard();
        return false;
    }
    return file.Close();
}

bool TCompleteWorld::WriteWithout(CKLFile& file) const
{
    std::vector<const CPlayer*> players;
    // Ids no longer in the register are skipped, so the count line matches the players actually
    // written.
    for (uint32_t id : m_aWithoutClub) {
        if (const CPlayer* person = m_Persons.Find(id))
            players.push_back(person);
    }
    bool ok = file.WriteIndex("WITHOUT") && file.WriteInt(static_cast<int32_t>(players.size()));
    // Once a write fails, ok being false stops the later players from being written.
    for (const CPlayer* person : players)
        ok = ok && person->Write(file, this);
    return ok && file.WriteIndexEnd("WITHOUT");
}

// ---- Assessment.sav ------------------------------------------------------------------------

bool TCompleteWorld::ReadAssessment(const std::string& path)
{
    // Reading starts from the current values, so a country or column missing from the file keeps
    // its value.
    TAssessmentValues values = AssessmentValues();
    if (!ReadAssessmentValues(path, values))
        return false;
    SetAssessmentValues(values);
    return true;
}

TAssessmentValues TCompleteWorld::AssessmentValues() const
{
    TAssessmentValues values{};
    for (int i = 0; i < COUNTRY_COUNT; ++i)
        std::copy(std::begin(m_aCountries[static_cast<size_t>(i)].m_au16Assessment),
                  std::end(m_aCountries[static_cast<size_t>(i)].m_au16Assessment), values[static_cast<size_t>(i)].begin());
    return values;
}

void TCompleteWorld::SetAssessmentValues(const TAssessmentValues& values)
{
    for (int i = 0; i < COUNTRY_COUNT; ++i)
        std::copy(values[static_cast<size_t>(i)].begin(), values[static_cast<size_t>(i)].end(),
                  std::begin(m_aCountries[static_cast<size_t>(i)].m_au16Assessment));
}

bool TCompleteWorld::ReadAssessmentValues(const std::string& path, TAssessmentValues& values)
{
    std::string data;
    // An empty path, an unreadable file or an empty file changes nothing and gives false.
    if (path.empty() || ReadWholeFile(path, data, KL_MAX_FILE_SIZE) != ReadResult::Ok || data.empty())
        return false;
    const std::vector<std::string_view> lines = SplitLines(data);
    // The header and each row are cut to 2047 characters, and the header to 23 columns.
    std::vector<std::string_view> header = SplitTabs(lines[0].substr(0, 2047));
    if (header.size() > 23)
        header.resize(23);
    // Columns that are not language names are the values, in header order.
    std::vector<size_t> valueColumns;
    // Column 0 is the key; each later column whose header is none of the five language names is a
    // value column.
    for (size_t i = 1; i < header.size(); ++i) {
        bool language = false;
        for (const char* name : kAssessmentLanguageNames)
            language = language || EqualsNoCase(header[i], name);
        if (!language)
            valueColumns.push_back(i);
    }
    std::vector<int> seen;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string_view> fields = SplitTabs(lines[n].substr(0, 2047));
        // A row whose column count differs from the header's is skipped.
        if (fields.size() != header.size())
            continue;
        const int key = ToInt(fields[0]);
        // Only the first row of each key counts; later rows with the same key are ignored.
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        // Keys outside the slots land in slot 0, as every lookup by index does.
        std::array<uint16_t, 7>& country = values[static_cast<size_t>(key < 0 || key >= COUNTRY_COUNT ? 0 : key)];
        // At most six value columns are used: the first goes to slot 6 and the sixth to slot 1,
        // matching the Year -6 ... Year -1 order of AssessmentText. Slot 0 is never set here.
        for (size_t j = 0; j < valueColumns.size() && j < 6; ++j) {
            double value = std::atof(std::string(fields[valueColumns[j]]).c_str()) * 100.0;
            // "5.10" is 509.99999... in binary: truncating that would lose a hundredth
            // on every save, so the representation error is taken up first.
            value += value >= 0 ? 1e-6 : -1e-6;
            // The value is kept as whole hundredths; for example, "5.10" gives 510.
            country[6 - j] = static_cast<uint16_t>(static_cast<int32_t>(value));
        }
    }
    return true;
}

bool TCompleteWorld::WriteAssessment(const std::string& path) const
{
    return WriteAssessmentValues(path, AssessmentValues());
}

bool TCompleteWorld::WriteAssessmentValues(const std::string& path, const TAssessmentValues& values) const
{
    return WriteWholeFile(path, AssessmentText(values));
}

std::string TCompleteWorld::AssessmentText(const TAssessmentValues& values) const
{
    // The header is Index, the five language names, then Year -6 down to Year -1, separated by
    // tabs.
    std::string out = "Index";
    for (const char* name : kAssessmentLanguageNames)
        out += std::string("\t") + name;
    for (int year = 6; year >= 1; --year)
        out += StrFormat("\tYear -%d", year);
    out += "\r\n";
    // Every European country, the last one included.
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        const CCountry& c = m_aCountries[static_cast<size_t>(i)];
        // Only countries whose low three continent bits are 0 get a row.
        if ((c.m_u8Continent & 7) != 0)
            continue;
        out += StrFormat("%d", i);
        for (int language : kAssessmentLanguages) {
            // An empty name in a language falls back to name slot 0, and strnlen reads at most 30
            // bytes.
            const char* name = c.m_aszName[language][0] ? c.m_aszName[language] : c.m_aszName[0];
            out += std::string("\t") + std::string(name, strnlen(name, 30));
        }
        for (int k = 6; k >= 1; --k)
            out += StrFormat("\t%.2f", values[static_cast<size_t>(i)][static_cast<size_t>(k)] / 100.0);
        out += "\r\n";
    }
    return out;
}

// ---- save ----------------------------------------------------------------------------------

std::vector<std::string> TCompleteWorld::FilesOfSave(const std::string& dir) const
{
    // The order is fixed: Country1..Country(COUNTRY_COUNT-1), then Rules.sav, Without.sav and
    // Assessment.sav. Save indexes this list by those positions.
    std::vector<std::string> files;
    for (int i = 1; i < COUNTRY_COUNT; ++i)
        files.push_back(PathIn(dir, StrFormat("Country%d.sav", i)));
    files.push_back(PathIn(dir, "Rules.sav"));
    files.push_back(PathIn(dir, "Without.sav"));
    files.push_back(PathIn(dir, "Assessment.sav"));
    return files;
}

std::vector<std::string> TCompleteWorld::SavedFiles(const std::string& dirIn) const
{
    std::vector<std::string> files = FilesOfSave(dirIn.empty() ? m_strDatabaseDir : dirIn);
    // Files the save leaves out are not replaced, so they need no copy either.
    const auto leftOut = LeftOutFiles(dirIn);
    std::erase_if(files, [&](const std::string& f) {
        return std::any_of(leftOut.begin(), leftOut.end(), [&](const auto& l) { return l.first == f; });
    });
    return files;
}

bool TCompleteWorld::SameAsDatabaseDir(const std::string& dir) const
{
    // An empty directory means the database directory itself.
    if (dir.empty())
        return true;
    std::error_code ec;
    // equivalent reports an error when either path is missing; the string comparison then still
    // matches identical texts.
    return std::filesystem::equivalent(dir, m_strDatabaseDir, ec) || dir == m_strDatabaseDir;
}

std::string TCompleteWorld::SavedFileOfCountry(int index) const
{
    return PathIn(m_strDatabaseDir, StrFormat("Country%d.sav", index));
}

bool TCompleteWorld::CountryUnread(int index) const
{
    return index >= 1 && index < COUNTRY_COUNT && m_abUnread[static_cast<size_t>(index)];
}

std::vector<std::string> TCompleteWorld::DamagedFiles() const
{
    // A damaged countries.sav makes every read country file count as damaged.
    const bool countriesDamaged = !m_strCountriesFile.empty() && m_LoadReport.Mentions(m_strCountriesFile);
    const bool allocDamaged = !m_strCupAllocFile.empty() && m_LoadReport.Mentions(m_strCupAllocFile);
    std::set<int> withCups;
    // When the cup allocation file has damage, every country owning a cup competition counts as
    // damaged.
    if (allocDamaged) {
        for (const auto& [id, node] : m_Competitions.Nodes()) {
            if (node->GetKind() == DB_CUP)
                withCups.insert(CompCountry(id));
        }
    }
    std::vector<std::string> files;
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        // Unread country files are left out by their own rule, so they are not listed again here.
        if (m_abUnread[static_cast<size_t>(i)])
            continue;
        const std::string path = PathIn(m_strDatabaseDir, StrFormat("Country%d.sav", i));
        if (countriesDamaged || withCups.count(i) || m_LoadReport.HasDamage(path))
            files.push_back(path);
    }
    for (const char* name : {"Rules.sav", "Without.sav"}) {
        const std::string path = PathIn(m_strDatabaseDir, name);
        // Rules.sav uses slot 0 of m_abUnread and Without.sav uses slot COUNTRY_COUNT.
        const bool unread = m_abUnread[std::string_view(name) == "Rules.sav" ? 0 : COUNTRY_COUNT];
        if (!unread && m_LoadReport.HasDamage(path))
            files.push_back(path);
    }
    return files;
}

std::vector<std::pair<std::string, std::string>> TCompleteWorld::LeftOutFiles(const std::string& dirIn) const
{
    const std::string dir = dirIn.empty() ? m_strDatabaseDir : dirIn;
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        // An unread country file is left out unless consent was given to write over that country.
        if (m_abUnread[static_cast<size_t>(i)] && !m_SaveConsent.m_setWriteUnread.count(i))
            out.emplace_back(PathIn(dir, StrFormat("Country%d.sav", i)),
                             "the load could not read it; an empty country is not saved over it");
    }
    if (m_abUnread[0])
        out.emplace_back(PathIn(dir, "Rules.sav"), "the load could not read it; default rules are not saved over it");
    if (m_abUnread[COUNTRY_COUNT])
        out.emplace_back(PathIn(dir, "Without.sav"),
                         "the load could not read it; an empty list is not saved over it");
    if (m_bAssessmentUnread)
        out.emplace_back(PathIn(dir, "Assessment.sav"),
                         "the load could not read it; the five-year values are not saved over it");
    // Damaged files are kept only when saving into the database directory without consent to
    // replace them.
    if (SameAsDatabaseDir(dirIn) && !m_SaveConsent.m_bReplaceDamaged) {
        for (const std::string& path : DamagedFiles())
            out.emplace_back(path, "the load did not read it as it stood; it is kept as it is on disk");
    }
    return out;
}

bool TCompleteWorld::Save(IProgressSink* progress, const std::string& dirIn)
{
    const std::vector<std::string> files = FilesOfSave(dirIn.empty() ? m_strDatabaseDir : dirIn);
    const auto leftOutList = LeftOutFiles(dirIn);
    auto leftOut = [&](const std::string& path) {
        return std::any_of(leftOutList.begin(), leftOutList.end(), [&](const auto& l) { return l.first == path; });
    };
    // One message for all of them: a missing countries.sav leaves out 206 files.
    if (m_pPrompt && !leftOutList.empty()) {
        std::string text;
        // At most 12 files are named, one per line; for example, 206 left-out files show 12 lines
        // and "(+194)".
        for (size_t k = 0; k < leftOutList.size() && k < 12; ++k)
            text += (k ? "\r\n" : "") +
                    FormatMessage(IDS_FILE_LEFT_OUT, leftOutList[k].first.c_str(), leftOutList[k].second.c_str());
        if (leftOutList.size() > 12)
            text += StrFormat("\r\n(+%zu)", leftOutList.size() - 12);
        m_pPrompt->Tell(IDS_FILE_LEFT_OUT, text, PromptIcon::Warning);
    }
    m_aSaveErrors.clear();
    if (progress) {
        progress->SetTitle(LoadString(206));
        progress->SetDescription(LoadString(931));
        progress->EnableCancel(false);
        progress->SetRange(0, COUNTRY_COUNT);
    }
    // The renumbering is built for every country before any file is written, and dropped only
    // after the last write.
    for (CCountry& country : m_aCountries)
        country.BuildRenumbering();
    const TClubContext ctx = ClubContext();
    // Every file is written in full before any old one is replaced: a failure at any
    // file (a full disk, a pipe in the way) leaves the whole database as it was.
    CFileSet set;
    // A path the set cannot open is skipped; a body that fails discards its file instead of
    // closing it.
    const auto write = [&set](const std::string& path, const auto& body) {
        CKLFile file;
        if (!file.OpenWrite(set, path))
            return;
        if (!body(file))
            file.Discard();
        else
            file.Close();
    };
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        const CCountry& country = m_aCountries[static_cast<size_t>(i)];
        if (progress) {
            progress->SetPosition(i);
            // The step text uses the country's name in the database language.
            progress->SetStep(FormatMessage(835, 1, country.m_aszName[GetDatabaseLanguage()]));
        }
        const std::string& path = files[static_cast<size_t>(i - 1)];
        if (!leftOut(path))
            write(path, [&](CKLFile& file) { return country.Write(file, ctx); });
    }
    // files[COUNTRY_COUNT - 1] is Rules.sav and files[COUNTRY_COUNT] is Without.sav, by the order
    // of FilesOfSave.
    if (!leftOut(files[COUNTRY_COUNT - 1]))
        write(files[COUNTRY_COUNT - 1], [&](CKLFile& file) { return RulesForSave().Write(file); });
    if (!leftOut(files[COUNTRY_COUNT]))
        write(files[COUNTRY_COUNT], [&](CKLFile& file) { return WriteWithout(file); });
    // The country files carry the five-year values too, but a load takes them from
    // this table: left stale, it would undo every edit of them at the next load. It
    // is only written when reading it would not give the world's values.
    const std::string& assessment = files[COUNTRY_COUNT + 1];
    const TAssessmentValues values = AssessmentValues();
    TAssessmentValues onDisk = values;
    // onDisk starts as a copy of values, so the table is written when it cannot be read or when
    // what it reads differs.
    if (!leftOut(assessment) && (!ReadAssessmentValues(assessment, onDisk) || onDisk != values)) {
        CAtomicFile& file = set.Add(assessment);
        if (file.IsOpen())
            file.Write(AssessmentText(values));
    }
    for (CCountry& country : m_aCountries)
        country.DropRenumbering();
    // Errors come only from the commit, which replaces the files of the set together.
    if (!set.Commit())
        m_aSaveErrors = set.Errors();
    if (!m_aSaveErrors.empty() && m_pPrompt) {
        // The list names each file and the system's reason; long lists are cut.
        constexpr size_t kListed = 10;
        std::string text = std::string(LoadString(IDS_SAVE_ERROR)) + "\n";
        // At most ten errors are listed, followed by a count of the rest; for example, 13 errors
        // end with "(3 more)".
        for (size_t i = 0; i < m_aSaveErrors.size() && i < kListed; ++i)
            text += "\n" + m_aSaveErrors[i].m_strPath + ": " + m_aSaveErrors[i].m_strReason;
        if (m_aSaveErrors.size() > kListed)
            text += StrFormat("\n(%zu more)", m_aSaveErrors.size() - kListed);
        m_pPrompt->Tell(IDS_SAVE_ERROR, text);
    }
    return m_aSaveErrors.empty();
}
