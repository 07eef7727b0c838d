#pragma once

#include "common/FileSet.h"
#include "common/FileUtil.h"
#include "common/LoadReport.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The format version this program writes: major 0x2007, minor 12.
constexpr uint32_t KL_VERSION_WRITTEN = 0x2007000Cu;
// A file this large or larger is refused (OpenError() says so); far above any real
// database file, it only keeps a wrong file from filling the memory.
constexpr size_t KL_MAX_FILE_SIZE = size_t{1} << 30;
// Longest line the format holds; longer lines are read whole, but texts read into
// fixed buffers and quoted lists are cut.
constexpr size_t KL_MAX_LINE = 1023;

constexpr uint32_t KLMakeVersion(uint16_t major, uint16_t minor)
{
    return (static_cast<uint32_t>(major) << 16) | minor;
}
constexpr bool KLVersionAtLeast(uint32_t version, uint16_t major, uint16_t minor)
{
    return version >= KLMakeVersion(major, minor);
}
constexpr bool KLMajorAtLeast(uint32_t version, uint16_t major)
{
    return (version >> 16) >= major;
}

// Reads up to 8 hexadecimal digits from the start of text; no digits give 0.
uint32_t HexValue(const char* text);
uint32_t HexValue(std::string_view text);

// A file's bytes made ready for reading: line ends other than LF and CR LF
// rewritten, and where every line ends. Made apart from any CKLFile, so that files
// can be read ahead on another thread.
struct TKLText {
    std::string data;
    std::vector<uint32_t> lineEnds;  // each line feed, then the end of the data
    std::string error;               // why the file could not be read
    bool ok = false;
};

// Reads the file whole (refusing files of maxBytes or more, and files the memory
// left cannot hold) and makes it ready; safe on any thread.
TKLText LoadKLText(const std::string& path, size_t maxBytes = KL_MAX_FILE_SIZE);
// Makes bytes already in text.data ready.
void PrepareKLText(TKLText& text);

// Reader and writer of the line-oriented tagged record format in which the whole
// database is stored.
//
// Reading loads the whole file into a buffer owned by this object (one allocation
// per open) and scans lines in place; no read allocates per line. Lines may end in
// CR LF or LF; data with any other line end (a lone CR, CR CR LF) has every line
// end turned into LF on open. Every object has its own buffer, so any number of
// files may be open at once, on any threads.
//
// Writing goes to a temporary file beside the target that Close() renames over it
// once everything was written. An object destroyed while still open for writing,
// or whose writes failed, leaves the old file as it was.
//
// The version of the data being read belongs to the object: it is set by
// ReadVersion() (and SetReadVersion()) and starts at KL_VERSION_WRITTEN on open.
class CKLFile {
public:
    CKLFile() = default;
    CKLFile(const CKLFile&) = delete;
    CKLFile& operator=(const CKLFile&) = delete;
    ~CKLFile();

    // ---- opening and closing -----------------------------------------------------
    bool OpenWrite(const std::string& path);
    // Writes one file of a set: Close() leaves it complete in its temporary file,
    // and the set replaces the old file (with all others) when it commits.
    bool OpenWrite(CFileSet& set, const std::string& path);
    // Fails when the file cannot be read or is at the size limit or larger;
    // OpenError() then says why.
    bool OpenRead(const std::string& path);
    // Reads text made ready beforehand (by LoadKLText, maybe on another thread);
    // the same as OpenRead(path) had it been read now.
    bool OpenRead(const std::string& path, TKLText&& text);
    // Reads from bytes held in memory (a copy is taken); same limit as OpenRead.
    bool OpenReadMemory(std::string_view bytes, const std::string& name = std::string());
    // Closes the file. For a file open for writing, true when every line was written
    // and the file replaced the old one.
    bool Close();
    // Closes a file open for writing without replacing the old one.
    void Discard();

    const std::string& Name() const { return m_name; }
    // Why the last open for reading failed ("" after a successful one).
    const std::string& OpenError() const { return m_strOpenError; }
    // Files of this size or larger are refused (KL_MAX_FILE_SIZE unless set lower).
    void SetMaxFileSize(size_t bytes) { m_iMaxFileSize = std::min(bytes, KL_MAX_FILE_SIZE); }

