/*
 * Builds and writes the name lists of the master file, one per language group and name kind. Load
 * clears every list and passes each names file to Parse, which adds names through AddFileName;
 * these names also count toward the list value. While persons are written, Index finds or appends
 * their names and raises the names' weights. Normalise then rescales the weights of the lower
 * groups. Size and BlobSize reflect the entries at the moment they are called, so a later Index
 * call changes what Write produces.
 */
#include "master/MasterNames.h"

#include "common/FileUtil.h"
#include "persistence/MasterWriter.h"

#include <charconv>

// Restoring placeholder entry 0 makes real names start at position 1, and leaves 0 free to mean an
// empty name.
void CMasterNameList::Clear()
{
    m_entries.clear();
    m_entries.push_back(TEntry{});
    m_index.clear();
    m_u32Value = 0;
}

void CMasterNameList::AddFileName(std::string_view name)
{
    // Empty names and names beyond 65536 entries are dropped silently, which keeps every position
    // within 16 bits.
    if (name.empty() || m_entries.size() >= MASTER_NAME_MAX_ENTRIES)
        return;
    const auto position = static_cast<uint16_t>(m_entries.size());
    m_entries.push_back(TEntry{std::string(name), 1});
    // emplace leaves an existing key untouched, so the index keeps the earlier position of a
    // repeated name.
    m_index.emplace(std::string(name), position);
    // Only names from the files raise the list value; names added by Index do not.
    ++m_u32Value;
}

uint16_t CMasterNameList::Index(std::string_view name)
{
    // Cutting at an embedded zero byte lets a name taken from a fixed buffer match the same text
    // read from a file.
    const size_t zero = name.find('\0');
    if (zero != std::string_view::npos)
        name = name.substr(0, zero);
    if (name.empty())
        return 0;
    // The transparent hash together with equal_to<> lets the string_view be looked up without
    // building a std::string.
    const auto it = m_index.find(name);
    if (it != m_index.end()) {
        ++m_entries[it->second].m_u32Weight;
        return it->second;
    }
    // A full list cannot take the new name, so it falls back to the empty-name entry 0.
    if (m_entries.size() >= MASTER_NAME_MAX_ENTRIES)
        return 0;
    const auto position = static_cast<uint16_t>(m_entries.size());
    m_entries.push_back(TEntry{std::string(name), 1});
    m_index.emplace(std::string(name), position);
    return position;
}

// Example: weights 1, 1, 2 (total 4) scale to 4133, 4133 and 8267, which sum to 16533. The zero
// pass changes nothing, and the last pass adds 1 to entry 1, giving 4134 + 4133 + 8267 = 16534.
void CMasterNameList::Normalise()
{
    const size_t n = m_entries.size();
    if (n < 2)
        return;
    // Entry 0 is left out of the total and the scaling, so the placeholder keeps weight 0.
    uint64_t total = 0;
    for (size_t i = 1; i < n; ++i)
        total += m_entries[i].m_u32Weight;
    if (total == 0)
        return;
    uint64_t sum = 0;
    for (size_t i = 1; i < n; ++i) {
        const double scaled = double(m_entries[i].m_u32Weight) * MASTER_NAME_WEIGHT_TOTAL / double(total);
        m_entries[i].m_u32Weight = static_cast<uint32_t>(scaled);
        sum += m_entries[i].m_u32Weight;
    }
    // Names that scaled down to nothing still get drawn now and then.
    for (size_t i = 1; i < n && sum < MASTER_NAME_WEIGHT_TOTAL; ++i) {
        if (m_entries[i].m_u32Weight == 0) {
            m_entries[i].m_u32Weight = 1;
            ++sum;
        }
    }
    // Hand out what truncation lost, one each from the front.
    for (size_t i = 1; i < n && sum < MASTER_NAME_WEIGHT_TOTAL; ++i) {
        // Each entry lost less than 1 to truncation, so one pass over the entries covers the loss.
        ++m_entries[i].m_u32Weight;
        ++sum;
    }
}

size_t CMasterNameList::BlobSize() const
{
    // 12 covers the count, value and zero words that follow the two size words. Each entry adds
    // its name length plus 9, so a list holding only the placeholder gives 21.
    size_t size = 12;
    for (const TEntry& entry : m_entries)
        size += entry.m_strName.size() + 9;
    return size;
}

