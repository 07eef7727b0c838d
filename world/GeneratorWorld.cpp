/*
 * Adapts the world in memory to the generators' interfaces. The source gives out country values,
 * finds and creates persons in the world's register and passes the shoe list on, and the club
 * target forwards member access to one club. Country copies a country's current values into a slot
 * kept inside the source, so the pointer it returns lives as long as the source does.
 * CompleteCountryPool fills in the pool entries of one country that are flagged as needing
 * completion.
 */
#include "world/GeneratorWorld.h"

#include "world/Club.h"
#include "world/World.h"

#include <algorithm>

const TGeneratorCountry* CWorldGeneratorSource::Country(int index) const
{
    // Slot 0 is the international level, not a country of birth.
    if (index < 1 || index >= COUNTRY_COUNT)
        return nullptr;
    const CCountry& from = m_world.Country(index);
    // The cache is mutable so this const method can refresh it; a later call for the same index
    // overwrites the values an earlier caller was given.
    TGeneratorCountry& to = m_aCountries[static_cast<size_t>(index)];
    to.m_iIndex = index;
    std::copy(std::begin(from.m_au8Language), std::end(from.m_au8Language), to.m_au8Language);
    std::copy(std::begin(from.m_aYouthLookMasks), std::end(from.m_aYouthLookMasks), to.m_aYouthLookMasks);
    to.m_u8YouthHeight = from.m_u8YouthHeight;
    to.m_u8YouthWeight = from.m_u8YouthWeight;
    return &to;
}

CPlayer* CWorldGeneratorSource::FindPerson(uint32_t personId) { return m_world.Persons().Find(personId); }

CPlayer* CWorldGeneratorSource::CreatePerson(uint8_t staffKind, uint8_t country)
{
    return m_world.Persons().Create(0, staffKind, country, &m_world);
}

uint32_t CClubGeneratorTarget::Id() const { return m_club.m_iId; }
int CClubGeneratorTarget::MemberCount() const { return m_club.MemberCount(); }
uint32_t CClubGeneratorTarget::Member(int index) const { return m_club.Member(index); }

bool CClubGeneratorTarget::AddMember(uint32_t personId)
{
    // A person already in the club is turned away here, before the club is asked, so this path
    // never lists an id twice.
    for (int i = 0; i < m_club.MemberCount(); ++i)
        if (m_club.Member(i) == personId)
            return false;
    return m_club.AddMember(personId);
}

bool CClubGeneratorTarget::RemoveMember(uint32_t personId) { return m_club.RemoveMember(personId); }

int CompleteCountryPool(CCountry& country, const CTextList* shoes)
{
    // Only the index and the look masks are set; every other field keeps its default value.
    TGeneratorCountry youth;
    youth.m_iIndex = country.m_iIndex;
    std::copy(std::begin(country.m_aYouthLookMasks), std::end(country.m_aYouthLookMasks), youth.m_aYouthLookMasks);
    int completed = 0;
    for (CPoolEntry& entry : country.PlayerPool())
        if (entry.NeedsCompletion()) {
            CompletePoolEntry(entry, youth, shoes);
            ++completed;
        }
    return completed;
}
