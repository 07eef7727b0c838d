/*
 * Holds one country's data: clubs keyed by club id, referees, sponsors, free staff, stadiums,
 * extra managers, the player pool and many settings, and reads and writes them as the COUNTRY
 * section with its subsections in a fixed order. With a competition registry attached,
 * competitions are read into the registry and written from it, with club ids translated to dense
 * numbers; without one, the competition lines are carried as read and written back. Clear keeps
 * the lookup of other countries and the registry. Read ends by making sure the national team
 * exists and derives league pools and ratings for older file versions.
 */
#include "world/Country.h"

#include "common/Date.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBCup.h"
#include "persistence/DateSection.h"
#include "persistence/KLFile.h"
#include "world/CountryComplete.h"
#include "world/LeagueSystem.h"
#include "world/PersonRegister.h"
#include "world/RecordList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Reads every record of a counted list (see ReadCountedRecords).
template <typename T, typename F>
void ReadRecordList(CKLFile& file, std::string_view listTag, std::string_view recordTag, F&& add)
{
    // The callback reads one record, hands it to add and returns false when the record cannot be
    // read.
    ReadCountedRecords(file, listTag, recordTag, [&]() {
        T record;
        if (!record.Read(file))
            return false;
        add(std::move(record));
        return true;
    });
}

// A level counts as named when any of its five languages has text.
bool LevelHasName(const char (&names)[5][29])
{
    for (const auto& name : names) {
        if (name[0])
            return true;
    }
    return false;
}

}  // namespace

// A deep copy: each club is cloned into a new unique_ptr so the copy owns its own clubs. The base
// starts empty because unique_ptr values cannot be copied.
TClubMap::TClubMap(const TClubMap& other) : std::map<uint32_t, std::unique_ptr<CClub>>()
{
    for (const auto& [id, club] : other)
        emplace(id, std::make_unique<CClub>(*club));
}

TClubMap& TClubMap::operator=(const TClubMap& other)
{
    if (this != &other) {
        // Copy and swap: if copying a club throws, this map is left as it was.
        TClubMap copy(other);
        swap(copy);
    }
    return *this;
}

bool TClubMap::operator==(const TClubMap& other) const
{
    // Compares the keys and the clubs pointed to, not the pointer values; maps of different size
    // are unequal.
    return std::equal(begin(), end(), other.begin(), other.end(),
                      [](const auto& a, const auto& b) { return a.first == b.first && *a.second == *b.second; });
}

void CCountry::Clear()
{
    // The lookup of other countries and the registry are set from outside, so they are saved here
    // and put back after every other field returns to its default.
    const CCountry* const* lookup = m_apCountries;
    CCompetitionRegistry* competitions = m_pCompetitions;
    *this = CCountry();
    m_apCountries = lookup;
    m_pCompetitions = competitions;
}

// ---- clubs ---------------------------------------------------------------------------------

CClub* CCountry::FindClub(uint32_t clubId)
{
    // Masking the reserve flag lets a reserve-team id find its club.
    const auto it = m_mapClubs.find(clubId & CLUB_ID_MASK);
    return it == m_mapClubs.end() ? nullptr : it->second.get();
}

const CClub* CCountry::FindClub(uint32_t clubId) const
{
    const auto it = m_mapClubs.find(clubId & CLUB_ID_MASK);
    return it == m_mapClubs.end() ? nullptr : it->second.get();
}

CClub& CCountry::EnsureNationalTeam()
{
    const uint32_t id = MakeClubId(m_iIndex, CLUB_NUMBER_NATIONAL);
    auto& slot = m_mapClubs[id];
    // operator[] makes an empty slot for a missing id; a club created here gets only its id before
    // the names below.
    if (!slot) {
        slot = std::make_unique<CClub>();
        slot->m_iId = id;
    }
    // The names are taken from the country's names and abbreviations on every call, so calling
    // this again after the country is renamed updates the team.
    for (int k = 0; k < 5; ++k) {
        slot->SetName(k, m_aszName[k]);
        slot->SetShortName(k, m_aszAbbreviation[k]);
    }
    return *slot;
}

uint32_t CCountry::FreeClubNumber() const
{
    // Ids of one country share their high bits, so map order is club-number order, and the walk
    // finds the lowest gap from 1 up: numbers 1, 2, 4 give 3, and 1, 2, 3 give 4. Numbers below
    // the candidate and the national number are skipped.
    uint32_t number = 1;
    for (const auto& [id, club] : m_mapClubs) {
        const uint32_t n = ClubNumberOf(id);
        if (n == CLUB_NUMBER_NATIONAL || n < number)
            continue;
        if (n > number)
            break;
        ++number;
    }
    // 0 when every number below the national one is taken.
    return number < CLUB_NUMBER_NATIONAL ? number : 0;
}

CClub* CCountry::AddClub(uint32_t number)
{
    // Number 0 asks for the lowest free number.
    if (number == 0)
        number = FreeClubNumber();
    // 0 and the national number or above are refused, and so (below) is a number already in use;
    // nullptr tells the caller that nothing was added.
    if (number == 0 || number >= CLUB_NUMBER_NATIONAL)
        return nullptr;
    const uint32_t id = MakeClubId(m_iIndex, number);
    if (m_mapClubs.count(id))
        return nullptr;
    auto club = std::make_unique<CClub>();
    club->m_iId = id;
    CClub* raw = club.get();
    m_mapClubs.emplace(id, std::move(club));
    return raw;
}

bool CCountry::DeleteClub(uint32_t clubId)
{
    // The national number is refused even when the national team is not present.
    if (ClubNumberOf(clubId) == CLUB_NUMBER_NATIONAL)
        return false;
    return m_mapClubs.erase(clubId & CLUB_ID_MASK) > 0;
}

