/*
 * Test doubles for the player generator. A club keeps an id list with the world's cap of 60, and a
 * world holds countries, persons, shoes and name lists in public maps and fields that tests fill
 * directly. CreatePerson hands out fresh ids and can be capped through createLimit, and AddMember
 * ties a new person to a club in both directions.
 */
#pragma once

#include "persistence/TextLists.h"
#include "world/Generator.h"
#include "world/NameLists.h"
#include "world/Player.h"

#include <algorithm>
#include <map>
#include <vector>

// A club with a member list of at most 60, as the world's clubs keep it.
class CTestClub : public IGeneratorClub {
public:
    explicit CTestClub(uint32_t id) : m_id(id) {}
    uint32_t Id() const override { return m_id; }
    int MemberCount() const override { return static_cast<int>(m_members.size()); }
    // at() throws std::out_of_range for an index outside the list.
    uint32_t Member(int index) const override { return m_members.at(static_cast<size_t>(index)); }
    bool AddMember(uint32_t id) override
    {
        // Refuses a 61st member or an id that is already listed; in either case the list is left
        // unchanged.
        if (m_members.size() >= 60 || std::count(m_members.begin(), m_members.end(), id))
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
        return true;
    }
    const std::vector<uint32_t>& Members() const { return m_members; }

private:
    uint32_t m_id;
    std::vector<uint32_t> m_members;
};

// Countries, a person register with the world's id rule, a shoe list and name lists.
class CTestGeneratorWorld : public IGeneratorWorld {
public:
    const TGeneratorCountry* Country(int index) const override
    {
        auto it = countries.find(index);
        // Pointers into the std::map stay valid while other countries or persons are added.
        return it == countries.end() ? nullptr : &it->second;
    }
    CPlayer* FindPerson(uint32_t id) override
    {
        auto it = persons.find(id);
        return it == persons.end() ? nullptr : &it->second;
    }
    CPlayer* CreatePerson(uint8_t staffKind, uint8_t country) override
    {
        // A negative createLimit means no limit; created counts only successful creations.
        if (createLimit >= 0 && created >= createLimit)
            return nullptr;
        ++created;
        // Starts at the person count plus one and skips ids already taken. With persons 1 and 3,
        // id 3 is taken, so the new id is 4.
        uint32_t id = static_cast<uint32_t>(persons.size()) + 1;
        while (persons.count(id))
            ++id;
        CPlayer& p = persons[id];
        p.m_iId = id;
        p.Clear(staffKind, country);
        return &p;
    }
    const CTextList* Shoes() const override { return &shoes; }
    const CNameLists& Names() const override { return names; }

    // A member of the club with the given fields.
    CPlayer& AddMember(CTestClub& club, uint8_t staffKind, uint8_t reserve, uint8_t shirt)
    {
        CPlayer* p = CreatePerson(staffKind, static_cast<uint8_t>(GeneratorClubCountry(club.Id())));
        p->m_bReserve = reserve;
        p->m_au8ShirtNumber[0] = shirt;
        p->m_iClub = club.Id();
        club.AddMember(p->m_iId);
        return *p;
    }

    std::map<int, TGeneratorCountry> countries;
    std::map<uint32_t, CPlayer> persons;
    CTextList shoes{TextListLayout::CountedPairs};
    CNameLists names;
    int createLimit = -1;
    int created = 0;
};
