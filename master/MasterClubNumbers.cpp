/*
 * Holds the game's club numbering as two maps, id to number and number to id, and fills them one
 * country at a time. AssignCountry drops national-team entries, caps each country at 512 clubs and
 * orders them, then numbers them from 1 upward. Convert, Reference, ClubOf and NumberOf only read
 * the maps, and each ignores the reserve bit of the id it looks up.
 */
#include "master/MasterClubNumbers.h"

#include <algorithm>

void CMasterClubNumbers::Clear()
{
    m_toNumber.clear();
    m_toClub.clear();
}

void CMasterClubNumbers::AssignCountry(int country, const std::vector<TCandidate>& clubs)
{
    std::vector<TCandidate> sorted;
    sorted.reserve(std::min<size_t>(clubs.size(), MASTER_CLUBS_PER_COUNTRY));
    for (const TCandidate& club : clubs) {
        // National teams are recognised by the low 16 bits alone, whatever country the id carries.
        if ((club.m_iClub & 0xFFFFu) == CLUB_NUMBER_NATIONAL_TEAM)
            continue;
        if (sorted.size() >= MASTER_CLUBS_PER_COUNTRY)
            break;
        sorted.push_back(club);
    }
    // Stable, so that equal clubs keep their table order from one build to the next.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TCandidate& a, const TCandidate& b) {
        // Rated clubs sort first, and unrated clubs stay in their given order. For example, A
        // (level 1, 70000), B (level 0, 60000) and C (unrated) in country 3 become B=0x00030001,
        // A=0x00030002, C=0x00030003.
        const bool ratedA = a.m_iRating != 0;
        const bool ratedB = b.m_iRating != 0;
        if (ratedA != ratedB)
            return ratedA;
        if (!ratedA)
            return false;
        if (a.m_iLevel != b.m_iLevel)
            return a.m_iLevel < b.m_iLevel;
        return a.m_iRating > b.m_iRating;
    });
    uint32_t n = 0;
    for (const TCandidate& club : sorted) {
        const uint32_t id = club.m_iClub & ~CLUB_ID_RESERVE_BIT;
        // An id that already has a number is skipped without using up an n, so the numbers stay
        // gapless; Clear is the only thing that empties the maps between countries.
        if (m_toNumber.count(id))
            continue;
        const uint32_t number = (static_cast<uint32_t>(country) << 16) | ++n;
        m_toNumber[id] = number;
        m_toClub[number] = id;
    }
}

uint32_t CMasterClubNumbers::Convert(uint32_t id) const
{
    if (id == 0xFFFFFFFFu || (id & 0xFFFFu) == CLUB_NUMBER_NATIONAL_TEAM)
        return id;
    const auto it = m_toNumber.find(id & ~CLUB_ID_RESERVE_BIT);
    if (it == m_toNumber.end())
        return id;
    return it->second | (id & CLUB_ID_RESERVE_BIT);
}

uint32_t CMasterClubNumbers::Reference(uint32_t id) const
{
    if (id == 0xFFFFFFFFu || (id & 0xFFFFu) == CLUB_NUMBER_NATIONAL_TEAM)
        return id;
    const auto it = m_toNumber.find(id & ~CLUB_ID_RESERVE_BIT);
    // This differs from Convert here: an unknown club becomes 0 rather than its raw id.
    if (it == m_toNumber.end())
        return 0;
    return it->second | (id & CLUB_ID_RESERVE_BIT);
}

uint32_t CMasterClubNumbers::ClubOf(uint32_t number) const
{
    const auto it = m_toClub.find(number);
    return it == m_toClub.end() ? 0 : it->second;
}

uint32_t CMasterClubNumbers::NumberOf(uint32_t id) const
{
    const auto it = m_toNumber.find(id & ~CLUB_ID_RESERVE_BIT);
    return it == m_toNumber.end() ? 0 : it->second;
}
