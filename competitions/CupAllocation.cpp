/*
 * Holds the cup allocation table: Reset and Unload switch it between loaded and unloaded, and Get
 * and Set treat index 0 and out-of-range indices as having no entry.
 */
#include "competitions/CupAllocation.h"

void CCupAllocationTable::Reset(int entries)
{
    m_entries.clear();
    // A negative count gives an empty table that still counts as loaded.
    m_entries.resize(entries > 0 ? static_cast<size_t>(entries) : 0);
    m_bLoaded = true;
}

void CCupAllocationTable::Unload()
{
    m_entries.clear();
    m_bLoaded = false;
}

const CupAllocation* CCupAllocationTable::Get(int index) const
{
    if (!m_bLoaded || index <= 0 || index >= Size())
        return nullptr;
    return m_entries[static_cast<size_t>(index)].get();
}

bool CCupAllocationTable::Set(int index, const CupAllocation& allocation)
{
    if (index <= 0 || index >= Size())
        return false;
    // Each Set stores a fresh heap copy and replaces any earlier entry at that index.
    m_entries[static_cast<size_t>(index)] = std::make_unique<CupAllocation>(allocation);
    return true;
}
