#include "world/PersonRegister.h"

CPlayer* CPersonRegister::Find(uint32_t id)
{
    const auto it = m_persons.find(id);
    return it == m_persons.end() ? nullptr : it->second.get();
}

const CPlayer* CPersonRegister::Find(uint32_t id) const
{
    const auto it = m_persons.find(id);
    return it == m_persons.end() ? nullptr : it->second.get();
}

uint32_t CPersonRegister::NextFreeId() const
{
    uint32_t id = static_cast<uint32_t>(m_persons.size()) + 1;
    while (m_persons.count(id) || id == 0)
        ++id;
    return id;
}

CPlayer* CPersonRegister::Create(uint32_t wantedId, uint8_t staffKind, uint8_t country, IPersonContext* context)
{
    uint32_t id = wantedId;
    if (id == 0 || m_persons.count(id)) {
        id = NextFreeId();
        if (wantedId != 0)
            m_remap[wantedId] = id;
    }
    auto person = std::make_unique<CPlayer>();
    person->Clear(staffKind, country, context);
    person->m_iId = id;
    CPlayer* raw = person.get();
    m_persons.emplace(id, std::move(person));
    return raw;
}

bool CPersonRegister::Remove(uint32_t id)
{
    return m_persons.erase(id) > 0;
}

CPlayer& CPersonRegister::Put(const CPlayer& person)
{
    std::unique_ptr<CPlayer>& slot = m_persons[person.m_iId];
    if (slot)
        *slot = person;
    else
        slot = std::make_unique<CPlayer>(person);
    return *slot;
}

void CPersonRegister::Clear()
{
    m_persons.clear();
    m_remap.clear();
}

uint32_t CPersonRegister::Translate(uint32_t fileId) const
{
    const auto it = m_remap.find(fileId);
    return it == m_remap.end() ? fileId : it->second;
}
