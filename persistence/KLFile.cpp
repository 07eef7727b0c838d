#include "persistence/KLFile.h"

#include "common/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cerrno>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kIndex = "%INDEX%";
// Size of the output gathered before it goes to the file.
constexpr size_t kOutSize = size_t{256} << 10;
constexpr std::string_view kIndexEnd = "%INDEXEND%";

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool IsTagLine(std::string_view line, std::string_view marker, std::string_view tag)
{
    return line.size() == marker.size() + tag.size() && StartsWith(line, marker) &&
           line.compare(marker.size(), tag.size(), tag) == 0;
}

// Copies at most size - 1 characters and a terminator.
void CopyCut(char* dst, size_t size, std::string_view text)
{
    if (size == 0)
        return;
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

uint32_t HexValue(std::string_view text)
{
    uint32_t value = 0;
    for (size_t i = 0; i < text.size() && i < 8; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0)
            break;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    return value;
}

uint32_t HexValue(const char* text)
{
    return text ? HexValue(std::string_view(text, strnlen(text, 8))) : 0;
}

CKLFile::~CKLFile()
{
    Discard();
    Reset();
}

void CKLFile::Reset()
{
    m_reading = false;
    m_data.clear();
    m_data.shrink_to_fit();
    m_pos = 0;
    m_savedPos = 0;
    m_iLine = 0;
    m_iSavedLine = 0;
    m_aLineEnds.clear();
    m_aLineEnds.shrink_to_fit();
    m_line = {};
    m_name.clear();
    m_readVersion = KL_VERSION_WRITTEN;
    m_aOpenSections.clear();
    m_pFile = &m_own;
    m_iOutLen = 0;
    m_bOutFailed = false;
}

// ---- opening and closing ---------------------------------------------------------------

bool CKLFile::OpenWrite(const std::string& path)
{
    Discard();
    Reset();
    if (!m_pFile->Open(path))
        return false;
    m_name = path;
    return true;
}

bool CKLFile::OpenWrite(CFileSet& set, const std::string& path)
{
    Discard();
    Reset();
    m_pFile = &set.Add(path);
    if (!m_pFile->IsOpen()) {
        m_pFile = &m_own;
        return false;
    }
    m_name = path;
    return true;
}

TKLText LoadKLText(const std::string& path, size_t maxBytes)
try {
    TKLText text;
    errno = 0;
    const ReadResult result = ReadWholeFile(path, text.data, maxBytes);
    if (result != ReadResult::Ok) {
        const int error = errno;
        text.data.clear();
        if (result == ReadResult::TooLarge)
            text.error = StrFormat("the file is larger than %zu bytes, the most this program reads", maxBytes - 1);
        else if (error == EINVAL)  // how the reader refuses pipes and devices
            text.error = "not a regular file";
        else
            text.error = error ? std::strerror(error) : "not a readable file";
        return text;
    }
    PrepareKLText(text);
    return text;
} catch (const std::bad_alloc&) {
    // A file too large for the memory left is not read, as one too large to read.
    TKLText text;
    text.error = std::strerror(ENOMEM);
    return text;
}

bool CKLFile::OpenRead(const std::string& path)
{
    return OpenRead(path, LoadKLText(path, m_iMaxFileSize));
}

bool CKLFile::OpenRead(const std::string& path, TKLText&& text)
{
    Discard();
    Reset();
    m_strOpenError.clear();
    if (!text.ok) {
        m_strOpenError = text.error.empty() ? std::string("not a readable file") : std::move(text.error);
        return false;
    }
    m_data = std::move(text.data);
    m_aLineEnds = std::move(text.lineEnds);
    m_reading = true;
    m_name = path;
    return true;
}

bool CKLFile::OpenReadMemory(std::string_view bytes, const std::string& name)
{
    if (bytes.size() >= m_iMaxFileSize) {
        Discard();
        Reset();
        m_strOpenError = StrFormat("the file is larger than %zu bytes, the most this program reads", m_iMaxFileSize - 1);
        return false;
    }
    TKLText text;
    text.data.assign(bytes);
    PrepareKLText(text);
    return OpenRead(name, std::move(text));
}

namespace {

// The number of bits set in each byte value.
constexpr std::array<uint8_t, 256> kBitsSet = [] {
    std::array<uint8_t, 256> bits{};
    for (size_t v = 0; v < bits.size(); ++v)
        bits[v] = static_cast<uint8_t>(std::popcount(v));
    return bits;
}();

// Counts the line feeds; false when a CR is not the first half of a CR LF. Data
// whose every CR is is read in place, a CR before each LF being left off the line.
bool CountCrLfLineEnds(const char* p, size_t n, size_t& lineFeeds)
{
    size_t count = 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (i + 17 <= n) {
        // Line feeds counted per byte lane (a match is -1), at most 255 blocks at a time.
        __m128i lanes = _mm_setzero_si128();
        for (int blocks = 0; blocks < 255 && i + 17 <= n; ++blocks, i += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
            const __m128i isLf = _mm_cmpeq_epi8(here, lf);
            const unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, cr)));
            const unsigned lfsAfter = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(next, lf)));
            if (crs & ~lfsAfter) {
                lineFeeds = 0;
                return false;
            }
            lanes = _mm_sub_epi8(lanes, isLf);
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == '\r' && (i + 1 == n || p[i + 1] != '\n')) {
            lineFeeds = 0;
            return false;
        }
        count += p[i] == '\n';
    }
    lineFeeds = count;
    return true;
}

