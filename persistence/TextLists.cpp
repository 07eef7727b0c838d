/*
 * Loads and saves the small per-language list files. CTextList reads a list in one of two layouts
 * fixed at construction: lines of tab-separated fields, or a count followed by name and number
 * line pairs. CStadiumList reads a count and then a name, flag and byte for each entry through
 * CKLFile. CLanguageLists holds one CTextList per kind, built from kListFiles, plus a stadium
 * list. Its Load reads them all from databaseDir/languageFolder and reports each unreadable file
 * to the prompt.
 */
#include "persistence/TextLists.h"

#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "persistence/KLFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

const std::string kEmpty;

// Splits bytes into lines without their CR LF or LF; a final line end starts no
// further line.
class CLineReader {
public:
    explicit CLineReader(std::string_view data) : m_data(data) {}
    bool Next(std::string_view& line)
    {
        // Because m_pos moves past the newline, "a\n" gives one line, while "a\n\n" gives "a" and
        // then "".
        if (m_pos >= m_data.size())
            return false;
        size_t end = m_data.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_data.size();
        line = m_data.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = end + 1;
        return true;
    }

private:
    std::string_view m_data;
    size_t m_pos = 0;
};

bool ParseInt32(std::string_view text, int32_t& value)
{
    // Unlike the key parser of the tables, this one also trims tabs, since each number stands on
    // its own line.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // As with table keys, the bound allows INT32_MIN, and a positive overflow is refused after
        // the sign is applied.
        if (v > static_cast<int64_t>(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

// A name or value must stay on its line (and in its field), or the file reads
// back differently.
void AppendClean(std::string& out, std::string_view text, bool tabsToo)
{
    for (const char c : text) {
        // Tabs are kept only where a field stands alone on its line, in the name and number pairs
        // layout.
        const bool bad = c == '\r' || c == '\n' || c == '\0' || (tabsToo && c == '\t');
        out += bad ? ' ' : c;
    }
}

// The unreadable-file message shows the path with this system's separators, cut
// like the original program cut it.
void ReportUnreadable(IUserPrompt* prompt, std::string path)
{
    // With no prompt, failures are silent; CLanguageLists::Load still returns false.
    if (prompt == nullptr)
        return;
    // Paths longer than 258 characters are cut to their first 258 before they are shown.
    if (path.size() > 258)
        path.resize(258);
    prompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, path.c_str()));
}

struct TListFile {
    const char* name;
    TextListLayout layout;
};
// Lists that pair a name with a number (shoe numbers, face ids, kit ids) use the
// count-then-pairs layout the internal tools write.
constexpr TListFile kListFiles[TEXTLIST_COUNT] = {
    {"shoe.txt", TextListLayout::CountedPairs},
    {"faceIDs.txt", TextListLayout::CountedPairs},
    {"TeamColour.txt", TextListLayout::Lines},
    {"MerchandiseColour.txt", TextListLayout::Lines},
    {"LeagueSystem.txt", TextListLayout::Lines},
    {"formation.txt", TextListLayout::Lines},
    {"ClubIDs.txt", TextListLayout::CountedPairs},
    {"ShirtnumberColor.txt", TextListLayout::Lines},
};

}  // namespace

// ---- CTextList ---------------------------------------------------------------------

bool CTextList::Load(const std::string& path)
{
    Clear();
    std::string data;
    if (path.empty() ||
        ReadWholeFile(ResolvePathNoCase(path), data, TEXTLIST_MAX_FILE_SIZE) != ReadResult::Ok)
        return false;
    return LoadMemory(data);
}

bool CTextList::LoadMemory(std::string_view bytes)
{
    Clear();
    // A NUL byte marks the data as not text, and the whole list is refused.
    if (bytes.size() >= TEXTLIST_MAX_FILE_SIZE || bytes.find('\0') != std::string_view::npos)
        return false;
    // m_layout must be set before loading, because it alone picks the parser.
    const bool ok = m_layout == TextListLayout::Lines ? ParseLines(bytes) : ParseCountedPairs(bytes);
    if (!ok)
        Clear();
    return ok;
}

