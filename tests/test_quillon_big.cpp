/*
 * Exercises CQuillonBig, a reader for "BIGF" archives, on files built here with a known layout.
 * The header holds the magic, the total size, the entry count and the size of header plus index;
 * each index record holds an offset, a size and a zero-terminated name, and the entries' bytes
 * follow. The fixture gives the archive a recording prompt, so each failure can be checked by
 * string id and text, and LastMessageId empties the record after every check. Compressed archives
 * are unpacked into a temporary file that Close or the destructor must remove, and FilesInDir
 * shows whether one was left. The last tests cover badge lookup through BadgeArchive and
 * ReadBadge, and the list written by WriteBigList.
 */
#include "persistence/QuillonBig.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "TestCompressor.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

struct Item {
    std::string name;
    std::string bytes;
};

// Overwrites 4 bytes at `at`, so the string must already reach at + 4. Big-endian puts the high
// byte first, so 0x00000102 becomes 00 00 01 02; little-endian gives 02 01 00 00.
void Put32(std::string& s, size_t at, uint32_t v, bool bigEndian = true)
{
    for (int k = 0; k < 4; ++k) {
        const int shift = bigEndian ? 24 - 8 * k : 8 * k;
        s[at + static_cast<size_t>(k)] = static_cast<char>((v >> shift) & 0xFF);
    }
}

// Reads 4 bytes big-endian, the inverse of Put32's default order.
uint32_t Get32(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(k)]);
    return v;
}

// Lays out an archive: header, index, then the entries' bytes in order.
std::string BuildBig(const std::vector<Item>& items, bool totalBigEndian = true)
{
    // Each record is 8 zero bytes for offset and size, then the name and a terminating zero. The
    // fields are filled once the header size is known.
    std::string index;
    for (const auto& it : items) {
        index += std::string(8, '\0');
        index += it.name;
        index += '\0';
    }
    // The 16-byte header holds "BIGF" at 0, the total at 4, the count at 8 and the header plus
    // index size at 12.
    std::string big = "BIGF" + std::string(12, '\0') + index;
    Put32(big, 8, static_cast<uint32_t>(items.size()));
    // Here big holds only the header and index. One item named "a" gives 16 + 8 + 1 + 1 = 26.
    Put32(big, 12, static_cast<uint32_t>(big.size()));
    size_t rec = 16;
    for (const auto& it : items) {
        // Before an entry's bytes are appended, the current length is exactly that entry's offset,
        // so entries are laid out back to back in index order.
        Put32(big, rec, static_cast<uint32_t>(big.size()));
        Put32(big, rec + 4, static_cast<uint32_t>(it.bytes.size()));
        big += it.bytes;
        rec += 8 + it.name.size() + 1;
    }
    // The total is written last because only now is the full length known. Only this field honours
    // the chosen byte order.
    Put32(big, 4, static_cast<uint32_t>(big.size()), totalBigEndian);
    return big;
}

// Index record i sits at this position of an archive made by BuildBig.
size_t RecordPos(const std::vector<Item>& items, size_t i)
{
    // Each earlier record takes 8 bytes plus its name and zero. For {"a.tga", ...}, record 1 sits
    // at 16 + 8 + 5 + 1 = 30.
    size_t pos = 16;
    for (size_t k = 0; k < i; ++k)
        pos += 8 + items[k].name.size() + 1;
    return pos;
}

class QuillonBigTest : public ::testing::Test {
protected:
    std::string Write(std::string_view bytes, const char* name = "art.big")
    {
        const std::string path = m_dir.File(name);
        WriteBytes(path, bytes);
        return path;
    }
    // The single message said since the last call, or -1 when there was none.
    int LastMessageId()
    {
        const auto& m = m_prompt.Messages();
        const int id = m.empty() ? -1 : m.back().stringId;
        // More than one message since the last call fails the test, so each step may say at most
        // one thing.
        EXPECT_LE(m.size(), 1u);
        m_prompt.Clear();
        return id;
    }
    size_t FilesInDir() const
    {
        // The count covers every entry of the test folder, so a temporary copy left next to an
        // archive shows up as one extra.
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()));
    }

    TempDir m_dir;
    CRecordingPrompt m_prompt;
    // Members are destroyed in reverse order, so m_big closes and removes any temporary copy
    // before m_prompt and m_dir go away.
    CQuillonBig m_big{&m_prompt};
};

