#pragma once

#include "competitions/CompetitionId.h"
#include "competitions/Instructions.h"
#include "competitions/Scripts.h"
#include "world/Country.h"
#include "world/Player.h"
#include "world/Rules.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CDBCompetition;
class TCompleteWorld;

// One part of the world as it was before an edit and after it. A missing side
// means the part did not exist then (a person created or deleted by the edit).
template <class T>
struct TPartChange {
    std::shared_ptr<const T> m_pBefore;
    std::shared_ptr<const T> m_pAfter;
};

// What one edit changed, part by part. The parts are whole records (a country with
// its clubs, a person, a competition node) and the world's own lists, each kept as a
// complete copy, so putting a side back restores the world exactly.
struct TWorldChange {
    std::map<int, TPartChange<CCountry>> m_Countries;
    std::map<uint32_t, TPartChange<CPlayer>> m_Persons;
    std::map<CompetitionId, TPartChange<CDBCompetition>> m_Nodes;
    std::optional<TPartChange<InstructionPool>> m_Instructions;
    std::optional<TPartChange<std::vector<uint32_t>>> m_WithoutClub;
    std::optional<TPartChange<TRulesBlock>> m_Rules;
    std::optional<TPartChange<TInternationalDayKinds>> m_InternationalDays;

    bool Empty() const;
    // About how much memory the copies hold (both sides).
    size_t MemoryBytes() const;
};

// A copy of everything an edit can change, taken after loading and kept equal to
// the world after every edit. Comparing the world with it tells what an edit changed
// without the edit having to say so; the parts it holds are shared with the changes
// of the edit history, so an unchanged part is held once.
class CWorldSnapshot {
public:
    void Take(const TCompleteWorld& world);
    // What changed since the snapshot was taken or last updated; afterwards the
    // snapshot equals the world again.
    TWorldChange Update(const TCompleteWorld& world);
    // Puts the before side (or the after side) of a change into the world and the
    // snapshot. The world must be as the other side left it.
    void Apply(TCompleteWorld& world, const TWorldChange& change, bool after);
    // About how much memory the copies hold.
    size_t MemoryBytes() const;

private:
    std::vector<std::shared_ptr<const CCountry>> m_aCountries;
    std::map<uint32_t, std::shared_ptr<const CPlayer>> m_Persons;
    std::map<CompetitionId, std::shared_ptr<const CDBCompetition>> m_Nodes;
    std::shared_ptr<const InstructionPool> m_pInstructions;
    std::shared_ptr<const std::vector<uint32_t>> m_pWithoutClub;
    std::shared_ptr<const TRulesBlock> m_pRules;
    std::shared_ptr<const TInternationalDayKinds> m_pInternationalDays;
};
