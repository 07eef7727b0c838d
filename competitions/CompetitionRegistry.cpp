/*
 * Keeps the competition nodes in a map from id to owning pointer and points each held node's
 * m_Owner at the registry, clearing it when the node leaves by replacement or by Unlink. Unlink
 * repairs the previous/next chain and the feeder/following lists of the node's neighbours before
 * it hands ownership back, while Erase and Clear drop nodes without touching any links.
 * CountryCompetitionNodes builds a country's ordered node list through the (country, type, index)
 * form of Find.
 */
#include "competitions/CompetitionRegistry.h"

CCompetitionRegistry::~CCompetitionRegistry()
{
    // Clear also empties the instruction pool and unloads the allocation table, so destruction
    // releases them together with the nodes.
    Clear();
}

CDBCompetition* CCompetitionRegistry::Register(std::unique_ptr<CDBCompetition> node)
{
    if (!node)
        return nullptr;
    CDBCompetition* raw = node.get();
    raw->m_Owner.m_p = this;
    // operator[] inserts an empty slot for a new id, so slot holds a node only when the id was
    // already registered.
    auto& slot = m_nodes[raw->GetId()];
    // The displaced node's owner pointer is cleared before the move below destroys it.
    if (slot)
        slot->m_Owner.m_p = nullptr;
    slot = std::move(node);
    return raw;
}

CDBCompetition* CCompetitionRegistry::Find(CompetitionId id) const
{
    const auto it = m_nodes.find(id);
    return it == m_nodes.end() ? nullptr : it->second.get();
}

std::unique_ptr<CDBCompetition> CCompetitionRegistry::Unlink(CompetitionId id)
{
    const auto it = m_nodes.find(id);
    if (it == m_nodes.end())
        return nullptr;
    CDBCompetition& node = *it->second;

    // The self checks stop a node that names itself as a neighbour from rewriting its own links;
    // both links are zeroed afterwards anyway.
    if (CDBCompetition* prev = Find(node.m_u32Previous); prev && prev != &node)
        prev->m_u32Next = node.m_u32Next;
    if (CDBCompetition* next = Find(node.m_u32Next); next && next != &node)
        next->m_u32Previous = node.m_u32Previous;
    node.m_u32Previous = 0;
    node.m_u32Next = 0;

    // Every registered feeder and following stage is visited, also past an id that
    // is not registered, so no list keeps a reference to the removed node.
    for (CompetitionId feederId : node.Feeders()) {
        if (CDBCompetition* feeder = Find(feederId); feeder && feeder != &node)
            feeder->RemoveFollowing(id);
    }
    for (CompetitionId stageId : node.Following()) {
        if (CDBCompetition* stage = Find(stageId); stage && stage != &node)
            stage->RemoveFeeder(id);
    }

    // The node is moved out before erase, so erasing the map entry does not destroy it.
    std::unique_ptr<CDBCompetition> owned = std::move(it->second);
    m_nodes.erase(it);
    owned->m_Owner.m_p = nullptr;
    return owned;
}

bool CCompetitionRegistry::UnlinkAndDelete(CompetitionId id)
{
    return Unlink(id) != nullptr;
}

bool CCompetitionRegistry::Erase(CompetitionId id)
{
    return m_nodes.erase(id) > 0;
}

void CCompetitionRegistry::Clear()
{
    m_nodes.clear();
    m_instructions.Clear();
    m_allocations.Unload();
}

std::vector<const CDBCompetition*> CountryCompetitionNodes(const CCompetitionRegistry& registry, int country,
                                                           const int (&kindOrder)[3])
{
    std::vector<const CDBCompetition*> nodes;
    for (int type : kindOrder) {
        // A missing league index stops the scan for that kind, e.g. leagues 0 and 1 present and 2
        // missing give two leagues even when 3 exists; other kinds skip gaps.
        for (int index = 0; index < 20; ++index) {
            const CDBCompetition* node = registry.Find(country, type, index);
            if (!node && type == COMP_LEAGUE)
                break;
            if (node)
                nodes.push_back(node);
        }
    }
    const std::pair<int, int> cups[] = {{COMP_FA_CUP, 0}, {COMP_LE_CUP, 0}, {COMP_LE_CUP, 1},
                                        {COMP_LE_CUP, 2}, {COMP_LE_CUP, 3}, {COMP_SUPERCUP, 0}};
    for (const auto& [type, index] : cups) {
        if (const CDBCompetition* node = registry.Find(country, type, index))
            nodes.push_back(node);
    }
    return nodes;
}