// The text is 17 characters plus 40, so this entry unpacks to 57 bytes.
const std::string kPacked = testpack::Compress("compressed badge " + std::string(40, '#'));
const std::vector<Item> kItems = {
    {"Badges\\Italy\\Roma.tga", "TGA-ROMA"},
    {"data/empty.bin", ""},
    {"packed.tga", kPacked},
    {"short", "\x10\xFB\x00\x00\x01\xFD" "k"s},  // compressed but under 8 bytes
};

}  // namespace

TEST_F(QuillonBigTest, OpensBothTotalSizeByteOrdersAndReadsEveryEntry)
{
    for (const bool bigEndian : {true, false}) {
        // The total size is accepted in either byte order. All other fields stay big-endian.
        SCOPED_TRACE(bigEndian ? "big-endian total" : "little-endian total");
        const std::string bytes = BuildBig(kItems, bigEndian);
        const std::string path = Write(bytes);
        ASSERT_TRUE(m_big.Open(path));
        EXPECT_EQ(LastMessageId(), -1);
        EXPECT_TRUE(m_big.IsReadOnly());
        EXPECT_EQ(m_big.WorkingPath(), path);
        // A plain archive has no compressed path, and its working path is the file itself.
        EXPECT_EQ(m_big.CompressedPath(), "");
        EXPECT_EQ(m_big.FileLength(), bytes.size());
        ASSERT_EQ(m_big.Count(), 4);

        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const TQuillonBigEntry e = m_big.Entry(i);
            const size_t rec = RecordPos(kItems, static_cast<size_t>(i));
            EXPECT_EQ(e.m_uOffset, Get32(bytes, rec));
            EXPECT_EQ(e.m_uSize, kItems[static_cast<size_t>(i)].bytes.size());
            EXPECT_STREQ(e.m_szName, kItems[static_cast<size_t>(i)].name.c_str());
            EXPECT_EQ(e.m_uIndexPos, rec);
            // Only the packed entry reports an unpacked size. "short" is compressed too, but it is
            // under 8 bytes and reports 0.
            EXPECT_EQ(e.m_uUnpackedSize, i == 2 ? 57u : 0u);
            std::string raw;
            ASSERT_TRUE(m_big.Read(i, false, raw));
            EXPECT_EQ(raw, kItems[static_cast<size_t>(i)].bytes);
        }

        std::string out;
        // Reading with unpacking on returns the unpacked bytes of packed entries, including the
        // short one, and the raw bytes of plain entries.
        ASSERT_TRUE(m_big.Read(2, true, out));
        EXPECT_EQ(out, "compressed badge " + std::string(40, '#'));
        ASSERT_TRUE(m_big.Read(3, true, out));
        EXPECT_EQ(out, "k");
        ASSERT_TRUE(m_big.Read(0, true, out));
        EXPECT_EQ(out, "TGA-ROMA");
        EXPECT_EQ(LastMessageId(), -1);
        // Close resets the count to 0 and leaves IsOpen false.
        m_big.Close();
        EXPECT_FALSE(m_big.IsOpen());
        EXPECT_EQ(m_big.Count(), 0);
    }
}