size_t CCountry::ClubCountWithoutNational() const
{
    // The national team is subtracted only when it is present.
    size_t n = m_mapClubs.size();
    if (m_mapClubs.count(MakeClubId(m_iIndex, CLUB_NUMBER_NATIONAL)))
        --n;
    return n;
}

// Gives every club except the national team a 1-based number in map order, keyed by id without the
// reserve flag: clubs 3, 7 and 12 become 1, 2 and 3. Once this map is filled,
// TranslateClubIdForSaving uses it alone, so a club added after the build translates to 0 until
// the map is built again.
void CCountry::BuildRenumbering()
{
    m_mapRenumber.clear();
    uint32_t dense = 0;
    for (const auto& [id, club] : m_mapClubs) {
        if (ClubNumberOf(id) != CLUB_NUMBER_NATIONAL)
            m_mapRenumber[id & ~CLUB_RESERVE_FLAG] = ++dense;
    }
}

uint32_t CCountry::TranslateClubIdForSaving(uint32_t clubId) const
{
    // National-team ids pass unchanged.
    if (ClubNumberOf(clubId) == CLUB_NUMBER_NATIONAL)
        return clubId;
    const int country = ClubCountryOf(clubId);
    // A club of another country is translated by that country when the lookup holds it; otherwise
    // it is looked up among this country's clubs below.
    if (country != m_iIndex && m_apCountries && country < COUNTRY_COUNT && m_apCountries[country])
        return m_apCountries[country]->TranslateClubIdForSaving(clubId);
    const uint32_t key = clubId & ~CLUB_RESERVE_FLAG;
    uint32_t dense = 0;
    // With the map built, an id missing from it translates to 0.
    if (!m_mapRenumber.empty()) {
        const auto it = m_mapRenumber.find(key);
        if (it == m_mapRenumber.end())
            return 0;
        dense = it->second;
    } else {
        // No map built: number the clubs for this call only.
        for (const auto& [id, club] : m_mapClubs) {
            if (ClubNumberOf(id) == CLUB_NUMBER_NATIONAL)
                continue;
            ++dense;
            if (id == key)
                break;
        }
        if (!m_mapClubs.count(key))
            return 0;
    }
    // Packs the result as MakeClubId does, with the reserve flag returned as 0x100 in the country
    // byte, which the shift turns into CLUB_RESERVE_FLAG. The reserve team of dense club 2 in
    // country 5 becomes 0x01050002.
    const uint32_t countryBits = static_cast<uint32_t>(m_iIndex) & ~0x100u;
    const uint32_t reserve = (clubId & CLUB_RESERVE_FLAG) ? 0x100u : 0u;
    return ((countryBits | reserve) << 16) | dense;
}

// ---- settings ------------------------------------------------------------------------------

void CCountry::SetGeneratedRating(uint8_t rating)
{
    // The first average player rating follows the generated rating.
    m_u8GeneratedRating = rating;
    m_au8AveragePlayerRating[0] = rating;
}

void CCountry::NormaliseLanguages()
{
    // Tidies the four language slots and their shares: empty and repeated languages are dropped by
    // shifting the later slots forward, the main language fills an empty first slot, and the
    // shares are made to add up to 100.
    uint8_t* lang = m_au8Language;
    uint8_t* share = m_au8LanguageShare;
    auto removeSlot = [&](int i) {
        share[i] = 0;
        for (int k = i; k < 3; ++k) {
            lang[k] = lang[k + 1];
            share[k] = share[k + 1];
        }
        lang[3] = 0;
        share[3] = 0;
    };
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        // A slot that is empty or repeated later goes; the later copy stays.
        for (int guard = 0; guard < 4; ++guard) {
            bool drop = lang[i] == 0;
            for (int j = i + 1; j < 4 && !drop; ++j)
                drop = lang[i] == lang[j];
            if (!drop)
                break;
            bool restNonEmpty = false;
            for (int k = i; k < 4; ++k)
                restNonEmpty = restNonEmpty || lang[k] != 0 || share[k] != 0;
            removeSlot(i);
            if (!restNonEmpty)
                break;
        }
        // A dropped slot's share was zeroed by removeSlot, so only the kept slots add to the sum.
        sum += share[i];
    }
    if (lang[0] == 0)
        lang[0] = m_u8MainLanguage;
    // Over 100, the excess is taken from the last slots first: shares 60, 30, 20, 0 (sum 110)
    // become 60, 30, 10, 0. At or under 100, the first slot gets the rest: 50, 20 becomes 80, 20.
    if (sum > 100) {
        int excess = sum - 100;
        for (int i = 3; i >= 0; --i) {
            if (share[i] > excess) {
                share[i] = static_cast<uint8_t>(share[i] - excess);
                break;
            }
            excess -= share[i];
            share[i] = 0;
        }
    } else {
        share[0] = static_cast<uint8_t>(share[0] + (100 - sum));
    }
}

CCountry::TRatingBlock CCountry::RatingBlock() const
{
    // The block is 5 average ratings, the continent, 5 relegation bytes and 10 rule bytes, in this
    // order. SetRatingBlock reads the same order, so the two must change together.
    TRatingBlock block{};
    auto out = block.begin();
    out = std::copy(std::begin(m_au8AveragePlayerRating), std::end(m_au8AveragePlayerRating), out);
    *out++ = m_u8Continent;
    out = std::copy(std::begin(m_u8Relegation), std::end(m_u8Relegation), out);
    for (uint8_t b : {m_uBanYellowCard, m_uBanYellowCardCup, m_uRedMode, m_uRedRule, m_uCardsAllCompetition,
                      m_uBanAfterYR, m_u8CountryFlags, m_u8StartSeason, m_u8FACupMisc, m_u8ProbTransfer})
        *out++ = b;
    return block;
}

