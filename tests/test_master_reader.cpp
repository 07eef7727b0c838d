// Reading master files back: every file the build writes is accepted and counted right;
// a changed byte, a wrong length or a file cut short is refused with the place named.
#include "app/CommandLine.h"
#include "persistence/MasterReader.h"
#include "persistence/MasterWriter.h"

#include "KoraDbRun.h"
#include "MasterInstallFixture.h"
#include "MasterTestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Stores value low byte first at offset at, one byte at a time. The caller must keep at + 4 within
// the string.
void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + static_cast<size_t>(b)] = static_cast<char>(value >> (8 * b));
}

// Makes the header agree with the body again, so that only the structure can tell.
void FixHeader(std::string& bytes)
{
    // Offset 8 receives the body length and offset 12 the body checksum. These are the header
    // fields the reader checks before it walks the structure.
    PutU32(bytes, 8, static_cast<uint32_t>(bytes.size() - MASTER_HEADER_SIZE));
    PutU32(bytes, 12, MasterChecksum(std::string_view(bytes).substr(MASTER_HEADER_SIZE)));
}

// The first country body block begins behind the second section mark.
size_t FirstCountryBlock(const std::string& bytes)
{
    // The tags are searched for in the raw bytes. A missing second mark gives npos, which the test
    // asserts against before any flip.
    const size_t first = bytes.find("GLDT");
    const size_t second = bytes.find("GLDT", first + 4);
    return second == std::string::npos ? std::string::npos : second + 4;
}

size_t FirstClubBlock(const std::string& bytes)
{
    // The four bytes before the first CLUB tag after the country block are taken as the club
    // length that the faults test flips.
    const size_t tag = bytes.find("CLUB", FirstCountryBlock(bytes));
    return tag == std::string::npos ? std::string::npos : tag - 4;
}

// Parameterised on the build flags: 0 for the default form, or BUILDFLAG_PS2.
class MasterReader : public ::testing::TestWithParam<uint32_t> {};

}  // namespace

TEST_P(MasterReader, AcceptsWhatTheBuildWritesAndCountsIt)
{
    TMasterTestWorld w;
    // Builds the test world into a master file with the given flags, then reads that file back.
    const TMasterBuildReport report = w.Build(GetParam());
    ASSERT_EQ(report.m_eResult, MasterBuildResult::Written);
    const TMasterReadResult read = ReadMasterFile(ReadBytes(report.m_strPath));
    ASSERT_TRUE(read.m_bOk) << read.m_strError;

    const TMasterFileSummary& s = read.m_summary;
    // Only the PS2 form is read as single-language.
    EXPECT_EQ(s.m_bSingleLanguage, (GetParam() & BUILDFLAG_PS2) != 0);
    EXPECT_EQ(s.m_u32BodySize, report.m_uBodySize);
    // The file lists 206 countries, and country 1, Alpha, is the complete one with one league.
    ASSERT_EQ(s.m_aCountries.size(), 206u);
    const TMasterCountrySummary& alpha = s.m_aCountries[0];
    EXPECT_TRUE(alpha.m_bComplete);
    EXPECT_EQ(alpha.m_iLeagues, 1);
    EXPECT_EQ(alpha.m_strName, "Alpha");
    EXPECT_EQ(alpha.m_u32Clubs, TMasterTestWorld::kLeagueClubs);
    EXPECT_TRUE(alpha.m_bNationalTeam);
    EXPECT_EQ(alpha.m_u32Players, w.players);
    EXPECT_EQ(alpha.m_u32Staff, w.staff);
    EXPECT_EQ(alpha.m_u32Referees, 2u);
    EXPECT_EQ(alpha.m_u32FreeStaff, 1u);
    EXPECT_EQ(alpha.m_u32PoolEntries, 1u);  // the second entry has no names

    struct {
        int index;
        uint32_t clubs;
    } const others[] = {{2, 5}, {3, 9}, {206, 0}};
    for (const auto& other : others) {
        const TMasterCountrySummary& c = s.m_aCountries[static_cast<size_t>(other.index - 1)];
        EXPECT_FALSE(c.m_bComplete) << other.index;
        EXPECT_EQ(c.m_u32Clubs, other.clubs) << other.index;
        EXPECT_FALSE(c.m_bNationalTeam) << other.index;
    }
    // Persons adds players and staff in 64 bits.
    EXPECT_EQ(s.Persons(), uint64_t(w.players) + w.staff);

    // The names of the persons went into the lists of their language group.
    bool surnames = false;
    // Kind 4 is the surname list. Because it also holds entry 0 and the file's names, having more
    // entries than players shows that every player's surname was added.
    for (const TMasterNameListSummary& list : s.m_aNameLists)
        if (list.m_iGroup == 3 && list.m_iKind == 4)
            surnames = list.m_u32Entries > w.players;
    EXPECT_TRUE(surnames);
}

