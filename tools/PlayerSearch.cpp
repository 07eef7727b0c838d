/*
 * Searches the world's players by first name, last name and pseudonym using * and ? patterns,
 * case-insensitive in Windows-1252, and turns the hits into sortable list rows. SearchPlayers
 * normalises the criteria once, walks each club's squad country by country, then the free agents,
 * and hands every match to a callback. MakeSearchRow and SortSearchRows then build and order the
 * shown rows. CPlayerSearchWorker runs the walk on its own thread: hits collect in a mutex-guarded
 * pending list, and the worker calls notify and blocks until Take empties the list or Stop
 * cancels. Start always stops a running search first.
 */
#include "tools/PlayerSearch.h"

#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/Date.h"
#include "common/Text.h"
#include "world/World.h"

#include <algorithm>

// Works byte by byte on a copy, so the length never changes. For instance 'a' (0x61) becomes 'A'
// (0x41), and every byte outside the handled ranges passes through unchanged, including digits,
// '*' and '?'.
std::string UpperCase1252(std::string_view text)
{
    std::string out(text);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        unsigned char u = c;
        if (c >= 'a' && c <= 'z')
            u = static_cast<unsigned char>(c - 0x20);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            u = static_cast<unsigned char>(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            u = static_cast<unsigned char>(c - 0x10);
        else if (c == 0xFF)
            u = 0x9F;
        ch = static_cast<char>(u);
    }
    return out;
}

bool MatchPattern(std::string_view text, std::string_view pattern)
{
    // Greedy walk that remembers the last star: on a mismatch the star takes one
    // more character. Each star only ever moves forward, so this never backtracks
    // exponentially.
    size_t t = 0, p = 0;
    size_t starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        // Traced for text "ABC" and pattern "A*C": A matches and the star is recorded with starT
        // 1. 'C' then fails against 'B', so the star takes 'B', and the retry at t 2 matches 'C'.
        // The loop ends with p 3, the pattern's length.
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && pattern[p] == text[t]))) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest, so "AB*" matches "AB".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

TSearchCriteria TSearchCriteria::Normalised() const
{
    // Cuts before upper-casing and counts bytes, which in Windows-1252 are the characters.
    auto norm = [](const std::string& s) { return UpperCase1252(std::string_view(s).substr(0, SEARCH_CRITERION_MAX)); };
    return {norm(m_strFirstName), norm(m_strLastName), norm(m_strPseudonym)};
}

namespace {

bool FieldMatches(const char* field, const std::string& criterion)
{
    // Only the field is upper-cased here. The criterion must already be normalised, or lower-case
    // letters in it never match.
    return MatchPattern(UpperCase1252(field), criterion);
}

}  // namespace

bool PlayerMatches(const CPlayer& person, const TSearchCriteria& criteria)
{
    if (!criteria.m_strFirstName.empty() && !FieldMatches(person.m_szFirstName, criteria.m_strFirstName))
        return false;
    if (!criteria.m_strLastName.empty() && !FieldMatches(person.m_szLastName, criteria.m_strLastName))
        return false;
    if (!criteria.m_strPseudonym.empty()) {
        // The first-character tests skip empty fields, because MatchPattern matches an empty text
        // against "*". Without them a pseudonym criterion of "*" would hit persons with neither a
        // nickname nor a pseudonym. First and last names have no such test.
        const bool byNickname = person.m_szNickname[0] && FieldMatches(person.m_szNickname, criteria.m_strPseudonym);
        if (!byNickname && !(person.m_szPseudonym[0] && FieldMatches(person.m_szPseudonym, criteria.m_strPseudonym)))
            return false;
    }
    return true;
}