void CCountry::SetRatingBlock(const TRatingBlock& block)
{
    auto in = block.begin();
    std::copy_n(in, 5, std::begin(m_au8AveragePlayerRating));
    in += 5;
    m_u8Continent = *in++;
    std::copy_n(in, 5, std::begin(m_u8Relegation));
    in += 5;
    for (uint8_t* field : {&m_uBanYellowCard, &m_uBanYellowCardCup, &m_uRedMode, &m_uRedRule, &m_uCardsAllCompetition,
                           &m_uBanAfterYR, &m_u8CountryFlags, &m_u8StartSeason, &m_u8FACupMisc, &m_u8ProbTransfer})
        *field = *in++;
}

// ---- lists ---------------------------------------------------------------------------------

void CCountry::GrowPlayerPool(size_t n)
{
    // The pool only grows; a smaller n leaves it as it is.
    if (m_aPlayerPool.size() < n)
        m_aPlayerPool.resize(n);
}

bool CCountry::AddStadium(const CStadium& stadium)
{
    // Takes the lowest free number from 1 to COUNTRY_MAX_STADIUMS and returns false when all are
    // in use.
    for (int number = 1; number <= COUNTRY_MAX_STADIUMS; ++number) {
        if (!m_mapStadiums.count(number)) {
            m_mapStadiums.emplace(number, stadium);
            return true;
        }
    }
    return false;
}

void CCountry::EnsureCompetitionRoot()
{
    // Does nothing without a registry or for country index 0; the root is created only when it is
    // missing.
    if (m_pCompetitions && m_iIndex > 0 && !m_pCompetitions->Find(m_iIndex, COMP_ROOT, 0))
        m_pCompetitions->Create<CDBRoot>(m_iIndex);
}

void CCountry::ReplaceCup(int compType, int index, int cupType)
{
    if (!m_pCompetitions || m_iIndex <= 0)
        return;
    // Whatever competition sits at the slot is removed first, so cup type 0 leaves the slot empty.
    const CompetitionId id = MakeCompetitionId(m_iIndex, compType, index);
    m_pCompetitions->UnlinkAndDelete(id);
    if (cupType == 0)
        return;
    // The root must exist because the cup is created under the root's id.
    EnsureCompetitionRoot();
    auto* cup = m_pCompetitions->Create<CDBCup>(id, MakeCompetitionId(m_iIndex, COMP_ROOT, 0));
    // The cup allocation is set first, because the level comes from the cup's league level and the
    // allocation instructions are applied after that.
    cup->SetCupAllocation(static_cast<uint16_t>(cupType));
    cup->SetLevel(cup->GetLeagueLevel());
    cup->ApplyAllocationInstructions();
    // A new cup is called by its cup type until it is renamed.
    if (const CupAllocation* allocation = cup->Allocation()) {
        for (int k = 0; k < 5; ++k)
            cup->SetName(k, allocation->m_szName);
    }
}

void CCountry::SetNationalCupType(int32_t type)
{
    // An unchanged type does nothing, so an existing cup and its edits are kept; the stored type
    // changes only after the cup is replaced.
    if (type == m_iFACupType)
        return;
    ReplaceCup(COMP_FA_CUP, 0, type);
    m_iFACupType = type;
}

void CCountry::SetLeagueCupType(int k, uint8_t type)
{
    if (k < 0 || k > 3)
        return;
    // Four one-byte cup types are packed into m_u32LeagueCupTypes, cup k in bits 8k to 8k+7:
    // setting cup 2 to 5 changes only bits 16 to 23.
    const int shift = 8 * k;
    if (((m_u32LeagueCupTypes >> shift) & 0xFFu) == type)
        return;
    ReplaceCup(COMP_LE_CUP, k, type);
    m_u32LeagueCupTypes = (m_u32LeagueCupTypes & ~(0xFFu << shift)) | (static_cast<uint32_t>(type) << shift);
}

void CCountry::SetSuperCupType(int32_t type)
{
    if (type == m_iSuperCupType)
        return;
    ReplaceCup(COMP_SUPERCUP, 0, type);
    m_iSuperCupType = type;
}

void CCountry::CountLeaguesPerLevel(int counts[5], int firstLeague[5]) const
{
    // A level without leagues keeps count 0 and first league −1.
    for (int level = 0; level < 5; ++level) {
        counts[level] = 0;
        firstLeague[level] = -1;
    }
    if (!m_pCompetitions)
        return;
    // League indices are read as one run: the first missing index ends the scan, and at most 20
    // are looked at. Leagues with a level outside 0..4 are skipped.
    for (int i = 0; i < 20; ++i) {
        const CDBCompetition* league = m_pCompetitions->Find(m_iIndex, COMP_LEAGUE, i);
        if (!league)
            break;
        const int level = league->GetLevel();
        if (level < 0 || level >= 5)
            continue;
        if (counts[level]++ == 0)
            firstLeague[level] = i;
    }
}

void CCountry::CreateDefaultTree(bool fresh)
{
    if (!m_pCompetitions || m_iIndex <= 0)
        return;
    const std::pair<int, int> nodes[] = {{COMP_FA_CUP, 0}, {COMP_LE_CUP, 0}, {COMP_LE_CUP, 1}, {COMP_LE_CUP, 2},
                                         {COMP_LE_CUP, 3}, {COMP_SUPERCUP, 0}, {COMP_ROOT, 0}};
    // Deletes the national cup, the four league cups, the super cup and the root, then resets
    // their types and the level names before a bare root is made again.
    for (const auto& [type, index] : nodes)
        m_pCompetitions->UnlinkAndDelete(MakeCompetitionId(m_iIndex, type, index));
    m_s16Misc200 = 0;
    m_iFACupType = 0;
    m_u32LeagueCupTypes = 0;
    m_iSuperCupType = 0;
    std::memset(m_aaszLevelName, 0, sizeof m_aaszLevelName);
    m_iLevelCount = 0;
    m_pCompetitions->Create<CDBRoot>(m_iIndex);
    // A fresh country would also get a national cup of cup type 1; a cup made
    // without the cup allocation table does not yet read back as it was written,
    // so fresh countries start with the root alone.
    (void)fresh;
}