INSTANTIATE_TEST_SUITE_P(BothForms, MasterReader, ::testing::Values(0u, uint32_t(BUILDFLAG_PS2)));

TEST(MasterReaderFaults, RefusesChangedAndShortFiles)
{
    TMasterTestWorld w;
    const TMasterBuildReport report = w.Build(0);
    ASSERT_EQ(report.m_eResult, MasterBuildResult::Written);
    const std::string good = ReadBytes(report.m_strPath);
    ASSERT_NE(FirstCountryBlock(good), std::string::npos);
    ASSERT_NE(FirstClubBlock(good), std::string::npos);

    struct TCase {
        const char* name;
        std::function<void(std::string&)> change;
        bool fixHeader;  // make the header agree, so that the structure must tell
        const char* expected;
    };
    // flip XORs the low bit of the byte at the position that at computes. fixed turns a constant
    // offset into such a position function.
    auto flip = [](std::function<size_t(const std::string&)> at) {
        return [at](std::string& bytes) { bytes[at(bytes)] ^= 0x01; };
    };
    auto fixed = [](size_t at) { return [at](const std::string&) { return at; }; };
    // Without fixHeader, the header is checked first: magic, version, body length, then checksum.
    // Any body change, including the country length, is therefore caught by the checksum. With the
    // header fixed, the reader must find the fault by walking the structure, and its error must
    // name where. Ten bytes is below the 16-byte header ("too few"), and a byte added after the
    // last block leaves data that should not follow.
    const TCase cases[] = {
        {"magic", flip(fixed(0)), false, "BFDB"},
        {"version", flip(fixed(5)), false, "version"},
        {"body size", flip(fixed(8)), false, "body"},
        {"checksum", flip(fixed(13)), false, "checksum"},
        {"body byte", flip([](const std::string& b) { return b.size() / 2; }), false, "checksum"},
        {"last byte", flip([](const std::string& b) { return b.size() - 1; }), false, "checksum"},
        {"country length", flip(FirstCountryBlock), false, "checksum"},
        {"country length, header fixed", flip(FirstCountryBlock), true, "country 1"},
        {"club length, header fixed", flip(FirstClubBlock), true, "club"},
        {"first header byte, header fixed", flip(fixed(16)), true, "country"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 1); }, false, "cut short"},
        {"cut to the header", [](std::string& b) { b.resize(10); }, false, "too few"},
        {"cut short, header fixed", [](std::string& b) { b.resize(b.size() - 3); }, true, "past the end"},
        {"byte added, header fixed", [](std::string& b) { b += '\0'; }, true, "follow"},
    };
    for (const TCase& c : cases) {
        // Each case starts from an unchanged copy of the good file.
        std::string bytes = good;
        c.change(bytes);
        if (c.fixHeader)
            FixHeader(bytes);
        const TMasterReadResult read = ReadMasterFile(bytes);
        EXPECT_FALSE(read.m_bOk) << c.name;
        EXPECT_NE(read.m_strError.find(c.expected), std::string::npos) << c.name << ": " << read.m_strError;
    }
}

TEST(MasterReaderFaults, EmptyAndForeignInput)
{
    // An empty input, 16 zero bytes, and the right magic followed by a zero header must each be
    // refused with some message.
    for (const std::string& bytes : {std::string(), std::string(16, '\0'), std::string("BFDB") + std::string(12, '\0')}) {
        const TMasterReadResult read = ReadMasterFile(bytes);
        EXPECT_FALSE(read.m_bOk);
        EXPECT_FALSE(read.m_strError.empty());
    }
}

