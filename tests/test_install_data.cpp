// Structural checks of the data files shipped in data/install/database: what the
// readers of the editor and the game need from them, read here with plain code so
// that a broken file is caught even before its loader exists.

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kDatabase = std::string(KORA_SOURCE_DIR) + "/data/install/database/";

constexpr int kCountries = 206;
constexpr int kLinesPerCountry = 7;
constexpr int kHighestLanguage = 62;  // the game balances name weights of groups 0..62 only

// The file's lines without their CR LF; fails the test when a line ends otherwise.
std::vector<std::string> CrLfLines(const std::string& bytes, const std::string& what)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            ADD_FAILURE() << what << ": last line has no line end";
            lines.push_back(bytes.substr(start));
            break;
        }
        if (lf == start || bytes[lf - 1] != '\r') {
            ADD_FAILURE() << what << ": line " << lines.size() + 1 << " does not end in CR LF";
            lines.push_back(bytes.substr(start, lf - start));
        } else {
            lines.push_back(bytes.substr(start, lf - 1 - start));
        }
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

bool IsDecimal(const std::string& s)
{
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Text a fixed-size buffer holds without surprises: Windows-1252, no control bytes,
// no blanks at either end (the readers trim or collapse them), no doubled blanks.
::testing::AssertionResult CleanText(const std::string& s)
{
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
            c == 0x9D)
            return ::testing::AssertionFailure() << "byte " << int(c) << " in \"" << s << "\"";
    }
    auto blank = [](unsigned char c) { return c == ' ' || c == 0xA0; };
    if (!s.empty() && (blank(s.front()) || blank(s.back())))
        return ::testing::AssertionFailure() << "blank at an end of \"" << s << "\"";
    if (s.find("  ") != std::string::npos)
        return ::testing::AssertionFailure() << "doubled blank in \"" << s << "\"";
    return ::testing::AssertionSuccess();
}

struct Country {
    std::vector<std::string> names;  // German, English, French, Spanish, Italian
    std::vector<std::string> codes;
    int continent = -1;
    int mainLanguage = -1;
    int secondLanguage = -1;
};

// Reads countries.sav the strict way: every field present and in range.
std::vector<Country> ReadCountries()
{
    const std::string bytes = ReadBytes(kDatabase + "countries.sav");
    const auto lines = CrLfLines(bytes, "countries.sav");
    std::vector<Country> countries;
    if (lines.size() != 1 + kCountries * kLinesPerCountry) {
        ADD_FAILURE() << "countries.sav has " << lines.size() << " lines";
        return countries;
    }
    const std::string prefix = "Countries Version: ";
    EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
    const std::string version = lines[0].substr(std::min(prefix.size(), lines[0].size()));
    EXPECT_TRUE(IsDecimal(version) && std::atoi(version.c_str()) >= 2) << lines[0];

    for (int i = 0; i < kCountries; ++i) {
        const auto* l = &lines[1 + i * kLinesPerCountry];
        const std::string where = "country " + std::to_string(i + 1);
        for (int k = 0; k < kLinesPerCountry; ++k)
            EXPECT_LE(l[k].size(), 1023u) << where;
        Country c;
        c.names = Split(l[0], ',');
        c.codes = Split(l[1], ',');
        const auto attributes = Split(l[2], ',');
        EXPECT_EQ(c.names.size(), 5u) << where << ": " << l[0];
        EXPECT_EQ(c.codes.size(), 5u) << where << ": " << l[1];
        EXPECT_EQ(attributes.size(), 5u) << where << ": " << l[2];
        for (const auto& name : c.names) {
            EXPECT_TRUE(CleanText(name)) << where;
            EXPECT_FALSE(name.empty()) << where;
            // 29-byte buffers (national team, level names) hold 28 characters.
            EXPECT_LE(name.size(), 28u) << where << ": " << name;
        }
        for (const auto& code : c.codes) {
            EXPECT_EQ(code.size(), 3u) << where << ": " << code;
            for (char ch : code)
                EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << where << ": " << code;
        }
        for (const auto& a : attributes)
            EXPECT_TRUE(IsDecimal(a) && std::atoi(a.c_str()) <= 255) << where << ": " << a;
        for (int k = 3; k < kLinesPerCountry; ++k)
            EXPECT_TRUE(IsDecimal(l[k])) << where << " line " << k + 1 << ": " << l[k];
        c.continent = std::atoi(l[3].c_str());
        c.mainLanguage = std::atoi(l[4].c_str());
        c.secondLanguage = std::atoi(l[5].c_str());
        EXPECT_LE(c.continent, 5) << where;
        EXPECT_TRUE(c.mainLanguage >= 1 && c.mainLanguage <= kHighestLanguage) << where;
        EXPECT_LE(c.secondLanguage, kHighestLanguage) << where;
        EXPECT_NE(c.secondLanguage, c.mainLanguage) << where;
        EXPECT_LE(std::atoi(l[6].c_str()), 31) << where << ": five bits beside the continent";
        countries.push_back(std::move(c));
    }
    return countries;
}

}  // namespace

