#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Further columns a table holds besides the key and the five language texts.
constexpr int TABBED_MAX_VALUES = 16;
// Longest text or value kept; longer ones are cut.
constexpr size_t TABBED_MAX_TEXT = 1023;
// A table file this large or larger is not read.
constexpr size_t TABBED_MAX_FILE_SIZE = 16u << 20;

// One row of a CTabbedConfig: a key, five language texts (database language
// order) and up to TABBED_MAX_VALUES further values, all Windows-1252 bytes.
class CTabbedEntry {
public:
    explicit CTabbedEntry(int32_t key) : m_key(key) {}

    int32_t Key() const { return m_key; }

    // Text in the current database language; the German text when that one is
    // empty.
    const std::string& Text() const;
    // The stored text of one language (empty for a language outside 0..4).
    const std::string& Text(int language) const;
    void SetText(int language, std::string_view text);

    // Further value of column 0..15; empty for another column or a missing value.
    const std::string& Value(int column) const;
    // The value parsed as an integer in the given base (0 = C rules, 16 accepts a
    // 0x prefix); 0 when missing or not a number.
    int64_t ValueInt(int column, int base = 10) const;
    void SetValue(int column, std::string_view value);
    // Number of value slots in use (highest set column + 1).
    int ValueCount() const { return static_cast<int>(m_values.size()); }

private:
    int32_t m_key;
    std::string m_texts[5];
    std::vector<std::string> m_values;
};

// A tab-separated table with a header line: "Index", the five language columns
// and up to 16 further named columns, one row per decimal key.
class CTabbedConfig {
public:
    CTabbedConfig() = default;
    CTabbedConfig(const CTabbedConfig&) = delete;
    CTabbedConfig& operator=(const CTabbedConfig&) = delete;

    // Clears the table, then reads it. False (and an empty table) when the name is
    // empty, the file cannot be read, is empty, too large, not text, or its header
    // is unusable. Rows whose field count differs from the header's, whose key is
    // not a decimal number, or whose key was seen before are skipped.
    bool Load(const std::string& fileName);
    // The same from bytes held in memory; name becomes FileName().
    bool LoadMemory(std::string_view bytes, const std::string& name = std::string());
    // Writes the table with CR LF line ends; the old file stays when this fails
    // (also when the table grew too large to be read back).
    bool Save(const std::string& fileName) const;
    // The bytes Save writes.
    std::string Serialize() const;
    void Clear();

    size_t Count() const { return m_entries.size(); }
    // Positions out of range give the first entry; null only when the table is
    // empty.
    const CTabbedEntry* EntryAt(size_t position) const;
    CTabbedEntry* EntryAt(size_t position);
    const CTabbedEntry* EntryByKey(int32_t key) const;
    CTabbedEntry* EntryByKey(int32_t key);
    // A new entry at the end; an existing key gives that entry.
    CTabbedEntry& CreateEntry(int32_t key);

    // The names of the further columns, in file order.
    const std::vector<std::string>& ColumnNames() const { return m_columns; }
    // Appends a further column; false when 16 are present.
    bool AddColumn(std::string_view name);
    // Column number of a further column by name (case-insensitive), -1 when none.
    int FindColumn(std::string_view name) const;

    // The file the table was read from last.
    const std::string& FileName() const { return m_fileName; }

private:
    bool Parse(std::string_view data);

    std::vector<std::unique_ptr<CTabbedEntry>> m_entries;
    std::unordered_map<int32_t, CTabbedEntry*> m_byKey;
    std::vector<std::string> m_columns;
    std::string m_fileName;
};
