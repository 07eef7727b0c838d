/*
 * Reads and writes tab-separated tables whose rows are CTabbedEntry objects owned by
 * CTabbedConfig. Load reads the file and hands the bytes to LoadMemory, which clears the table and
 * runs Parse. Parse turns the header into a list of column kinds, one per field, and then fills
 * one entry per valid row. Entries are owned through unique_ptr in file order, and m_byKey holds
 * raw pointers to the same entries for lookup by key. Serialize always writes the five language
 * columns in fixed order, whatever order the file had, followed by the further columns.
 */
#include "persistence/TabbedConfig.h"

#include "common/FileUtil.h"
#include "common/Language.h"
#include "common/Text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// Language columns in the order the header lists them, with their language index.
struct LanguageColumn {
    const char* name;
    int language;
};
constexpr LanguageColumn kLanguageColumns[] = {
    {"[English]", LANG_ENGLISH}, {"[French]", LANG_FRENCH},   {"[German]", LANG_GERMAN},
    {"[Italian]", LANG_ITALIAN}, {"[Spanish]", LANG_SPANISH},
};

const std::string kEmpty;

std::string_view Cut(std::string_view text)
{
    // Keeps at most TABBED_MAX_TEXT bytes; a 2000-byte value keeps its first 1023.
    return text.substr(0, std::min(text.size(), TABBED_MAX_TEXT));
}