TEST(InstallCountries, EveryRowIsCompleteAndFitsItsFields)
{
    const auto countries = ReadCountries();
    ASSERT_EQ(countries.size(), size_t(kCountries));
    std::set<std::string> codes;
    std::set<std::string> englishNames;
    for (size_t i = 0; i < countries.size(); ++i) {
        EXPECT_TRUE(codes.insert(countries[i].codes[1]).second) << "code used twice: "
                                                                << countries[i].codes[1];
        EXPECT_TRUE(englishNames.insert(countries[i].names[1]).second)
            << "name used twice: " << countries[i].names[1];
    }
    // Every continent has countries, so no continent list of the main window is empty.
    std::set<int> continents;
    for (const auto& c : countries)
        continents.insert(c.continent);
    EXPECT_EQ(continents.size(), 6u);
}

TEST(InstallCountries, NumbersThatTheProgramFixes)
{
    struct Fixed {
        int index;
        const char* english;
        int continent;
    };
    // Country-specific rules (reserve names, the club trim, Castilla) and the start-up
    // country of each user language; the comment names the primary language id.
    const Fixed fixed[] = {
        {14, "England", 0},          // rules; 9
        {21, "Germany", 0},          // rules; 7
        {45, "Spain", 0},            // rules; 10
        {27, "Italy", 0},            // 16
        {34, "Netherlands", 0},      // 19
        {1, "Albania", 0},           // 28
        {3, "Armenia", 0},           // 43
        {5, "Azerbaijan", 0},        // 44
        {6, "Belarus", 0},           // 35
        {9, "Bulgaria", 0},          // 2
        {10, "Croatia", 0},          // 26
        {12, "Czech Republic", 0},   // 5
        {13, "Denmark", 0},          // 6
        {15, "Estonia", 0},          // 37
        {16, "Faroe Islands", 0},    // 56
        {17, "Finland", 0},          // 11
        {18, "France", 0},           // 12
        {20, "Georgia", 0},          // 55
        {22, "Greece", 0},           // 8
        {23, "Hungary", 0},          // 14
        {24, "Iceland", 0},          // 15
        {28, "Latvia", 0},           // 38
        {30, "Lithuania", 0},        // 39
        {36, "Norway", 0},           // 20
        {37, "Poland", 0},           // 21
        {38, "Portugal", 0},         // 22
        {39, "Romania", 0},          // 24
        {40, "Russia", 0},           // 25
        {43, "Slovakia", 0},         // 27
        {44, "Slovenia", 0},         // 36
        {46, "Sweden", 0},           // 29
        {48, "Turkey", 0},           // 31
        {49, "Ukraine", 0},          // 34
        {142, "Tanzania", 3},        // 65 (Swahili)
        {155, "China PR", 4},        // 4
        {160, "Indonesia", 4},       // 33
        {163, "Japan", 4},           // 17
        {165, "Kazakhstan", 4},      // 96
        {167, "Korea Republic", 4},  // 18
        {169, "Kyrgyzstan", 4},      // 64
        {173, "Malaysia", 4},        // 62
        {175, "Mongolia", 4},        // 80
        {177, "Nepal", 4},           // 97
        {186, "Syria", 4},           // 90
        {188, "Thailand", 4},        // 30
        {191, "Uzbekistan", 4},      // 67
        {192, "Vietnam", 4},         // 42
    };
    const auto countries = ReadCountries();
    ASSERT_EQ(countries.size(), size_t(kCountries));
    for (const auto& f : fixed) {
        const Country& c = countries[f.index - 1];
        EXPECT_EQ(c.names[1], f.english) << "country " << f.index;
        EXPECT_EQ(c.continent, f.continent) << "country " << f.index;
    }
    // The database languages' own countries speak them first: German 1, English 2,
    // French 3, Spanish 4, Italian 5 (the names files use the same numbers).
    EXPECT_EQ(countries[21 - 1].mainLanguage, 1);
    EXPECT_EQ(countries[14 - 1].mainLanguage, 2);
    EXPECT_EQ(countries[18 - 1].mainLanguage, 3);
    EXPECT_EQ(countries[45 - 1].mainLanguage, 4);
    EXPECT_EQ(countries[27 - 1].mainLanguage, 5);
}