void CCountry::CompleteLevelNames()
{
    int counts[5], first[5];
    CountLeaguesPerLevel(counts, first);
    for (int level = 0; level < 5; ++level) {
        // With a registry a level counts when it has a league; without one, the levels below the
        // stored level count.
        const bool hasLeague = m_pCompetitions ? counts[level] > 0 : level < m_iLevelCount;
        if (!hasLeague)
            continue;
        auto& names = m_aaszLevelName[level];
        // A level with a first-language name copies it into every empty language.
        if (names[0][0]) {
            for (int k = 1; k < 5; ++k) {
                if (!names[k][0])
                    std::memcpy(names[k], names[0], sizeof names[k]);
            }
        } else if (!m_pCompetitions) {
            // Without a registry a nameless level stays nameless.
            continue;
        } else if (counts[level] == 1) {
            // A level with one league takes that league's names; with several, it takes a
            // string-table text chosen by level.
            const CDBCompetition* league = m_pCompetitions->Find(m_iIndex, COMP_LEAGUE, first[level]);
            for (int k = 0; k < 5; ++k)
                std::snprintf(names[k], sizeof names[k], "%s", league->GetName(k));
        } else {
            const char* text = LoadString(level == 0 ? 517 : 120 + level);
            for (auto& name : names)
                std::snprintf(name, sizeof name, "%s", text);
        }
    }
}

void CCountry::RepairClubs(CPersonRegister* persons, IPersonContext* context)
{
    // Every club is given the map size, national team included, as Repair's clubsInCountry
    // expects.
    for (auto& [id, club] : m_mapClubs)
        club->Repair(m_mapClubs.size(), persons, context);
}

// ---- writing -------------------------------------------------------------------------------

bool CCountry::CanWrite() const
{
    // With a registry, writing is always possible. Competition lines carried from a file with a
    // version other than KL_VERSION_WRITTEN block writing; otherwise the stored competition part
    // decides.
    if (m_pCompetitions)
        return true;
    if (m_bCompetitionRead && m_u32CompetitionVersion != KL_VERSION_WRITTEN)
        return false;
    return m_CompetitionPart.Writable();
}

bool CCountry::Write(CKLFile& f, const TClubContext& ctxIn) const
{
    if (!CanWrite())
        return false;
    // The caller's context is left as passed; the copy points at this country so club references
    // are translated through it.
    TClubContext ctx = ctxIn;
    ctx.pCountry = this;

    // The game trusts this flag: it is worked out anew, not carried from the file.
    const int32_t complete = m_pCompetitions ? (IsMasterCountryComplete(*this, m_pCompetitions) ? 1 : 0)
                                             : m_iCompleteFlag;
    bool ok = f.WriteIndex("COUNTRY") && f.WriteVersion() && f.WriteInt(complete);
    if (m_pCompetitions) {
        const TeamIdTranslator translate = [this](uint32_t id) { return TranslateClubIdForSaving(id); };
        // The section lists eight teams, so a country with eight clubs can fill it.
        if (ClubCountWithoutNational() >= 8)
            ok = ok && WriteCompetitionPartSection(f, *m_pCompetitions, m_iIndex, translate);
        // Club ids in the competitions go through TranslateClubIdForSaving, the same dense
        // numbering the club sections below get.
        ok = ok && WriteCompetitionSection(f, *m_pCompetitions, m_iIndex, &m_aaszLevelName, translate);
    } else {
        // Without a registry, the competition lines are written back as they were read, followed
        // by the level count and the level names.
        if (m_CompetitionPart.IsLoaded())
            ok = ok && m_CompetitionPart.Write(f);
        ok = ok && f.WriteIndex("COMPETITION") && f.WriteRawLines(m_strCompetitionNodes) &&
             f.WriteInt(m_iLevelCount);
        for (int level = 0; level < m_iLevelCount && level < 5; ++level)
            ok = ok && f.WriteQuotedList(m_aaszLevelName[level][0], 5, 29);
        ok = ok && f.WriteIndexEnd("COMPETITION");
    }

    // Clubs are written as CLUB1 to CLUBn in map order, whatever their own numbers, matching the
    // dense numbering of TranslateClubIdForSaving; the count leaves out the national team.
    ok = ok && f.WriteIndex("CLUBS") && f.WriteInt(static_cast<int32_t>(ClubCountWithoutNational()));
    uint32_t running = 0;
    const CClub* national = nullptr;
    for (const auto& [id, club] : m_mapClubs) {
        if (club->IsNationalTeam()) {
            national = club.get();
            continue;
        }
        ok = ok && club->Write(f, ++running, ctx);
    }
    // The national team is always written last as CLUB65535, as an empty club with the national id
    // when the map lacks it.
    if (national) {
        ok = ok && national->Write(f, CLUB_NUMBER_NATIONAL, ctx);
    } else {
        CClub empty;
        empty.m_iId = MakeClubId(m_iIndex, CLUB_NUMBER_NATIONAL);
        ok = ok && empty.Write(f, CLUB_NUMBER_NATIONAL, ctx);
    }
    ok = ok && f.WriteIndexEnd("CLUBS");

    // Each list is written as a count followed by that many records.
    auto writeList = [&](std::string_view tag, const auto& list) {
        ok = ok && f.WriteIndex(tag) && f.WriteInt(static_cast<int32_t>(list.size()));
        for (const auto& record : list)
            ok = ok && record.Write(f);
        ok = ok && f.WriteIndexEnd(tag);
    };
    writeList("REFEREES", m_aReferees);
    writeList("SPONSORS", m_aSponsors);
    writeList("STAFFS", m_aFreeStaffs);

    ok = ok && f.WriteIndex("STADIUMS") && f.WriteInt(static_cast<int32_t>(m_mapStadiums.size()));
    for (const auto& [number, stadium] : m_mapStadiums)
        ok = ok && stadium.Write(f);
    ok = ok && f.WriteIndexEnd("STADIUMS");

    // Managers that the register lacks, or all of them when no register is given, are left out
    // before counting, so the count matches the records written.
    std::vector<const CPlayer*> managers;
    for (uint32_t id : m_setAddManagers) {
        if (const CPlayer* person = ctx.pPersons ? static_cast<const CPersonRegister*>(ctx.pPersons)->Find(id) : nullptr)
            managers.push_back(person);
    }
    ok = ok && f.WriteIndex("ADDMANAGER") && f.WriteInt(static_cast<int32_t>(managers.size()));
    for (const CPlayer* person : managers)
        ok = ok && person->Write(f, ctx.pPersonContext);
    ok = ok && f.WriteIndexEnd("ADDMANAGER");

    // Only valid pool entries are counted and written, so the count matches the entries.
    const auto valid = std::count_if(m_aPlayerPool.begin(), m_aPlayerPool.end(),
                                     [](const CPoolEntry& entry) { return entry.IsValid(); });
    ok = ok && f.WriteIndex("PLAYERPOOL") && f.WriteInt(static_cast<int32_t>(valid));
    for (const CPoolEntry& entry : m_aPlayerPool) {
        if (entry.IsValid())
            ok = ok && entry.Write(f);
    }
    ok = ok && f.WriteIndexEnd("PLAYERPOOL");

    ok = ok && WriteCountryMist(f);
    return ok && f.WriteIndexEnd("COUNTRY");
}

