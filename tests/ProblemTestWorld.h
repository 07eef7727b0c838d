#pragma once

#include "common/Date.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "world/World.h"

#include <cstring>
#include <string>

// Small worlds for the checks: a country whose clubs hold complete squads and
// players without problems, and leagues that pass every league check.
struct TProblemTestWorld {
    TCompleteWorld world;
    CCompetitionRegistry competitions;
    int nextLook = 1;

    static void SetNames(char (*names)[30], const char* name)
    {
        for (int l = 0; l < 5; ++l) {
            std::strncpy(names[l], name, 29);
            names[l][29] = '\0';
        }
    }

    CCountry& AddCountry(int index, const char* name)
    {
        CCountry& country = world.Country(index);
        SetNames(country.m_aszName, name);
        return country;
    }

    // A player of the club with a unique look, a career that ends at the club and
    // nothing else to complain about.
    CPlayer& AddPlayer(CClub& club, int position, const char* first, const char* last)
    {
        CPlayer* p = world.Persons().Create(0, 0, static_cast<uint8_t>(club.Country()));
        std::strcpy(p->m_szFirstName, first);
        std::strcpy(p->m_szLastName, last);
        p->m_BirthDate = DayNumber(1985, 5, 17);
        p->m_au8Position[0] = static_cast<uint8_t>(position);
        p->m_iClub = club.m_iId;
        const int look = nextLook++;
        p->m_au8Look[0] = static_cast<uint8_t>(look & 0xFF);
        p->m_au8Look[1] = static_cast<uint8_t>(look >> 8);
        TPlayerHistory h;
        h.m_iClub = club.m_iId;
        h.m_From = DayNumber(2004, 7, 1);
        h.m_To = DayNumber(2007, 6, 30);
        p->m_aHistory.push_back(h);
        club.AddMember(p->m_iId);
        return *p;
    }

    // A club with names and, when full, a squad of 2 goalkeepers, 4 defenders,
    // 4 midfielders and 4 forwards.
    CClub& AddClub(CCountry& country, const char* name, bool full = true)
    {
        CClub* club = country.AddClub();
        SetNames(club->m_aszName, name);
        if (full) {
            const int positions[] = {1, 1, 2, 3, 4, 8, 9, 10, 12, 15, 13, 14, 16, 17};
            int n = 0;
            for (int pos : positions) {
                const std::string first = std::string(name) + "First" + std::to_string(n);
                const std::string last = "Player" + std::to_string(n++);
                AddPlayer(*club, pos, first.c_str(), last.c_str());
            }
        }
        return *club;
    }

    // A league of two teams, one round, with its fixture and both calendars set.
    CDBLeague& AddLeague(int country, int index, int level, const char* name, uint32_t teamA, uint32_t teamB)
    {
        auto* league = competitions.Create<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, index),
                                                      MakeCompetitionId(country, COMP_ROOT, 0));
        for (int l = 0; l < 5; ++l)
            league->SetName(l, name);
        league->SetLevel(level);
        league->SetRounds(1);
        league->SetSize(2);
        league->ResetFixture();
        league->SetFixture(0, 0, 1, 2);
        league->AddTeam(teamA);
        league->AddTeam(teamB);
        for (int season = 0; season < 2; ++season)
            league->SetMatchday(season, 20);
        return *league;
    }

    static CompInstruction Table(int country, int leagueIndex, int x, int y)
    {
        CompInstruction ins;
        ins.m_iOpcode = OP_GET_TAB_X_TO_Y;
        ins.m_u32Ref = MakeCompetitionId(country, COMP_LEAGUE, leagueIndex);
        ins.SetByte(2, static_cast<uint32_t>(x));
        ins.SetByte(3, static_cast<uint32_t>(y));
        return ins;
    }

    void AddPool(int country, int index, std::initializer_list<CompInstruction> list)
    {
        auto* pool = competitions.Create<CDBPool>(MakeCompetitionId(country, COMP_POOL, index),
                                                  MakeCompetitionId(country, COMP_ROOT, 0));
        pool->SetInstructions(std::span<const CompInstruction>(list.begin(), list.size()));
    }
};
