/*
 * Opens BIGF archives, reads their index, and reads single entries by index or by name through
 * pread on one descriptor. A wholly compressed archive is first unpacked into a temporary file.
 * Open runs the steps in order: Close, then open and stat, then the compression check with
 * UnpackToTempFile, then ReadIndex; any failure ends in Close. Fail stores a message and, unless
 * the archive is silent, tells the prompt. The free functions build on this to read badges,
 * preferring loose files to one shared archive, and to list the entries of the numbered data
 * archives.
 */
#include "persistence/QuillonBig.h"

#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "persistence/Decompress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The header holds the magic, the total size, the entry count and the header-plus-index size, four
// bytes each.
constexpr size_t kHeaderSize = 16;
// Offset, size and at least the terminating zero of the name.
constexpr size_t kMinIndexRecord = 9;
// The largest record is offset and size plus a name that fills the whole name buffer, zero
// included.
constexpr size_t kMaxIndexRecord = 8 + QUILLON_BIG_NAME_SIZE;

uint32_t BigEndian32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint32_t LittleEndian32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[1]) << 8) | p[0];
}

// Creates "tmpXXXXXX" in dir holding bytes, opened for reading; -1 on failure with
// nothing left behind.
int CreateTempFile(const fs::path& dir, std::string_view bytes, std::string& path)
{
    std::string templ = (dir / "tmpXXXXXX").string();
    const int fd = ::mkstemp(templ.data());
    if (fd < 0)
        return -1;
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        ::unlink(templ.c_str());
        return -1;
    }
    path = templ;
    return fd;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

CQuillonBig::~CQuillonBig()
{
    Close();
}

void CQuillonBig::Close()
{
    CloseFd(m_hFile);
    // m_strCompressedPath is set only when m_strPath names the temporary unpacked copy, so only
    // that copy is ever deleted.
    if (!m_strCompressedPath.empty() && !m_strPath.empty())
        ::unlink(m_strPath.c_str());
    m_aEntries.clear();
    m_aEntries.shrink_to_fit();
    m_strPath.clear();
    m_strCompressedPath.clear();
    m_uFileLength = 0;
    m_bReadOnly = true;
}

bool CQuillonBig::Fail(int stringId, const std::string& arg)
{
    // The no-name and not-open messages take no argument; every other message is formatted with
    // arg.
    m_strMessage = stringId == IDS_BIG_NO_NAME || stringId == IDS_BIG_NOT_OPEN
                       ? std::string(LoadString(stringId))
                       : FormatMessage(stringId, arg.c_str());
    if (!m_bSilent && m_pPrompt)
        m_pPrompt->Tell(stringId, m_strMessage, PromptIcon::Error);
    return false;
}

bool CQuillonBig::ReadAt(uint64_t offset, void* buffer, size_t size) const
{
    auto* p = static_cast<char*>(buffer);
    // Short reads continue from where they stopped and EINTR is retried. End of file counts as
    // failure, so true means all size bytes arrived.
    while (size > 0) {
        const ssize_t r = ::pread(m_hFile, p, size, static_cast<off_t>(offset));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            return false;
        p += r;
        offset += static_cast<uint64_t>(r);
        size -= static_cast<size_t>(r);
    }
    return true;
}

// Unpacks the whole compressed archive at path into a temporary file and makes that
// the working file; fd is the open compressed file and becomes the temporary one.
bool CQuillonBig::UnpackToTempFile(const std::string& path, int& fd)
{
    // The whole packed file is held in memory, so its length is bounded before allocating.
    if (m_uFileLength >= QUILLON_BIG_MAX_PACKED)
        return Fail(IDS_BIG_INVALID, path);
    std::string packed(static_cast<size_t>(m_uFileLength), '\0');
    if (!ReadAt(0, packed.data(), packed.size()))
        return Fail(IDS_BIG_CANNOT_OPEN, path);
    std::string unpacked;
    if (!DecompressTo(packed, unpacked) || unpacked.size() <= QUILLON_BIG_MIN_LENGTH)
        return Fail(IDS_BIG_INVALID, path);
    packed.clear();
    packed.shrink_to_fit();

    // Absolute, so that Close still finds the temporary file to delete after the
    // working folder has changed.
    std::error_code absoluteError;
    fs::path dir = fs::absolute(fs::path(m_strPath), absoluteError).parent_path();
    if (absoluteError || dir.empty())
        dir = fs::current_path(absoluteError);
    std::string tempPath;
    int tempFd = CreateTempFile(dir, unpacked, tempPath);
    if (tempFd < 0) {
        std::error_code ec;
        const fs::path sysTemp = fs::temp_directory_path(ec);
        if (!ec)
            tempFd = CreateTempFile(sysTemp, unpacked, tempPath);
    }
    if (tempFd < 0)
        return Fail(IDS_BIG_CANNOT_OPEN, path);
    // The compressed file's descriptor is closed only once the temporary file exists. On failure
    // fd is still the compressed file, and Open's Close releases it.
    CloseFd(fd);
    fd = tempFd;
    // From here m_strPath is the temporary file and m_strCompressedPath the archive; Close and
    // Read's error message rely on this.
    m_strCompressedPath = m_strPath;
    m_strPath = tempPath;
    m_uFileLength = unpacked.size();
    return true;
}