bool CCountry::WriteCountryMist(CKLFile& f) const
{
    bool ok = f.WriteIndex("COUNTRY_MIST") && f.WriteText(m_aszName[0]) &&
              f.WriteText(m_aszAbbreviation[0]) && f.WriteU8(m_u8Continent) && f.WriteS16(m_s16Misc200) &&
              f.WriteText(m_szAssociation) && f.WriteByteList(m_au8Language, 4) &&
              f.WriteByteList(m_au8LanguageShare, 4) && f.WriteU8(m_u8FirstReserveLevel) &&
              f.WriteU8(m_u8Misc198) && f.WriteText(m_President.m_szFirstName) &&
              f.WriteText(m_President.m_szLastName) && WriteDate(f, m_President.m_BirthDate);
    for (const TOfficial& journalist : m_aJournalist)
        ok = ok && f.WriteText(journalist.m_szFirstName) && f.WriteText(journalist.m_szLastName);
    for (uint8_t card : {m_uBanYellowCard, m_uBanYellowCardCup, m_uRedMode, m_uRedRule,
                         m_uCardsAllCompetition, m_uBanAfterYR})
        ok = ok && f.WriteS8(card);
    for (int k = 0; k < 5; ++k) {
        ok = ok && f.WriteU8(m_au8TieBreakRule[k]) && f.WriteU8(m_au8ForeignerRule[k]) &&
             f.WriteU8(m_u8Relegation[k]) && f.WriteU8(m_au8AveragePlayerRating[k]);
    }
    // The cup final stadium is written as its position among the stadiums.
    int32_t finalStadium = 0;
    // Stadium numbers can have gaps, so the number is written as a 1-based position: numbers 1, 3,
    // 4 with final stadium 3 give 2, and 0 when the final stadium is below them all.
    for (const auto& [number, stadium] : m_mapStadiums) {
        if (number <= m_iCupFinalStadium)
            ++finalStadium;
    }
    ok = ok && f.WriteInt(m_iFACupType) && f.WriteU8(m_u8FACupMisc) && f.WriteInt(finalStadium) &&
         f.WriteInt(m_iSuperCupType) && f.WriteInt(static_cast<int32_t>(m_u32LeagueCupTypes)) &&
         f.WriteU8(m_u8NaturalisationYears) && f.WriteByteLines(m_au8Misc203, 2) &&
         f.WriteByteLines(m_au8Misc205, 4) && f.WriteU8(m_u8CountryFlags) && f.WriteU8(m_u8StartSeason) &&
         f.WriteU8(m_u8ReserveMoveRule) && f.WriteU8(m_u8Climate);
    // Assessments 1 to 6 are written; index 0 is not.
    for (int k = 1; k <= 6; ++k)
        ok = ok && f.WriteU16(m_au16Assessment[k]);
    ok = ok && f.WriteU8(m_u8ProbTransfer) && f.WriteIntArray(m_aiTransferWindow, 2) &&
         m_NationalCoach.Write(f) && f.WriteU8(m_u8GeneratedRating);
    // The youth look masks are written as nine int32 values from the start of the array, in groups
    // of 1, 1, 2, 1 and 4.
    const auto* masks = reinterpret_cast<const int32_t*>(m_aYouthLookMasks);
    ok = ok && f.WriteInt(masks[0]) && f.WriteInt(masks[1]) && f.WriteIntArray(masks + 2, 2) &&
         f.WriteInt(masks[4]) && f.WriteIntArray(masks + 5, 4) && f.WriteU8(m_u8YouthHeight) &&
         f.WriteU8(m_u8YouthWeight) && f.WriteText(m_szMagazine);
    // The titles go out in the order 0, 2, 1, 3; ReadCountryMist reads them in the same order.
    ok = ok && f.WriteU16(m_au16Titles[0]) && f.WriteU16(m_au16Titles[2]) && f.WriteU16(m_au16Titles[1]) &&
         f.WriteU16(m_au16Titles[3]);
    // Notes stay one line: line feeds become tabs, carriage returns go.
    std::string notes;
    notes.reserve(m_strNotes.size());
    for (char c : m_strNotes) {
        if (c == '\n')
            notes += '\t';
        else if (c != '\r')
            notes += c;
    }
    ok = ok && f.WriteText(notes);
    return ok && f.WriteIndexEnd("COUNTRY_MIST");
}