TEST_F(QuillonBigTest, FindIgnoresCaseAndTakesTheFirstMatch)
{
    std::vector<Item> items = kItems;
    items.push_back({"PACKED.TGA", "second"});
    ASSERT_TRUE(m_big.Open(Write(BuildBig(items))));
    // The lookup compares whole names without regard to case. A slash does not match a backslash,
    // and a bare final part such as "roma.tga" does not match.
    EXPECT_EQ(m_big.Find("badges\\italy\\roma.tga"), 0);
    EXPECT_EQ(m_big.Find("BADGES\\ITALY\\ROMA.TGA"), 0);
    // Entry 2 and the added entry 4 differ only in case, and the first one wins.
    EXPECT_EQ(m_big.Find("Packed.Tga"), 2);
    EXPECT_EQ(m_big.Find("badges/italy/roma.tga"), -1);
    EXPECT_EQ(m_big.Find("roma.tga"), -1);
    EXPECT_EQ(m_big.Find(""), -1);

    std::string out;
    ASSERT_TRUE(m_big.ReadByName("DATA/EMPTY.BIN", true, out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(m_big.ReadByName("missing.tga", true, out));
    EXPECT_EQ(LastMessageId(), IDS_BIG_ENTRY_NOT_FOUND);
    EXPECT_EQ(m_big.LastMessage(), "File missing.tga non rilevato nel file BIG");

    // -1 and 5 lie just outside the 5 entries, and 1000 far outside. An index out of range gives
    // an empty entry, and the read fails with IDS_BIG_ENTRY_NOT_FOUND.
    for (const int bad : {-1, 5, 1000}) {
        EXPECT_EQ(m_big.Entry(bad).m_uSize, 0u);
        EXPECT_STREQ(m_big.Entry(bad).m_szName, "");
        EXPECT_FALSE(m_big.Read(bad, false, out));
        EXPECT_EQ(LastMessageId(), IDS_BIG_ENTRY_NOT_FOUND);
    }
}

TEST_F(QuillonBigTest, EmptyTableOpensAndFindsNothing)
{
    ASSERT_TRUE(m_big.Open(Write(BuildBig({}))));
    EXPECT_EQ(m_big.Count(), 0);
    EXPECT_EQ(m_big.Find("anything"), -1);
    EXPECT_EQ(LastMessageId(), -1);
}

TEST_F(QuillonBigTest, MalformedArchivesAreRefusedWith871)
{
    const std::vector<Item> items = {{"a.tga", "AAAA"}, {"b.tga", "BBBBBBBB"}};
    const std::string good = BuildBig(items);
    const size_t recB = RecordPos(items, 1);
    // Copies the good archive and overwrites one big-endian field, so each case differs from it in
    // exactly one place.
    auto with32 = [&](size_t at, uint32_t v) {
        std::string s = good;
        Put32(s, at, v);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Here b.tga's 8 bytes end exactly at the end of the file. A size of 9 goes one byte past it,
    // offset 0 points into the header, and 0xFFFFFFFF wraps when added to the offset.
    const Case cases[] = {
        {"wrong magic", "BIGG" + good.substr(4)},
        {"15 bytes", good.substr(0, 15)},
        {"empty file", ""},
        {"total size one beyond the file", with32(4, static_cast<uint32_t>(good.size() + 1))},
        {"header and index larger than the file", with32(12, static_cast<uint32_t>(good.size() + 1))},
        {"entry ends one byte beyond the file", with32(recB + 4, 9)},
        {"entry offset zero", with32(recB, 0)},
        {"entry offset beyond the file", with32(recB, 0xFFFFFFF0)},
        {"size that wraps around when added", with32(recB + 4, 0xFFFFFFFF)},
        {"more entries than the index holds", with32(8, 3)},
        {"count that cannot fit the file", with32(8, 0xFFFFFFFF)},
        {"name of 260 characters", BuildBig({{std::string(260, 'n'), "x"}})},
        {"name without its zero at the end of the file", "BIGF\0\0\0\x1A\0\0\0\x01\0\0\0\x1A\0\0\0\x01\0\0\0\x01" "ab"s},
        {"truncated copy of a valid archive", good.substr(0, good.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.bytes);
        EXPECT_FALSE(m_big.Open(path));
        EXPECT_FALSE(m_big.IsOpen());
        EXPECT_EQ(m_big.Count(), 0);
        EXPECT_EQ(LastMessageId(), IDS_BIG_INVALID);
        EXPECT_EQ(m_big.LastMessage(), path + " non \xE8 un file BIG valido");
        // A refused file must be left byte for byte as it was written.
        EXPECT_EQ(ReadBytes(path), c.bytes);  // never written to
    }

    // The limits themselves are fine: a name of 259 characters, an entry that ends
    // exactly at the end of the file.
    ASSERT_TRUE(m_big.Open(Write(BuildBig({{std::string(259, 'n'), "x"}}))));
    EXPECT_EQ(m_big.Find(std::string(259, 'N')), 0);
    ASSERT_TRUE(m_big.Open(Write(with32(recB + 4, 8))));
    EXPECT_EQ(m_big.Entry(1).m_uSize, 8u);
    // Bytes after the announced total are allowed.
    ASSERT_TRUE(m_big.Open(Write(good + "padding")));
    EXPECT_EQ(m_big.Count(), 2);
    EXPECT_EQ(LastMessageId(), -1);
}

TEST_F(QuillonBigTest, OpenFailuresOfThePathReportTheirMessage)
{
    EXPECT_FALSE(m_big.Open(""));
    EXPECT_EQ(LastMessageId(), IDS_BIG_NO_NAME);
    EXPECT_EQ(m_big.LastMessage(), "Nessun nome specificato");

    const std::string missing = m_dir.File("missing.big");
    EXPECT_FALSE(m_big.Open(missing));
    EXPECT_EQ(LastMessageId(), IDS_BIG_CANNOT_OPEN);
    EXPECT_EQ(m_big.LastMessage(), "Impossibile aprire " + missing + " per la lettura");

    // A folder is refused with IDS_BIG_CANNOT_OPEN, the same as a missing file.
    EXPECT_FALSE(m_big.Open(m_dir.Path().string()));
    EXPECT_EQ(LastMessageId(), IDS_BIG_CANNOT_OPEN);

    // A named pipe must be refused, not waited on.
    const std::string fifo = m_dir.File("pipe.big");
    // A pipe has no writer here, so opening it for reading would block if it were not refused
    // first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(m_big.Open(fifo));
    EXPECT_EQ(LastMessageId(), IDS_BIG_CANNOT_OPEN);

    // A failed open closes what was open before.
    ASSERT_TRUE(m_big.Open(Write(BuildBig(kItems))));
    // The failed open leaves nothing open. Each later read then says IDS_BIG_NOT_OPEN: three
    // messages in all, counting the open failure.
    EXPECT_FALSE(m_big.Open(missing));
    EXPECT_FALSE(m_big.IsOpen());
    std::string out;
    EXPECT_FALSE(m_big.Read(0, false, out));
    EXPECT_FALSE(m_big.ReadByName("short", false, out));
    EXPECT_EQ(m_prompt.Messages().size(), 3u);
    EXPECT_EQ(m_prompt.Messages().back().stringId, IDS_BIG_NOT_OPEN);
    EXPECT_EQ(m_prompt.Messages().back().text, "File BIG non aperto");
    // The record is emptied by hand, since LastMessageId would complain about three messages.
    m_prompt.Clear();
}

TEST_F(QuillonBigTest, SilentArchiveKeepsTheMessageButTellsNobody)
{
    // A silent archive sends nothing to the prompt but still keeps the text of its latest message.
    // After this sequence, that is the not-open text from Read.
    m_big.SetSilent(true);
    EXPECT_FALSE(m_big.Open(m_dir.File("missing.big")));
    EXPECT_FALSE(m_big.Open(Write("BIGF and then nothing useful")));
    std::string out;
    EXPECT_FALSE(m_big.Read(0, false, out));
    EXPECT_TRUE(m_prompt.Messages().empty());
    EXPECT_EQ(m_big.LastMessage(), "File BIG non aperto");
}

TEST_F(QuillonBigTest, NamesOfAWindowsInstallationAreFoundWhateverTheirCase)
{
    const std::string bytes = BuildBig(kItems);
    WriteBytes(m_dir.File("Badges.BIG"), bytes);
    // The file on disk is "Badges.BIG" and is found under its lower-case name.
    ASSERT_TRUE(m_big.Open(m_dir.File("badges.big")));
    EXPECT_EQ(m_big.Count(), 4);
}

TEST_F(QuillonBigTest, CompressedArchiveLivesInATemporaryFileUntilClose)
{
    const std::string inner = BuildBig(kItems);
    const std::string path = Write(testpack::Compress(inner), "zdata_06.big");
    ASSERT_TRUE(m_big.Open(path));
    // The compressed path is the file that was given, while the working path is the unpacked copy.
    // It is made in the same folder with a name starting with "tmp", and FileLength is the
    // unpacked length.
    EXPECT_EQ(m_big.CompressedPath(), path);
    const fs::path temp = m_big.WorkingPath();
    EXPECT_EQ(temp.parent_path(), m_dir.Path());
    EXPECT_EQ(temp.filename().string().rfind("tmp", 0), 0u);
    EXPECT_EQ(ReadBytes(temp.string()), inner);
    EXPECT_EQ(m_big.FileLength(), inner.size());

    std::string out;
    ASSERT_TRUE(m_big.ReadByName("packed.tga", true, out));
    EXPECT_EQ(out, "compressed badge " + std::string(40, '#'));
    EXPECT_EQ(m_big.Entry(2).m_uUnpackedSize, 57u);

    m_big.Close();
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(FilesInDir(), 1u);

    // Destroying an open archive cleans up the same way.
    {
        // Built without a prompt. Opening with false makes the archive writable.
        CQuillonBig other;
        ASSERT_TRUE(other.Open(path, false));
        EXPECT_FALSE(other.IsReadOnly());
        // Two files: the archive and this second unpacked copy. Leaving the block destroys
        // `other`, which removes its copy.
        EXPECT_EQ(FilesInDir(), 2u);
    }
    EXPECT_EQ(FilesInDir(), 1u);
    EXPECT_EQ(LastMessageId(), -1);
}

// The badge archive is opened by its bare name in the working folder; the working
// folder may change before it is closed, and the unpacked copy must still go.
TEST_F(QuillonBigTest, CompressedArchiveOpenedByARelativeNameIsRemovedAfterAFolderChange)
{
    Write(testpack::Compress(BuildBig(kItems)), "badges.big");
    const fs::path before = fs::current_path();
    fs::current_path(m_dir.Path());
    const bool opened = m_big.Open("badges.big");
    const fs::path temp = m_big.WorkingPath();
    fs::current_path(before);
    ASSERT_TRUE(opened);
    // The working path is made absolute at open. This lets Close remove the right file after the
    // working folder has changed back.
    EXPECT_TRUE(temp.is_absolute()) << temp;
    EXPECT_EQ(FilesInDir(), 2u);
    m_big.Close();
    EXPECT_EQ(FilesInDir(), 1u);
}

// When the archive's own folder takes no new files, the unpacked copy goes to the
// system's temporary folder. A folder of /proc takes none, even from root.
TEST_F(QuillonBigTest, CompressedArchiveFallsBackToTheTemporaryFolder)
{
    const std::string inner = BuildBig(kItems);
    const std::string path = Write(testpack::Compress(inner));
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The archive is reached through its descriptor under /proc, whose folder takes no new files.
    // The unpacked copy must therefore go to TMPDIR.
    const std::string viaProc = "/proc/self/fd/" + std::to_string(fd);
    if (!fs::exists(viaProc)) {
        ::close(fd);
        GTEST_SKIP() << "no /proc here";
    }
    TempDir sysTemp;
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string saved = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", sysTemp.Path().c_str(), 1);

    const bool opened = m_big.Open(viaProc);
    const fs::path temp = m_big.WorkingPath();
    std::string out;
    const bool read = m_big.ReadByName("Badges\\Italy\\Roma.tga", false, out);
    m_big.Close();

    // TMPDIR and the descriptor are restored before any ASSERT. An early return would otherwise
    // leave them changed for later tests.
    if (oldTmp)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ::close(fd);
    ASSERT_TRUE(opened);
    EXPECT_EQ(temp.parent_path(), sysTemp.Path());
    EXPECT_TRUE(read);
    EXPECT_EQ(out, "TGA-ROMA");
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::is_empty(sysTemp.Path()));
}

TEST_F(QuillonBigTest, CompressedArchiveThatDoesNotUnpackLeavesNothingBehind)
{
    const std::string inner = BuildBig(kItems);
    std::string wrongSize = testpack::Compress(inner);
    // Changing byte 4 of the packed stream spoils its unpacking, as the comment in
    // ReadFailuresLeaveTheBufferEmpty explains. The last case cuts the stream 2 bytes short.
    wrongSize[4] = static_cast<char>(wrongSize[4] + 1);
    std::string badInner = inner;
    badInner[3] = 'X';
    const std::string cases[] = {
        wrongSize,
        testpack::Compress(inner.substr(0, 15)),  // unpacks to 15 bytes
        testpack::Compress(badInner),             // unpacks, but is no archive
        testpack::Compress(inner).substr(0, testpack::Compress(inner).size() - 2),
    };
    for (const auto& packed : cases) {
        // The trace shows the index of the failing case.
        SCOPED_TRACE(&packed - cases);
        const std::string path = Write(packed);
        EXPECT_FALSE(m_big.Open(path));
        EXPECT_EQ(LastMessageId(), IDS_BIG_INVALID);
        EXPECT_EQ(m_big.LastMessage(), path + " non \xE8 un file BIG valido");
        // Only the packed source remains after each failure: no temporary copy is left, and the
        // source is untouched.
        EXPECT_EQ(FilesInDir(), 1u);
        EXPECT_EQ(ReadBytes(path), packed);
    }
}

TEST_F(QuillonBigTest, ReadFailuresLeaveTheBufferEmpty)
{
    // An entry that announces more than its stream produces.
    std::string damaged = kPacked;
    damaged[4] = static_cast<char>(damaged[4] + 1);
    const std::string path = Write(BuildBig({{"bad.tga", damaged}, {"good", "12345678"}}));
    ASSERT_TRUE(m_big.Open(path, false));
    EXPECT_FALSE(m_big.IsReadOnly());
    // A failed read empties the buffer instead of leaving "old" in it. The same entry still reads
    // raw.
    std::string out = "old";
    EXPECT_FALSE(m_big.Read(0, true, out));
    EXPECT_EQ(out, "");
    ASSERT_TRUE(m_big.Read(0, false, out));
    EXPECT_EQ(out, damaged);

    // The file is cut short behind the archive's back.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(fs::file_size(path) - 1)), 0);
    EXPECT_FALSE(m_big.Read(1, false, out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(LastMessageId(), IDS_BIG_INVALID);
}

TEST(QuillonBigTools, BadgeLookupPrefersLooseFilesThenTheBadgeArchive)
{
    TempDir dir;
    const std::vector<Item> items = {
        {"Badges\\Italy\\Roma.tga", testpack::Compress("ROMA FROM ARCHIVE, PACKED")},
        {"Badges\\Italy\\Lazio.tga", "LAZIO FROM ARCHIVE"},
    };
    WriteBytes(dir.File("badges.big"), BuildBig(items));
    fs::create_directories(dir.Path() / "badges" / "Italy");
    WriteBytes(dir.File("badges/Italy/Lazio.tga"), "LAZIO LOOSE");

    // The badge archive is taken from the working folder on first use.
    const fs::path before = fs::current_path();
    // BadgeArchive opens "badges.big" from the working folder on its first call. It keeps that
    // archive afterwards, so the folder can be changed back at once.
    fs::current_path(dir.Path());
    ASSERT_TRUE(BadgeArchive().IsOpen());
    fs::current_path(before);
    EXPECT_TRUE(BadgeArchive().IsSilent());
    EXPECT_TRUE(BadgeArchive().IsReadOnly());

    const std::string badgeDir = dir.File("badges");
    std::string out;
    // A loose file under the badge folder wins over the archive entry of the same badge.
    ASSERT_TRUE(ReadBadge(badgeDir, "Italy/Lazio.tga", out));
    EXPECT_EQ(out, "LAZIO LOOSE");
    // This request differs from the entry "Badges\Italy\Roma.tga" in case and slashes, yet finds
    // it, and the packed entry comes back unpacked.
    ASSERT_TRUE(ReadBadge(badgeDir, "italy/roma.TGA", out));
    EXPECT_EQ(out, "ROMA FROM ARCHIVE, PACKED");
    EXPECT_FALSE(ReadBadge(badgeDir, "Italy/Milan.tga", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(ReadBadge(badgeDir, "", out));
}

TEST(QuillonBigTools, BigListNamesEveryEntryOfTheNumberedArchives)
{
    TempDir dir;
    // zdata_03 is not an archive and is skipped. zdata_07 is compressed and is listed from its
    // unpacked copy.
    WriteBytes(dir.File("zdata_00.big"), BuildBig({{"a.dat", "1"}, {"sub\\b.dat", "22"}}));
    WriteBytes(dir.File("zdata_03.big"), "not an archive at all");
    WriteBytes(dir.File("zdata_07.big"), testpack::Compress(BuildBig({{"c.dat", "333"}})));
    // Copied from Windows in capitals: found all the same.
    WriteBytes(dir.File("ZDATA_98.BIG"), BuildBig({{"last", ""}}));
    // zdata_99 is left out of the list, which stops at 98.
    WriteBytes(dir.File("zdata_99.big"), BuildBig({{"beyond", ""}}));
    const std::string list = dir.File("out/biglist.txt");
    fs::create_directories(dir.Path() / "out");
    ASSERT_TRUE(WriteBigList(dir.Path().string(), list));
    // Each line is an entry name and its archive name joined by a tab, and lines end with CRLF.
    // The capitalised file is listed under its lower-case name.
    EXPECT_EQ(ReadBytes(list), CrLf({"a.dat\tzdata_00.big", "sub\\b.dat\tzdata_00.big", "c.dat\tzdata_07.big",
                                     "last\tzdata_98.big"}));
    // No temporary file of the compressed archive is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 6);

    // A list path in a folder that does not exist makes WriteBigList return false.
    EXPECT_FALSE(WriteBigList(dir.Path().string(), dir.File("no/such/folder/list.txt")));
}
