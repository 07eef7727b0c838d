/*
 * Holds a table of player full names and nicknames with external ids, kept as two sorted vectors,
 * and writes those ids into the world's players. Load resets the whole object and feeds the file
 * to Parse; Parse and Add append entries and then call Sort, which re-sorts both views and
 * recomputes the lists of repeated names. Find depends on that order for its binary search, so
 * entries must pass through Sort before any look-up. Map gathers pointers to unmatched and
 * unnormalised players, which ReportText prints beside the table's own counts.
 */
#include "tools/KoraPlayerMapping.h"

#include "common/Text.h"
#include "tools/AdminToolEffects.h"
#include "tools/HotfixSupport.h"
#include "tools/MappingTools.h"
#include "world/World.h"

#include <algorithm>

namespace {

// Orders by name alone; the id takes no part, so under stable_sort equal names keep the file's
// order.
bool ByName(const CKoraPlayerMapping::TEntry& a, const CKoraPlayerMapping::TEntry& b)
{
    return a.m_strName < b.m_strName;
}

// The names of a sorted view that more than one entry carries, each once.
std::vector<std::string> Repeated(const std::vector<CKoraPlayerMapping::TEntry>& sorted)
{
    // Equal names are adjacent once sorted, so each entry is compared with its predecessor; the
    // back() check lists a name only once, so A, A, A, B yields just A.
    std::vector<std::string> repeated;
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].m_strName == sorted[i - 1].m_strName &&
            (repeated.empty() || repeated.back() != sorted[i].m_strName))
            repeated.push_back(sorted[i].m_strName);
    return repeated;
}

std::string FailureLine(const CPlayer& p)
{
    return StrFormat("   %s, %s [nick: %s]\r\n", p.m_szLastName, p.m_szFirstName, p.m_szNickname);
}

}  // namespace

bool CKoraPlayerMapping::Load(const std::string& path)
{
    *this = CKoraPlayerMapping();
    std::string bytes;
    const MappingFileState state = ReadMappingFile(path, bytes);
    if (state == MappingFileState::Read)
        Parse(bytes, path);
    return state != MappingFileState::Unreadable;
}

void CKoraPlayerMapping::Parse(std::string_view bytes, const std::string& sourceName)
{
    m_strSourceName = sourceName;
    for (const auto& fields : MappingFileRows(bytes)) {
        int32_t id = 0;
        // Field 0 is the id, 1 the first name, 2 the last name, 3 an optional nickname; an empty
        // first name still passes and gives a name starting with a blank.
        if (fields.size() < 3 || fields[2].empty() || !ParseMappingId(fields[0], id))
            continue;
        // The same "first last" text the look-up builds from a player.
        std::string fullName = std::string(fields[1]) + " " + std::string(fields[2]);
        // Counts name entries only; nickname entries are extra and not counted.
        ++m_iCount;
        m_aByName.push_back({std::move(fullName), id});
        if (fields.size() > 3 && !fields[3].empty())
            m_aByNick.push_back({std::string(fields[3]), id});
    }
    // One sort of each view after the whole file, not one per row.
    Sort();
}

void CKoraPlayerMapping::Add(const std::string& fullName, const std::string& nickname, int32_t koraId)
{
    ++m_iCount;
    m_aByName.push_back({fullName, koraId});
    if (!nickname.empty())
        m_aByNick.push_back({nickname, koraId});
    // Every Add re-sorts both views and rebuilds the repeated lists.
    Sort();
}

void CKoraPlayerMapping::Sort()
{
    // Stable, so that of equal names the first entry of the file wins.
    std::stable_sort(m_aByName.begin(), m_aByName.end(), ByName);
    std::stable_sort(m_aByNick.begin(), m_aByNick.end(), ByName);
    m_aSameNames = Repeated(m_aByName);
    m_aSameNicks = Repeated(m_aByNick);
}

const CKoraPlayerMapping::TEntry* CKoraPlayerMapping::Find(const std::vector<TEntry>& sorted, std::string_view name)
{
    // lower_bound stops at the first of equal names, which after the stable sort is the entry that
    // came first.
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                                     [](const TEntry& e, std::string_view n) { return e.m_strName < n; });
    // The pointer points into the vector and holds only until the next Add, Parse or Load.
    return it != sorted.end() && it->m_strName == name ? &*it : nullptr;
}

const CKoraPlayerMapping::TEntry* CKoraPlayerMapping::FindName(std::string_view fullName) const
{
    return Find(m_aByName, fullName);
}

const CKoraPlayerMapping::TEntry* CKoraPlayerMapping::FindNick(std::string_view nick) const
{
    return Find(m_aByNick, nick);
}

CKoraPlayerMapping::TResult CKoraPlayerMapping::Map(TCompleteWorld& world, bool overwrite) const
{
    TResult result;
    // With an empty table no player is visited, so overwrite zeroes nothing.
    if (m_iCount == 0)
        return result;
    ForEachWorldClub(world, false, [&](CClub& club) {
        ForEachMember(world, club, true, [&](CPlayer& p) {
            const std::string name = StrFormat("%s %s", p.m_szFirstName, p.m_szLastName);
            // An unnormalised name is only recorded; the look-up below uses it as it is, so a
            // player can be listed both here and among the failures.
            if (!IsNormalisedMappingName(name) || !IsNormalisedMappingName(p.m_szNickname))
                result.m_aUnnormalised.push_back(&p);
            const TEntry* hit = FindName(name);
            // Nickname and pseudonym are both searched in the nickname view, and only when not
            // empty.
            if (!hit && p.m_szNickname[0])
                hit = FindNick(p.m_szNickname);
            if (!hit && p.m_szPseudonym[0])
                hit = FindNick(p.m_szPseudonym);
            if (hit) {
                p.m_iStarheadId = hit->m_iKoraId;
                ++result.m_iSuccess;
                return;
            }
            if (overwrite)
                p.m_iStarheadId = 0;
            // The report dereferences these later, so the world's players must stay in place until
            // it is written.
            result.m_aFailures.push_back(&p);
        });
    });
    return result;
}

std::string CKoraPlayerMapping::ReportText(const TResult& result) const
{
    std::string text = StrFormat("Kora ID Report - Set complete world from file %s\r\n", m_strSourceName.c_str());
    text += StrFormat("Number of Kora Players: %i\r\n", static_cast<int>(m_iCount));
    text += StrFormat("Stat:\r\nSuccess: %i\r\n", result.m_iSuccess);
    text += StrFormat("Failed: %i\r\n", static_cast<int>(result.m_aFailures.size()));
    text += StrFormat("Unnormalized players: %i\r\n", static_cast<int>(result.m_aUnnormalised.size()));
    // This line has no line end of its own; the "\r\n" before Failures supplies it.
    text += StrFormat("Same names: %i, Same nicks: %i", static_cast<int>(m_aSameNames.size()),
                      static_cast<int>(m_aSameNicks.size()));
    text += "\r\nFailures:\r\n";
    for (const CPlayer* p : result.m_aFailures)
        text += FailureLine(*p);
    // Unlike the other sections, this heading is written only when the list is not empty.
    if (!result.m_aUnnormalised.empty()) {
        text += "Unnormalized Players in the QD-Database\r\n";
        for (const CPlayer* p : result.m_aUnnormalised)
            text += FailureLine(*p);
    }
    text += "\r\nDouble names:\r\n";
    for (const std::string& name : m_aSameNames)
        text += StrFormat("   %s\r\n", name.c_str());
    text += "\r\nDouble nicks:\r\n";
    for (const std::string& nick : m_aSameNicks)
        text += StrFormat("   %s\r\n", nick.c_str());
    return text;
}