bool SearchPlayers(const TCompleteWorld& world, const TSearchCriteria& criteria,
                   const std::function<void(const TSearchHit&)>& onHit, const std::atomic<bool>* cancel)
{
    const TSearchCriteria c = criteria.Normalised();
    // When all three criteria are empty after normalisation, nothing is reported and the search
    // counts as finished, not cancelled.
    if (c.Empty())
        return true;
    const CPersonRegister& persons = world.Persons();
    for (int country = 1; country < COUNTRY_COUNT; ++country) {
        for (const auto& [id, club] : world.Country(country).Clubs()) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return false;
            for (int i = 0; i < club->MemberCount(); ++i) {
                // Members whose ID the register does not know are skipped.
                const CPlayer* person = persons.Find(club->Member(i));
                if (person && PlayerMatches(*person, c))
                    onHit({person->m_iId, club->m_iId, country});
            }
        }
    }
    // Free agents carry club 0 and are listed under their nationality. The cancel flag is also
    // read before each one.
    for (uint32_t id : world.m_aWithoutClub) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        const CPlayer* person = persons.Find(id);
        if (person && PlayerMatches(*person, c))
            onHit({person->m_iId, 0, person->m_u8Nationality});
    }
    return true;
}

std::vector<TSearchHit> SearchPlayers(const TCompleteWorld& world, const TSearchCriteria& criteria)
{
    std::vector<TSearchHit> hits;
    // No cancel flag is passed, so the search always runs to the end and its result is ignored.
    SearchPlayers(world, criteria, [&](const TSearchHit& hit) { hits.push_back(hit); });
    return hits;
}

std::string DateText(int32_t dayNumber)
{
    // Day number 0 stands for no date. Otherwise day 7 of month 3 prints as "07.03." followed by
    // the four-digit year.
    if (dayNumber == 0)
        return "-";
    int y = 0, m = 0, d = 0;
    SplitDayNumber(dayNumber, y, m, d);
    return StrFormat("%02d.%02d.%04d", d, m, y);
}

TSearchRow MakeSearchRow(const TCompleteWorld& world, const TSearchHit& hit, int language)
{
    TSearchRow row;
    row.m_Hit = hit;
    const CPlayer* person = world.Persons().Find(hit.m_uPersonId);
    // An unknown person gives a row with the hit, empty texts, position 0 and date 0.
    if (!person)
        return row;
    // Languages outside 0..4 fall back to name slot 0.
    const int lang = language >= 0 && language < 5 ? language : 0;
    row.m_astrText[SEARCHCOL_FIRST_NAME] = person->m_szFirstName;
    row.m_astrText[SEARCHCOL_LAST_NAME] = person->m_szLastName;
    row.m_astrText[SEARCHCOL_PSEUDONYM] = person->m_szPseudonym;
    // Only the first of the person's positions is shown and sorted on.
    row.m_iPosition = person->m_au8Position[0];
    const char* pos = PositionAbbreviation(row.m_iPosition);
    row.m_astrText[SEARCHCOL_POSITION] = pos[0] ? pos : "-";
    row.m_BirthDate = person->m_BirthDate;
    row.m_astrText[SEARCHCOL_BIRTH_DATE] = DateText(person->m_BirthDate);
    // A club ID that does not resolve leaves the club text empty, as for a free agent.
    if (hit.m_uClubId) {
        if (const CClub* club = world.Country(ClubCountryOf(hit.m_uClubId)).FindClub(hit.m_uClubId))
            row.m_astrText[SEARCHCOL_CLUB] = club->m_aszName[lang];
    }
    // A free agent whose nationality lies outside 1..COUNTRY_COUNT-1 gets an empty country text.
    if (hit.m_iCountry > 0 && hit.m_iCountry < COUNTRY_COUNT)
        row.m_astrText[SEARCHCOL_COUNTRY] = world.Country(hit.m_iCountry).m_aszName[lang];
    return row;
}

