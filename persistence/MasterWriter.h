#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Magic of the game's master file: the bytes "BFDB".
constexpr uint32_t MASTER_MAGIC = 0x42444642u;
// Marks between the sections of the body: the bytes "GLDT".
constexpr uint32_t MASTER_GLDT = 0x54444C47u;
constexpr size_t MASTER_HEADER_SIZE = 16;

// A four-character tag as the 32-bit value whose little-endian bytes are the tag.
constexpr uint32_t MasterTag(const char (&tag)[5])
{
    return uint32_t(uint8_t(tag[0])) | uint32_t(uint8_t(tag[1])) << 8 | uint32_t(uint8_t(tag[2])) << 16 |
           uint32_t(uint8_t(tag[3])) << 24;
}

// Checksum of a master body: each byte taken as signed, sum = sum * 37 + b, kept to 28 bits.
uint32_t MasterChecksum(std::string_view body);

// A value kept in hundredths, as the float the game reads: worked out in double and
// rounded once, so it is the float nearest to hundredths / 100 (80 gives 0x3F4CCCCD;
// 80 * 0.01f would give 0x3F4CCCCC).
float MasterHundredths(int hundredths);

// Writes the game's master file in two passes over the same block writers: a sizing
// pass that only counts bytes, then a writing pass into one buffer of exactly the
// counted size. All numbers are little-endian.
//
// Block lengths: a block opened with BeginBlock writes a 32-bit length before its
// content. The sizing pass measures it; the writing pass writes what was measured and
// checks that the same number of bytes followed. Blocks are matched by their order,
// which both passes share.
//
// Any disagreement between the passes (a write past the counted size, a block of
// another length, fewer bytes than counted) marks the writer failed; a failed writer
// never produces a file.
class CMasterWriter {
public:
    CMasterWriter() = default;
    CMasterWriter(const CMasterWriter&) = delete;
    CMasterWriter& operator=(const CMasterWriter&) = delete;

    // Starts (again) with the sizing pass: counter 0, no buffer, no block lengths.
    void Reset();
    // Ends the sizing pass and allocates the buffer of the counted size. False when the
    // buffer cannot be had or a block was left open.
    bool BeginWriting();

    bool IsSizing() const { return !m_writing; }
    bool Failed() const { return m_failed; }
    // Bytes counted (sizing) or written (writing) so far.
    size_t Size() const { return m_writing ? m_pos : m_size; }
    // The size the sizing pass counted.
    size_t CountedSize() const { return m_writing ? m_counted : m_size; }

    // ---- primitive writes --------------------------------------------------------------
    void Byte(uint32_t value);
    void U16(uint32_t value);
    void U32(uint32_t value);
    void S32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void Float(float value);
    void Raw(const void* data, size_t n);
    void U32Array(const uint32_t* values, size_t n);
    void S32Array(const int32_t* values, size_t n);
    // A 32-bit n, then n bytes.
    void Blob(const void* data, size_t n);
    // The characters up to the first zero (at most maxLength of them), then a zero.
    void Text(std::string_view text);
    void Text(const char* text, size_t maxLength);
    // Sizing pass only: counts n bytes written by some other means later.
    void AddSize(size_t n);

    // ---- block lengths -----------------------------------------------------------------
    // Writes the block's 32-bit length and returns its handle for EndBlock.
    size_t BeginBlock();
    // The length of the block as measured (sizing pass) or checked (writing pass).
    uint32_t EndBlock(size_t handle);

    // ---- the file ----------------------------------------------------------------------
    // The body written so far (writing pass).
    std::string_view Body() const { return std::string_view(m_buffer.get(), m_writing ? m_pos : 0); }
    // The 16-byte header of the finished body.
    std::string Header(uint32_t version) const;
    // Checks that the writing pass filled the buffer exactly, then writes header and body
    // through a temporary file that replaces path only when complete. The old file stays
    // on any failure.
    bool WriteFile(const std::string& path, uint32_t version);
    // Frees the buffer.
    void Release();

private:
    void Put(const void* data, size_t n);

    bool m_writing = false;
    bool m_failed = false;
    size_t m_size = 0;
    size_t m_counted = 0;
    size_t m_pos = 0;
    std::unique_ptr<char[]> m_buffer;
    struct TBlock {
        size_t start = 0;
        uint32_t length = 0;
        bool open = false;
    };
    std::vector<TBlock> m_blocks;
    size_t m_nextBlock = 0;
};