// ---- reading -------------------------------------------------------------------------------

void CCountry::ReadCompetition(CKLFile& f)
{
    std::string lines;
    // The whole COMPETITION section is captured as text first, then taken apart below.
    f.CaptureToIndexEnd("COMPETITION", lines);
    m_bCompetitionRead = true;
    // The competition version is kept because CanWrite refuses to write lines of another version.
    m_u32CompetitionVersion = f.ReadVersionValue();
    // The value lines outside the nodes are the node count, the level count and
    // the level names; everything before the level count is carried as read.
    size_t pos = 0;
    int depth = 0;
    int topValues = 0;
    size_t levelStart = lines.size();
    // Nested %INDEX% blocks are followed by depth, and top-level lines starting with ';' are
    // skipped; the second top-level value found is where the level lines begin.
    while (pos < lines.size()) {
        const size_t lf = lines.find('\n', pos);
        const size_t end = lf == std::string::npos ? lines.size() : lf;
        const std::string_view line(lines.data() + pos, end - pos);
        if (line.substr(0, 10) == "%INDEXEND%")
            --depth;
        else if (line.substr(0, 7) == "%INDEX%")
            ++depth;
        else if (depth == 0 && (line.empty() || line.front() != ';') && ++topValues == 2) {
            levelStart = pos;
            break;
        }
        pos = lf == std::string::npos ? lines.size() : lf + 1;
    }
    m_strCompetitionNodes = lines.substr(0, levelStart);
    m_iLevelCount = 0;
    std::memset(m_aaszLevelName, 0, sizeof m_aaszLevelName);
    // Without a level count line, every line counts as nodes and there are no levels.
    if (levelStart >= lines.size())
        return;
    CKLFile tail;
    if (!tail.OpenReadMemory(std::string_view(lines).substr(levelStart)))
        return;
    int32_t count = 0;
    tail.ReadInt(count);
    // The count is clamped to 0..5, and the level count becomes the number of name lists actually
    // read.
    count = std::clamp(count, 0, 5);
    for (int level = 0; level < count; ++level) {
        if (tail.AtEnd() || !tail.ReadQuotedList(m_aaszLevelName[level][0], 5, 29))
            break;
        m_iLevelCount = level + 1;
    }
}