// Any line end but LF and CR LF (a lone CR, CR CR LF: a CR LF that went through a
// text-mode write once more) is rewritten, every line end becoming one LF.
void NormaliseLineEnds(std::string& data)
{
    char* const begin = data.data();
    char* const end = begin + data.size();
    char* out = static_cast<char*>(std::memchr(begin, '\r', data.size()));
    if (!out)
        return;
    const char* in = out;
    while (in < end) {
        if (*in != '\r') {
            *out++ = *in++;
            continue;
        }
        const char* run = in;
        while (run < end && *run == '\r')
            ++run;
        if (run < end && *run == '\n') {
            *out++ = '\n';
            in = run + 1;
        } else {
            // CRs on their own: each ends a line.
            for (; in < run; ++in)
                *out++ = '\n';
        }
    }
    data.resize(static_cast<size_t>(out - begin));
}

// Every line end found in one pass, so that reading a line is a look-up and the
// next read need not wait for this one's search.
void IndexLineEnds(const std::string& data, size_t lineFeeds, std::vector<uint32_t>& ends)
{
    const char* const p = data.data();
    const size_t n = data.size();
    // Room for four entries more: each block of 16 bytes writes four at once.
    ends.resize(lineFeeds + 1 + 4);
    uint32_t* out = ends.data();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lf)));
        // Lines are a few bytes long: the first four ends of a block are written
        // without a branch each (those beyond the real ones are overwritten later).
        const uint32_t base = static_cast<uint32_t>(i);
        const int found = kBitsSet[mask & 0xFF] + kBitsSet[mask >> 8];
        for (int k = 0; k < 4; ++k) {
            out[k] = base + static_cast<uint32_t>(std::countr_zero(mask));
            mask &= mask - 1;
        }
        for (int k = 4; k < found; ++k) {
            out[k] = base + static_cast<uint32_t>(std::countr_zero(mask));
            mask &= mask - 1;
        }
        out += found;
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == '\n')
            *out++ = static_cast<uint32_t>(i);
    }
    // The last line ends at the end of the data, with or without a line feed.
    *out = static_cast<uint32_t>(n);
    ends.resize(lineFeeds + 1);
}

}  // namespace

void PrepareKLText(TKLText& text)
try {
    size_t lineFeeds = 0;
    if (!CountCrLfLineEnds(text.data.data(), text.data.size(), lineFeeds)) {
        NormaliseLineEnds(text.data);
        lineFeeds = static_cast<size_t>(std::count(text.data.begin(), text.data.end(), '\n'));
    }
    IndexLineEnds(text.data, lineFeeds, text.lineEnds);
    text.error.clear();
    text.ok = true;
} catch (const std::bad_alloc&) {
    // What was taken is given back first.
    text = TKLText{};
    text.error = std::strerror(ENOMEM);
}

bool CKLFile::Close()
{
    bool ok = true;
    // A file of a set waits, complete, for the set to replace them all.
    if (m_pFile->IsOpen()) {
        // A failed hand-over leaves the file failed, so it is not made the file.
        const bool flushed = FlushOut();
        ok = (m_pFile == &m_own ? m_pFile->Commit() : m_pFile->Finish()) && flushed;
    }
    Reset();
    return ok;
}

void CKLFile::Discard()
{
    m_iOutLen = 0;
    if (m_pFile->IsOpen()) {
        m_pFile->Discard();
        Reset();
    }
}

// ---- writers ---------------------------------------------------------------------------

