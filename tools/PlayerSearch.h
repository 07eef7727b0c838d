#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CPlayer;
class TCompleteWorld;

// Upper-cases a Windows-1252 text: the ASCII letters and the accented letters that
// have a capital in the code page (à..þ except ÷, š, œ, ž, ÿ). ß has none and stays.
std::string UpperCase1252(std::string_view text);

// Whether pattern matches the whole of text: "*" matches any run of characters
// (none included), "?" exactly one character, anything else itself. Runs in
// linear space and without recursion, whatever the number of stars.
bool MatchPattern(std::string_view text, std::string_view pattern);

// A criterion never holds more than this many characters.
constexpr size_t SEARCH_CRITERION_MAX = 128;

// The three criteria of the player search. Empty criteria are not tested.
struct TSearchCriteria {
    std::string m_strFirstName;
    std::string m_strLastName;
    std::string m_strPseudonym;

    bool Empty() const { return m_strFirstName.empty() && m_strLastName.empty() && m_strPseudonym.empty(); }
    // Each criterion upper-cased and cut to SEARCH_CRITERION_MAX characters.
    TSearchCriteria Normalised() const;
};

// Whether the person matches every non-empty criterion (criteria normalised). The
// pseudonym criterion is tried on the nickname first and, when that is empty or does
// not match, on the pseudonym, which then must be non-empty.
bool PlayerMatches(const CPlayer& person, const TSearchCriteria& criteria);

// One found person: his club (0 for a free agent) and the country he is listed
// under (the club's country; a free agent's nationality).
struct TSearchHit {
    uint32_t m_uPersonId = 0;
    uint32_t m_uClubId = 0;
    int m_iCountry = 0;
};

// Every squad member of every club of countries 1..206, then every free agent, that
// matches the criteria (normalised here); nothing when all criteria are empty. onHit
// gets each match as it is found; cancel (when given) is read before each club and
// stops the search when set. Returns false when it was cancelled.
bool SearchPlayers(const TCompleteWorld& world, const TSearchCriteria& criteria,
                   const std::function<void(const TSearchHit&)>& onHit,
                   const std::atomic<bool>* cancel = nullptr);
std::vector<TSearchHit> SearchPlayers(const TCompleteWorld& world, const TSearchCriteria& criteria);

// The result columns as shown, in the language's names.
enum SearchColumn : int {
    SEARCHCOL_FIRST_NAME,
    SEARCHCOL_LAST_NAME,
    SEARCHCOL_PSEUDONYM,
    SEARCHCOL_POSITION,
    SEARCHCOL_BIRTH_DATE,
    SEARCHCOL_CLUB,
    SEARCHCOL_COUNTRY,
    SEARCHCOL_COUNT,
};

struct TSearchRow {
    TSearchHit m_Hit;
    std::array<std::string, SEARCHCOL_COUNT> m_astrText;
    int32_t m_BirthDate = 0;
    int m_iPosition = 0;
};

// A date as the lists show it: "dd.mm.yyyy", "-" for no date.
std::string DateText(int32_t dayNumber);
// The row of a hit: names, position abbreviation ("-" without one), date of birth,
// club name (empty for a free agent) and country name in the language.
TSearchRow MakeSearchRow(const TCompleteWorld& world, const TSearchHit& hit, int language);
// Sorts by a column: names, club and country by collation (case-insensitive), the
// position by its number, the date by the day; ties keep their order.
void SortSearchRows(std::vector<TSearchRow>& rows, int column, bool ascending);

// The search on a thread of its own, handing its results over in portions: after a
// match, at most every refreshInterval, it calls notify (from the worker thread)
// and waits until the taker has called Take or the search is cancelled. The world
// must not change while the search runs.
class CPlayerSearchWorker {
public:
    using Clock = std::chrono::steady_clock;

    explicit CPlayerSearchWorker(std::chrono::milliseconds refreshInterval = std::chrono::milliseconds(50));
    ~CPlayerSearchWorker();
    CPlayerSearchWorker(const CPlayerSearchWorker&) = delete;
    CPlayerSearchWorker& operator=(const CPlayerSearchWorker&) = delete;

    // Starts a search (stopping one that runs). notify runs on the worker thread.
    void Start(const TCompleteWorld& world, const TSearchCriteria& criteria, std::function<void()> notify);
    // The matches found since the last call.
    std::vector<TSearchHit> Take();
    // Sets the cancel flag, wakes the worker and waits for it to end.
    void Stop();
    bool Running() const { return !m_bDone.load(); }

private:
    void Run(const TCompleteWorld* world, TSearchCriteria criteria);

    std::chrono::milliseconds m_Interval;
    std::function<void()> m_notify;
    std::thread m_thread;
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bDone{true};
    std::mutex m_mutex;
    std::condition_variable m_taken;
    std::vector<TSearchHit> m_aPending;
    bool m_bWaiting = false;
};