void CMasterNameList::Write(CMasterWriter& writer) const
{
    const size_t size = BlobSize();
    // The size goes out twice; Size() counts these two words as 8 extra bytes per list.
    writer.U32(static_cast<uint32_t>(size));
    writer.U32(static_cast<uint32_t>(size));
    writer.U32(static_cast<uint32_t>(m_entries.size()));
    writer.U32(m_u32Value);
    writer.U32(0);
    for (const TEntry& entry : m_entries) {
        writer.Text(entry.m_strName);
        writer.U32(entry.m_u32Weight);
    }
    // The game keeps its own data per name in these bytes.
    for (size_t i = 0; i < m_entries.size(); ++i)
        writer.U32(0);
}

// Kinds 2 and 3 have no file of their own and give an empty name.
const char* CMasterNameTables::FileName(MasterNameKind kind)
{
    switch (kind) {
    case MASTER_NAME_FEMALE:
        return "FemaleNames.txt";
    case MASTER_NAME_FIRST:
        return "MaleNames.txt";
    case MASTER_NAME_SURNAME:
        return "Surnames.txt";
    default:
        return "";
    }
}

void CMasterNameTables::Clear()
{
    for (auto& group : m_lists)
        for (CMasterNameList& list : group)
            list.Clear();
}

bool CMasterNameTables::Load(const std::string& folder, std::vector<std::string>* missing)
{
    Clear();
    bool all = true;
    for (MasterNameKind kind : {MASTER_NAME_FIRST, MASTER_NAME_FEMALE, MASTER_NAME_SURNAME}) {
        std::string bytes;
        const std::string path = ResolvePathNoCase(folder + "/" + FileName(kind));
        if (ReadWholeFile(path, bytes, 64u << 20) != ReadResult::Ok) {
            all = false;
            if (missing)
                missing->push_back(path);
            // A file that fails to read leaves the lists of its kind as Clear left them; its path
            // is recorded if a list was given.
            continue;
        }
        Parse(kind, bytes);
    }
    return all;
}

void CMasterNameTables::Parse(MasterNameKind kind, std::string_view bytes)
{
    // Guards the array index, since the int-based enum can carry any value.
    if (kind < 0 || kind >= MASTER_NAME_KINDS)
        return;
    int group = 1;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        // pos moves past the newline; on a last line without one it goes past the end and ends the
        // loop.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (line.front() == '%') {
            std::string_view digits = line.substr(1);
            while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
                digits.remove_prefix(1);
            while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
                digits.remove_suffix(1);
            int value = -1;
            // Only plain digits are accepted, so "%12" selects group 12, while "%", "%x", "%1a",
            // "%-1" or "%200" set group -1.
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            const bool valid = ec == std::errc() && ptr == digits.data() + digits.size() && !digits.empty() &&
                               value >= 0 && value < MASTER_NAME_GROUPS;
            group = valid ? value : -1;
            continue;
        }
        if (group < 0)
            continue;
        // Truncation comes before the zero cut, so a 40-character line keeps its first 31
        // characters.
        if (line.size() > MASTER_NAME_MAX_LENGTH)
            line = line.substr(0, MASTER_NAME_MAX_LENGTH);
        // A zero byte would end the name in the file the game reads.
        const size_t zero = line.find('\0');
        if (zero != std::string_view::npos)
            line = line.substr(0, zero);
        m_lists[group][kind].AddFileName(line);
    }
}

uint16_t CMasterNameTables::Index(int group, int kind, std::string_view name)
{
    if (group < 0 || group >= MASTER_NAME_GROUPS || kind < 0 || kind >= MASTER_NAME_KINDS)
        return 0;
    return m_lists[group][kind].Index(name);
}

void CMasterNameTables::Normalise()
{
    // Groups 63 to 127 keep their raw weights.
    for (int group = 0; group < MASTER_NAME_NORMALISED_GROUPS; ++group)
        for (CMasterNameList& list : m_lists[group])
            list.Normalise();
}

size_t CMasterNameTables::Size() const
{
    size_t size = 0;
    for (const auto& group : m_lists)
        for (const CMasterNameList& list : group)
            size += list.BlobSize() + 8;
    return size;
}

void CMasterNameTables::Write(CMasterWriter& writer) const
{
    for (const auto& group : m_lists)
        for (const CMasterNameList& list : group)
            list.Write(writer);
}
