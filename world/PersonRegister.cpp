/*
 * Keeps persons by id in a flat table indexed by id, with an ordered map for ids too far past the
 * table, plus a count and a remap of file ids that had to change. Slot finds or makes the place
 * for an id: ids inside the table index it directly, ids at or past a reach of twice the count
 * plus 65536 go to the map, and ids in between grow the table and pull in the map entries it now
 * covers. Create, Put and Remove keep m_iCount in step with the persons held, and Clear empties
 * all of it, remap included.
 */
#include "world/PersonRegister.h"

#include <algorithm>

namespace {

// The table reaches at least this far and grows to ids up to twice the persons
// held (plus this much) before an id counts as far.
constexpr size_t kTableSlack = 65536;

}  // namespace

CPlayer* CPersonRegister::FindFar(uint32_t id) const
{
    if (m_Far.empty())
        return nullptr;
    const auto it = m_Far.find(id);
    return it == m_Far.end() ? nullptr : it->second.get();
}

std::unique_ptr<CPlayer>& CPersonRegister::Slot(uint32_t id)
{
    if (id < m_aSlots.size())
        return m_aSlots[id];
    // Example: 1000 persons and 2048 slots give a reach of 67536; id 5000 grows the table to
    // max(4096, 5001) = 5001 slots, while id 100000 goes to the map.
    const size_t reach = 2 * m_iCount + kTableSlack;
    if (id >= reach)
        return m_Far[id];
    size_t size = std::max<size_t>(m_aSlots.size() * 2, 1024);
    size = std::min(std::max(size, size_t{id} + 1), reach);
    m_aSlots.resize(size);
    // Far ids the table now reaches move in, so that each id has one place.
    for (auto it = m_Far.begin(); it != m_Far.end() && it->first < size;) {
        m_aSlots[it->first] = std::move(it->second);
        it = m_Far.erase(it);
    }
    return m_aSlots[id];
}

uint32_t CPersonRegister::NextFreeId() const
{
    // Starts at count + 1 and steps past taken ids; the check for 0 keeps 0 from being handed out
    // if the counter wraps.
    uint32_t id = static_cast<uint32_t>(m_iCount) + 1;
    while (id == 0 || Find(id))
        ++id;
    return id;
}

CPlayer* CPersonRegister::Create(uint32_t wantedId, uint8_t staffKind, uint8_t country, IPersonContext* context)
{
    uint32_t id = wantedId;
    // Only a wanted id other than 0 is remembered, so that Translate can map later references of
    // the same load to the id given instead.
    if (id == 0 || Find(id)) {
        id = NextFreeId();
        if (wantedId != 0)
            m_remap[wantedId] = id;
    }
    auto person = std::make_unique<CPlayer>();
    person->Clear(staffKind, country, context);
    person->m_iId = id;
    CPlayer* raw = person.get();
    Slot(id) = std::move(person);
    ++m_iCount;
    return raw;
}

bool CPersonRegister::Remove(uint32_t id)
{
    // Removing empties the slot but never shrinks the table.
    if (id < m_aSlots.size()) {
        if (!m_aSlots[id])
            return false;
        m_aSlots[id].reset();
        --m_iCount;
        return true;
    }
    if (m_Far.erase(id) == 0)
        return false;
    --m_iCount;
    return true;
}

CPlayer& CPersonRegister::Put(const CPlayer& person)
{
    std::unique_ptr<CPlayer>& slot = Slot(person.m_iId);
    // Replacing someone already held keeps the count; only a newly filled place adds one.
    if (slot) {
        *slot = person;
    } else {
        slot = std::make_unique<CPlayer>(person);
        ++m_iCount;
    }
    return *slot;
}

void CPersonRegister::Clear()
{
    m_aSlots.clear();
    // Clearing alone would keep the table's memory; shrink_to_fit lets it go.
    m_aSlots.shrink_to_fit();
    m_Far.clear();
    m_iCount = 0;
    m_remap.clear();
}

uint32_t CPersonRegister::Translate(uint32_t fileId) const
{
    const auto it = m_remap.find(fileId);
    return it == m_remap.end() ? fileId : it->second;
}
