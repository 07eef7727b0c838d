/*
 * Reads single values from INI files such as the installation's locale.ini and derives the
 * per-language database folder from them. ReadIniString loads the whole file and turns it into
 * 8-bit text with Narrow. It then scans that text line by line, trimming each line with Trim.
 * ReadTextLanguage asks it for OPTIONS/TEXT_LANGUAGE, and LanguageFolderName maps that code to a
 * lower-case folder name or falls back to string-table text 799.
 */
#include "common/LocaleIni.h"

#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// This is the size limit in bytes handed to ReadWholeFile. Any result other than Ok makes
// ReadIniString return the default.
constexpr size_t kMaxIniBytes = 1 << 20;

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Trailing CR is dropped too, so CR LF line ends that were split on LF leave no stray
    // character in keys or values.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// UTF-16 files (with their byte-order mark) to 8-bit text; the keys and values
// that matter here are ASCII, anything else becomes '?'.
std::string Narrow(const std::string& bytes)
{
    const bool le = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                    static_cast<unsigned char>(bytes[1]) == 0xFE;
    const bool be = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
                    static_cast<unsigned char>(bytes[1]) == 0xFF;
    if (!le && !be) {
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            return bytes.substr(3);
        return bytes;
    }
    std::string out;
    out.reserve(bytes.size() / 2);
    // Starting at 2 skips the byte-order mark. An odd last byte has no partner and is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned lo = static_cast<unsigned char>(bytes[le ? i : i + 1]);
        const unsigned hi = static_cast<unsigned char>(bytes[le ? i + 1 : i]);
        out += (hi == 0 && lo < 0x80) ? static_cast<char>(lo) : '?';
    }
    return out;
}

}  // namespace

std::string ReadIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view defaultValue, size_t maxChars)
{
    std::string bytes;
    if (ReadWholeFile(path, bytes, kMaxIniBytes) != ReadResult::Ok)
        return std::string(defaultValue.substr(0, maxChars));
    const std::string text = Narrow(bytes);

    bool inSection = false;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t eol = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, eol));
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // For "[OPTIONS]" close is 8, and substr(1, 7) gives "OPTIONS". Without ']' the rest
            // of the line is the name. Any other header clears inSection, so keys under later
            // sections do not match.
            inSection = EqualsNoCase(Trim(line.substr(1, close == std::string_view::npos ? close : close - 1)),
                                     section);
            continue;
        }
        if (!inSection)
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || !EqualsNoCase(Trim(line.substr(0, eq)), key))
            continue;
        std::string_view value = Trim(line.substr(eq + 1));
        // Quotes are removed only when both ends carry the same one: 'ENG' becomes ENG, while
        // "ENG' stays as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The first matching key in a matching section wins, and later duplicates are never read.
        return std::string(value.substr(0, maxChars));
    }
    return std::string(defaultValue.substr(0, maxChars));
}

std::string ReadTextLanguage(const std::string& installDir)
{
    const std::string ini = ResolvePathNoCase((fs::path(installDir) / "locale.ini").string());
    return ReadIniString(ini, "OPTIONS", "TEXT_LANGUAGE", "N/A");
}

std::string LanguageFolderName(const std::string& installDir)
{
    static const char* const kCodes[] = {"ENG", "FRE", "GER", "ITA", "SPA"};
    const std::string code = ReadTextLanguage(installDir);
    for (const char* known : kCodes) {
        if (!EqualsNoCase(code, known))
            continue;
        std::string folder(known);
        // Every code in kCodes is made of upper-case letters, so this arithmetic lowers each one.
        // The folder name comes from the table entry, so the result is "eng" whatever case the
        // file used.
        std::transform(folder.begin(), folder.end(), folder.begin(),
                       [](char c) { return static_cast<char>(c - 'A' + 'a'); });
        const std::string dir = ResolvePathNoCase((fs::path(installDir) / "database" / folder).string());
        std::error_code ec;
        if (fs::is_directory(dir, ec))
            return folder;
        // A recognised code whose folder is absent ends the search and falls through to the
        // editor's own language folder.
        break;
    }
    return LoadString(IDS_LANGUAGE_FOLDER);
}