bool CTextList::ParseLines(std::string_view data)
{
    CLineReader reader(data);
    std::string_view line;
    // Blank lines are held back until a non-empty line follows. So "A\n\nB\n\n" gives entries "A",
    // "", "B", and the blanks after B are dropped. This matters because in this layout Number is
    // the position.
    size_t pendingEmpty = 0;  // empty lines count only when an entry follows them
    while (reader.Next(line)) {
        if (line.empty()) {
            ++pendingEmpty;
            continue;
        }
        for (; pendingEmpty > 0; --pendingEmpty)
            m_entries.emplace_back();
        TTextListEntry entry;
        size_t pos = 0;
        bool first = true;
        // The first field is the name and each later field is a value. "Red\tFF0000\t00FF00" gives
        // name "Red" and two values; a trailing tab adds one empty value.
        while (pos <= line.size()) {
            size_t tab = line.find('\t', pos);
            if (tab == std::string_view::npos)
                tab = line.size();
            const std::string_view field = line.substr(pos, tab - pos);
            if (first)
                entry.m_strName.assign(field);
            else
                entry.m_astrValues.emplace_back(field);
            first = false;
            pos = tab + 1;
        }
        m_entries.push_back(std::move(entry));
    }
    // Any text parses in this layout, and empty data gives an empty list.
    return true;
}

bool CTextList::ParseCountedPairs(std::string_view data)
{
    CLineReader reader(data);
    std::string_view line;
    int32_t count = 0;
    if (!reader.Next(line) || !ParseInt32(line, count) || count < 0)
        return false;
    // The count is not trusted for the allocation: every entry needs two lines.
    m_entries.reserve(std::min<size_t>(static_cast<size_t>(count), data.size() / 2 + 1));
    for (int32_t i = 0; i < count; ++i) {
        std::string_view name;
        std::string_view number;
        int32_t value = 0;
        if (!reader.Next(name) || !reader.Next(number) || !ParseInt32(number, value))
            return false;
        TTextListEntry entry;
        entry.m_strName.assign(name);
        // The number is stored in its reformatted form, so "+007" is kept as "7".
        entry.m_astrValues.emplace_back(std::to_string(value));
        m_entries.push_back(std::move(entry));
    }
    // More entries than the count says means the count is wrong: refuse rather
    // than show a list cut short.
    while (reader.Next(line)) {
        // Blank lines after the last pair are allowed.
        if (!line.empty())
            return false;
    }
    return true;
}

std::string CTextList::Serialize() const
{
    std::string out;
    if (m_layout == TextListLayout::CountedPairs) {
        out += std::to_string(m_entries.size());
        out += "\r\n";
        for (size_t i = 0; i < m_entries.size(); ++i) {
            AppendClean(out, m_entries[i].m_strName, false);
            out += "\r\n";
            // Number re-parses the stored value, so an entry added with a non-numeric first value
            // is written as 0.
            out += std::to_string(Number(i));
            out += "\r\n";
        }
        return out;
    }
    for (const auto& entry : m_entries) {
        AppendClean(out, entry.m_strName, true);
        for (const auto& value : entry.m_astrValues) {
            out += '\t';
            AppendClean(out, value, true);
        }
        out += "\r\n";
    }
    return out;
}

bool CTextList::Save(const std::string& path) const
{
    if (path.empty())
        return false;
    const std::string bytes = Serialize();
    // The same limit as LoadMemory, so whatever is saved can be loaded again.
    return bytes.size() < TEXTLIST_MAX_FILE_SIZE && WriteWholeFile(path, bytes);
}

const std::string& CTextList::Name(size_t position) const
{
    // Out-of-range positions and columns give the shared empty string, never an exception.
    return position < m_entries.size() ? m_entries[position].m_strName : kEmpty;
}

const std::string& CTextList::Value(size_t position, size_t column) const
{
    if (position >= m_entries.size() || column >= m_entries[position].m_astrValues.size())
        return kEmpty;
    return m_entries[position].m_astrValues[column];
}

int32_t CTextList::Number(size_t position) const
{
    // In the line layout the number of an entry is its position; -1 marks a position past the end.
    if (m_layout == TextListLayout::Lines)
        return position < m_entries.size() ? static_cast<int32_t>(position) : -1;
    int32_t value = 0;
    // In the pairs layout, a first value that is missing or not a number counts as 0.
    return ParseInt32(Value(position, 0), value) ? value : 0;
}

