/*
 * Expands the byte-code compressed form into a string. Unpack checks the header and sizes the
 * output from the announced length. It then walks the commands, each copying literal bytes from
 * the stream and then repeating earlier output, and any out-of-bounds read or write fails.
 * DecompressTo and Decompress wrap it so their target changes only on success.
 */
#include "persistence/Decompress.h"

#include <cstring>

bool IsCompressed(const void* data, size_t length)
{
    const auto* p = static_cast<const uint8_t*>(data);
    return length >= 2 && p[0] == COMPRESSED_MAGIC_0 && p[1] == COMPRESSED_MAGIC_1;
}

uint32_t UnpackedSize(const void* data, size_t length)
{
    if (length < COMPRESSED_HEADER_SIZE || !IsCompressed(data, length))
        return 0;
    const auto* p = static_cast<const uint8_t*>(data);
    return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 8) | p[4];
}

namespace {

// No command yields more than 257 bytes per byte of stream (a 4-byte command
// copying 1028), so a larger announced size cannot be met; refusing it early
// spares a useless allocation of up to 16 MB.
constexpr size_t kMaxYieldPerByte = 257;

bool Unpack(std::string_view in, std::string& result)
{
    const uint32_t size = UnpackedSize(in.data(), in.size());
    if (in.size() < COMPRESSED_HEADER_SIZE || !IsCompressed(in))
        return false;
    if (size > (in.size() - COMPRESSED_HEADER_SIZE) * kMaxYieldPerByte)
        return false;

    const auto* src = reinterpret_cast<const uint8_t*>(in.data());
    const size_t srcEnd = in.size();
    size_t s = COMPRESSED_HEADER_SIZE;
    result.assign(size, '\0');
    auto* dst = reinterpret_cast<uint8_t*>(result.data());
    size_t d = 0;

    while (s < srcEnd) {
        const uint8_t f = src[s];
        size_t literals = 0;
        size_t copy = 0;
        size_t distance = 0;
        size_t commandBytes = 1;
        bool end = false;
        // The top bits pick the command length: below 0x80 two bytes, below 0xC0 three, below 0xE0
        // four, and the rest one byte.
        if (f < 0x80) {
            commandBytes = 2;
        } else if (f < 0xC0) {
            commandBytes = 3;
        } else if (f < 0xE0) {
            commandBytes = 4;
        }
        // A command cut off by the end of the input is a damaged stream.
        if (srcEnd - s < commandBytes)
            return false;
        const uint8_t* c = src + s;
        // Example: f = 0x25 with c[1] = 0x10 gives 1 literal, copy ((0x25 >> 2) & 7) + 3 = 4 and
        // distance (1 << 8) + 0x10 + 1 = 273.
        if (f < 0x80) {
            literals = f & 3u;
            copy = ((f >> 2) & 7u) + 3;
            distance = (static_cast<size_t>(f >> 5) << 8) + c[1] + 1;
        } else if (f < 0xC0) {
            literals = c[1] >> 6;
            copy = (f & 0x3Fu) + 4;
            distance = (static_cast<size_t>(c[1] & 0x3Fu) << 8) + c[2] + 1;
        } else if (f < 0xE0) {
            literals = f & 3u;
            copy = (static_cast<size_t>((f >> 2) & 3u) << 8) + c[3] + 5;
            distance = (static_cast<size_t>(f & 0x10u) << 12) + (static_cast<size_t>(c[1]) << 8) + c[2] + 1;
        } else if (f <= 0xFB) {
            literals = ((f & 0x1Fu) + 1) * 4;
        } else {
            literals = f & 3u;
            end = true;
        }
        s += commandBytes;

        if (srcEnd - s < literals || size - d < literals)
            return false;
        std::memcpy(dst + d, src + s, literals);
        s += literals;
        d += literals;

        if (copy > 0) {
            // A distance greater than d would reach before the output's start; d never exceeds
            // size, so size - d cannot wrap.
            if (distance > d || size - d < copy)
                return false;
            // Byte by byte: source and destination may overlap to repeat a pattern.
            const uint8_t* from = dst + d - distance;
            for (size_t i = 0; i < copy; ++i)
                dst[d + i] = from[i];
            d += copy;
        }
        if (end)
            break;
    }
    // Input running out between commands also ends the loop, and any shortfall against the
    // announced size fails.
    return d == size;
}

}  // namespace

bool DecompressTo(std::string_view in, std::string& out)
{
    // The output is built in a local, so out is replaced only once the whole stream has decoded.
    std::string result;
    const bool ok = Unpack(in, result);
    if (ok)
        out = std::move(result);
    else
        out.clear();
    return ok;
}

bool Decompress(std::string& data)
{
    std::string out;
    if (!DecompressTo(data, out))
        return false;
    data = std::move(out);
    return true;
}
