#pragma once

#include "competitions/CompetitionId.h"
#include "competitions/CupAllocation.h"
#include "competitions/DBCompetition.h"
#include "competitions/Instructions.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Owns every competition node of the database, keyed by id, together with the
// instruction pool and the cup allocation table the nodes use.
class CCompetitionRegistry {
public:
    CCompetitionRegistry() = default;
    ~CCompetitionRegistry();
    CCompetitionRegistry(const CCompetitionRegistry&) = delete;
    CCompetitionRegistry& operator=(const CCompetitionRegistry&) = delete;

    // Takes the node under its id. A node already registered under that id is
    // destroyed and replaced. Returns the node.
    CDBCompetition* Register(std::unique_ptr<CDBCompetition> node);
    template <class T, class... Args>
    T* Create(Args&&... args)
    {
        auto node = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = node.get();
        Register(std::move(node));
        return raw;
    }

    CDBCompetition* Find(CompetitionId id) const;
    CDBCompetition* Find(int country, int type, int index) const
    {
        return Find(MakeCompetitionId(country, type, index));
    }
    template <class T>
    T* FindAs(CompetitionId id) const
    {
        return dynamic_cast<T*>(Find(id));
    }

    // Takes the node out of the tree: its neighbours are joined, it is removed from
    // the following lists of its feeders and the feeder lists of its following
    // stages, and the registry lets go of it. The caller gets the node.
    std::unique_ptr<CDBCompetition> Unlink(CompetitionId id);
    // Unlink, then destroy. False when the id is not registered.
    bool UnlinkAndDelete(CompetitionId id);
    // Destroys the node under the id without touching its links.
    bool Erase(CompetitionId id);
    void Clear();

    size_t Size() const { return m_nodes.size(); }
    const std::map<CompetitionId, std::unique_ptr<CDBCompetition>>& Nodes() const { return m_nodes; }

    InstructionPool& Instructions() { return m_instructions; }
    const InstructionPool& Instructions() const { return m_instructions; }
    CCupAllocationTable& Allocations() { return m_allocations; }
    const CCupAllocationTable& Allocations() const { return m_allocations; }

private:
    std::map<CompetitionId, std::unique_ptr<CDBCompetition>> m_nodes;
    InstructionPool m_instructions;
    CCupAllocationTable m_allocations;
};

// A country's leagues, relegation competitions and pools, the three kinds in the
// order given, then its national cup, league cups 0..3 and super cup where they
// exist. Leagues end at the first gap; a script may number its relegation
// competitions and pools from 1, so those are gathered past a gap (indices below 20).
std::vector<const CDBCompetition*> CountryCompetitionNodes(const CCompetitionRegistry& registry, int country,
                                                           const int (&kindOrder)[3]);
