/*
 * Helpers for record tests. Writing and reading go through a real file in a temporary directory,
 * and CRLF line splitting and joining let tests edit written text line by line.
 */
#pragma once

#include "persistence/KLFile.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Writes records through a real file and returns its bytes.
inline std::string WriteRecords(const std::function<bool(CKLFile&)>& write)
{
    TempDir dir;
    const std::string path = dir.File("out.sav");
    CKLFile f;
    EXPECT_TRUE(f.OpenWrite(path));
    // EXPECT keeps going on failure, so whatever bytes were written are still returned.
    EXPECT_TRUE(write(f));
    EXPECT_TRUE(f.Close());
    return ReadBytes(path);
}

// Reads records from the given bytes through a real file, as data of the given version.
inline void ReadRecords(const std::string& bytes, uint32_t version, const std::function<void(CKLFile&)>& read)
{
    TempDir dir;
    const std::string path = dir.File("in.sav");
    WriteBytes(path, bytes);
    CKLFile f;
    // ASSERT returns from this function on failure, so read is never called.
    ASSERT_TRUE(f.OpenRead(path));
    f.SetReadVersion(version);
    read(f);
}

inline std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        // A last line without CRLF is kept, and a trailing CRLF adds no empty line: "x\r\n" and
        // "x" both give the single line x.
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

inline std::vector<std::string> DateLines(int day, int month, int year)
{
    return {"%INDEX%DATE", std::to_string(day), std::to_string(month), std::to_string(year), "%INDEXEND%DATE"};
}