    // Where readers note what they could not take as it stood; none by default.
    // Kept across opens.
    void SetReport(CLoadReport* report) { m_pReport = report; }
    CLoadReport* Report() const { return m_pReport; }
    // Notes damage at the line read last (or at line, when given).
    void NoteDamage(const std::string& where, const std::string& what, int line = 0);
    // 1-based number of the line read last (0 before the first line).
    int LastLineNumber() const;
    // Number of the line the next read starts on.
    int NextLineNumber() const;
    // Cheap marks of the same two places; LineNumberOf turns one into its line
    // number. Counting lines is a pass over the data, so readers keep a mark and
    // count only when they have damage to note.
    size_t LastLineMark() const;
    size_t NextLineMark() const { return m_reading ? m_pos : 0; }
    int LineNumberOf(size_t mark) const { return m_reading ? LineNumberAt(mark) : 0; }
    bool IsOpen() const { return m_reading || m_pFile->IsOpen(); }
    bool IsReading() const { return m_reading; }
    bool IsWriting() const { return m_pFile->IsOpen(); }
    // Why writing failed, in the system's words.
    const std::string& WriteError() const { return m_pFile->Error(); }

    // ---- writers: one line each unless stated ---------------------------------------
    bool WriteIndex(std::string_view tag);
    bool WriteIndexEnd(std::string_view tag);
    // Carriage returns and line feeds inside the text are written as blanks, so that
    // a value always stays one line.
    bool WriteText(std::string_view text);
    bool WriteFormatted(const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    bool WriteHex(uint32_t value);
    bool WriteInt(int32_t value);
    bool WriteU16(uint32_t value);
    bool WriteS16(int32_t value);
    bool WriteU8(uint32_t value);
    bool WriteS8(int32_t value);
    bool WriteIntArray(const int32_t* values, size_t n);  // n lines
    bool WriteByteList(const uint8_t* values, size_t n);
    bool WriteByteLines(const uint8_t* values, size_t n);  // n lines
    // n texts lying width bytes apart in texts, each cut to width - 1 characters.
    bool WriteQuotedList(const char* texts, size_t n, size_t width);
    // The VERSION section with KL_VERSION_WRITTEN.
    bool WriteVersion();
    // Lines kept by CaptureToIndexEnd, each written with CR LF.
    bool WriteRawLines(std::string_view lines);

    // ---- readers ---------------------------------------------------------------------
    // Each returns false at a section line (leaving it unread and storing the zero
    // value) and when no file is open.
    bool ReadText(char* dst, size_t size);
    bool ReadText(std::string& dst);
    bool ReadInt(int32_t& value) { return Number(value); }
    bool ReadInt(uint32_t& value) { return NumberAs(value, [](int32_t v) { return static_cast<uint32_t>(v); }); }
    bool ReadS16(int16_t& value)
    {
        return NumberAs(value, [](int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); });
    }
    bool ReadS16(uint16_t& value)
    {
        return NumberAs(value, [](int32_t v) { return static_cast<uint16_t>(v & 0xFFFF); });
    }
    bool ReadU8(uint8_t& value) { return NumberAs(value, [](int32_t v) { return static_cast<uint8_t>(v & 0xFF); }); }
    bool ReadU8(int8_t& value)
    {
        return NumberAs(value, [](int32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF)); });
    }
    bool ReadBool(int32_t& value) { return NumberAs(value, [](int32_t v) { return v != 0 ? 1 : 0; }); }
    bool ReadBool(uint8_t& value) { return NumberAs(value, [](int32_t v) { return uint8_t{v != 0}; }); }
    bool ReadBool(bool& value) { return NumberAs(value, [](int32_t v) { return v != 0; }); }
    bool ReadIntArray(int32_t* values, size_t n);
    bool ReadByteList(uint8_t* values, size_t n);
    bool ReadByteLines(uint8_t* values, size_t n);
    // n entries lying width bytes apart in dst; at a section line every entry is
    // left empty.
    bool ReadQuotedList(char* dst, size_t n, size_t width);

    bool FindIndex(std::string_view tag);
    bool FindIndexEnd(std::string_view tag);
    // Like FindIndexEnd, but keeps every line passed over (line ends as LF, the end
    // line itself not included) so that a section this program does not understand
    // can be written back unchanged with WriteRawLines.
    bool CaptureToIndexEnd(std::string_view tag, std::string& lines);
    bool PeekRestOfLine(char* dst, size_t size) const;
    // The next section line from the read position (value lines and comments passed
    // over), without moving; empty at the end of the data.
    std::string_view PeekSectionLine() const;
    // The data from the read position to the end (line ends as LF or CR LF).
    std::string_view RestOfData() const
    {
        return m_reading ? std::string_view(m_data).substr(std::min(m_pos, m_data.size())) : std::string_view();
    }
    // The next raw line from the read position, without moving.
    std::string_view PeekRawLine() const;
    // The raw line after the next one.
    std::string_view PeekSecondRawLine() const;

    // The line read last, without its line end.
    std::string_view LastLine() const { return m_line; }
    // True when the read position is at the end of the data.
    bool AtEnd() const { return m_pos >= m_data.size(); }

    // ---- format version --------------------------------------------------------------
    // Reads the VERSION section at the current place; without one the version of the
    // data becomes 1, older than every gate. Always true when a file is open.
    bool ReadVersion();
    uint32_t ReadVersionValue() const { return m_readVersion; }
    void SetReadVersion(uint32_t version) { m_readVersion = version; }
    bool VersionAtLeast(uint16_t major, uint16_t minor) const
    {
        return KLVersionAtLeast(m_readVersion, major, minor);
    }
    bool MajorAtLeast(uint16_t major) const { return KLMajorAtLeast(m_readVersion, major); }

