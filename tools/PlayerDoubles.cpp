/*
 * Finds club players who share both first and last name and prepares the pairs for a list.
 * CollectDoubleEntries sorts every club player by collated name so that equal names become
 * neighbours; FindDoublePairs compares only those neighbours and applies the filter; MakeDoubleRow
 * turns a pair into display texts plus raw birth dates and positions. SortDoubleRows orders the
 * rows by one column, DoubleListText exports them as XML, padded text or tab-separated text, and
 * RemoveDuplicatePlayer deletes one person of a pair from the clubs, the free-agent list and the
 * register.
 */
#include "tools/PlayerDoubles.h"

#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "tools/PlayerSearch.h"
#include "world/World.h"

#include <algorithm>
#include <cstring>

std::vector<TDoubleEntry> CollectDoubleEntries(const TCompleteWorld& world)
{
    // Collation keys are computed once per player here instead of in every comparison of the sort.
    struct Keyed {
        TDoubleEntry entry;
        std::string lastKey, firstKey;
        const CPlayer* person;
    };
    std::vector<Keyed> keyed;
    const CPersonRegister& persons = world.Persons();
    for (int country = 1; country < COUNTRY_COUNT; ++country) {
        for (const auto& [id, club] : world.Country(country).Clubs()) {
            // National teams are left out, and of the members only players are collected.
            if (club->IsNationalTeam())
                continue;
            for (int i = 0; i < club->MemberCount(); ++i) {
                const CPlayer* person = persons.Find(club->Member(i));
                if (!person || !person->IsPlayer())
                    continue;
                keyed.push_back({{person->m_iId, club->m_iId, country},
                                 CollationKey(person->m_szLastName),
                                 CollationKey(person->m_szFirstName),
                                 person});
            }
        }
    }
    // Last name, then first name, each by collation key; exact bytes break ties, so names that
    // collate equal but differ in spelling still separate, and identical names end up side by
    // side.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (int c = a.lastKey.compare(b.lastKey))
            return c < 0;
        if (int c = a.firstKey.compare(b.firstKey))
            return c < 0;
        if (int c = std::strcmp(a.person->m_szLastName, b.person->m_szLastName))
            return c < 0;
        return std::strcmp(a.person->m_szFirstName, b.person->m_szFirstName) < 0;
    });
    std::vector<TDoubleEntry> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.push_back(k.entry);
    return out;
}

namespace {

bool Allowed(const TDoubleFilter& filter, const TDoubleEntry& a, const TDoubleEntry& b)
{
    switch (filter.m_Kind) {
    // The country and club filters accept a pair when either of its two players matches.
    case TDoubleFilter::Country: return a.m_iCountry == filter.m_iCountry || b.m_iCountry == filter.m_iCountry;
    case TDoubleFilter::Club: return a.m_uClubId == filter.m_uClubId || b.m_uClubId == filter.m_uClubId;
    case TDoubleFilter::All: break;
    }
    return true;
}

}  // namespace

std::vector<TDoublePair> FindDoublePairs(const TCompleteWorld& world, const std::vector<TDoubleEntry>& sorted,
                                         const TDoubleFilter& filter)
{
    std::vector<TDoublePair> pairs;
    const CPersonRegister& persons = world.Persons();
    // Only neighbours are compared: three identical players A, B, C give the pairs A–B and B–C,
    // not A–C.
    for (size_t i = 1; i < sorted.size(); ++i) {
        const CPlayer* a = persons.Find(sorted[i - 1].m_uPersonId);
        const CPlayer* b = persons.Find(sorted[i].m_uPersonId);
        if (!a || !b)
            continue;
        // Names must match byte for byte, not merely by collation key.
        if (std::strcmp(a->m_szLastName, b->m_szLastName) != 0 || std::strcmp(a->m_szFirstName, b->m_szFirstName) != 0)
            continue;
        // With the birth-date option only pairs born on the same date stay.
        if (filter.m_bSameBirthDate && a->m_BirthDate != b->m_BirthDate)
            continue;
        if (Allowed(filter, sorted[i - 1], sorted[i]))
            pairs.push_back({sorted[i - 1], sorted[i]});
    }
    return pairs;
}

std::array<std::string, DOUBLECOL_COUNT> DoubleHeaders()
{
    // A numbered column takes its caption from the string table and appends the side, " 1" or "
    // 2".
    auto numbered = [](int id, int n) { return StrFormat("%s %d", LoadString(id), n); };
    return {LoadString(848), numbered(851, 1), numbered(851, 2), numbered(852, 1), numbered(852, 2),
            numbered(864, 1), numbered(864, 2)};
}

TDoubleRow MakeDoubleRow(const TCompleteWorld& world, const TDoublePair& pair, int language)
{
    TDoubleRow row;
    row.m_Pair = pair;
    // Any language outside 0..4 becomes 0 instead of the nearest end.
    const int lang = language >= 0 && language < 5 ? language : 0;
    const TDoubleEntry* sides[2] = {&pair.m_First, &pair.m_Second};
    for (size_t s = 0; s < 2; ++s) {
        const TDoubleEntry& e = *sides[s];
        const CPlayer* person = world.Persons().Find(e.m_uPersonId);
        // A side whose person is gone leaves its columns empty.
        if (!person)
            continue;
        if (s == 0)
            row.m_astrText[DOUBLECOL_NAME] = StrFormat("%s, %s", person->m_szLastName, person->m_szFirstName);
        const CClub* club = world.Country(e.m_iCountry).FindClub(e.m_uClubId);
        row.m_astrText[DOUBLECOL_CLUB1 + s] =
            StrFormat("%s (%s)", club ? club->m_aszName[lang] : "", world.Country(e.m_iCountry).m_aszName[lang]);
        // Raw date and position are kept beside their texts so that those columns sort by value,
        // not by text.
        row.m_aBirth[s] = person->m_BirthDate;
        row.m_astrText[DOUBLECOL_BIRTH1 + s] = DateText(person->m_BirthDate);
        row.m_aPosition[s] = person->m_au8Position[0];
        const char* pos = PositionAbbreviation(person->m_au8Position[0]);
        row.m_astrText[DOUBLECOL_POS1 + s] = pos[0] ? pos : "-";
    }
    return row;
}

