/*
 * Keeps a shared copy of every part of the world an edit can change, and turns the difference
 * between that copy and the live world into a TWorldChange. Take fills the copy and must run
 * before Update, Apply or CWorldSnapshot::MemoryBytes, since they dereference its pointers and
 * index its country list. Update compares part by part, stores the old and new pointers of each
 * differing part and moves the copy to the new one. Apply writes one side of a stored change into
 * both the world and the copy, so the next Update sees no difference.
 */
#include "world/WorldSnapshot.h"

#include "competitions/CompetitionRegistry.h"
#include "world/World.h"

namespace {

// A rough estimate: a flat 64 bytes is added per club on top of sizeof(CClub), and capacity rather
// than size counts the string's reserved space.
size_t Bytes(const CCountry& country)
{
    return sizeof(CCountry) + country.Clubs().size() * (sizeof(CClub) + 64) + country.m_strNotes.capacity();
}

// History is counted by capacity, so reserved but unused slots are included.
size_t Bytes(const CPlayer& person)
{
    return sizeof(CPlayer) + person.m_aHistory.capacity() * sizeof(TPlayerHistory) + person.m_strNotes.capacity();
}

// Every node carries its two calendars; the kinds add little beside them.
size_t Bytes(const CDBCompetition& /*node*/) { return sizeof(CDBCompetition) + 1024; }
size_t Bytes(const InstructionPool& pool) { return sizeof(InstructionPool) + static_cast<size_t>(pool.Size()) * sizeof(CompInstruction); }
size_t Bytes(const std::vector<uint32_t>& list) { return sizeof(list) + list.capacity() * sizeof(uint32_t); }
size_t Bytes(const TRulesBlock&) { return sizeof(TRulesBlock); }
size_t Bytes(const TInternationalDayKinds&) { return sizeof(TInternationalDayKinds); }

// A missing side, meaning the part was created or deleted, adds nothing.
template <class T>
size_t Bytes(const TPartChange<T>& part)
{
    return (part.m_pBefore ? Bytes(*part.m_pBefore) : 0) + (part.m_pAfter ? Bytes(*part.m_pAfter) : 0);
}

// A whole-value part of the world: compared as a whole, copied as a whole.
template <class T>
void UpdateValue(std::shared_ptr<const T>& kept, const T& live, std::optional<TPartChange<T>>& change)
{
    // kept must be non-null, which Take ensures. When equal, change stays empty and the existing
    // copy goes on being shared.
    if (*kept == live)
        return;
    // One copy serves as both the change's after side and the new kept value, so the next Update's
    // before side is this same object.
    auto now = std::make_shared<const T>(live);
    change = TPartChange<T>{kept, now};
    kept = std::move(now);
}

// Records kept by id (persons, competition nodes): both maps are ordered by id, so
// one walk finds the removed, the added and the changed.
template <class T, class LiveMap, class Copy, class Same>
void UpdateRecords(std::map<typename LiveMap::key_type, std::shared_ptr<const T>>& kept, const LiveMap& live,
                   std::map<typename LiveMap::key_type, TPartChange<T>>& changes, Copy copy, Same same)
{
    // A merge walk over two maps sorted by id. Example: kept {1,3} and live {2,3}: 1 < 2 records 1
    // as removed; 2 < 3 records 2 as added; then both 3s are compared.
    auto k = kept.begin();
    auto l = live.begin();
    while (k != kept.end() || l != live.end()) {
        if (l == live.end() || (k != kept.end() && k->first < l->first)) {
            // The id exists only in the snapshot, so the record was deleted and the after side is
            // null.
            changes[k->first] = {k->second, nullptr};
            k = kept.erase(k);
        } else if (k == kept.end() || l->first < k->first) {
            std::shared_ptr<const T> now = copy(*l->second);
            changes[l->first] = {nullptr, now};
            // The hint k puts the new id just before the kept entry still waiting. k is not
            // advanced because that entry has not been compared yet.
            kept.emplace_hint(k, l->first, std::move(now));
            ++l;
        } else {
            // Both sides hold the id; a copy is made only when the record differs.
            if (!same(*k->second, *l->second)) {
                std::shared_ptr<const T> now = copy(*l->second);
                changes[l->first] = {k->second, now};
                k->second = std::move(now);
            }
            ++k;
            ++l;
        }
    }
}

template <class T>
void ApplyValue(std::shared_ptr<const T>& kept, T& live, const std::optional<TPartChange<T>>& change, bool after)
{
    if (!change)
        return;
    kept = after ? change->m_pAfter : change->m_pBefore;
    live = *kept;
}

}  // namespace

// True only when Update found no difference in any part.
bool TWorldChange::Empty() const
{
    return m_Countries.empty() && m_Persons.empty() && m_Nodes.empty() && !m_Instructions && !m_WithoutClub &&
           !m_Rules && !m_InternationalDays;
}

size_t TWorldChange::MemoryBytes() const
{
    // Each person and node entry is charged a further flat 64 bytes beyond its record.
    size_t total = sizeof(*this);
    for (const auto& [index, part] : m_Countries)
        total += Bytes(part);
    for (const auto& [id, part] : m_Persons)
        total += Bytes(part) + 64;
    for (const auto& [id, part] : m_Nodes)
        total += Bytes(part) + 64;
    if (m_Instructions)
        total += Bytes(*m_Instructions);
    if (m_WithoutClub)
        total += Bytes(*m_WithoutClub);
    if (m_Rules)
        total += Bytes(*m_Rules);
    if (m_InternationalDays)
        total += Bytes(*m_InternationalDays);
    return total;
}