bool CQuillonBig::ReadIndex(const std::string& path)
{
    unsigned char header[kHeaderSize];
    if (!ReadAt(0, header, sizeof header))
        return Fail(IDS_BIG_INVALID, path);
    // Archives exist with the total size in either byte order: the little-endian
    // value counts only when it names the file's length exactly.
    const uint32_t le = LittleEndian32(header + 4);
    // For a 5000-byte file whose bytes 4 to 7 are 88 13 00 00, the little-endian value 5000
    // matches and is used. Otherwise the big-endian reading is taken, and it must not exceed the
    // length.
    const uint64_t total = le == m_uFileLength ? le : BigEndian32(header + 4);
    const uint64_t count = BigEndian32(header + 8);
    const uint64_t headerAndIndex = BigEndian32(header + 12);
    if (std::memcmp(header, "BIGF", 4) != 0 || m_uFileLength < total || m_uFileLength < headerAndIndex)
        return Fail(IDS_BIG_INVALID, path);
    // Each record needs at least nine bytes, which also bounds what a hostile count
    // could make us allocate.
    if (count > (m_uFileLength - kHeaderSize) / kMinIndexRecord)
        return Fail(IDS_BIG_INVALID, path);

    // The index is read in one piece: enough for count records of the largest size, but never more
    // than the file holds after the header.
    const uint64_t indexBytes = std::min<uint64_t>(m_uFileLength - kHeaderSize, count * kMaxIndexRecord);
    std::string index(static_cast<size_t>(indexBytes), '\0');
    if (!ReadAt(kHeaderSize, index.data(), index.size()))
        return Fail(IDS_BIG_INVALID, path);

    std::vector<TQuillonBigEntry> entries(static_cast<size_t>(count));
    const auto* p = reinterpret_cast<const unsigned char*>(index.data());
    size_t pos = 0;
    // Records follow one another, each name ending at its zero. A record running past the bytes
    // read, or a name with no zero within the name buffer, rejects the whole index.
    for (auto& e : entries) {
        if (index.size() - pos < kMinIndexRecord)
            return Fail(IDS_BIG_INVALID, path);
        e.m_uIndexPos = static_cast<uint32_t>(kHeaderSize + pos);
        e.m_uOffset = BigEndian32(p + pos);
        e.m_uSize = BigEndian32(p + pos + 4);
        pos += 8;
        const size_t room = std::min(index.size() - pos, QUILLON_BIG_NAME_SIZE);
        const void* zero = std::memchr(p + pos, 0, room);
        if (!zero)
            return Fail(IDS_BIG_INVALID, path);
        const size_t nameLen = static_cast<size_t>(static_cast<const unsigned char*>(zero) - (p + pos));
        std::memcpy(e.m_szName, p + pos, nameLen);
        pos += nameLen + 1;
        // Offset 0 is refused, and every entry must end within the file. The sum is taken in 64
        // bits so it cannot wrap.
        if (e.m_uOffset < 1 || static_cast<uint64_t>(e.m_uOffset) + e.m_uSize > m_uFileLength)
            return Fail(IDS_BIG_INVALID, path);
    }

    // A second pass reads the first eight bytes of each entry at least that long to record its
    // unpacked size. Shorter entries keep their default.
    for (auto& e : entries) {
        if (e.m_uSize < 8)
            continue;
        unsigned char head[8];
        if (!ReadAt(e.m_uOffset, head, sizeof head))
            return Fail(IDS_BIG_INVALID, path);
        e.m_uUnpackedSize = UnpackedSize(head, sizeof head);
    }
    // The entry list is replaced only when every record passed.
    m_aEntries = std::move(entries);
    return true;
}

bool CQuillonBig::Open(const std::string& path, bool readOnly)
{
    Close();
    if (path.empty())
        return Fail(IDS_BIG_NO_NAME, path);

    // Names in a Windows installation differ in case from the ones asked for.
    m_strPath = ResolvePathNoCase(path);
    // Non-blocking, so that a named pipe is refused below instead of hanging here.
    int fd = ::open(m_strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    // Anything but a regular file, such as a directory or a pipe, is refused before any read.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        CloseFd(fd);
        m_strPath.clear();
        return Fail(IDS_BIG_CANNOT_OPEN, path);
    }
    m_hFile = fd;
    m_uFileLength = static_cast<uint64_t>(st.st_size);

    bool ok = m_uFileLength > QUILLON_BIG_MIN_LENGTH;
    if (!ok) {
        Fail(IDS_BIG_INVALID, path);
    } else {
        unsigned char magic[2];
        ok = ReadAt(0, magic, sizeof magic);
        if (!ok)
            Fail(IDS_BIG_CANNOT_OPEN, path);
        else if (IsCompressed(magic, sizeof magic)) {
            ok = UnpackToTempFile(path, fd);
            // UnpackToTempFile may have swapped fd for the temporary descriptor, so m_hFile
            // follows it.
            m_hFile = fd;
        }
    }
    if (ok)
        ok = ReadIndex(path);
    if (!ok) {
        Close();
        return false;
    }

    m_bReadOnly = true;
    if (!readOnly) {
        // Nothing here writes to an archive, but callers may ask for the handle
        // that would allow it; when refused the archive stays readable.
        const int rw = ::open(m_strPath.c_str(), O_RDWR | O_CLOEXEC);
        if (rw >= 0) {
            CloseFd(m_hFile);
            m_hFile = rw;
            m_bReadOnly = false;
        }
    }
    return true;
}

