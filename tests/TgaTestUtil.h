#pragma once

// Writes small TGA pictures for tests: 32-bit, top row first, uncompressed or
// run-length encoded. Pixels are 0xAARRGGBB.

#include <cstdint>
#include <string>
#include <vector>

namespace testtga {

inline void Pixel(std::string& out, uint32_t p)
{
    out += static_cast<char>(p & 0xFF);          // blue
    out += static_cast<char>((p >> 8) & 0xFF);   // green
    out += static_cast<char>((p >> 16) & 0xFF);  // red
    out += static_cast<char>((p >> 24) & 0xFF);  // alpha
}

inline std::string Make(int width, int height, const std::vector<uint32_t>& pixels, bool rle)
{
    std::string out(18, '\0');
    out[2] = static_cast<char>(rle ? 10 : 2);
    out[12] = static_cast<char>(width & 0xFF);
    out[13] = static_cast<char>(width >> 8);
    out[14] = static_cast<char>(height & 0xFF);
    out[15] = static_cast<char>(height >> 8);
    out[16] = 32;
    out[17] = 0x28;  // 8 alpha bits, top row first
    if (!rle) {
        for (uint32_t p : pixels)
            Pixel(out, p);
        return out;
    }
    // Packets never cross a row; runs of two or more become run packets.
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        int x = 0;
        while (x < width) {
            int run = 1;
            while (x + run < width && run < 128 && row[x + run] == row[x])
                ++run;
            if (run >= 2) {
                out += static_cast<char>(0x80 | (run - 1));
                Pixel(out, row[x]);
                x += run;
                continue;
            }
            int raw = 1;
            while (x + raw < width && raw < 128 && !(x + raw + 1 < width && row[x + raw] == row[x + raw + 1]))
                ++raw;
            out += static_cast<char>(raw - 1);
            for (int i = 0; i < raw; ++i)
                Pixel(out, row[x + i]);
            x += raw;
        }
    }
    return out;
}

// A width x height picture whose pixel (x, y) is f(x, y).
template <class F>
std::vector<uint32_t> Pixels(int width, int height, F f)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(f(x, y));
    return out;
}

}  // namespace testtga