size_t CWorldSnapshot::MemoryBytes() const
{
    size_t total = sizeof(*this);
    for (const auto& country : m_aCountries)
        total += Bytes(*country);
    for (const auto& [id, person] : m_Persons)
        total += Bytes(*person) + 64;
    for (const auto& [id, node] : m_Nodes)
        total += Bytes(*node) + 64;
    return total + Bytes(*m_pInstructions) + Bytes(*m_pWithoutClub) + Bytes(*m_pRules) + Bytes(*m_pInternationalDays);
}

// Replaces the whole copy. Nodes are copied through Clone, and the end hint keeps insertion cheap
// when the live maps iterate by ascending id.
void CWorldSnapshot::Take(const TCompleteWorld& world)
{
    m_aCountries.clear();
    for (int i = 0; i < COUNTRY_COUNT; ++i)
        m_aCountries.push_back(std::make_shared<const CCountry>(world.Country(i)));
    m_Persons.clear();
    for (const auto& [id, person] : world.Persons().All())
        m_Persons.emplace_hint(m_Persons.end(), id, std::make_shared<const CPlayer>(*person));
    m_Nodes.clear();
    for (const auto& [id, node] : world.Competitions().Nodes())
        m_Nodes.emplace_hint(m_Nodes.end(), id, std::shared_ptr<const CDBCompetition>(node->Clone()));
    m_pInstructions = std::make_shared<const InstructionPool>(world.Competitions().Instructions());
    m_pWithoutClub = std::make_shared<const std::vector<uint32_t>>(world.m_aWithoutClub);
    m_pRules = std::make_shared<const TRulesBlock>(world.m_Rules);
    m_pInternationalDays = std::make_shared<const TInternationalDayKinds>(world.m_InternationalDays);
}

TWorldChange CWorldSnapshot::Update(const TCompleteWorld& world)
{
    TWorldChange change;
    // The country count is fixed, so countries are compared by index and never recorded as added
    // or removed.
    for (int i = 0; i < COUNTRY_COUNT; ++i) {
        std::shared_ptr<const CCountry>& kept = m_aCountries[static_cast<size_t>(i)];
        const CCountry& live = world.Country(i);
        if (*kept == live)
            continue;
        auto now = std::make_shared<const CCountry>(live);
        change.m_Countries[i] = {kept, now};
        kept = std::move(now);
    }

    // Persons are compared with operator==; nodes are compared with SameAs and copied with Clone.
    UpdateRecords(m_Persons, world.Persons().All(), change.m_Persons,
                  [](const CPlayer& person) { return std::make_shared<const CPlayer>(person); },
                  [](const CPlayer& a, const CPlayer& b) { return a == b; });
    UpdateRecords(m_Nodes, world.Competitions().Nodes(), change.m_Nodes,
                  [](const CDBCompetition& node) { return std::shared_ptr<const CDBCompetition>(node.Clone()); },
                  [](const CDBCompetition& a, const CDBCompetition& b) { return a.SameAs(b); });

    UpdateValue(m_pInstructions, world.Competitions().Instructions(), change.m_Instructions);
    UpdateValue(m_pWithoutClub, world.m_aWithoutClub, change.m_WithoutClub);
    UpdateValue(m_pRules, world.m_Rules, change.m_Rules);
    UpdateValue(m_pInternationalDays, world.m_InternationalDays, change.m_InternationalDays);
    return change;
}

void CWorldSnapshot::Apply(TCompleteWorld& world, const TWorldChange& change, bool after)
{
    for (const auto& [index, part] : change.m_Countries) {
        // Update always fills both sides for countries, so side is never null here.
        const std::shared_ptr<const CCountry>& side = after ? part.m_pAfter : part.m_pBefore;
        m_aCountries[static_cast<size_t>(index)] = side;
        world.Country(index) = *side;
    }
    for (const auto& [id, part] : change.m_Persons) {
        const std::shared_ptr<const CPlayer>& side = after ? part.m_pAfter : part.m_pBefore;
        // A null side means the person did not exist on that side, so it is removed from both the
        // snapshot and the world.
        if (side) {
            m_Persons[id] = side;
            world.Persons().Put(*side);
        } else {
            m_Persons.erase(id);
            world.Persons().Remove(id);
        }
    }
    CCompetitionRegistry& registry = world.Competitions();
    for (const auto& [id, part] : change.m_Nodes) {
        const std::shared_ptr<const CDBCompetition>& side = after ? part.m_pAfter : part.m_pBefore;
        if (side) {
            m_Nodes[id] = side;
            // The world gets its own clone, so later edits of the world leave the shared copy
            // unchanged.
            registry.Register(side->Clone());
        } else {
            m_Nodes.erase(id);
            registry.Erase(id);
        }
    }
    // A whole-value part without a recorded change is left as it is.
    ApplyValue(m_pInstructions, registry.Instructions(), change.m_Instructions, after);
    ApplyValue(m_pWithoutClub, world.m_aWithoutClub, change.m_WithoutClub, after);
    ApplyValue(m_pRules, world.m_Rules, change.m_Rules, after);
    ApplyValue(m_pInternationalDays, world.m_InternationalDays, change.m_InternationalDays, after);
}
