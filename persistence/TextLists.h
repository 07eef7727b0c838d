#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CKLFile;
class IUserPrompt;

// A list file of the language folder this large or larger is not read.
constexpr size_t TEXTLIST_MAX_FILE_SIZE = 4u << 20;

// How a list file lays out its entries (docs/formats.md).
enum class TextListLayout {
    // One entry per line: the name, then tab-separated values.
    Lines,
    // A count line, then per entry a name line and a decimal number line.
    CountedPairs,
};

struct TTextListEntry {
    std::string m_strName;
    std::vector<std::string> m_astrValues;
};

// A choice list of the editors, read from a Windows-1252 text file with CR LF
// (or LF) line ends.
class CTextList {
public:
    explicit CTextList(TextListLayout layout = TextListLayout::Lines) : m_layout(layout) {}

    // Clears the list, then reads it. False (and an empty list) when the file
    // cannot be read, is too large, holds NUL bytes, or breaks its layout.
    bool Load(const std::string& path);
    bool LoadMemory(std::string_view bytes);
    // Writes the list in its layout; the old file stays when this fails.
    bool Save(const std::string& path) const;
    std::string Serialize() const;
    void Clear() { m_entries.clear(); }

    TextListLayout Layout() const { return m_layout; }
    size_t Count() const { return m_entries.size(); }
    // Empty for a position out of range.
    const std::string& Name(size_t position) const;
    const std::string& Value(size_t position, size_t column) const;
    // The number an entry stands for: its number line in a counted-pairs list,
    // its position in a list of lines.
    int32_t Number(size_t position) const;
    // Position of the first entry with that number, -1 when none has it.
    int FindNumber(int32_t number) const;
    // Colour value `which` (0 or 1) as 0xRRGGBB; an entry with one colour gives it
    // for both; 0 when missing or not hexadecimal.
    uint32_t Colour(size_t position, int which) const;

    void Add(std::string_view name, std::vector<std::string> values = {});
    const std::vector<TTextListEntry>& Entries() const { return m_entries; }

private:
    bool ParseLines(std::string_view data);
    bool ParseCountedPairs(std::string_view data);

    TextListLayout m_layout;
    std::vector<TTextListEntry> m_entries;
};

// The real-stadium list "StadiumList.txt": a tagged record file without sections
// holding a count and, per entry, a name, a yes/no value and a byte.
struct TStadiumListEntry {
    std::string m_strName;
    bool m_bFlag = false;
    uint8_t m_u8Value = 0;
};

class CStadiumList {
public:
    // Clears the list, then reads it. False (and an empty list) when the file
    // cannot be read, its count is negative or it ends before the counted entries.
    bool Load(const std::string& path);
    bool LoadMemory(std::string_view bytes);
    // False, leaving the old file, when writing fails or a name could not be read
    // back as a value line.
    bool Save(const std::string& path) const;
    void Clear() { m_entries.clear(); }

    size_t Count() const { return m_entries.size(); }
    const std::vector<TStadiumListEntry>& Entries() const { return m_entries; }
    void Add(TStadiumListEntry entry) { m_entries.push_back(std::move(entry)); }

private:
    bool Read(CKLFile& file);

    std::vector<TStadiumListEntry> m_entries;
};

// The text lists of the language folder, in the order start-up reads them.
enum TextListKind : int {
    TEXTLIST_SHOE,
    TEXTLIST_FACE,
    TEXTLIST_TEAM_COLOUR,
    TEXTLIST_MERCHANDISE_COLOUR,
    TEXTLIST_LEAGUE_SYSTEM,
    TEXTLIST_FORMATION,
    TEXTLIST_CLUB_IDS,
    TEXTLIST_SHIRTNUMBER_COLOUR,
    TEXTLIST_COUNT,
};

const char* TextListFileName(TextListKind kind);
TextListLayout TextListLayoutOf(TextListKind kind);

// Everything the editors take from the language folder of a database.
class CLanguageLists {
public:
    CLanguageLists();

    // Reads "<databaseDir>/<languageFolder>/StadiumList.txt", then the text lists
    // in their order. A file that cannot be read is reported through the prompt
    // (when one is given) and leaves its list empty; true when every file was read.
    bool Load(const std::string& databaseDir, const std::string& languageFolder,
              IUserPrompt* prompt);

    const CStadiumList& Stadiums() const { return m_stadiums; }
    const CTextList& List(TextListKind kind) const { return m_lists[kind]; }

private:
    CStadiumList m_stadiums;
    CTextList m_lists[TEXTLIST_COUNT];
};
