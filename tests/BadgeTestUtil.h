/*
 * Builds byte fixtures for badge tests: an in-memory BIGF archive whose index and data are laid
 * out in one pass, and small picture files on disk.
 */
#pragma once

#include "TestUtil.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A plain "BIGF" archive with the named entries, each holding a few bytes.
inline std::string BuildBadgeBig(const std::vector<std::string>& names)
{
    // Writes v big-endian into four bytes that are already reserved in the string.
    auto put32 = [](std::string& s, size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            s[at + static_cast<size_t>(k)] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
    };
    std::string index;
    for (const auto& n : names)
        index += std::string(8, '\0') + n + '\0';
    // Offset 12 gets the size of the header plus the index. For {"a"} that is 16 + 10 = 26, which
    // is also the first entry's data offset.
    std::string big = "BIGF" + std::string(12, '\0') + index;
    put32(big, 8, static_cast<uint32_t>(names.size()));
    put32(big, 12, static_cast<uint32_t>(big.size()));
    size_t rec = 16;
    for (const auto& n : names) {
        put32(big, rec, static_cast<uint32_t>(big.size()));
        put32(big, rec + 4, 4);
        big += "TGA!";
        rec += 8 + n.size() + 1;
    }
    // The total size goes in last, once every entry's data has been appended.
    put32(big, 4, static_cast<uint32_t>(big.size()));
    return big;
}

// A small picture file at dir/relative, folders created as needed.
inline void TouchBadge(const TempDir& dir, const std::string& relative)
{
    const std::filesystem::path path = dir.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path.string(), "TGA!");
}
