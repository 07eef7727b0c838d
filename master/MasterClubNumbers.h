#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Clubs per country that the game numbers.
constexpr int MASTER_CLUBS_PER_COUNTRY = 512;
constexpr uint32_t CLUB_ID_RESERVE_BIT = 0x01000000u;
constexpr uint32_t CLUB_NUMBER_NATIONAL_TEAM = 0xFFFFu;

// The game's numbering of clubs: (country << 16) | n, n counted from 1 per country with
// the best-placed clubs first. Rebuilt before every master file build.
class CMasterClubNumbers {
public:
    // A club as the numbering sees it: its id, the level of the first league that lists
    // it and its rating x 1000 (both 0 when no league lists it).
    struct TCandidate {
        uint32_t m_iClub = 0;
        int m_iLevel = 0;
        int m_iRating = 0;
    };

    void Clear();
    // Numbers the clubs of one country, given in club-table order without the national
    // team: rated clubs first, by level ascending, then by rating descending; the rest
    // keep their order behind them. At most 512 clubs get a number.
    void AssignCountry(int country, const std::vector<TCandidate>& clubs);

    // The id as the master file knows it: -1 and national-team ids unchanged; a numbered
    // club as its number with the reserve bit of the id; anything else unchanged.
    uint32_t Convert(uint32_t id) const;
    // A club reference of a person or club record: like Convert, but 0 stays 0 and a
    // club that has no number (deleted, or past the numbered ones) becomes 0 instead of
    // an id the game would read as some other club.
    uint32_t Reference(uint32_t id) const;
    // The club id (reserve bit clear) that has the number; 0 when none has it.
    uint32_t ClubOf(uint32_t number) const;
    // The number of a club id (reserve bit ignored); 0 when it has none.
    uint32_t NumberOf(uint32_t id) const;

    size_t Count() const { return m_toNumber.size(); }

private:
    std::unordered_map<uint32_t, uint32_t> m_toNumber;
    std::unordered_map<uint32_t, uint32_t> m_toClub;
};