bool CKLFile::FlushOut()
{
    if (m_bOutFailed)
        return false;
    if (m_iOutLen == 0)
        return true;
    const bool ok = m_pFile->Write(std::string_view(m_pOut.get(), m_iOutLen));
    m_iOutLen = 0;
    m_bOutFailed = !ok;
    return ok;
}

char* CKLFile::OutRoom(size_t n)
{
    if (!m_pFile->IsOpen() || m_bOutFailed)
        return nullptr;
    if (!m_pOut)
        m_pOut = std::make_unique<char[]>(kOutSize);
    if (m_iOutLen + n > kOutSize && !FlushOut())
        return nullptr;
    return n <= kOutSize ? m_pOut.get() + m_iOutLen : nullptr;
}

bool CKLFile::WriteLine(std::string_view line)
{
    char* out = OutRoom(line.size() + 2);
    if (!out) {
        // Only a line longer than the whole output buffer gets here with a file.
        if (!m_pFile->IsOpen() || m_bOutFailed || !FlushOut())
            return false;
        m_bOutFailed = !(m_pFile->Write(line) && m_pFile->Write("\r\n"));
        return !m_bOutFailed;
    }
    std::memcpy(out, line.data(), line.size());
    out[line.size()] = '\r';
    out[line.size() + 1] = '\n';
    OutCommit(line.size() + 2);
    return true;
}

bool CKLFile::WriteTagLine(std::string_view marker, std::string_view tag)
{
    char buf[256];
    if (marker.size() + tag.size() > sizeof buf)
        return WriteLine(std::string(marker) + std::string(tag));
    std::memcpy(buf, marker.data(), marker.size());
    std::memcpy(buf + marker.size(), tag.data(), tag.size());
    return WriteLine(std::string_view(buf, marker.size() + tag.size()));
}

bool CKLFile::WriteIndex(std::string_view tag)
{
    return WriteTagLine(kIndex, tag);
}

bool CKLFile::WriteIndexEnd(std::string_view tag)
{
    return WriteTagLine(kIndexEnd, tag);
}

bool CKLFile::WriteText(std::string_view text)
{
    if (text.find_first_of("\r\n") == std::string_view::npos)
        return WriteLine(text);
    // A line break inside a value would shift every later field of the record.
    std::string clean(text);
    std::replace(clean.begin(), clean.end(), '\r', ' ');
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    return WriteLine(clean);
}

bool CKLFile::WriteFormatted(const char* fmt, ...)
{
    if (!m_pFile->IsOpen() || !fmt)
        return false;
    va_list args;
    va_start(args, fmt);
    std::string text = StrFormatV(fmt, args);
    va_end(args);
    if (text.size() > KL_MAX_LINE)
        text.resize(KL_MAX_LINE);
    return WriteText(text);
}

bool CKLFile::WriteHex(uint32_t value)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, 16);
    return WriteLine(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

bool CKLFile::WriteInt(int32_t value)
{
    // Straight into the output: the most frequent line of all.
    char* out = OutRoom(13);
    if (!out)
        return false;
    char* end = std::to_chars(out, out + 11, value).ptr;
    *end++ = '\r';
    *end++ = '\n';
    OutCommit(static_cast<size_t>(end - out));
    return true;
}

bool CKLFile::WriteU16(uint32_t value)
{
    return WriteInt(static_cast<int32_t>(value & 0xFFFFu));
}

bool CKLFile::WriteS16(int32_t value)
{
    return WriteInt(static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)));
}

bool CKLFile::WriteU8(uint32_t value)
{
    return WriteInt(static_cast<int32_t>(value & 0xFFu));
}

bool CKLFile::WriteS8(int32_t value)
{
    return WriteInt(static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF)));
}

bool CKLFile::WriteIntArray(const int32_t* values, size_t n)
{
    if (!m_pFile->IsOpen())
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!WriteInt(values[i]))
            return false;
    }
    return true;
}

bool CKLFile::WriteByteList(const uint8_t* values, size_t n)
{
    if (!m_pFile->IsOpen())
        return false;
    std::string line(n * 4, '\0');
    char* out = line.data();
    for (size_t i = 0; i < n; ++i) {
        if (i)
            *out++ = ',';
        out = std::to_chars(out, out + 3, values[i]).ptr;
    }
    line.resize(static_cast<size_t>(out - line.data()));
    return WriteLine(line);
}

bool CKLFile::WriteByteLines(const uint8_t* values, size_t n)
{
    if (!m_pFile->IsOpen())
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!WriteU8(values[i]))
            return false;
    }
    return true;
}

