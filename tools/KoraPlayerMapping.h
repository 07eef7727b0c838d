#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPlayer;
class TCompleteWorld;

// The player table of the external id scheme: per entry a full name ("first last"),
// a nickname and the player's external id, which the tool stores as his star-head id.
// Two sorted views serve the look-ups, one by full name and one by nickname.
//
// It is filled from "KoraPlayerMapping.txt" in the tools folder, read whenever the
// tool runs (docs/formats.md): one player per line,
// "<id>\t<first name>\t<last name>\t<nickname>" (the nickname may be left out).
// Without that file the table stays empty.
class CKoraPlayerMapping {
public:
    static constexpr const char* SOURCE_FILE_NAME = "KoraPlayerMapping.txt";

    struct TEntry {
        std::string m_strName;
        int32_t m_iKoraId = 0;
    };

    // Replaces the table by the file's lines and remembers the file's name. A missing
    // file gives an empty table and true; an unreadable one false. Lines that are
    // empty, start with '#' or lack a number or a last name are passed over.
    bool Load(const std::string& path);
    void Parse(std::string_view bytes, const std::string& sourceName);
    // Adds an entry; an empty nickname is not listed among the nicknames.
    void Add(const std::string& fullName, const std::string& nickname, int32_t koraId);

    const std::string& SourceName() const { return m_strSourceName; }
    size_t Count() const { return m_iCount; }
    // A full name or nickname that more than one entry carries, each listed once.
    const std::vector<std::string>& SameNames() const { return m_aSameNames; }
    const std::vector<std::string>& SameNicks() const { return m_aSameNicks; }
    // Id of the first entry with that full name or nickname.
    const TEntry* FindName(std::string_view fullName) const;
    const TEntry* FindNick(std::string_view nick) const;

    struct TResult {
        int m_iSuccess = 0;
        std::vector<const CPlayer*> m_aFailures;
        std::vector<const CPlayer*> m_aUnnormalised;
    };
    // Every player of every club (national teams left out) is looked up by "first
    // last", then by his nickname, then by his pseudonym in the nicknames; a hit gives
    // him the entry's id as star-head id; a miss with overwrite sets it to 0. Names that
    // are not normalised are noted and looked up as they are. An empty table maps
    // nothing and changes nothing.
    TResult Map(TCompleteWorld& world, bool overwrite) const;
    std::string ReportText(const TResult& result) const;

private:
    static const TEntry* Find(const std::vector<TEntry>& sorted, std::string_view name);
    void Sort();

    std::string m_strSourceName;
    size_t m_iCount = 0;
    std::vector<TEntry> m_aByName;
    std::vector<TEntry> m_aByNick;
    std::vector<std::string> m_aSameNames;
    std::vector<std::string> m_aSameNicks;
};
