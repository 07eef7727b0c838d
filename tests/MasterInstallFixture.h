#pragma once

// Installations for master-file builds: the world fixture with the test scripts, and a
// way to make its country 1 complete.
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"
#include "world/World.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// An installation whose database folder is the world fixture, with the names files
// and the cup allocations of the test scripts.
inline std::string MakeInstall(const TempDir& dir)
{
    const std::filesystem::path inst = dir.Path() / "inst";
    std::filesystem::create_directories(inst);
    std::filesystem::copy(std::string(KORA_TEST_DATA_DIR) + "/world", inst / "database");
    std::filesystem::copy(std::string(KORA_TEST_DATA_DIR) + "/scripts", inst / "script");
    WriteBytes((inst / "database" / "MaleNames.txt").string(), "%0\r\nAlbert\r\n");
    return inst.string();
}

// Gives country 1 of the installation ten clubs and a first league of eight, so that
// it is complete.
inline void MakeCountryComplete(const std::string& inst)
{
    const std::string dbDir = inst + "/database";
    {
        TCompleteWorld world;
        world.ReadCountriesFile(dbDir);
        world.Load(dbDir);
        for (uint32_t n = 3; n <= 10; ++n) {
            CClub* club = world.Country(1).AddClub(n);
            ASSERT_NE(club, nullptr);
            for (int k = 0; k < 5; ++k)
                club->SetName(k, ("Club " + std::to_string(n)).c_str());
        }
        ASSERT_TRUE(world.Save(nullptr, dbDir));
    }
    CCompetitionRegistry registry;
    auto* league = registry.Create<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0), MakeCompetitionId(1, COMP_ROOT, 0));
    league->SetLevel(0);
    league->SetSize(8);
    for (uint32_t n = 1; n <= 8; ++n)
        league->AddTeam((1u << 16) | n);
    TempDir scratch;
    {
        CKLFile file;
        ASSERT_TRUE(file.OpenWrite(scratch.File("comp.sav")));
        ASSERT_TRUE(WriteCompetitionSection(file, registry, 1, nullptr));
        ASSERT_TRUE(file.Close());
    }
    const std::string section = ReadBytes(scratch.File("comp.sav"));
    std::string country = ReadBytes(dbDir + "/Country1.sav");
    const size_t begin = country.find("%INDEX%COMPETITION\r\n");
    const std::string endTag = "%INDEXEND%COMPETITION\r\n";
    const size_t end = country.find(endTag, begin);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    country.replace(begin, end + endTag.size() - begin, section);
    WriteBytes(dbDir + "/Country1.sav", country);
}

