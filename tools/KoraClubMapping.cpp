/*
 * Holds a table from club name to external id, read from a tab-separated file, and writes those
 * ids into the world's clubs. Load resets the table and passes the file's bytes to Parse, which
 * adds one entry per usable row through Add. Map records per entry how many clubs it matched in
 * this run, and ReportText reads those counters, so a report always describes the latest Map call.
 */
#include "tools/KoraClubMapping.h"

#include "common/Language.h"
#include "common/Text.h"
#include "tools/AdminToolEffects.h"
#include "tools/MappingTools.h"
#include "world/World.h"

#include <algorithm>

bool CKoraClubMapping::Load(const std::string& path)
{
    // Cleared first, so a missing or unreadable file leaves an empty table, not the previous one.
    m_entries.clear();
    std::string bytes;
    const MappingFileState state = ReadMappingFile(path, bytes);
    if (state == MappingFileState::Read)
        Parse(bytes);
    return state != MappingFileState::Unreadable;
}

void CKoraClubMapping::Parse(std::string_view bytes)
{
    for (const auto& fields : MappingFileRows(bytes)) {
        int32_t id = 0;
        // A row needs a whole-field id first and a non-empty club name second; the country in the
        // third field is optional.
        if (fields.size() < 2 || fields[1].empty() || !ParseMappingId(fields[0], id))
            continue;
        Add(std::string(fields[1]), id, fields.size() > 2 ? std::string(fields[2]) : std::string());
    }
}

void CKoraClubMapping::Add(const std::string& club, int32_t koraId, const std::string& country)
{
    // try_emplace leaves an existing key alone, so a club listed twice keeps its first id and
    // country.
    m_entries.try_emplace(club, TEntry{koraId, 0, club, country});
}

CKoraClubMapping::TResult CKoraClubMapping::Map(TCompleteWorld& world, int language, bool overwrite)
{
    TResult result;
    language = std::clamp(language, 0, LANG_COUNT - 1);
    // Reset so that the unmapped and overmapped figures count this run only.
    for (auto& [name, entry] : m_entries)
        entry.m_iUses = 0;
    const bool canChange = !m_entries.empty();
    ForEachWorldClub(world, true, [&](CClub& club) {
        auto it = m_entries.find(club.m_aszName[language]);
        if (it == m_entries.end())
            it = m_entries.find(club.m_aszName2[language]);
        if (it != m_entries.end()) {
            ++it->second.m_iUses;
            ++result.m_iSuccess;
            club.m_iKoraId = it->second.m_iKoraId;
            return;
        }
        ++result.m_iFailure;
        // With overwrite a miss counts as both failure and success: 10 clubs with 7 hits give
        // success 10, failure 3.
        if (overwrite) {
            ++result.m_iSuccess;
            if (canChange)
                club.m_iKoraId = 0;
        }
    });
    return result;
}

std::string CKoraClubMapping::ReportText(const TResult& result) const
{
    int unmapped = 0;
    int overmapped = 0;
    // The map is keyed by the exact club name, so both lists come out in byte order of the names.
    for (const auto& [name, entry] : m_entries) {
        unmapped += entry.m_iUses == 0;
        overmapped += entry.m_iUses > 1;
    }
    std::string text = "Club mapping statistics\r\n";
    text += StrFormat("Success: %i, Failure: %i\r\n", result.m_iSuccess, result.m_iFailure);
    text += StrFormat("Unmapped: %i, Too much mapped: %i\r\n", unmapped, overmapped);
    text += "\r\nUnmapped:\r\n";
    for (const auto& [name, entry] : m_entries)
        if (entry.m_iUses == 0)
            text += StrFormat("%s (%s) - KoraID: %i\r\n", entry.m_strClub.c_str(), entry.m_strCountry.c_str(),
                              entry.m_iKoraId);
    text += "\r\nOvermapped:\r\n";
    for (const auto& [name, entry] : m_entries)
        if (entry.m_iUses > 1)
            text += StrFormat("%s (%s) (%i Times)- KoraID: %i\r\n", entry.m_strClub.c_str(),
                              entry.m_strCountry.c_str(), entry.m_iUses, entry.m_iKoraId);
    return text;
}