bool CKLFile::WriteQuotedList(const char* texts, size_t n, size_t width)
{
    if (!m_pFile->IsOpen())
        return false;
    std::string line;
    line.reserve(n * (width + 3));
    for (size_t i = 0; i < n; ++i) {
        if (i)
            line += ',';
        line += '"';
        if (width > 0) {
            const char* text = texts + i * width;
            const size_t len = strnlen(text, width - 1);
            for (size_t k = 0; k < len; ++k) {
                char c = text[k];
                // A quote would end the text early; line breaks would split the line.
                if (c == '"')
                    c = '\'';
                else if (c == '\r' || c == '\n')
                    c = ' ';
                line += c;
            }
        }
        line += '"';
    }
    return WriteLine(line);
}

bool CKLFile::WriteVersion()
{
    return WriteIndex("VERSION") && WriteInt(static_cast<int32_t>(KL_VERSION_WRITTEN)) &&
           WriteIndexEnd("VERSION");
}

bool CKLFile::WriteRawLines(std::string_view lines)
{
    if (!m_pFile->IsOpen())
        return false;
    while (!lines.empty()) {
        const size_t lf = lines.find('\n');
        const std::string_view line = lines.substr(0, lf);
        if (!WriteLine(line))
            return false;
        if (lf == std::string_view::npos)
            break;
        lines.remove_prefix(lf + 1);
    }
    return true;
}

// ---- reading lines ---------------------------------------------------------------------

// Every value read passes here: kept inside its callers.
__attribute__((always_inline)) inline bool CKLFile::NextRawLine()
{
    if (m_pos >= m_data.size())
        return false;
    const char* begin = m_data.data() + m_pos;
    // The index ends with the end of the data, so a last line without a line feed
    // ends there; a stray carriage return there is dropped like a line end.
    const size_t end = m_aLineEnds[m_iLine++];
    size_t len = end - m_pos;
    m_pos = std::min(end + 1, m_data.size());
    if (len > 0 && begin[len - 1] == '\r')
        --len;
    m_line = std::string_view(begin, len);
    return true;
}

__attribute__((always_inline)) inline CKLFile::LineKind CKLFile::NextValueLine()
{
    m_savedPos = m_pos;
    m_iSavedLine = m_iLine;
    for (;;) {
        if (!NextRawLine())
            return LineKind::End;
        if (m_line.empty() || m_line.front() != ';')
            break;
    }
    if (!m_line.empty() && m_line.front() == '%') {
        Seek(m_savedPos, m_iSavedLine);
        return LineKind::Section;
    }
    return LineKind::Value;
}

bool CKLFile::ReadNumber(int32_t& value)
{
    if (!m_reading)
        return false;
    if (NextValueLine() == LineKind::Section) {
        value = 0;
        return false;
    }
    // At the end of the data the line read last is parsed again.
    // Plain numbers of up to 9 digits (nearly every value line) cannot overflow and
    // need none of the general parse's cases.
    const char* p = m_line.data();
    size_t n = m_line.size();
    const bool negative = n > 1 && *p == '-';
    if (negative) {
        ++p;
        --n;
    }
    if (n - 1 < 9) {
        uint32_t v = 0;
        size_t i = 0;
        for (; i < n; ++i) {
            const uint32_t d = static_cast<uint32_t>(static_cast<unsigned char>(p[i])) - '0';
            if (d > 9)
                break;
            v = v * 10 + d;
        }
        if (i == n) {
            value = negative ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
            return true;
        }
    }
    value = ParseDecimal(m_line);
    return true;
}

// ---- readers ---------------------------------------------------------------------------

bool CKLFile::ReadText(char* dst, size_t size)
{
    if (!m_reading)
        return false;
    if (NextValueLine() == LineKind::Section)
        return false;
    CopyCut(dst, size, m_line);
    return true;
}

bool CKLFile::ReadText(std::string& dst)
{
    if (!m_reading)
        return false;
    if (NextValueLine() == LineKind::Section)
        return false;
    dst.assign(m_line);
    return true;
}

bool CKLFile::ReadIntArray(int32_t* values, size_t n)
{
    if (!m_reading)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!Number(values[i])) {
            std::fill(values + i, values + n, 0);
            return false;
        }
    }
    return true;
}

bool CKLFile::ReadByteLines(uint8_t* values, size_t n)
{
    if (!m_reading)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!ReadU8(values[i])) {
            std::fill(values + i, values + n, uint8_t{0});
            return false;
        }
    }
    return true;
}

