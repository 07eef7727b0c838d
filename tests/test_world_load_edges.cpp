// Database directories that are incomplete or damaged: the load goes on, reports
// what it could not read, and what it kept can be saved.
#include "common/Progress.h"
#include "common/UserPrompt.h"
#include "world/World.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(KORA_TEST_DATA_DIR);

struct Loaded {
    CRecordingPrompt prompt;
    std::unique_ptr<TCompleteWorld> world = std::make_unique<TCompleteWorld>(&prompt);
    bool assessment = false;

    explicit Loaded(const std::string& dir)
    {
        world->ReadCountriesFile(kData + "/world");
        assessment = world->Load(dir);
    }
    std::vector<std::string> Reported(int id) const
    {
        std::vector<std::string> texts;
        for (const auto& m : prompt.Messages()) {
            if (m.stringId == id)
                texts.push_back(m.text);
        }
        return texts;
    }
};

}  // namespace

TEST(WorldLoadEdges, EmptyDirectoryReportsEveryFileOnceAndStillSaves)
{
    TempDir dir;
    Loaded w(dir.Path().string());
    EXPECT_FALSE(w.assessment);
    const auto reported = w.Reported(234);
    ASSERT_EQ(reported.size(), 208u);
    const std::set<std::string> unique(reported.begin(), reported.end());
    EXPECT_EQ(unique.size(), 208u);
    EXPECT_NE(reported.back().find("Without.sav"), std::string::npos);
    EXPECT_NE(reported.back().find(dir.File("Without.sav")), std::string::npos);  // this system's separators
    for (int i = 1; i < COUNTRY_COUNT; ++i)
        EXPECT_NE(w.world->Country(i).NationalTeam(), nullptr) << i;
    // The files were not there, so a save that makes them loses nothing.
    TempDir out;
    EXPECT_TRUE(w.world->Save(nullptr, out.Path().string()));
    EXPECT_TRUE(std::filesystem::exists(out.File("Country206.sav")));
}

// A file that is no country file, and one holding nothing but its header.
TEST(WorldLoadEdges, ForeignAndEmptyCountryFiles)
{
    TempDir dir;
    WriteBytes(dir.File("Country1.sav"), std::string("\x89PNG\r\n\x1A\n\0\0garbage", 17));
    WriteBytes(dir.File("Country2.sav"), CrLf({"%INDEX%COUNTRY", "%INDEX%VERSION", "537329676", "%INDEXEND%VERSION",
                                               "%INDEXEND%COUNTRY"}));
    Loaded w(dir.Path().string());
    // The foreign file could be opened: it is not told as unopenable, but the load
    // report says it was damaged from line 1 on, and a save leaves it as it is.
    const auto reported = w.Reported(234);
    for (const std::string& text : reported) {
        EXPECT_EQ(text.find("Country1.sav"), std::string::npos);
        EXPECT_EQ(text.find("Country2.sav"), std::string::npos);
    }
    const CLoadReport& report = w.world->LoadReport();
    ASSERT_TRUE(report.HasDamage(dir.File("Country1.sav"))) << report.Text();
    EXPECT_EQ(report.Issues()[0].m_iLine, 1);
    EXPECT_TRUE(w.world->CountryUnread(1));
    EXPECT_FALSE(report.Mentions(dir.File("Country2.sav")));
    TempDir out;
    EXPECT_TRUE(w.world->Save(nullptr, out.Path().string()));
    EXPECT_FALSE(std::filesystem::exists(out.File("Country1.sav")));
    EXPECT_TRUE(std::filesystem::exists(out.File("Country2.sav")));
    EXPECT_EQ(w.world->LoadedCountryFiles(), 1);
    CCountry& c = w.world->Country(2);
    EXPECT_EQ(c.Clubs().size(), 1u);
    EXPECT_EQ(c.m_u8NaturalisationYears, 5);
    EXPECT_EQ(c.m_u8GeneratedRating, 75);
    EXPECT_STREQ(c.NationalTeam()->m_aszName[0], c.m_aszName[0]);
}

// The same person ids in two country files: the second country's persons get new
// ids, and its clubs list them under those.
TEST(WorldLoadEdges, PersonIdsTakenTwiceGetNewIds)
{
    TempDir dir;
    for (const char* name : {"Country1.sav", "Country2.sav"})
        fs::copy_file(kData + "/old/v8199_1/Country1.sav", dir.File(name));
    Loaded w(dir.Path().string());
    EXPECT_EQ(w.world->Persons().Count(), 4u);
    std::set<uint32_t> ids;
    for (int country : {1, 2}) {
        const CClub* club = w.world->Country(country).FindClub(MakeClubId(country, 1));
        ASSERT_NE(club, nullptr);
        ASSERT_EQ(club->MemberCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const CPlayer* person = w.world->Persons().Find(club->Member(i));
            ASSERT_NE(person, nullptr);
            EXPECT_EQ(person->m_u8Nationality, 1);
            ids.insert(person->m_iId);
        }
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.count(501), 1u);
    EXPECT_NE(w.world->Persons().Translate(501), 501u);

    // Saved and loaded again, every person is still there once.
    TempDir out;
    ASSERT_TRUE(w.world->Save(nullptr, out.Path().string()));
    fs::copy_file(kData + "/world/countries.sav", out.File("countries.sav"));
    Loaded again(out.Path().string());
    EXPECT_EQ(again.world->Persons().Count(), 4u);
}

