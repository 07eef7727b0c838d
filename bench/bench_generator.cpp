// Speed of the generators when they fill large test worlds: one squad of 20 players
// replaced again and again in a club, and single players generated for it.
#include "world/Generator.h"
#include "world/NameLists.h"
#include "world/GeneratorSquad.h"
#include "world/Player.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Persons that left the club are dropped before the next one is made, so that the
// register does not grow with the iterations.
std::vector<uint32_t> g_left;

class CBenchClub : public IGeneratorClub {
public:
    // The upper 16 bits hold 12, the one country index CBenchWorld answers for, and the lower bits
    // hold 1, giving 786,433.
    uint32_t Id() const override { return (12u << 16) | 1; }
    int MemberCount() const override { return static_cast<int>(m_members.size()); }
    // There is no bounds check, so i must lie in [0, MemberCount()).
    uint32_t Member(int i) const override { return m_members[static_cast<size_t>(i)]; }
    bool AddMember(uint32_t id) override
    {
        // At 60 members the add fails and the id is not stored.
        if (m_members.size() >= 60)
            return false;
        m_members.push_back(id);
        return true;
    }
    bool RemoveMember(uint32_t id) override
    {
        auto it = std::find(m_members.begin(), m_members.end(), id);
        if (it == m_members.end())
            return false;
        m_members.erase(it);
        // Without this record, CreatePerson would never erase the replaced players, and m_persons
        // would grow by a whole squad on every iteration.
        g_left.push_back(id);
        return true;
    }

private:
    std::vector<uint32_t> m_members;
};

// World with a single country (index 12, language slot 0 set to 4) and a four-name male list and
// surname list. Persons are kept in a map keyed by id.
class CBenchWorld : public IGeneratorWorld {
public:
    CBenchWorld()
    {
        m_country.m_iIndex = 12;
        m_country.m_au8Language[0] = 4;
        // Each list is given as text: a first line of %4, then one name per line.
        m_names.Parse(CNameLists::MALE, "%4\nMarco\nLuca\nGiovanni\nPaolo\n");
        m_names.Parse(CNameLists::SURNAME, "%4\nRossi\nBianchi\nEsposito\nColombo\n");
    }
    // Any index other than 12 gives nullptr.
    const TGeneratorCountry* Country(int index) const override { return index == 12 ? &m_country : nullptr; }
    CPlayer* FindPerson(uint32_t id) override
    {
        auto it = m_persons.find(id);
        return it == m_persons.end() ? nullptr : &it->second;
    }
    // The persons removed since the previous call are freed first. Ids start at 1 and only rise,
    // so a freed id is never handed out again. Erasing from a std::map leaves the other persons'
    // pointers valid.
    CPlayer* CreatePerson(uint8_t staffKind, uint8_t country) override
    {
        for (uint32_t id : g_left)
            m_persons.erase(id);
        g_left.clear();
        CPlayer& p = m_persons[++m_nextId];
        p.m_iId = m_nextId;
        p.Clear(staffKind, country);
        return &p;
    }
    const CNameLists& Names() const override { return m_names; }

private:
    TGeneratorCountry m_country;
    CNameLists m_names;
    std::map<uint32_t, CPlayer> m_persons;
    uint32_t m_nextId = 0;
};

// World and club live across iterations, so each GenerateSquad call starts from the squad the
// previous call left. The item count assumes 20 players per call.
void BM_GenerateSquad(benchmark::State& state)
{
    CBenchWorld world;
    CBenchClub club;
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateSquad(club, world, 1, 60, 26));
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_GenerateSquad);

void BM_GeneratePerson(benchmark::State& state)
{
    CBenchWorld world;
    CBenchClub club;
    // One CPlayer is overwritten by every call. Only m_u8Potential is kept live, so the work that
    // produces it can't be dropped.
    CPlayer p;
    TGeneratePerson request;
    request.m_iPosition = 9;
    for (auto _ : state) {
        GeneratePerson(p, &club, request, world);
        benchmark::DoNotOptimize(p.m_u8Potential);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeneratePerson);

}  // namespace
