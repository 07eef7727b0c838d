#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class TCompleteWorld;

// The club table of the external id scheme: club name -> external id, with a use
// counter per entry and the texts the report prints (club and country name).
//
// It is filled from "KoraClubMapping.txt" in the tools folder, read whenever the tool
// runs (docs/formats.md): one club per line, "<id>\t<club name>\t<country name>".
// Without that file the table stays empty.
class CKoraClubMapping {
public:
    static constexpr const char* SOURCE_FILE_NAME = "KoraClubMapping.txt";

    struct TEntry {
        int32_t m_iKoraId = 0;
        int m_iUses = 0;
        std::string m_strClub;
        std::string m_strCountry;
    };

    // Replaces the table by the file's lines. A missing file gives an empty table and
    // true; an unreadable one false. Lines that are empty, start with '#' or lack a
    // number and a name are passed over; a name listed twice keeps its first line.
    bool Load(const std::string& path);
    void Parse(std::string_view bytes);
    // Adds an entry unless the name is listed already.
    void Add(const std::string& club, int32_t koraId, const std::string& country = std::string());

    size_t Count() const { return m_entries.size(); }
    const std::map<std::string, TEntry>& Entries() const { return m_entries; }

    struct TResult {
        int m_iSuccess = 0;
        int m_iFailure = 0;
    };
    // Looks every club of every country up by its name in the language, then by its
    // second name. A hit counts the entry and gives the club the entry's id; a miss is a
    // failure, and with overwrite also a success, and the club's id becomes 0. With an
    // empty table no club changes: there is nothing to map against.
    TResult Map(TCompleteWorld& world, int language, bool overwrite);
    // The report of the last mapping, CR LF line ends.
    std::string ReportText(const TResult& result) const;

private:
    std::map<std::string, TEntry> m_entries;
};