bool CCountry::Read(CKLFile& f, const TClubContext& ctxIn)
{
    if (!f.FindIndex("COUNTRY"))
        return false;
    TClubContext ctx = ctxIn;
    ctx.pCountry = this;
    // The version is read once and restored after each nested reader with SetReadVersion, because
    // the club and competition readers can change it.
    f.ReadVersion();
    const uint32_t version = f.ReadVersionValue();
    f.ReadInt(m_iCompleteFlag);

    if (f.FindIndex("COMPETITIONPART")) {
        // Written for the game; with a registry it is made anew on saving.
        std::string lines;
        f.CaptureToIndexEnd("COMPETITIONPART", lines);
        // With a registry, the part is captured only to move past it.
        if (!m_pCompetitions)
            m_CompetitionPart.SetLines(std::move(lines), version);
    }
    if (m_pCompetitions) {
        // The file's competitions replace the default ones.
        CreateDefaultTree(false);
        if (ReadCompetitionSection(f, *m_pCompetitions, m_iIndex, &m_aaszLevelName)) {
            m_iLevelCount = 0;
            // The level count is the number of leading levels with a name; the first nameless
            // level ends it.
            while (m_iLevelCount < 5 && m_pCompetitions && LevelHasName(m_aaszLevelName[m_iLevelCount]))
                ++m_iLevelCount;
        }
        f.SetReadVersion(version);
    } else if (f.FindIndex("COMPETITION")) {
        ReadCompetition(f);
    }

    if (f.FindIndex("CLUBS")) {
        int32_t count = 0;
        const bool hasCount = f.ReadInt(count);
        const size_t countMark = hasCount ? f.LastLineMark() : f.NextLineMark();
        // Every club section there is read, whatever the count line says.
        uint32_t k = 0;
        for (;;) {
            const std::string_view next = f.PeekSectionLine();
            constexpr std::string_view kClub = "%INDEX%CLUB";
            // Only %INDEX%CLUB followed by one to five digits is accepted; anything else ends the
            // club list.
            if (next.substr(0, kClub.size()) != kClub || next.size() == kClub.size() || next.size() > kClub.size() + 5)
                break;
            const std::string_view digits = next.substr(kClub.size());
            if (digits.find_first_not_of("0123456789") != std::string_view::npos)
                break;
            const uint32_t number = static_cast<uint32_t>(std::atoi(std::string(digits).c_str()));
            // The national section ends the loop here and is read after it, and the dense numbers
            // stop below the national number.
            if (number == CLUB_NUMBER_NATIONAL || k + 1 >= CLUB_NUMBER_NATIONAL)
                break;
            ++k;
            auto club = std::make_unique<CClub>();
            // Each club gets the next dense number in file order, whatever its section number; a
            // mismatch is noted as damage but the club is kept.
            club->m_iId = MakeClubId(m_iIndex, k);
            const bool found = club->Read(f, number, ctx);
            f.SetReadVersion(version);
            // A section that cannot be found ends the list.
            if (!found)
                break;
            if (number != k)
                f.NoteDamage(StrFormat("CLUB%u", number),
                             StrFormat("club section %u where %u was due; read as club %u", number, k, k));
            m_mapClubs[club->m_iId] = std::move(club);
        }
        // A count line that is missing or disagrees with the sections read is noted at the count
        // line, or at the line after it when there is none.
        if (!hasCount || count != static_cast<int32_t>(k))
            f.NoteDamage("CLUBS",
                         hasCount ? StrFormat("the count line says %d, but %u club sections are there; all %u were read",
                                              count, k, k)
                                  : StrFormat("no count line; the %u club sections there were read", k),
                         f.LineNumberOf(countMark));
        // The national team is read into the ensured club; the second EnsureNationalTeam sets its
        // names back to the country's even when the file holds others.
        CClub& national = EnsureNationalTeam();
        national.Read(f, CLUB_NUMBER_NATIONAL, ctx);
        f.SetReadVersion(version);
        EnsureNationalTeam();
        f.FindIndexEnd("CLUBS");
    }
    if (f.FindIndex("REFEREES")) {
        ReadRecordList<CReferee>(f, "REFEREES", "REFEREE", [&](CReferee&& r) { m_aReferees.push_back(r); });
        f.FindIndexEnd("REFEREES");
    }
    if (f.FindIndex("SPONSORS")) {
        ReadRecordList<CSponsor>(f, "SPONSORS", "SPONSOR", [&](CSponsor&& r) { m_aSponsors.push_back(r); });
        f.FindIndexEnd("SPONSORS");
    }
    if (f.FindIndex("STAFFS")) {
        // The editor does not show free staff, but a save must not drop them.
        ReadRecordList<CFreeStaff>(f, "STAFFS", "STAFF", [&](CFreeStaff&& r) { m_aFreeStaffs.push_back(r); });
        f.FindIndexEnd("STAFFS");
    }
    if (f.FindIndex("STADIUMS")) {
        // AddStadium renumbers the stadiums 1, 2, … in file order; any beyond COUNTRY_MAX_STADIUMS
        // are not kept.
        ReadRecordList<CStadium>(f, "STADIUMS", "STADIUM", [&](CStadium&& r) { AddStadium(r); });
        f.FindIndexEnd("STADIUMS");
    }
    // A MANAGER section at this point is skipped.
    if (FindIndexHere(f, "MANAGER"))
        f.FindIndexEnd("MANAGER");
    if (f.FindIndex("ADDMANAGER")) {
        ReadCountedRecords(f, "ADDMANAGER", "PLAYER", [&]() {
            // Without a register, no managers are read.
            if (!ctx.pPersons)
                return false;
            // The person is created before reading and removed when the read fails, so no
            // half-read person stays in the register.
            CPlayer* person = ctx.pPersons->Create(0, 0, static_cast<uint8_t>(m_iIndex), ctx.pPersonContext);
            if (!person->Read(f)) {
                ctx.pPersons->Remove(person->m_iId);
                return false;
            }
            m_setAddManagers.insert(person->m_iId);
            return true;
        });
        f.FindIndexEnd("ADDMANAGER");
    }
    // The pool is first grown to 22 entries per club, national team included; the entries read
    // then fill it from index 0, growing it when there are more.
    GrowPlayerPool(22 * m_mapClubs.size());
    if (f.FindIndex("PLAYERPOOL")) {
        size_t i = 0;
        ReadRecordList<CPoolEntry>(f, "PLAYERPOOL", "PL_POOL", [&](CPoolEntry&& r) {
            GrowPlayerPool(i + 1);
            m_aPlayerPool[i++] = r;
        });
        f.FindIndexEnd("PLAYERPOOL");
    }
    if (f.FindIndex("COUNTRY_MIST")) {
        ReadCountryMist(f);
        f.FindIndexEnd("COUNTRY_MIST");
    }
    f.FindIndexEnd("COUNTRY");
    // A country always has its national team, even when the file lacks it.
    EnsureNationalTeam();

    // Files before pools: each level's leagues are linked through a pool of their own.
    if (m_pCompetitions && !KLMajorAtLeast(version, 0x2006)) {
        TLeagueSystemCountry settings;
        settings.m_iCountry = m_iIndex;
        settings.m_s16LeagueScript = m_s16Misc200;
        std::copy(std::begin(m_u8Relegation), std::end(m_u8Relegation), settings.m_au8Relegation.begin());
        settings.m_u8FirstReserveLevel = m_u8FirstReserveLevel;
        GeneratePromotionPools(*m_pCompetitions, settings);
    }
    if (!KLVersionAtLeast(version, 0x2007, 0)) {
        // Files before 0x2007.0 hold no average ratings, so each level's rating is the generated
        // rating scaled down by level: 80 gives 80, 72, 65, 60 and 54.
        static constexpr double kFactor[5] = {1.0, 0.9, 0.82, 0.75, 0.68};
        for (int k = 0; k < 5; ++k)
            m_au8AveragePlayerRating[k] = static_cast<uint8_t>(m_u8GeneratedRating * kFactor[k]);
    }
    KeepLoadedRatingBlock();
    return true;
}