namespace {

struct NameGroups {
    std::map<int, std::vector<std::string>> groups;
};

// Reads a names file the strict way: the game and the editor read these files with
// different rules (the game skips empty lines and starts in group 1, the editor keeps
// empty lines as names and starts in group 0), so only files that open every group
// explicitly and have no empty line mean the same to both.
NameGroups ReadNames(const std::string& file, size_t widest)
{
    NameGroups out;
    const auto lines = CrLfLines(ReadBytes(kDatabase + file), file);
    EXPECT_FALSE(lines.empty()) << file;
    EXPECT_TRUE(!lines.empty() && !lines[0].empty() && lines[0][0] == '%')
        << file << ": names before the first group line";
    std::vector<std::string>* current = nullptr;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = file + " line " + std::to_string(n + 1);
        EXPECT_FALSE(line.empty()) << where;
        EXPECT_LE(line.size(), 31u) << where;
        if (!line.empty() && line[0] == '%') {
            const std::string number = line.substr(1);
            EXPECT_TRUE(IsDecimal(number)) << where << ": " << line;
            const int group = std::atoi(number.c_str());
            EXPECT_LE(group, kHighestLanguage) << where;
            EXPECT_EQ(out.groups.count(group), 0u) << where << ": group opened twice";
            current = &out.groups[group];
            continue;
        }
        EXPECT_TRUE(CleanText(line)) << where;
        EXPECT_LE(line.size(), widest) << where << ": " << line;
        if (current)
            current->push_back(line);
    }
    for (const auto& [group, names] : out.groups) {
        EXPECT_FALSE(names.empty()) << file << ": group " << group << " is empty";
        // The game scales weights to 16534 per group; more names would get weight 0.
        EXPECT_LT(names.size(), 16534u) << file << ": group " << group;
        std::set<std::string> unique(names.begin(), names.end());
        EXPECT_EQ(unique.size(), names.size()) << file << ": group " << group << " repeats";
    }
    return out;
}

}  // namespace

