#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IUserPrompt;

// Width of an entry name including its terminating zero.
constexpr size_t QUILLON_BIG_NAME_SIZE = 260;
// Files this long or shorter cannot hold an archive header.
constexpr uint64_t QUILLON_BIG_MIN_LENGTH = 15;
// A compressed archive file this large or larger is refused; its decompressed form
// holds at most 16 MB, so a real one is far smaller.
constexpr size_t QUILLON_BIG_MAX_PACKED = 64u << 20;

struct TQuillonBigEntry {
    uint32_t m_uOffset = 0;  // from the start of the archive
    uint32_t m_uSize = 0;    // as stored
    char m_szName[QUILLON_BIG_NAME_SIZE] = {};
    uint32_t m_uIndexPos = 0;  // byte position of its record in the index
    // The size announced by the compression header at the start of the entry;
    // 0 when the entry is not compressed or shorter than 8 bytes.
    uint32_t m_uUnpackedSize = 0;
};

// Reader of the game's "BIGF" art archives: a header, an index of named entries and
// the entries' bytes. A whole archive may be stored byte-code compressed; it is then
// unpacked into a temporary file beside it (or in the system's temporary folder)
// that lives while the archive is open.
//
// Errors go to the prompt unless the archive is silent; the last message is kept
// either way.
class CQuillonBig {
public:
    explicit CQuillonBig(IUserPrompt* prompt = nullptr) : m_pPrompt(prompt) {}
    CQuillonBig(const CQuillonBig&) = delete;
    CQuillonBig& operator=(const CQuillonBig&) = delete;
    ~CQuillonBig();

    // True when the file could be opened and its header and index are valid; any
    // failure leaves the object closed. A read-write open that is refused falls back
    // to reading only.
    bool Open(const std::string& path, bool readOnly = true);
    // Closes the file and deletes the temporary file of a compressed archive.
    void Close();

    bool IsOpen() const { return m_hFile >= 0; }
    int Count() const { return static_cast<int>(m_aEntries.size()); }
    // An index outside 0 .. Count() - 1 gives an empty entry.
    TQuillonBigEntry Entry(int i) const;
    // Index of the first entry of that name, compared case-insensitively; -1 if none.
    int Find(std::string_view name) const;

    // Reads the entry's bytes into out. With unpack set, an entry that begins with a
    // compression header is replaced by its decompressed form; a decompression that
    // fails leaves out empty and fails.
    bool Read(int i, bool unpack, std::string& out);
    bool ReadByName(std::string_view name, bool unpack, std::string& out);

    void SetSilent(bool silent) { m_bSilent = silent; }
    bool IsSilent() const { return m_bSilent; }
    void SetPrompt(IUserPrompt* prompt) { m_pPrompt = prompt; }

    bool IsReadOnly() const { return m_bReadOnly; }
    // The file being read: the archive itself or the temporary unpacked copy.
    const std::string& WorkingPath() const { return m_strPath; }
    // The archive as named by the caller when it was compressed, else empty.
    const std::string& CompressedPath() const { return m_strCompressedPath; }
    uint64_t FileLength() const { return m_uFileLength; }
    const std::string& LastMessage() const { return m_strMessage; }

private:
    bool Fail(int stringId, const std::string& arg);
    bool UnpackToTempFile(const std::string& path, int& fd);
    bool ReadIndex(const std::string& path);
    bool ReadAt(uint64_t offset, void* buffer, size_t size) const;

    int m_hFile = -1;
    std::vector<TQuillonBigEntry> m_aEntries;
    std::string m_strPath;
    std::string m_strCompressedPath;
    uint64_t m_uFileLength = 0;
    bool m_bReadOnly = true;
    bool m_bSilent = false;
    std::string m_strMessage;
    IUserPrompt* m_pPrompt = nullptr;
};

// The process-wide badge archive "badges.big" in the working folder, opened
// read-only and silently on first use and kept open until the program ends. When
// the file is missing it stays closed and finds nothing.
CQuillonBig& BadgeArchive();

// A badge picture: the loose file badgeDir/relativeName when it exists, otherwise
// the entry "Badges\<relativeName>" (with '/' turned into '\') of the badge archive,
// unpacked. Safe to call from several threads.
bool ReadBadge(const std::string& badgeDir, std::string_view relativeName, std::string& out);

// The entries of the archives "zdata_00.big" to "zdata_98.big" in dataDir, one line
// "<name>\tzdata_NN.big" each. Archives that do not open are skipped.
std::string BigListText(const std::string& dataDir);
// The same list written into outPath; false when it cannot be written.
bool WriteBigList(const std::string& dataDir, const std::string& outPath);