void SortSearchRows(std::vector<TSearchRow>& rows, int column, bool ascending)
{
    auto compare = [column](const TSearchRow& a, const TSearchRow& b) {
        switch (column) {
        // (a > b) - (a < b) gives -1, 0 or 1 without any subtraction overflow: positions 3 and 5
        // give 0 - 1 = -1.
        case SEARCHCOL_POSITION: return (a.m_iPosition > b.m_iPosition) - (a.m_iPosition < b.m_iPosition);
        case SEARCHCOL_BIRTH_DATE: return (a.m_BirthDate > b.m_BirthDate) - (a.m_BirthDate < b.m_BirthDate);
        default:
            // An unknown column makes every pair equal, so the stable sort leaves the rows as they
            // are.
            if (column < 0 || column >= SEARCHCOL_COUNT)
                return 0;
            return CompareCollated(a.m_astrText[static_cast<size_t>(column)],
                                   b.m_astrText[static_cast<size_t>(column)]);
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const TSearchRow& a, const TSearchRow& b) {
        const int c = compare(a, b);
        // Descending tests c > 0 instead of reversing the result, so equal rows keep their order
        // in both directions.
        return ascending ? c < 0 : c > 0;
    });
}

// ---- the worker ------------------------------------------------------------------------

CPlayerSearchWorker::CPlayerSearchWorker(std::chrono::milliseconds refreshInterval) : m_Interval(refreshInterval) {}

// Stopping here joins the thread, so Run never outlives the members it uses.
CPlayerSearchWorker::~CPlayerSearchWorker() { Stop(); }

void CPlayerSearchWorker::Start(const TCompleteWorld& world, const TSearchCriteria& criteria,
                                std::function<void()> notify)
{
    // Joining a running search first means only one Run ever touches the pending list, the flags
    // and m_notify. The cancel flag left set by that Stop is cleared next.
    Stop();
    m_bCancel = false;
    m_bDone = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_aPending.clear();
        m_bWaiting = false;
    }
    // Assigned before the thread starts, because Run reads it without a lock.
    m_notify = std::move(notify);
    // The thread keeps only a pointer to the world, which must outlive the search, and its own
    // copy of the criteria.
    m_thread = std::thread(&CPlayerSearchWorker::Run, this, &world, criteria);
}

std::vector<TSearchHit> CPlayerSearchWorker::Take()
{
    std::vector<TSearchHit> hits;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap hands over the whole list under the lock. Clearing m_bWaiting before the
        // wake-up is what lets the waiting handOver go on.
        hits.swap(m_aPending);
        m_bWaiting = false;
    }
    m_taken.notify_all();
    return hits;
}

void CPlayerSearchWorker::Stop()
{
    // Set before the wake-up, so the woken worker sees the cancel in its wait loop and
    // SearchPlayers stops at the next club or free agent.
    m_bCancel = true;
    m_taken.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CPlayerSearchWorker::Run(const TCompleteWorld* world, TSearchCriteria criteria)
{
    // The first match is handed over at once, later ones at most every interval.
    Clock::time_point last = Clock::now() - m_Interval;
    // Runs with the mutex free. notify is called outside the lock, so it may call Take directly.
    // The wait then proceeds in 1 ms steps, re-checking both flags, because m_bCancel is set
    // without the mutex and a wake-up could come just before the wait.
    auto handOver = [&] {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bWaiting = true;
        }
        if (m_notify)
            m_notify();
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_bWaiting && !m_bCancel)
            m_taken.wait_for(lock, std::chrono::milliseconds(1));
        // The interval counts from the end of the hand-over, so a slow taker does not cause
        // back-to-back hand-overs.
        last = Clock::now();
    };
    SearchPlayers(
        *world, criteria,
        [&](const TSearchHit& hit) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_aPending.push_back(hit);
            }
            // Hits found within the interval stay pending and go out with the next hand-over or
            // the final notify.
            if (Clock::now() - last >= m_Interval)
                handOver();
        },
        &m_bCancel);
    // The end is announced too, so that the taker sees the last portion and that
    // the search is over.
    m_bDone = true;
    // After a cancel the taker is not notified. Hits still pending remain for Take until the next
    // Start clears them.
    if (m_notify && !m_bCancel)
        m_notify();
}