// Country files cut anywhere: no crash, and what loaded can be saved and loaded.
TEST(WorldLoadEdges, CutOlderCountryFilesLoadAndSave)
{
    for (const char* fixture : {"v8195", "v8196", "v8198", "v8199_1"}) {
        const std::string full = ReadBytes(kData + "/old/" + fixture + "/Country1.sav");
        ASSERT_FALSE(full.empty()) << fixture;
        for (size_t cut = 0; cut < full.size(); cut += 311) {
            TempDir dir;
            WriteBytes(dir.File("Country1.sav"), full.substr(0, cut));
            Loaded w(dir.Path().string());
            TempDir out;
            EXPECT_TRUE(w.world->Save(nullptr, out.Path().string())) << fixture << " cut at " << cut;
        }
    }
}

// Texts longer than their fields are cut; references to clubs that do not exist
// are cleared by the repair or written as 0.
TEST(WorldLoadEdges, LongNamesAndMissingClubs)
{
    std::string file = ReadBytes(kData + "/old/v8199_1/Country1.sav");
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = file.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        file.replace(at, from.size(), to);
    };
    replace("\"Neuer Verein\",", "\"Ein Verein mit einem viel zu langen Namen\",");
    replace("Anhaenger\r\n", "Anhaenger mit einem zu langen Namen\r\n");
    replace("Kurve\r\n0\r\n0\r\n", "Kurve\r\n65545\r\n65545\r\n");            // friend and rival: club 9
    replace("1\r\n65537\r\n0\r\n0\r\n2004", "1\r\n65537\r\n1\r\n65545\r\n2004");  // second club: club 9
    TempDir dir;
    WriteBytes(dir.File("Country1.sav"), file);
    Loaded w(dir.Path().string());
    const CClub* club = w.world->Country(1).FindClub(MakeClubId(1, 1));
    ASSERT_NE(club, nullptr);
    EXPECT_STREQ(club->m_aszName[0], "Ein Verein mit einem viel zu ");  // 29 characters
    EXPECT_EQ(std::string(club->m_szFanTerm).size(), 18u);
    const CPlayer* player = w.world->Persons().Find(club->Member(0));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->m_iClub, MakeClubId(1, 1));
    EXPECT_EQ(player->m_iClub2, 0u);

    TempDir out;
    ASSERT_TRUE(w.world->Save(nullptr, out.Path().string()));
    fs::copy_file(kData + "/world/countries.sav", out.File("countries.sav"));
    Loaded again(out.Path().string());
    const CClub* saved = again.world->Country(1).FindClub(MakeClubId(1, 1));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_iFriendClub, 0u);
    EXPECT_EQ(saved->m_aiRivalClub[0], 0u);
    EXPECT_STREQ(saved->m_aszName[0], "Ein Verein mit einem viel zu ");  // 29 characters
}

namespace {

class CRecordingProgress : public CNullProgress {
public:
    void SetTitle(const std::string& text) override { title = text; }
    void SetDescription(const std::string& text) override { description = text; }
    void SetStep(const std::string& text) override { steps.push_back(text); }
    void SetRange(int low, int high) override { range = {low, high}; }
    void SetPosition(int position) override { positions.push_back(position); }
    void EnableCancel(bool on) override { cancel = on; }
    std::string title, description;
    std::vector<std::string> steps;
    std::pair<int, int> range{-1, -1};
    std::vector<int> positions;
    bool cancel = true;
};

}  // namespace

// The save tells its progress country by country, without a way to cancel it.
TEST(WorldLoadEdges, SaveReportsItsProgress)
{
    Loaded w(kData + "/world");
    CRecordingProgress progress;
    TempDir out;
    ASSERT_TRUE(w.world->Save(&progress, out.Path().string()));
    EXPECT_EQ(progress.title, "Salvataggio dati in corso...");
    EXPECT_FALSE(progress.cancel);
    EXPECT_EQ(progress.range, (std::pair<int, int>{0, 207}));
    ASSERT_EQ(progress.positions.size(), 206u);
    EXPECT_EQ(progress.positions.front(), 1);
    EXPECT_EQ(progress.positions.back(), 206);
    ASSERT_EQ(progress.steps.size(), 206u);
    EXPECT_EQ(progress.steps[0], "Fase 1: esportazione di " + std::string(w.world->Country(1).m_aszName[4]) +
                                     " in corso...");
}
