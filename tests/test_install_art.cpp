// The art of the bundled installation: every sample club's badge is found in every
// size (some loose, some only in the packed badge archive), the game archive opens,
// the photographs and city pictures the database names are there, and the master
// build writes the clubs' own badge paths.
#include "KoraDbRun.h"
#include "TestUtil.h"
#include "common/UserPrompt.h"
#include "master/ClubMaster.h"
#include "persistence/BadgeFiles.h"
#include "persistence/QuillonBig.h"
#include "report/ReportModel.h"
#include "tools/GlobalTools.h"
#include "world/Installation.h"
#include "world/PlayerPicture.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string kInstall = std::string(KORA_SOURCE_DIR) + "/data/install";

struct TBundled {
    CRecordingPrompt prompt;
    TCompleteWorld world{&prompt};
    TBundled() { LoadInstallation(world, kInstall); }
};

}  // namespace

TEST(InstallArt, EverySampleClubHasItsOwnBadgeInEverySize)
{
    TBundled b;
    CGlobalToolsCheckBadgesProcessor check(b.world, kInstall);
    CReportModel report;
    check.Run(report);
    const ReportSnapshot snap = report.Snapshot();
    int clubs = 0;
    for (const auto& entry : snap.items) {
        if (entry.item.m_iType == RITYPE_CATEGORY)
            continue;
        ++clubs;
        EXPECT_EQ(entry.item.m_iType, RITYPE_SUCCESS) << entry.label;
    }
    EXPECT_EQ(clubs, 184);

    // Both lookups are used: the first club of a country lies loose, the others
    // only in the archive; none is found under its generic default.
    const CBadgeFiles badges(kInstall);
    int loose = 0, packed = 0;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        for (const auto& [id, club] : b.world.Country(c).Clubs()) {
            if (club->IsNationalTeam())
                continue;
            const std::string path = BadgePathForSize(club->m_szBadge, 64);
            EXPECT_NE(std::string(club->m_szBadge).find("club\\badge%d\\"), std::string::npos) << club->m_szBadge;
            loose += badges.IsLoose(path);
            packed += badges.IsPacked(path) && !badges.IsLoose(path);
        }
    EXPECT_EQ(loose, 8);
    EXPECT_EQ(packed, 176);
}

TEST(InstallArt, ArchivesOpenAndPicturesAreWhereTheDatabaseSaysTheyAre)
{
    CQuillonBig data;
    ASSERT_TRUE(data.Open(kInstall + "/data/zdata_06.big"));
    EXPECT_FALSE(data.CompressedPath().empty());  // packed as a whole
    EXPECT_EQ(data.Count(), 24);
    std::string bytes;
    EXPECT_TRUE(data.ReadByName("art\\badges\\bl_sw.tga", true, bytes));
    EXPECT_EQ(bytes.size(), 18u + 256u * 256u * 4u);

    // The generic badges are packed one by one inside the badge archive.
    CQuillonBig archive;
    ASSERT_TRUE(archive.Open(kInstall + "/badges.big"));
    const int generic = archive.Find("badges\\color\\badge32\\sw_ws.tga");
    ASSERT_GE(generic, 0);
    EXPECT_GT(archive.Entry(generic).m_uUnpackedSize, 0u);

    TBundled b;
    int cities = 0, agency = 0, named = 0;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        for (const auto& [id, club] : b.world.Country(c).Clubs()) {
            if (club->IsNationalTeam())
                continue;
            EXPECT_TRUE(fs::is_regular_file(kInstall + "/city/" + club->m_strCityPicture)) << club->m_strCityPicture;
            ++cities;
        }
    b.world.Persons().ForEach([&](const CPlayer& p) {
        for (int i = 0; i < PLAYER_PICTURE_CANDIDATES; ++i) {
            const std::string path = PlayerPictureCandidates(p, kInstall, "", i);
            if (!path.empty() && fs::is_regular_file(path))
                ++(i < 2 ? named : agency);
        }
    });
    EXPECT_EQ(cities, 184);
    EXPECT_EQ(named, 2);
    EXPECT_EQ(agency, 2);
}

TEST(InstallArt, TheMasterBuildWritesTheClubsOwnBadges)
{
    TempDir dir;
    const fs::path copy = dir.Path() / "install";
    fs::copy(kInstall, copy, fs::copy_options::recursive);
    const TRun run = KoraDb(dir, "master " + copy.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string master = ReadBytes((copy / "database" / "Master.dat").string());
    TBundled b;
    for (const uint32_t id : {0x000E0001u, 0x000E0005u, 0x002E0003u}) {
        const CClub* club = b.world.Country(static_cast<int>(id >> 16)).FindClub(id);
        ASSERT_NE(club, nullptr);
        const std::string exported = MasterBadgePath(club->m_szBadge);
        EXPECT_NE(master.find(exported + '\0'), std::string::npos) << exported;
    }
}
