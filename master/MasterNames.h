#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CMasterWriter;

// The name tables of the master file: 128 groups (language numbers) by 5 kinds.
constexpr int MASTER_NAME_GROUPS = 128;
constexpr int MASTER_NAME_KINDS = 5;
enum MasterNameKind : int {
    MASTER_NAME_FEMALE = 0,
    MASTER_NAME_FIRST = 1,
    MASTER_NAME_KNOWN_AS = 2,
    MASTER_NAME_NICKNAME = 3,
    MASTER_NAME_SURNAME = 4,
};
// The sum of the weights of a normalised list.
constexpr uint32_t MASTER_NAME_WEIGHT_TOTAL = 16534;
// Groups whose weights are normalised before writing.
constexpr int MASTER_NAME_NORMALISED_GROUPS = 63;
// Longest line of a names file that is kept whole.
constexpr size_t MASTER_NAME_MAX_LENGTH = 31;
// Names are written as 16-bit positions, so a list holds at most this many entries.
constexpr size_t MASTER_NAME_MAX_ENTRIES = 65536;

// One list of a name table. Entry 0 is a placeholder (no name, weight 0) that stands
// for an empty name; the names follow in the order they were added.
//
// The list value written at the head of the block is the number of names that came
// from the names files: entries 1 to that number are the ones drawn for new persons,
// the rest were added for persons of the world.
class CMasterNameList {
public:
    struct TEntry {
        std::string m_strName;
        uint32_t m_u32Weight = 0;
    };

    CMasterNameList() { Clear(); }
    void Clear();

    // A name of the names files: appended with weight 1. A repeated name is appended
    // too; persons find the first one.
    void AddFileName(std::string_view name);
    // Position of the name for a person, its weight increased by 1; a new name is
    // appended with weight 1. An empty name gives 0, and so does a name that no
    // longer fits into a full list.
    uint16_t Index(std::string_view name);

    // Scales the weights of entries 1.. so that they add up to 16534, none of them 0
    // while the total allows it.
    void Normalise();

    // The bytes of the list's blob: 12 + (length + 9) for every entry.
    size_t BlobSize() const;
    // A 32-bit blob size, then the blob.
    void Write(CMasterWriter& writer) const;

    const std::vector<TEntry>& Entries() const { return m_entries; }
    std::vector<TEntry>& Entries() { return m_entries; }
    uint32_t Value() const { return m_u32Value; }

private:
    std::vector<TEntry> m_entries;
    // Looked up by the name as it stands in the record, without a copy.
    struct TNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, uint16_t, TNameHash, std::equal_to<>> m_index;
    uint32_t m_u32Value = 0;
};

class CMasterNameTables {
public:
    static const char* FileName(MasterNameKind kind);  // "MaleNames.txt", ...

    void Clear();
    // Clears the tables, then reads "MaleNames.txt", "FemaleNames.txt" and
    // "Surnames.txt" from the folder (found whatever their case) into kinds 1, 0 and 4.
    // A missing or unreadable file leaves its lists empty; false when any was missing.
    bool Load(const std::string& folder, std::vector<std::string>* missing = nullptr);
    // Adds the names of one names file to the lists of a kind: lines of at most 31
    // characters, empty lines skipped, a line "%<group>" selects the group of the
    // following names (group 1 until the first such line). Names after a group line
    // that is not a number 0..127 are skipped up to the next valid group line.
    void Parse(MasterNameKind kind, std::string_view bytes);

    // Index of a person's name in the list of a group and kind (0 when the group or
    // kind is out of range or the name is empty).
    uint16_t Index(int group, int kind, std::string_view name);

    // Normalises groups 0 to 62.
    void Normalise();
    // Bytes the tables take in the body: per list the blob size, once more as the
    // blob's own count, and the blob.
    size_t Size() const;
    // Writes all lists, group by group, kind by kind.
    void Write(CMasterWriter& writer) const;

    CMasterNameList& List(int group, int kind) { return m_lists[group][kind]; }
    const CMasterNameList& List(int group, int kind) const { return m_lists[group][kind]; }

private:
    CMasterNameList m_lists[MASTER_NAME_GROUPS][MASTER_NAME_KINDS];
};
