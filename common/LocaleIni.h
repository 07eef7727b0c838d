#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads one value from an INI file the way the game's installer writes
// "locale.ini": sections and keys match case-insensitively, blanks around keys and
// values are dropped, a value in matching quotes loses them, ';' starts a comment
// line, CR LF or LF line ends, UTF-8 or UTF-16 byte-order marks. The value is cut
// to maxChars. A missing file, section or key gives the default; a key without a
// value gives an empty text.
std::string ReadIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view defaultValue, size_t maxChars = 63);

// [OPTIONS] TEXT_LANGUAGE of "locale.ini" in the installation ("N/A" without one).
std::string ReadTextLanguage(const std::string& installDir);

// The folder below the database directory that holds the per-language lists: the
// game's text language from "locale.ini" ("ENG" -> "eng") when the installation
// has that folder, else the folder of the editor's own language (string 799).
std::string LanguageFolderName(const std::string& installDir);
