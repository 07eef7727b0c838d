#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The byte-code compressed form of the game's art: 0x10 0xFB, the uncompressed size
// as a 24-bit big-endian number, then commands that copy literal bytes from the
// stream and repeat earlier output.
constexpr size_t COMPRESSED_HEADER_SIZE = 5;
constexpr uint8_t COMPRESSED_MAGIC_0 = 0x10;
constexpr uint8_t COMPRESSED_MAGIC_1 = 0xFB;
// The size field has 24 bits, so no stream unpacks to more than this.
constexpr uint32_t COMPRESSED_MAX_UNPACKED = 0xFFFFFF;

// True when the data is at least two bytes long and begins with 0x10 0xFB.
bool IsCompressed(const void* data, size_t length);
inline bool IsCompressed(std::string_view data)
{
    return IsCompressed(data.data(), data.size());
}

// The size announced by a compressed header; 0 when the data is not compressed or
// too short to hold the whole header.
uint32_t UnpackedSize(const void* data, size_t length);
inline uint32_t UnpackedSize(std::string_view data)
{
    return UnpackedSize(data.data(), data.size());
}

// Decompresses in into out. Fails, leaving out empty, unless the header is present
// and the commands produce exactly the announced number of bytes without reading
// past the input or copying from before the start of the output. The stream ends at
// the end command or where the input runs out between two commands; bytes after an
// end command are ignored.
bool DecompressTo(std::string_view in, std::string& out);

// Replaces data with its decompressed form. On failure data is left as it was.
bool Decompress(std::string& data);