bool CKLFile::ReadByteList(uint8_t* values, size_t n)
{
    if (!m_reading)
        return false;
    if (NextValueLine() == LineKind::Section) {
        std::fill(values, values + n, uint8_t{0});
        return false;
    }
    const char* p = m_line.data();
    const char* const end = p + m_line.size();
    size_t i = 0;
    for (; i < n; ++i) {
        values[i] = static_cast<uint8_t>(ParseDecimal(std::string_view(p, static_cast<size_t>(end - p))) & 0xFF);
        const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
        if (!comma) {
            ++i;
            break;
        }
        p = comma + 1;
    }
    std::fill(values + i, values + n, uint8_t{0});
    return true;
}

bool CKLFile::ReadQuotedList(char* dst, size_t n, size_t width)
{
    if (!m_reading)
        return false;
    if (NextValueLine() == LineKind::Section) {
        for (size_t i = 0; i < n && width > 0; ++i)
            dst[i * width] = '\0';
        return false;
    }
    const std::string_view line = m_line.substr(0, KL_MAX_LINE);
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        char* entry = dst + i * width;
        const size_t open = line.find('"', pos);
        const size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close == std::string_view::npos) {
            // No further pair: this entry and every later one get the unparsed rest.
            const std::string_view rest = line.substr(std::min(pos, line.size()));
            for (size_t k = i; k < n; ++k)
                CopyCut(dst + k * width, width, rest);
            break;
        }
        CopyCut(entry, width, line.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return true;
}

bool CKLFile::FindIndex(std::string_view tag)
{
    if (!m_reading)
        return false;
    const size_t start = m_pos;
    const size_t startLine = m_iLine;
    if (m_pos >= m_data.size())
        return false;
    while (NextRawLine()) {
        if (IsTagLine(m_line, kIndex, tag)) {
            m_aOpenSections.emplace_back(tag);
            return true;
        }
        // The search stays inside the section that encloses the start.
        if (StartsWith(m_line, kIndexEnd)) {
            Seek(start, startLine);
            return false;
        }
    }
    return false;
}

bool CKLFile::FindIndexEnd(std::string_view tag)
{
    if (!m_reading)
        return false;
    // The sections around this one, and those entered inside it and not left:
    // their end lines are passed over first.
    const auto it = std::find(m_aOpenSections.rbegin(), m_aOpenSections.rend(), tag);
    const size_t level = it == m_aOpenSections.rend() ? m_aOpenSections.size()
                                                        : static_cast<size_t>(m_aOpenSections.rend() - it) - 1;
    std::vector<std::string_view> inner;
    for (size_t i = level + 1; i < m_aOpenSections.size(); ++i)
        inner.emplace_back(m_aOpenSections[i]);
    auto encloses = [&](std::string_view t) {
        for (size_t i = 0; i < level && i < m_aOpenSections.size(); ++i) {
            if (m_aOpenSections[i] == t)
                return true;
        }
        return false;
    };
    auto leave = [&]() {
        if (level < m_aOpenSections.size())
            m_aOpenSections.resize(level);
    };
    for (;;) {
        const size_t lineStart = m_pos;
        const size_t lineIndex = m_iLine;
        if (!NextRawLine())
            break;
        if (StartsWith(m_line, kIndexEnd)) {
            const std::string_view t = m_line.substr(kIndexEnd.size());
            const auto open = std::find(inner.rbegin(), inner.rend(), t);
            if (open != inner.rend()) {
                inner.resize(static_cast<size_t>(inner.rend() - open) - 1);
                continue;
            }
            if (t == tag) {
                leave();
                return true;
            }
            if (encloses(t)) {
                // The end line is missing: the section ends where the one around it does.
                Seek(lineStart, lineIndex);
                NoteDamage(std::string(tag), StrFormat("no \"%%INDEXEND%%%.*s\" line; the section was taken to end here",
                                                       static_cast<int>(tag.size()), tag.data()),
                           LineNumberAt(lineStart));
                leave();
                return false;
            }
            // An end line of a section that was never opened is passed over.
        } else if (StartsWith(m_line, kIndex)) {
            const std::string_view t = m_line.substr(kIndex.size());
            if (inner.empty() && t == tag) {
                // The next section of the same kind starts: the end line is missing.
                Seek(lineStart, lineIndex);
                NoteDamage(std::string(tag), StrFormat("no \"%%INDEXEND%%%.*s\" line; the section was taken to end here",
                                                       static_cast<int>(tag.size()), tag.data()),
                           LineNumberAt(lineStart));
                leave();
                return false;
            }
            inner.push_back(t);
        }
    }
    if (!m_data.empty())
        NoteDamage(std::string(tag), StrFormat("no \"%%INDEXEND%%%.*s\" line before the end of the file",
                                               static_cast<int>(tag.size()), tag.data()),
                   LineNumberAt(m_data.size()));
    leave();
    return false;
}

