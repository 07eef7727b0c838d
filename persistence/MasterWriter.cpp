/*
 * Every primitive write goes through Put, which only adds to a counter while sizing and copies
 * into the fixed buffer while writing. BeginBlock and EndBlock record block starts and lengths in
 * the sizing pass and replay them by order in the writing pass. Callers must therefore run the
 * same writes twice, with BeginWriting between the passes. Header and WriteFile then turn the
 * filled buffer into the file.
 */
#include "persistence/MasterWriter.h"

#include "common/FileUtil.h"

#include <cstring>
#include <new>

uint32_t MasterChecksum(std::string_view body)
{
    // sum = sum * 37 + b cut to 28 bits after every byte equals the same sum taken
    // modulo 2^32 and cut once at the end; eight bytes per step then shorten the
    // chain of multiplications that wait for each other.
    auto byte = [](char c) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))); };
    // These are powers of 37 modulo 2^32. A group of eight bytes weights its first byte by k7 down
    // to its last by 1, so one step equals eight single-byte steps.
    constexpr uint32_t k1 = 37u, k2 = k1 * k1, k3 = k2 * k1, k4 = k3 * k1, k5 = k4 * k1, k6 = k5 * k1,
                       k7 = k6 * k1, k8 = k7 * k1;
    const char* p = body.data();
    const size_t n = body.size();
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint32_t hi = byte(p[i]) * k7 + byte(p[i + 1]) * k6 + byte(p[i + 2]) * k5 + byte(p[i + 3]) * k4;
        const uint32_t lo = byte(p[i + 4]) * k3 + byte(p[i + 5]) * k2 + byte(p[i + 6]) * k1 + byte(p[i + 7]);
        sum = sum * k8 + hi + lo;
    }
    for (; i < n; ++i)
        sum = sum * k1 + byte(p[i]);
    // Only the low 28 bits are kept; an empty body gives 0.
    return sum & 0x0FFFFFFFu;
}

void CMasterWriter::Reset()
{
    m_writing = false;
    m_failed = false;
    m_size = 0;
    m_counted = 0;
    m_pos = 0;
    m_buffer.reset();
    m_blocks.clear();
    m_nextBlock = 0;
}

bool CMasterWriter::BeginWriting()
{
    if (m_writing || m_failed)
        return false;
    for (const TBlock& block : m_blocks) {
        if (block.open) {
            m_failed = true;
            return false;
        }
    }
    // Blocks of 4 GiB and more cannot carry their length.
    if (m_size > UINT32_MAX) {
        m_failed = true;
        return false;
    }
    // An empty body still gets one byte, so a null pointer here can only mean the allocation
    // failed.
    m_buffer.reset(new (std::nothrow) char[m_size == 0 ? 1 : m_size]);
    if (!m_buffer) {
        m_failed = true;
        return false;
    }
    m_writing = true;
    // From here m_counted is the fixed capacity that Put checks against, and m_size no longer
    // changes.
    m_counted = m_size;
    m_pos = 0;
    m_nextBlock = 0;
    return true;
}

void CMasterWriter::Put(const void* data, size_t n)
{
    if (!m_writing) {
        m_size += n;
        return;
    }
    // The test is written as n > m_counted - m_pos, which cannot wrap because m_pos never passes
    // m_counted. Once the writer has failed, nothing more is copied.
    if (m_failed || n > m_counted - m_pos) {
        m_failed = true;
        return;
    }
    if (n > 0)
        std::memcpy(m_buffer.get() + m_pos, data, n);
    m_pos += n;
}

void CMasterWriter::Byte(uint32_t value)
{
    const uint8_t b = static_cast<uint8_t>(value);
    Put(&b, 1);
}

void CMasterWriter::U16(uint32_t value)
{
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Put(b, 2);
}

void CMasterWriter::U32(uint32_t value)
{
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Put(b, 4);
}

float MasterHundredths(int hundredths)
{
    return static_cast<float>(hundredths / 100.0);
}

void CMasterWriter::Float(float value)
{
    uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    U32(bits);
}

void CMasterWriter::Raw(const void* data, size_t n)
{
    Put(data, n);
}

void CMasterWriter::U32Array(const uint32_t* values, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        U32(values[i]);
}

void CMasterWriter::S32Array(const int32_t* values, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        S32(values[i]);
}

void CMasterWriter::Blob(const void* data, size_t n)
{
    U32(static_cast<uint32_t>(n));
    Put(data, n);
}

void CMasterWriter::Text(std::string_view text)
{
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    Put(text.data(), text.size());
    Byte(0);
}

void CMasterWriter::Text(const char* text, size_t maxLength)
{
    // A null pointer writes only the terminating zero. When no zero comes first, strnlen stops at
    // maxLength.
    Text(std::string_view(text, text ? strnlen(text, maxLength) : 0));
}

void CMasterWriter::AddSize(size_t n)
{
    if (!m_writing)
        m_size += n;
}

size_t CMasterWriter::BeginBlock()
{
    if (!m_writing) {
        // The length field is counted before the start is recorded, so the measured length covers
        // only the content.
        U32(0);
        m_blocks.push_back({m_size, 0, true});
        return m_blocks.size() - 1;
    }
    const size_t handle = m_nextBlock++;
    // A block the sizing pass never opened still writes its four bytes, but it fails the writer.
    if (handle >= m_blocks.size()) {
        m_failed = true;
        U32(0);
        return handle;
    }
    U32(m_blocks[handle].length);
    m_blocks[handle].start = m_pos;
    m_blocks[handle].open = true;
    return handle;
}

uint32_t CMasterWriter::EndBlock(size_t handle)
{
    if (handle >= m_blocks.size() || !m_blocks[handle].open) {
        m_failed = true;
        return 0;
    }
    TBlock& block = m_blocks[handle];
    block.open = false;
    if (!m_writing) {
        // A block whose start was recorded at 100 and which ends at 130 measures 30 bytes.
        const size_t length = m_size - block.start;
        block.length = static_cast<uint32_t>(length);
        return block.length;
    }
    // The writing pass only checks the length: a different byte count marks failure, and the
    // measured length is returned either way.
    if (m_pos - block.start != block.length)
        m_failed = true;
    return block.length;
}

std::string CMasterWriter::Header(uint32_t version) const
{
    const uint32_t values[4] = {MASTER_MAGIC, version, static_cast<uint32_t>(m_counted), MasterChecksum(Body())};
    std::string header(MASTER_HEADER_SIZE, '\0');
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            header[static_cast<size_t>(i * 4 + b)] = static_cast<char>(values[i] >> (8 * b));
    return header;
}

bool CMasterWriter::WriteFile(const std::string& path, uint32_t version)
{
    // Refuses a failed writer, a body short of the counted size, or a writing pass that opened
    // fewer blocks than sizing did.
    if (!m_writing || m_failed || m_pos != m_counted || m_nextBlock != m_blocks.size())
        return false;
    CAtomicFile file;
    if (!file.Open(path))
        return false;
    bool ok = file.Write(Header(version));
    // In pieces, so that the file's own buffer never grows to a copy of the body.
    constexpr size_t kPiece = 512u << 10;
    const std::string_view body = Body();
    for (size_t at = 0; ok && at < body.size(); at += kPiece)
        ok = file.Write(body.substr(at, kPiece));
    return ok && file.Commit();
}

void CMasterWriter::Release()
{
    // Block lengths, the failed flag and the counted size stay, so only Reset starts over.
    m_buffer.reset();
    m_pos = 0;
    m_counted = 0;
    m_writing = false;
}
