/*
 * Builds a working copy of one country's part of a competition registry and writes it back. The
 * constructor copies the whole instruction pool, the cup allocation table when it is loaded, and
 * clones of the nodes whose id belongs to the country. Differs compares the pool first, then the
 * country's nodes in both directions. ApplyTo returns early when Differs finds nothing, and
 * otherwise erases, replaces or adds nodes in the target until its part for the country matches
 * the copy.
 */
#include "competitions/CompetitionWorkCopy.h"

#include <vector>

CCountryCompetitionCopy::CCountryCompetitionCopy(const CCompetitionRegistry& from, int country) : m_iCountry(country)
{
    m_Registry.Instructions() = from.Instructions();
    // Cups count their matchdays by their allocation.
    if (from.Allocations().IsLoaded()) {
        m_Registry.Allocations().Reset(from.Allocations().Size());
        for (int i = 0; i < from.Allocations().Size(); ++i) {
            if (const CupAllocation* allocation = from.Allocations().Get(i))
                m_Registry.Allocations().Set(i, *allocation);
        }
    }
    // Only this country's nodes are cloned, so Differs and ApplyTo have to filter the target by
    // the same country before comparing.
    for (const auto& [id, node] : from.Nodes()) {
        if (CompCountry(id) == country)
            m_Registry.Register(node->Clone());
    }
}

bool CCountryCompetitionCopy::Differs(const CCompetitionRegistry& to) const
{
    if (!(m_Registry.Instructions() == to.Instructions()))
        return true;
    size_t theirs = 0;
    for (const auto& [id, node] : to.Nodes()) {
        if (CompCountry(id) != m_iCountry)
            continue;
        ++theirs;
        const CDBCompetition* mine = m_Registry.Find(id);
        if (!mine || !mine->SameAs(*node))
            return true;
    }
    // Every target node of the country was found in the copy, so equal counts mean the copy holds
    // no extra node; a copy with one node more than the target returns true here.
    return theirs != m_Registry.Size();
}

bool CCountryCompetitionCopy::ApplyTo(CCompetitionRegistry& to) const
{
    if (!Differs(to))
        return false;
    // The copy starts from the whole pool and only appends to it.
    if (!(m_Registry.Instructions() == to.Instructions()))
        to.Instructions() = m_Registry.Instructions();
    // The ids are collected before any Erase, so the loop over to.Nodes() never runs over a
    // container it is changing.
    std::vector<CompetitionId> gone;
    for (const auto& [id, node] : to.Nodes()) {
        if (CompCountry(id) == m_iCountry && !m_Registry.Find(id))
            gone.push_back(id);
    }
    for (CompetitionId id : gone)
        to.Erase(id);
    for (const auto& [id, node] : m_Registry.Nodes()) {
        const CDBCompetition* theirs = to.Find(id);
        // Only nodes that are missing from the target or unequal to it are registered again; equal
        // nodes are left as they stand.
        if (!theirs || !theirs->SameAs(*node))
            to.Register(node->Clone());
    }
    return true;
}