bool CKLFile::CaptureToIndexEnd(std::string_view tag, std::string& lines)
{
    lines.clear();
    if (!m_reading)
        return false;
    const size_t start = m_pos;
    const bool found = FindIndexEnd(tag);
    size_t stop = m_pos;
    if (found) {
        // Without the end line itself.
        stop = m_line.data() - m_data.data();
    }
    lines.assign(m_data, start, stop - start);
    std::erase(lines, '\r');  // every CR left in the data is the CR of a CR LF
    if (!lines.empty() && lines.back() != '\n')
        lines += '\n';
    return found;
}

void CKLFile::NoteDamage(const std::string& where, const std::string& what, int line)
{
    if (!m_pReport)
        return;
    m_pReport->Damaged(m_name, line > 0 ? line : LastLineNumber(), where, what);
}

int CKLFile::LineNumberAt(size_t pos) const
{
    if (pos == SIZE_MAX)
        return 0;
    pos = std::min(pos, m_data.size());
    return 1 + static_cast<int>(std::count(m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

size_t CKLFile::LastLineMark() const
{
    if (!m_reading || m_line.data() == nullptr || m_data.empty())
        return SIZE_MAX;
    const char* p = m_line.data();
    if (p < m_data.data() || p > m_data.data() + m_data.size())
        return SIZE_MAX;
    return static_cast<size_t>(p - m_data.data());
}

int CKLFile::LastLineNumber() const
{
    const size_t mark = LastLineMark();
    return mark == SIZE_MAX ? 0 : LineNumberAt(mark);
}

int CKLFile::NextLineNumber() const
{
    return m_reading ? LineNumberAt(m_pos) : 0;
}

std::string_view CKLFile::RawLineAt(size_t pos, size_t* next) const
{
    if (pos >= m_data.size()) {
        *next = m_data.size();
        return {};
    }
    const size_t lf = m_data.find('\n', pos);
    size_t end = lf == std::string::npos ? m_data.size() : lf;
    *next = lf == std::string::npos ? m_data.size() : lf + 1;
    if (end > pos && m_data[end - 1] == '\r')
        --end;
    return std::string_view(m_data).substr(pos, end - pos);
}

std::string_view CKLFile::PeekRawLine() const
{
    size_t next = 0;
    return m_reading ? RawLineAt(m_pos, &next) : std::string_view();
}

std::string_view CKLFile::PeekSecondRawLine() const
{
    if (!m_reading)
        return {};
    size_t next = 0;
    RawLineAt(m_pos, &next);
    return RawLineAt(next, &next);
}

std::string_view CKLFile::PeekSectionLine() const
{
    if (!m_reading)
        return {};
    size_t pos = m_pos;
    while (pos < m_data.size()) {
        size_t next = 0;
        const std::string_view line = RawLineAt(pos, &next);
        if (!line.empty() && line.front() == '%')
            return line;
        pos = next;
    }
    return {};
}

bool CKLFile::PeekRestOfLine(char* dst, size_t size) const
{
    if (!dst || size == 0)
        return false;
    dst[0] = '\0';
    if (!m_reading || m_data.empty())
        return false;
    const size_t limit = size >= 2 ? size - 2 : 0;
    size_t n = 0;
    for (size_t p = m_pos; p < m_data.size() && n < limit; ++p, ++n) {
        const char c = m_data[p];
        if (c == '\r' || c == '\n' || c == '\0')
            break;
        dst[n] = c;
    }
    dst[n] = '\0';
    return true;
}

// ---- version ---------------------------------------------------------------------------

bool CKLFile::ReadVersion()
{
    if (!m_reading)
        return false;
    if (!FindIndex("VERSION")) {
        m_readVersion = 1;
        return true;
    }
    uint32_t v = 0;
    ReadInt(v);
    // Files of an older major count as the newest minor of their major.
    if ((v >> 16) < (KL_VERSION_WRITTEN >> 16))
        v |= 0xFFFFu;
    m_readVersion = v;
    FindIndexEnd("VERSION");
    return true;
}
