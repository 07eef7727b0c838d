#pragma once

#include "world/Country.h"
#include "world/Generator.h"

#include <array>

class CClub;
class TCompleteWorld;

// The generators over the world in memory: its countries 1..206, its person register
// and, when given, the shoe list of the language folder.
class CWorldGeneratorSource : public IGeneratorWorld {
public:
    explicit CWorldGeneratorSource(TCompleteWorld& world, const CTextList* shoes = nullptr)
        : m_world(world), m_pShoes(shoes)
    {
    }

    // The country's values as they are at the time of the call.
    const TGeneratorCountry* Country(int index) const override;
    CPlayer* FindPerson(uint32_t personId) override;
    CPlayer* CreatePerson(uint8_t staffKind, uint8_t country) override;
    const CTextList* Shoes() const override { return m_pShoes; }

private:
    TCompleteWorld& m_world;
    const CTextList* m_pShoes;
    mutable std::array<TGeneratorCountry, COUNTRY_COUNT> m_aCountries{};
};

// A club of the world as the generators see it.
class CClubGeneratorTarget : public IGeneratorClub {
public:
    explicit CClubGeneratorTarget(CClub& club) : m_club(club) {}
    uint32_t Id() const override;
    int MemberCount() const override;
    uint32_t Member(int index) const override;
    bool AddMember(uint32_t personId) override;
    bool RemoveMember(uint32_t personId) override;

private:
    CClub& m_club;
};

// Completes every pool entry of the country that an older file left without birth date
// and drawn values, from the country's youth look settings. Returns how many were
// completed. Meant to run once a country file has been read.
int CompleteCountryPool(CCountry& country, const CTextList* shoes = nullptr);
