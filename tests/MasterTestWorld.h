#pragma once

// A small world in memory whose master file touches every kind of block: a complete
// country with a national team, referees, free staff and a player pool, players in
// every condition with career entries, staff of each block form, countries with fewer
// and with more than eight clubs but no league, and clubs of country 206, which the
// game does not number.
#include "common/Language.h"
#include "common/Progress.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "master/MasterBuild.h"
#include "persistence/TextLists.h"
#include "world/World.h"

#include "TestUtil.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// A build sets the process-wide database language; tests give it back.
struct TDatabaseLanguageGuard {
    int saved = GetDatabaseLanguage();
    ~TDatabaseLanguageGuard() { SetDatabaseLanguage(saved); }
};

struct TMasterTestWorld {
    TDatabaseLanguageGuard language;
    static constexpr uint32_t kLeagueClubs = 10;
    TempDir dir;
    std::unique_ptr<TCompleteWorld> world = std::make_unique<TCompleteWorld>();
    CCompetitionRegistry competitions;
    CTextList colours;
    CTextList merchandise;
    uint32_t players = 0;  // of the league's clubs
    uint32_t staff = 0;

    TMasterTestWorld()
    {
        std::filesystem::create_directories(dir.Path() / "database");
        world->m_strDatabaseDir = (dir.Path() / "database").string();
        competitions.Allocations().Reset(1);

        CCountry& land = world->Country(1);
        SetNames(land.m_aszName, "Alpha");
        land.m_au8Language[0] = 3;
        auto* league = competitions.Create<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0), 0);
        league->SetLevel(0);
        league->SetSize(static_cast<int>(kLeagueClubs));
        for (int k = 0; k < 5; ++k)
            league->SetName(k, k == 1 ? "First League" : "Prima");
        uint32_t id = 1;
        const uint8_t conditions[] = {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20};
        const uint8_t staffKinds[] = {1, 2, 3, 7, 0x7F};
        for (uint32_t n = 1; n <= kLeagueClubs; ++n) {
            CClub* club = land.AddClub(n);
            SetNames(club->m_aszName, ("Club " + std::to_string(n)).c_str());
            std::snprintf(club->m_szAddress, sizeof club->m_szAddress, "Via  Roma %u", n);
            club->m_strHonours[0] = "1950,1960";
            league->AddTeam(club->m_iId);
            for (uint32_t m = 0; m < 3 + n % 3; ++m, ++players) {
                CPlayer* p = world->Persons().Create(id++, 0, 1);
                std::snprintf(p->m_szFirstName, sizeof p->m_szFirstName, "Nome%u", id % 7);
                std::snprintf(p->m_szLastName, sizeof p->m_szLastName, "Cognome%u", id);
                p->m_u8Condition = conditions[id % std::size(conditions)];
                for (uint32_t h = 0; h < id % 3; ++h)
                    p->m_aHistory.push_back({1, 0, club->m_iId, 2452000, 2453000, 30, 4});
                club->AddMember(p->m_iId);
            }
            for (uint8_t kind : {staffKinds[n % std::size(staffKinds)], staffKinds[(n + 2) % std::size(staffKinds)]}) {
                CPlayer* p = world->Persons().Create(id++, kind, 1);
                std::snprintf(p->m_szLastName, sizeof p->m_szLastName, "Mister%u", id);
                club->AddMember(p->m_iId);
                ++staff;
            }
        }
        land.EnsureNationalTeam();
        land.Referees().resize(2);
        std::snprintf(land.Referees()[0].m_szLastName, sizeof land.Referees()[0].m_szLastName, "Arbitro");
        land.FreeStaffs().resize(1);
        land.PlayerPool().resize(2);
        std::snprintf(land.PlayerPool()[0].m_szFirstName, sizeof land.PlayerPool()[0].m_szFirstName, "Pool");
        std::snprintf(land.PlayerPool()[0].m_szLastName, sizeof land.PlayerPool()[0].m_szLastName, "Giovane");

        // No league: five clubs, then nine (league and cup names of the texts instead).
        AddClubs(2, "Beta", 5);
        AddClubs(3, "Gamma", 9);
        // Country 206 gets no club numbers, so none of its clubs is written.
        AddClubs(206, "Omega", 9);
    }

    void AddClubs(int index, const char* name, uint32_t count)
    {
        CCountry& country = world->Country(index);
        SetNames(country.m_aszName, name);
        for (uint32_t n = 1; n <= count; ++n)
            SetNames(country.AddClub(n)->m_aszName, (std::string(name) + " " + std::to_string(n)).c_str());
    }

    template <size_t N>
    static void SetNames(char (&names)[5][N], const char* name)
    {
        for (auto& text : names)
            std::snprintf(text, N, "%s", name);
    }

    // Builds into the given file of the world's folder.
    TMasterBuildReport Build(uint32_t flags, const std::string& file = "Master.dat")
    {
        TMasterBuildOptions options;
        options.m_strWorkingDir = dir.Path().string();
        options.m_strOutputPath = dir.File(file);
        options.m_u32Flags = flags;
        options.m_iLanguage = 1;
        const TMasterBuildSources sources{*world, competitions, colours, merchandise, nullptr};
        CRecordingPrompt prompt;
        CNullProgress progress;
        return BuildMasterFile(sources, options, prompt, progress);
    }
};