TQuillonBigEntry CQuillonBig::Entry(int i) const
{
    if (i < 0 || i >= Count())
        return {};
    return m_aEntries[static_cast<size_t>(i)];
}

int CQuillonBig::Find(std::string_view name) const
{
    // The search is linear and ignores case; when names repeat, the first match wins.
    for (size_t i = 0; i < m_aEntries.size(); ++i) {
        if (EqualsNoCase(m_aEntries[i].m_szName, name))
            return static_cast<int>(i);
    }
    return -1;
}

bool CQuillonBig::Read(int i, bool unpack, std::string& out)
{
    out.clear();
    if (!IsOpen())
        return Fail(IDS_BIG_NOT_OPEN, {});
    if (i < 0 || i >= Count())
        return Fail(IDS_BIG_ENTRY_NOT_FOUND, std::to_string(i));
    const TQuillonBigEntry& e = m_aEntries[static_cast<size_t>(i)];
    // The size comes from the index, which was checked against the file length at open.
    std::string bytes(e.m_uSize, '\0');
    // The file may have been cut short since it was opened.
    if (!ReadAt(e.m_uOffset, bytes.data(), bytes.size()))
        return Fail(IDS_BIG_INVALID, m_strCompressedPath.empty() ? m_strPath : m_strCompressedPath);
    // Bytes are unpacked only when asked and when they look compressed. A failed Decompress
    // returns false here without calling Fail.
    if (unpack && IsCompressed(bytes) && !Decompress(bytes))
        return false;
    out = std::move(bytes);
    return true;
}

bool CQuillonBig::ReadByName(std::string_view name, bool unpack, std::string& out)
{
    out.clear();
    if (!IsOpen())
        return Fail(IDS_BIG_NOT_OPEN, {});
    const int i = Find(name);
    if (i < 0)
        return Fail(IDS_BIG_ENTRY_NOT_FOUND, std::string(name));
    return Read(i, unpack, out);
}

CQuillonBig& BadgeArchive()
{
    // The first caller opens the archive once and silently. If that fails, it stays closed for
    // every later call.
    static CQuillonBig archive;
    static std::once_flag opened;
    std::call_once(opened, [] {
        archive.SetSilent(true);
        archive.Open("badges.big", true);
    });
    return archive;
}

bool ReadBadge(const std::string& badgeDir, std::string_view relativeName, std::string& out)
{
    out.clear();
    if (relativeName.empty())
        return false;
    const std::string loose = ResolvePathNoCase((fs::path(badgeDir) / fs::path(relativeName)).string());
    std::error_code ec;
    if (fs::is_regular_file(loose, ec))
        return ReadWholeFile(loose, out, QUILLON_BIG_MAX_PACKED) == ReadResult::Ok;

    // Archive names use backslashes under Badges, so every slash is turned into a backslash.
    std::string entry = "Badges\\";
    for (const char c : relativeName)
        entry += c == '/' ? '\\' : c;
    // All callers share one archive object, and Read can set its message, so lookups are
    // serialised.
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    CQuillonBig& archive = BadgeArchive();
    if (!archive.IsOpen())
        return false;
    const int i = archive.Find(entry);
    return i >= 0 && archive.Read(i, true, out);
}

std::string BigListText(const std::string& dataDir)
{
    std::string list;
    CQuillonBig archive;
    archive.SetSilent(true);
    // Tries zdata_00.big to zdata_98.big; %.2d pads to two digits, so 7 gives zdata_07.big.
    for (int n = 0; n <= 98; ++n) {
        const std::string file = StrFormat("zdata_%.2d.big", n);
        // An installation copied from Windows may name them in capitals.
        if (!archive.Open(ResolvePathNoCase((fs::path(dataDir) / file).string()), true))
            continue;
        // Each line is the entry name, a tab, the archive's file name and CRLF.
        for (int i = 0; i < archive.Count(); ++i) {
            list += archive.Entry(i).m_szName;
            list += '\t';
            list += file;
            list += "\r\n";
        }
        archive.Close();
    }
    return list;
}

bool WriteBigList(const std::string& dataDir, const std::string& outPath)
{
    return WriteWholeFile(outPath, BigListText(dataDir));
}