void CCountry::ReadCountryMist(CKLFile& f)
{
    const bool major8198 = f.MajorAtLeast(0x2006);
    char dropped[KL_MAX_LINE + 1];
    f.ReadText(dropped, sizeof dropped);  // name, abbreviation and continent are
    f.ReadText(dropped, sizeof dropped);  // written for people reading the file;
    f.ReadText(dropped, sizeof dropped);  // countries.sav is their source
    // Older files hold two bytes in place of this value; they are read and dropped.
    if (major8198) {
        f.ReadS16(m_s16Misc200);
    } else {
        uint8_t b = 0;
        f.ReadU8(b);
        f.ReadU8(b);
    }
    f.ReadText(m_szAssociation, sizeof m_szAssociation);
    f.ReadByteList(m_au8Language, 4);
    f.ReadByteList(m_au8LanguageShare, 4);
    f.ReadU8(m_u8FirstReserveLevel);
    f.ReadU8(m_u8Misc198);
    f.ReadText(m_President.m_szFirstName, sizeof m_President.m_szFirstName);
    f.ReadText(m_President.m_szLastName, sizeof m_President.m_szLastName);
    ReadDate(f, m_President.m_BirthDate);
    for (TOfficial& journalist : m_aJournalist) {
        f.ReadText(journalist.m_szFirstName, sizeof journalist.m_szFirstName);
        f.ReadText(journalist.m_szLastName, sizeof journalist.m_szLastName);
    }
    for (uint8_t* card : {&m_uBanYellowCard, &m_uBanYellowCardCup, &m_uRedMode, &m_uRedRule,
                          &m_uCardsAllCompetition, &m_uBanAfterYR})
        f.ReadU8(*card);
    const bool withRating = f.VersionAtLeast(0x2007, 0);
    for (int k = 0; k < 5; ++k) {
        // Older files hold four more bytes per level; they are read and dropped.
        if (!major8198) {
            uint8_t b = 0;
            for (int i = 0; i < 4; ++i)
                f.ReadU8(b);
        }
        f.ReadU8(m_au8TieBreakRule[k]);
        f.ReadU8(m_au8ForeignerRule[k]);
        f.ReadU8(m_u8Relegation[k]);
        if (withRating)
            f.ReadU8(m_au8AveragePlayerRating[k]);
    }
    f.ReadInt(m_iFACupType);
    f.ReadU8(m_u8FACupMisc);
    f.ReadInt(m_iCupFinalStadium);
    f.ReadInt(m_iSuperCupType);
    f.ReadInt(m_u32LeagueCupTypes);
    // These fields exist only from 0x2005.2 on; older files leave them as they were.
    if (f.VersionAtLeast(0x2005, 2)) {
        f.ReadU8(m_u8NaturalisationYears);
        f.ReadByteLines(m_au8Misc203, 2);
        for (uint8_t& b : m_au8Misc205)
            f.ReadU8(b);
    }
    f.ReadU8(m_u8CountryFlags);
    // Files before major 0x2005 hold one more byte here; it is read and dropped.
    if (!f.MajorAtLeast(0x2005)) {
        uint8_t b = 0;
        f.ReadU8(b);
    }
    f.ReadU8(m_u8StartSeason);
    f.ReadU8(m_u8ReserveMoveRule);
    f.ReadU8(m_u8Climate);
    for (int k = 1; k <= 6; ++k)
        f.ReadS16(m_au16Assessment[k]);
    f.ReadU8(m_u8ProbTransfer);
    f.ReadInt(m_aiTransferWindow[0]);
    f.ReadInt(m_aiTransferWindow[1]);
    m_NationalCoach.Read(f);
    f.ReadU8(m_u8GeneratedRating);
    // For files before major 0x2006 the rating is tripled and capped at 100 (30 gives 90, 40 gives
    // 100); for newer ones it is only capped.
    if (!major8198)
        m_u8GeneratedRating = static_cast<uint8_t>(std::min(m_u8GeneratedRating * 3, 100));
    else if (m_u8GeneratedRating > 100)
        m_u8GeneratedRating = 100;
    auto* masks = reinterpret_cast<int32_t*>(m_aYouthLookMasks);
    // Older versions hold one value in place of each group, so the rest of a group keeps its
    // value.
    const bool maskGroups = f.VersionAtLeast(0x2007, 4);
    f.ReadInt(masks[0]);
    f.ReadInt(masks[1]);
    if (maskGroups)
        f.ReadIntArray(masks + 2, 2);
    else
        f.ReadInt(masks[2]);
    f.ReadInt(masks[4]);
    if (maskGroups)
        f.ReadIntArray(masks + 5, 4);
    else
        f.ReadInt(masks[5]);
    f.ReadU8(m_u8YouthHeight);
    f.ReadU8(m_u8YouthWeight);
    f.ReadText(m_szMagazine, sizeof m_szMagazine);
    f.ReadS16(m_au16Titles[0]);
    f.ReadS16(m_au16Titles[2]);
    f.ReadS16(m_au16Titles[1]);
    f.ReadS16(m_au16Titles[3]);
    std::string notes;
    // Tabs become CR LF again, the reverse of writing; the notes are replaced only when a line was
    // read.
    if (f.ReadText(notes)) {
        m_strNotes.clear();
        for (char c : notes) {
            if (c == '\t')
                m_strNotes += "\r\n";
            else
                m_strNotes += c;
        }
    }
}

bool CCountry::SameSettingsAs(const CCountry& other) const
{
    // Only the settings are compared: clubs, referees, stadiums, the two outside pointers and the
    // loaded rating block are removed from both copies, while sponsors, free staff, managers and
    // the pool still take part.
    auto strip = [](const CCountry& country) {
        CCountry copy(country);
        copy.m_mapClubs.clear();
        copy.m_aReferees.clear();
        copy.m_mapStadiums.clear();
        copy.m_apCountries = nullptr;
        copy.m_pCompetitions = nullptr;
        copy.m_LoadedRatingBlock = {};
        return copy;
    };
    return strip(*this) == strip(other);
}