private:
    enum class LineKind { End, Value, Section };

    void Seek(size_t pos, size_t line)
    {
        m_pos = pos;
        m_iLine = line;
    }
    bool WriteLine(std::string_view line);
    // Room for n more bytes at the end of the output (null when no file is open
    // for writing or the file failed); Commit(n) then keeps n of them.
    char* OutRoom(size_t n);
    void OutCommit(size_t n) { m_iOutLen += n; }
    // Hands the gathered lines to the file.
    bool FlushOut();
    bool WriteTagLine(std::string_view marker, std::string_view tag);
    // Next value line (comments skipped) into m_line; End when the data is used up
    // (m_line keeps the line read last), Section when a section line stopped it.
    LineKind NextValueLine();
    bool NextRawLine();
    bool ReadNumber(int32_t& value);
    bool Number(int32_t& value) { return ReadPlainDigits(value) || ReadNumber(value); }
    // The value stored also when the read fails at a section line (as zero); with
    // no file open it is left alone.
    template <typename T, typename Convert>
    bool NumberAs(T& value, Convert convert)
    {
        int32_t v = 0;
        const bool ok = Number(v);
        if (m_reading)
            value = convert(v);
        return ok;
    }
    // Nearly every value line is a few plain digits: one 8-byte load checks the
    // digits and parses them without a branch per byte. Anything else (a sign, a
    // comment, a section line, a long line, the last bytes of the data, no file
    // being read) is left to ReadNumber.
    bool ReadPlainDigits(int32_t& value)
    {
        if constexpr (std::endian::native != std::endian::little)
            return false;
        // Inside the data, the index has the end of the line at m_pos; a line that
        // fits the 8 bytes there ends in a line feed.
        if (m_pos + 8 > m_data.size())
            return false;
        const size_t lf = m_aLineEnds[m_iLine] - m_pos;
        if (lf > 7)
            return false;
        const char* begin = m_data.data() + m_pos;
        uint64_t w = 0;
        std::memcpy(&w, begin, 8);
        const size_t len = lf - (lf > 0 && begin[lf - 1] == '\r' ? 1u : 0u);
        const uint64_t keep = (uint64_t{1} << (8 * len)) - 1;  // len <= 7
        const uint64_t high = 0xF0F0F0F0F0F0F0F0ull & keep;
        const uint64_t zeros = 0x3030303030303030ull & keep;
        if (len == 0 || (w & high) != zeros || ((w + 0x0606060606060606ull) & high) != zeros)
            return false;
        m_savedPos = m_pos;
        m_iSavedLine = m_iLine;
        m_pos += lf + 1;
        ++m_iLine;
        m_line = std::string_view(begin, len);
        // The digits right-aligned (missing leading digits as zeros), then combined
        // pairwise: 8 digits in three multiplications.
        uint64_t d = ((w - 0x3030303030303030ull) & keep) << (8 * (8 - len));
        d = d * 10 + (d >> 8);
        value = static_cast<int32_t>((((d & 0x000000FF000000FFull) * 0x000F424000000064ull) +
                                      (((d >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
                                     32);
        return true;
    }
    void Reset();
    int LineNumberAt(size_t pos) const;
    // The line from pos and the position after it.
    std::string_view RawLineAt(size_t pos, size_t* next) const;

    CAtomicFile m_own;
    CAtomicFile* m_pFile = &m_own;  // m_own, or a file of a set
    // Written lines gather here and go to the file in large pieces.
    std::unique_ptr<char[]> m_pOut;
    size_t m_iOutLen = 0;
    bool m_bOutFailed = false;
    bool m_reading = false;
    std::string m_data;
    size_t m_pos = 0;
    size_t m_savedPos = 0;
    // Where each line ends (its line feed, or the end of the data for the last),
    // and the index of the line that starts at m_pos.
    std::vector<uint32_t> m_aLineEnds;
    size_t m_iLine = 0;
    size_t m_iSavedLine = 0;
    std::string_view m_line;
    std::string m_name;
    uint32_t m_readVersion = KL_VERSION_WRITTEN;
    // Tags of the sections entered by FindIndex and not yet left, outermost first:
    // a section whose end line is missing stops at the end of the one around it.
    std::vector<std::string> m_aOpenSections;
    CLoadReport* m_pReport = nullptr;
    std::string m_strOpenError;
    size_t m_iMaxFileSize = KL_MAX_FILE_SIZE;
};
