#pragma once

// A small compressor for the byte-code form, so that tests can build streams of
// any shape. Independent of the decoder: it packs commands straight from the
// field layout (literal count, copy length, distance) of each command kind.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testpack {

// Which command kinds a stream used; lets a test prove it covered them.
struct Stats {
    int shortCopies = 0;   // 2-byte commands
    int mediumCopies = 0;  // 3-byte commands
    int longCopies = 0;    // 4-byte commands
    int farCopies = 0;     // 4-byte commands reaching beyond 65,536 bytes
    int literalRuns = 0;
};

inline void Header(std::string& out, uint32_t size)
{
    out += '\x10';
    out += '\xFB';
    out += static_cast<char>((size >> 16) & 0xFF);
    out += static_cast<char>((size >> 8) & 0xFF);
    out += static_cast<char>(size & 0xFF);
}

// Emits whole runs of four literals until at most three are left.
inline void FlushRuns(std::string& out, std::string_view& pending, Stats& st)
{
    while (pending.size() >= 4) {
        const size_t n = std::min<size_t>(pending.size() & ~size_t{3}, 112);
        out += static_cast<char>(0xE0 + n / 4 - 1);
        out.append(pending.substr(0, n));
        pending.remove_prefix(n);
        ++st.literalRuns;
    }
}

// One copy command with up to three literals in front; length and distance must fit
// one of the three kinds.
inline void Copy(std::string& out, std::string_view literals, size_t length, size_t distance, Stats& st)
{
    const auto lit = static_cast<unsigned>(literals.size());
    const size_t dm = distance - 1;
    if (length >= 3 && length <= 10 && distance <= 1024) {
        out += static_cast<char>(((dm >> 8) << 5) | ((length - 3) << 2) | lit);
        out += static_cast<char>(dm & 0xFF);
        ++st.shortCopies;
    } else if (length >= 4 && length <= 67 && distance <= 16384) {
        out += static_cast<char>(0x80 | (length - 4));
        out += static_cast<char>((lit << 6) | (dm >> 8));
        out += static_cast<char>(dm & 0xFF);
        ++st.mediumCopies;
    } else {
        out += static_cast<char>(0xC0 | ((dm >> 16) << 4) | (((length - 5) >> 8) << 2) | lit);
        out += static_cast<char>((dm >> 8) & 0xFF);
        out += static_cast<char>(dm & 0xFF);
        out += static_cast<char>((length - 5) & 0xFF);
        ++st.longCopies;
        if (distance > 65536)
            ++st.farCopies;
    }
    out.append(literals);
}

// Greedy compression with a table of the last place each 4-byte sequence was seen.
inline std::string Compress(std::string_view data, Stats* stats = nullptr)
{
    Stats st;
    std::string out;
    Header(out, static_cast<uint32_t>(data.size()));
    std::vector<int64_t> last(1 << 16, -1);
    auto hash = [&](size_t i) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v = v * 131 + static_cast<uint8_t>(data[i + k]);
        return v & 0xFFFF;
    };
    size_t litStart = 0;
    size_t i = 0;
    while (i + 4 <= data.size()) {
        const uint32_t h = hash(i);
        const int64_t cand = last[h];
        last[h] = static_cast<int64_t>(i);
        size_t len = 0;
        if (cand >= 0 && i - static_cast<size_t>(cand) <= 131072) {
            const auto c = static_cast<size_t>(cand);
            while (i + len < data.size() && len < 1028 && data[c + len] == data[i + len])
                ++len;
        }
        if (len < 5) {
            ++i;
            continue;
        }
        std::string_view pending = data.substr(litStart, i - litStart);
        FlushRuns(out, pending, st);
        Copy(out, pending, len, i - static_cast<size_t>(cand), st);
        for (size_t k = 1; k < len && i + k + 4 <= data.size(); ++k)
            last[hash(i + k)] = static_cast<int64_t>(i + k);
        i += len;
        litStart = i;
    }
    std::string_view pending = data.substr(litStart);
    FlushRuns(out, pending, st);
    out += static_cast<char>(0xFC | pending.size());
    out.append(pending);
    if (stats)
        *stats = st;
    return out;
}

}  // namespace testpack
