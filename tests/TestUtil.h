#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "kora-test-XXXXXX").string();
        if (char* made = ::mkdtemp(templ.data()))
            m_path = made;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(std::string_view name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Empty when a and b are equal, else the first differing line of each, so that a
// failed byte comparison of two text files stays readable.
inline std::string FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return "";
    size_t line = 1, start = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()) && a[i] == b[i]; ++i) {
        if (a[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ": '" + a.substr(start, 70) + "' vs '" + b.substr(start, 70) + "'";
}

// A saved file with its badge size folders "Badge%d" in lower case: what the next
// load and save make of a path the repair gave the upper-case folder (loading lowers
// a badge path, and the repair leaves a path with "%d" alone).
inline std::string BadgeFolderLowered(std::string text)
{
    for (size_t at = text.find("Badge%d"); at != std::string::npos; at = text.find("Badge%d", at + 7))
        text[at] = 'b';
    return text;
}

inline void WriteBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Joins lines with CR LF, the way the program writes its files.
inline std::string CrLf(std::initializer_list<std::string_view> lines)
{
    std::string out;
    for (auto line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}