int CTextList::FindNumber(int32_t number) const
{
    // The count is clamped so that the index found always fits in the int that is returned; the
    // first matching entry wins.
    const size_t n = std::min<size_t>(m_entries.size(), INT_MAX);
    for (size_t i = 0; i < n; ++i) {
        if (Number(i) == number)
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t CTextList::Colour(size_t position, int which) const
{
    if (which < 0 || which > 1)
        return 0;
    const std::string* text = &Value(position, static_cast<size_t>(which));
    // A second colour that is missing falls back to the first, so a line with one colour serves
    // both.
    if (text->empty() && which == 1)
        text = &Value(position, 0);
    const char* begin = text->c_str();
    char* end = nullptr;
    // strtoull with base 16 also accepts a "0x" prefix.
    const unsigned long long value = std::strtoull(begin, &end, 16);
    if (end == begin || *begin == '-')
        return 0;
    // Only the low 24 bits are kept, so "1FF8000" gives 0xFF8000.
    return static_cast<uint32_t>(value & 0xFFFFFFu);
}

void CTextList::Add(std::string_view name, std::vector<std::string> values)
{
    TTextListEntry entry;
    entry.m_strName.assign(name);
    // Values are stored as given; line ends and tabs are replaced only when Serialize writes them.
    entry.m_astrValues = std::move(values);
    m_entries.push_back(std::move(entry));
}

// ---- CStadiumList ------------------------------------------------------------------

bool CStadiumList::Load(const std::string& path)
{
    Clear();
    CKLFile file;
    // Clear runs first, so a failed load leaves the list empty rather than keeping stale entries.
    return !path.empty() && file.OpenRead(ResolvePathNoCase(path)) && Read(file);
}

bool CStadiumList::LoadMemory(std::string_view bytes)
{
    Clear();
    CKLFile file;
    return file.OpenReadMemory(bytes) && Read(file);
}

bool CStadiumList::Read(CKLFile& file)
{
    // The count line must really be a number, or any text file would read as an
    // empty list.
    int32_t count = 0;
    // ReadInt alone is not relied on; the line it consumed is parsed again through LastLine, and a
    // negative count is refused.
    if (file.AtEnd() || !file.ReadInt(count) || !ParseInt32(file.LastLine(), count) || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        // The reader repeats the last line at the end of the data, so a list cut
        // short has to be caught before each value.
        TStadiumListEntry entry;
        int32_t flag = 0;
        bool ok = !file.AtEnd() && file.ReadText(entry.m_strName);
        ok = ok && !file.AtEnd() && file.ReadBool(flag);
        ok = ok && !file.AtEnd() && file.ReadU8(entry.m_u8Value);
        if (!ok) {
            // A list that is cut short is refused as a whole, rather than kept partly read.
            Clear();
            return false;
        }
        // Any non-zero flag counts as set.
        entry.m_bFlag = flag != 0;
        m_entries.push_back(std::move(entry));
    }
    return true;
}

bool CStadiumList::Save(const std::string& path) const
{
    // A name that starts like a section or comment line would not read back.
    for (const auto& entry : m_entries) {
        const std::string& name = entry.m_strName;
        if (!name.empty() && (name.front() == '%' || name.front() == ';'))
            return false;
    }
    // The count is written as an int32, so a larger list cannot be stored.
    if (m_entries.size() > static_cast<size_t>(INT32_MAX))
        return false;
    CKLFile file;
    if (!file.OpenWrite(path))
        return false;
    bool ok = file.WriteInt(static_cast<int32_t>(m_entries.size()));
    for (const auto& entry : m_entries) {
        ok = ok && file.WriteText(entry.m_strName);
        ok = ok && file.WriteInt(entry.m_bFlag ? 1 : 0);
        ok = ok && file.WriteU8(entry.m_u8Value);
    }
    if (!ok) {
        // On a failed write, Discard is called instead of Close, and the save reports failure.
        file.Discard();
        return false;
    }
    // The result of Close decides success, so a failure while finishing the file is reported too.
    return file.Close();
}

// ---- CLanguageLists ----------------------------------------------------------------

const char* TextListFileName(TextListKind kind)
{
    // Kinds outside the table give an empty name, and the layout helper below gives Lines.
    return kind >= 0 && kind < TEXTLIST_COUNT ? kListFiles[kind].name : "";
}

TextListLayout TextListLayoutOf(TextListKind kind)
{
    return kind >= 0 && kind < TEXTLIST_COUNT ? kListFiles[kind].layout : TextListLayout::Lines;
}

CLanguageLists::CLanguageLists()
{
    // Each list gets its layout before any load, because CTextList parses by the layout set at
    // construction.
    for (int k = 0; k < TEXTLIST_COUNT; ++k)
        m_lists[k] = CTextList(kListFiles[k].layout);
}

bool CLanguageLists::Load(const std::string& databaseDir, const std::string& languageFolder,
                          IUserPrompt* prompt)
{
    // The folder path is always joined with '/'; the case of each file name is resolved later by
    // the list loaders.
    const std::string folder = databaseDir + "/" + languageFolder + "/";
    bool all = true;
    const std::string stadiumPath = folder + "StadiumList.txt";
    if (!m_stadiums.Load(stadiumPath)) {
        ReportUnreadable(prompt, stadiumPath);
        all = false;
    }
    // Loading goes on after a failure, so every unreadable file is reported once; the result is
    // true only when all the lists loaded.
    for (int k = 0; k < TEXTLIST_COUNT; ++k) {
        const std::string path = folder + kListFiles[k].name;
        if (!m_lists[k].Load(path)) {
            ReportUnreadable(prompt, path);
            all = false;
        }
    }
    return all;
}