void SortDoubleRows(std::vector<TDoubleRow>& rows, int column, bool ascending)
{
    auto compare = [column](const TDoubleRow& a, const TDoubleRow& b) {
        switch (column) {
        case DOUBLECOL_BIRTH1:
        case DOUBLECOL_BIRTH2: {
            const size_t s = column == DOUBLECOL_BIRTH1 ? 0 : 1;
            return (a.m_aBirth[s] > b.m_aBirth[s]) - (a.m_aBirth[s] < b.m_aBirth[s]);
        }
        case DOUBLECOL_POS1:
        case DOUBLECOL_POS2: {
            const size_t s = column == DOUBLECOL_POS1 ? 0 : 1;
            return (a.m_aPosition[s] > b.m_aPosition[s]) - (a.m_aPosition[s] < b.m_aPosition[s]);
        }
        default:
            // An unknown column makes every row equal, so the stable sort keeps the current order.
            if (column < 0 || column >= DOUBLECOL_COUNT)
                return 0;
            return CompareCollated(a.m_astrText[static_cast<size_t>(column)], b.m_astrText[static_cast<size_t>(column)]);
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const TDoubleRow& a, const TDoubleRow& b) {
        const int c = compare(a, b);
        // Descending flips the test rather than reversing the result, so rows that compare equal
        // keep their order either way.
        return ascending ? c < 0 : c > 0;
    });
}

namespace {

std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters have no place in XML 1.0 text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                out += c;
        }
    }
    return out;
}

// One field of a tab-separated line: a tab or line break inside would split it.
std::string TabField(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return out;
}

}  // namespace

std::string DoubleListText(const std::vector<TDoubleRow>& rows, const std::string& title, int format)
{
    const auto headers = DoubleHeaders();
    std::string out;
    if (format == DOUBLEEXPORT_XML) {
        static const char* const kTags[DOUBLECOL_COUNT] = {"name", "club1", "club2", "birth1",
                                                           "birth2", "position1", "position2"};
        out += "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n";
        // The title goes into an attribute, which is why double quotes are escaped too.
        out += "<duplicates title=\"" + XmlEscape(title) + "\">\r\n";
        for (const TDoubleRow& row : rows) {
            out += "  <pair>\r\n";
            for (size_t c = 0; c < DOUBLECOL_COUNT; ++c)
                out += StrFormat("    <%s>%s</%s>\r\n", kTags[c], XmlEscape(row.m_astrText[c]).c_str(), kTags[c]);
            out += "  </pair>\r\n";
        }
        out += "</duplicates>\r\n";
        return out;
    }
    out += title + "\r\n\r\n";
    if (format == DOUBLEEXPORT_SPACES) {
        std::array<size_t, DOUBLECOL_COUNT> width{};
        for (size_t c = 0; c < DOUBLECOL_COUNT; ++c) {
            // Each column is as wide as its longest cell or its header, whichever is longer.
            width[c] = headers[c].size();
            for (const TDoubleRow& row : rows)
                width[c] = std::max(width[c], row.m_astrText[c].size());
        }
        auto line = [&](const std::array<std::string, DOUBLECOL_COUNT>& cells) {
            std::string l;
            for (size_t c = 0; c < DOUBLECOL_COUNT; ++c) {
                l += TabField(cells[c]);
                if (c + 1 < DOUBLECOL_COUNT)
                    l += std::string(width[c] - cells[c].size() + 2, ' ');
            }
            // Cuts the padding left after empty cells at the end of the line.
            while (!l.empty() && l.back() == ' ')
                l.pop_back();
            return l + "\r\n";
        };
        out += line(headers);
        for (const TDoubleRow& row : rows)
            out += line(row.m_astrText);
        return out;
    }
    // Any format other than XML and spaces gives tab-separated lines.
    auto line = [](const std::array<std::string, DOUBLECOL_COUNT>& cells) {
        std::string l;
        for (size_t c = 0; c < DOUBLECOL_COUNT; ++c)
            l += (c ? "\t" : "") + TabField(cells[c]);
        return l + "\r\n";
    };
    out += line(headers);
    for (const TDoubleRow& row : rows)
        out += line(row.m_astrText);
    return out;
}

bool RemoveDuplicatePlayer(TCompleteWorld& world, uint32_t personId)
{
    CPlayer* person = world.Persons().Find(personId);
    if (!person)
        return false;
    const uint32_t clubId = person->m_iClub;
    // The club named in the person record is tried first.
    if (CClub* club = world.Country(ClubCountryOf(clubId)).FindClub(clubId & CLUB_ID_MASK))
        club->RemoveMember(personId);
    // Whatever the person record says, no club may keep the id.
    for (int country = 1; country < COUNTRY_COUNT; ++country)
        for (const auto& [id, club] : world.Country(country).Clubs())
            club->RemoveMember(personId);
    auto& without = world.m_aWithoutClub;
    // Removes every occurrence of the id, not only the first.
    without.erase(std::remove(without.begin(), without.end(), personId), without.end());
    // The result is the register's answer to the removal; clubs and the list have already lost the
    // id.
    return world.Persons().Remove(personId);
}