TEST(InstallNames, FilesReadTheSameByGameAndEditor)
{
    struct Case {
        const char* file;
        size_t widest;      // first names 16 bytes, surnames 20 bytes, terminator included
        size_t fewestMain;  // names each database language has at least
    };
    const Case cases[] = {
        {"MaleNames.txt", 15, 50},
        {"FemaleNames.txt", 15, 20},
        {"Surnames.txt", 19, 200},
    };
    const auto countries = ReadCountries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const NameGroups names = ReadNames(c.file, c.widest);
        // Group 0 is where every language without names of its own falls back to.
        ASSERT_TRUE(names.groups.count(0));
        EXPECT_GE(names.groups.at(0).size(), c.fewestMain);
        // The countries of the five database languages draw from a group of their own.
        for (int index : {21, 14, 18, 45, 27}) {
            const int language = countries.empty() ? -1 : countries[index - 1].mainLanguage;
            ASSERT_TRUE(names.groups.count(language)) << "country " << index;
            EXPECT_GE(names.groups.at(language).size(), c.fewestMain) << "country " << index;
        }
    }
}

TEST(InstallColours, SixtyFourRowsWithFourColours)
{
    const auto lines = CrLfLines(ReadBytes(kDatabase + "GUIColors.txt"), "GUIColors.txt");
    ASSERT_EQ(lines.size(), 65u);
    const auto header = Split(lines[0], '\t');
    const std::vector<std::string> fixedColumns = {"Index",    "[English]", "[French]",
                                                   "[German]", "[Italian]", "[Spanish]"};
    ASSERT_EQ(header.size(), fixedColumns.size() + 4) << lines[0];
    for (size_t k = 0; k < fixedColumns.size(); ++k)
        EXPECT_EQ(header[k], fixedColumns[k]);
    for (size_t k = fixedColumns.size(); k < header.size(); ++k)
        EXPECT_TRUE(!header[k].empty() && CleanText(header[k])) << "column " << k;

    for (size_t row = 0; row < 64; ++row) {
        const std::string& line = lines[row + 1];
        const std::string where = "row " + std::to_string(row);
        EXPECT_LE(line.size(), 2047u) << where;
        // A row whose field count differs from the header's is skipped by the reader.
        const auto fields = Split(line, '\t');
        ASSERT_EQ(fields.size(), header.size()) << where << ": " << line;
        // Keys run 0..63: the game takes the rows by position, the editor by key.
        EXPECT_EQ(fields[0], std::to_string(row)) << where;
        for (size_t k = 1; k <= 5; ++k) {
            EXPECT_FALSE(fields[k].empty()) << where << " language " << k;
            EXPECT_TRUE(CleanText(fields[k])) << where;
            EXPECT_LE(fields[k].size(), 29u) << where << ": " << fields[k];
        }
        for (size_t k = 6; k < 10; ++k) {
            const std::string& colour = fields[k];
            EXPECT_EQ(colour.size(), 6u) << where << ": " << colour;
            EXPECT_EQ(colour.find_first_not_of("0123456789ABCDEFabcdef"), std::string::npos)
                << where << ": " << colour;
        }
    }
}

// The committed files are the generators' output: a table edited in one place but not
// regenerated (or a file edited by hand) shows up here.
TEST(InstallData, GeneratorsReproduceTheCommittedFiles)
{
    if (std::system("python3 --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const std::string scripts = std::string(KORA_SOURCE_DIR) + "/scripts/data/";
    const std::string out = dir.Path().string();
    struct Run {
        const char* script;
        std::string output;
        std::vector<std::string> files;
    };
    const Run runs[] = {
        {"make_countries.py", out + "/countries.sav", {"countries.sav"}},
        {"make_names.py", out, {"MaleNames.txt", "FemaleNames.txt", "Surnames.txt"}},
        {"make_guicolors.py", out + "/GUIColors.txt", {"GUIColors.txt"}},
    };
    for (const auto& run : runs) {
        const std::string command = "python3 '" + scripts + run.script + "' '" + run.output + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        for (const auto& file : run.files) {
            const std::string made = ReadBytes(dir.File(file));
            EXPECT_FALSE(made.empty()) << file;
            EXPECT_TRUE(made == ReadBytes(kDatabase + file)) << file << " differs";
        }
    }
}