// A field must stay one field of one line, or the file cannot be read back.
void AppendField(std::string& out, std::string_view field)
{
    // Each tab, CR, LF or NUL becomes one space, so the field keeps its length.
    for (const char c : field)
        out += (c == '\t' || c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
}

// Next field of a tab-separated line; advances pos past its tab.
std::string_view NextField(std::string_view line, size_t& pos)
{
    // With no tab left, pos ends at size() + 1, which ends the header loop. For "a\tb", the first
    // call gives "a" and pos 2; the second gives "b" and pos 4. A trailing tab yields one last
    // empty field.
    const size_t tab = line.find('\t', pos);
    const size_t end = tab == std::string_view::npos ? line.size() : tab;
    const std::string_view field = line.substr(pos, end - pos);
    pos = end + 1;
    return field;
}

// A decimal key, blanks around it allowed; anything else is no key.
bool ParseKey(std::string_view field, int32_t& key)
{
    // Only spaces are trimmed; a key with a tab inside it cannot occur here, because the caller
    // splits on tabs.
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    bool negative = false;
    if (!field.empty() && (field.front() == '-' || field.front() == '+')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    if (field.empty())
        return false;
    int64_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // The bound is one above INT32_MAX so that "-2147483648" is accepted; a positive
        // 2147483648 passes this check and is then refused at the final test.
        if (value > static_cast<int64_t>(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return false;
    key = static_cast<int32_t>(value);
    return true;
}

}  // namespace

// ---- CTabbedEntry -------------------------------------------------------------------

const std::string& CTabbedEntry::Text() const
{
    const std::string& text = Text(GetDatabaseLanguage());
    // The fallback is the German text, so this still gives a text when the current database
    // language has none.
    return text.empty() ? m_texts[LANG_GERMAN] : text;
}

const std::string& CTabbedEntry::Text(int language) const
{
    // Out-of-range languages give the shared empty string rather than indexing past m_texts.
    if (language < 0 || language >= LANG_COUNT)
        return kEmpty;
    return m_texts[language];
}

void CTabbedEntry::SetText(int language, std::string_view text)
{
    if (language >= 0 && language < LANG_COUNT)
        m_texts[language].assign(Cut(text));
}

const std::string& CTabbedEntry::Value(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_values.size()))
        return kEmpty;
    return m_values[static_cast<size_t>(column)];
}

int64_t CTabbedEntry::ValueInt(int column, int base) const
{
    // The base check guards the call to strtoll, which accepts only base 0 and bases 2..36.
    // strtoll itself skips leading whitespace and stops at the first bad character, so "12ab"
    // gives 12.
    if (base != 0 && (base < 2 || base > 36))
        return 0;
    const std::string& value = Value(column);
    if (value.empty())
        return 0;
    return std::strtoll(value.c_str(), nullptr, base);
}

void CTabbedEntry::SetValue(int column, std::string_view value)
{
    if (column < 0 || column >= TABBED_MAX_VALUES)
        return;
    const auto index = static_cast<size_t>(column);
    // Growing the vector makes ValueCount the highest set column + 1. Setting column 3 on an empty
    // entry creates four slots, with slots 0..2 empty.
    if (index >= m_values.size())
        m_values.resize(index + 1);
    m_values[index].assign(Cut(value));
}

// ---- CTabbedConfig ------------------------------------------------------------------

void CTabbedConfig::Clear()
{
    m_entries.clear();
    m_byKey.clear();
    m_columns.clear();
    // The file name is reset too, so a failed load never keeps the name of an earlier table.
    m_fileName.clear();
}

bool CTabbedConfig::Load(const std::string& fileName)
{
    Clear();
    if (fileName.empty())
        return false;
    std::string data;
    // Only the path that is read is resolved; m_fileName later keeps the caller's spelling.
    if (ReadWholeFile(ResolvePathNoCase(fileName), data, TABBED_MAX_FILE_SIZE) != ReadResult::Ok)
        return false;
    return LoadMemory(data, fileName);
}

bool CTabbedConfig::LoadMemory(std::string_view bytes, const std::string& name)
{
    Clear();
    if (bytes.size() >= TABBED_MAX_FILE_SIZE || !Parse(bytes)) {
        // A second Clear is needed because Parse may already have added columns or rows before it
        // failed.
        Clear();
        return false;
    }
    m_fileName = name;
    return true;
}

bool CTabbedConfig::Parse(std::string_view data)
{
    // Text files hold no NUL bytes; such a file is not a table.
    if (data.empty() || data.find('\0') != std::string_view::npos)
        return false;

    size_t pos = 0;
    auto nextLine = [&](std::string_view& line) {
        if (pos >= data.size())
            return false;
        size_t end = data.find('\n', pos);
        if (end == std::string_view::npos)
            end = data.size();
        line = data.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos = end + 1;
        return true;
    };

    std::string_view header;
    // Only the first line is the header; an empty header line means the data is not a table.
    if (!nextLine(header) || header.empty())
        return false;

    // What each header field holds: a language index 0..4, or 5 + further column.
    constexpr int kFurther = LANG_COUNT;
    std::vector<int> columnKind;
    bool seen[LANG_COUNT] = {};
    size_t fieldPos = 0;
    // The first header field is skipped and never stored, so any name is accepted for the key
    // column.
    NextField(header, fieldPos);  // the key column, whatever it is called
    while (fieldPos <= header.size()) {
        const std::string_view name = NextField(header, fieldPos);
        int kind = -1;
        for (const auto& lc : kLanguageColumns) {
            if (EqualsNoCase(name, lc.name)) {
                // Two columns for one language cannot both be kept.
                if (seen[lc.language])
                    return false;
                seen[lc.language] = true;
                kind = lc.language;
                break;
            }
        }
        if (kind < 0) {
            // Header fields that name no language become further columns, numbered in file order.
            // A header with more than TABBED_MAX_VALUES such fields is refused as a whole.
            if (m_columns.size() >= TABBED_MAX_VALUES)
                return false;
            kind = kFurther + static_cast<int>(m_columns.size());
            m_columns.emplace_back(Cut(name));
        }
        columnKind.push_back(kind);
    }
    // The count includes the key field. For "Index\t[English]\tPrice" it is 3, so the row
    // "7\tHat\t12" is kept and "7\tHat" is skipped.
    const size_t fieldCount = columnKind.size() + 1;

    std::string_view line;
    while (nextLine(line)) {
        if (line.empty())
            continue;
        if (static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1 != fieldCount)
            continue;
        size_t p = 0;
        int32_t key = 0;
        // The first row with a given key wins; later rows with the same key are dropped, not
        // merged.
        if (!ParseKey(NextField(line, p), key) || m_byKey.count(key) != 0)
            continue;
        CTabbedEntry& entry = CreateEntry(key);
        for (const int kind : columnKind) {
            const std::string_view field = NextField(line, p);
            // Language columns that the file lacks simply leave those texts empty.
            if (kind < kFurther)
                entry.SetText(kind, field);
            else
                entry.SetValue(kind - kFurther, field);
        }
    }
    // A header with no usable rows still loads, as an empty table.
    return true;
}

bool CTabbedConfig::Save(const std::string& fileName) const
{
    if (fileName.empty())
        return false;
    // Never write a table that Load would refuse.
    const std::string bytes = Serialize();
    // The same size limit as LoadMemory is used, so a table that is saved can be read back.
    return bytes.size() < TABBED_MAX_FILE_SIZE && WriteWholeFile(fileName, bytes);
}

std::string CTabbedConfig::Serialize() const
{
    // Values beyond the named columns are written under empty names rather than
    // dropped.
    size_t columns = m_columns.size();
    for (const auto& entry : m_entries)
        columns = std::max(columns, static_cast<size_t>(entry->ValueCount()));

    // The key column is always written as "Index", whatever the loaded file called it.
    std::string out = "Index";
    for (const auto& lc : kLanguageColumns) {
        out += '\t';
        out += lc.name;
    }
    for (size_t c = 0; c < columns; ++c) {
        out += '\t';
        if (c < m_columns.size())
            AppendField(out, m_columns[c]);
    }
    out += "\r\n";

    for (const auto& entry : m_entries) {
        // to_string writes plain decimal, which ParseKey reads back, negative keys included.
        out += std::to_string(entry->Key());
        for (const auto& lc : kLanguageColumns) {
            const std::string& text = entry->Text(lc.language);
            out += '\t';
            // A language with no text is written with the German text. An entry holding only
            // German "Ball" writes "Ball" in all five columns, and it reloads with all five texts
            // set.
            AppendField(out, text.empty() ? entry->Text(LANG_GERMAN) : text);
        }
        for (size_t c = 0; c < columns; ++c) {
            out += '\t';
            AppendField(out, entry->Value(static_cast<int>(c)));
        }
        out += "\r\n";
    }
    return out;
}

const CTabbedEntry* CTabbedConfig::EntryAt(size_t position) const
{
    if (m_entries.empty())
        return nullptr;
    // An out-of-range position falls back to entry 0 and never fails while the table has rows.
    return m_entries[position < m_entries.size() ? position : 0].get();
}

CTabbedEntry* CTabbedConfig::EntryAt(size_t position)
{
    // The non-const overload reuses the const one; the const_cast is sound because the object
    // itself is non-const here.
    return const_cast<CTabbedEntry*>(std::as_const(*this).EntryAt(position));
}

const CTabbedEntry* CTabbedConfig::EntryByKey(int32_t key) const
{
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : it->second;
}

CTabbedEntry* CTabbedConfig::EntryByKey(int32_t key)
{
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : it->second;
}

CTabbedEntry& CTabbedConfig::CreateEntry(int32_t key)
{
    if (CTabbedEntry* existing = EntryByKey(key))
        return *existing;
    // Each entry lives in its own heap block, so the pointers in m_byKey stay valid as m_entries
    // grows. They become invalid only on Clear.
    m_entries.push_back(std::make_unique<CTabbedEntry>(key));
    CTabbedEntry* entry = m_entries.back().get();
    // The key is known to be absent here, so emplace always inserts.
    m_byKey.emplace(key, entry);
    return *entry;
}

bool CTabbedConfig::AddColumn(std::string_view name)
{
    if (m_columns.size() >= TABBED_MAX_VALUES)
        return false;
    // Duplicate names are accepted; FindColumn then returns the first of them.
    m_columns.emplace_back(Cut(name));
    return true;
}

int CTabbedConfig::FindColumn(std::string_view name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (EqualsNoCase(m_columns[i], name))
            return static_cast<int>(i);
    }
    return -1;
}