TEST(DumpMasterCli, ChecksWhatMasterWrites)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    MakeCountryComplete(inst);
    // Both the default form and the PS2 single-language form must build and dump cleanly.
    for (const char* form : {"", " --ps2 --language 3"}) {
        const TRun build = KoraDb(dir, "master " + inst + form + " --out " + dir.File("M.dat"));
        ASSERT_EQ(build.exitCode, 0) << build.err;
        const TRun dump = KoraDb(dir, "dump-master " + dir.File("M.dat"));
        EXPECT_EQ(dump.exitCode, 0) << form << dump.err;
        // The fixture installation has 206 countries, and one of them is complete.
        EXPECT_NE(dump.out.find("countries: 206, complete: 1\n"), std::string::npos) << dump.out;
        EXPECT_NE(dump.out.find("\ncountry 1 "), std::string::npos) << dump.out;
        // "Albert" of the names file, then the names of the persons.
        EXPECT_NE(dump.out.find("names group 0 first names: "), std::string::npos) << dump.out;
        EXPECT_NE(dump.out.find(" (1 from the names files)\n"), std::string::npos) << dump.out;
        // Countries with no content are not listed by the dump.
        EXPECT_EQ(dump.out.find("\ncountry 5 "), std::string::npos) << "an empty country is listed";
    }

    std::string bytes = ReadBytes(dir.File("M.dat"));
    // Flipping a bit of the last byte keeps the length right, so only the checksum can catch it.
    // In that case the dump exits 1 and prints nothing on stdout.
    bytes[bytes.size() - 1] ^= 0x40;
    WriteBytes(dir.File("bad.dat"), bytes);
    const TRun bad = KoraDb(dir, "dump-master " + dir.File("bad.dat"));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("checksum"), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.out.empty());

    // Exit code 2 covers both an input file that cannot be read and a missing argument.
    EXPECT_EQ(KoraDb(dir, "dump-master " + dir.File("missing.dat")).exitCode, 2);  // nothing to read
    EXPECT_EQ(KoraDb(dir, "dump-master").exitCode, 2);
}

TEST(DumpMasterCli, AcceptsTheBundledAndGeneratedInstallations)
{
    TempDir dir;
    struct TInstall {
        std::string name;
        std::string path;
        std::string generate;  // kora-db arguments that make it, or none
    } const installs[] = {
        {"bundled", std::string(KORA_SOURCE_DIR) + "/data/install", ""},
        {"generated 11", dir.File("gen11"), "--seed 11"},
        {"generated 12", dir.File("gen12"), "--seed 12"},
    };
    const std::string bundled = std::string(KORA_SOURCE_DIR) + "/data/install";
    for (const TInstall& install : installs) {
        // The generated installations are made from the bundled one, each with a fixed seed,
        // before master is run on them.
        if (!install.generate.empty()) {
            const TRun made = KoraDb(dir, "generate-world --out " + install.path + " --from " + bundled + " " +
                                              install.generate);
            ASSERT_EQ(made.exitCode, 0) << install.name << made.err;
        }
        for (const char* form : {"", " --ps2 --language 4"}) {
            const TRun build = KoraDb(dir, "master " + install.path + form + " --out " + dir.File("M.dat"));
            ASSERT_EQ(build.exitCode, 0) << install.name << form << build.err;
            // "<path>: <bytes> bytes, <n> complete countries"
            const size_t comma = build.out.rfind(", ");
            const std::string complete = build.out.substr(comma + 2, build.out.find(' ', comma + 2) - comma - 2);
            const TRun dump = KoraDb(dir, "dump-master " + dir.File("M.dat"));
            EXPECT_EQ(dump.exitCode, 0) << install.name << form << dump.err;
            // The dump must report the same number of complete countries that the build announced.
            EXPECT_NE(dump.out.find("complete: " + complete + "\n"), std::string::npos)
                << install.name << form << build.out << dump.out;
        }
    }
}
