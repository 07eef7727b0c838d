/*
 * Checks the master-database writers for countries: club numbering, the country header, the
 * completeness rules and the country body bytes. The fixture builds country 3 with ten clubs, a
 * national team, two league levels and one rated player at club 10, and leaves country 4 empty.
 * RebuildMasterClubNumbers turns that setup into the number table. Fixture::Bytes wraps a writer
 * callback in a TMasterContext that points at the fixture's world, persons, competitions and
 * numbers, and returns the bytes from WriteBothPasses. The tests then compare those bytes with
 * ExpectedBytes sequences, or search within them.
 */
#include "master/CountryMaster.h"

#include "common/Language.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "master/MasterBuild.h"
#include "master/MasterClubNumbers.h"
#include "master/MasterNames.h"
#include "master/PersonMaster.h"
#include "world/CountryComplete.h"
#include "world/World.h"

#include "MasterTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t Club(uint32_t country, uint32_t n)
{
    // The country fills the upper 16 bits and the club number the lower 16. Country 3, club 10
    // gives 0x3000A.
    return (country << 16) | n;
}

// Country 3: ten clubs and a national team, a first league of clubs 1..8 and a second
// level of clubs 9 and 10; club 10 has the only rated player. Country 4: no clubs.
struct Fixture {
    TCompleteWorld world;
    CCompetitionRegistry competitions;
    CMasterNameTables names;
    CMasterClubNumbers numbers;

    Fixture()
    {
        CCountry& c = world.Country(3);
        const char* countryNames[5] = {"Nordland", "Northland", "Nordlande", "Norlandia", "Nordlandia"};
        for (int k = 0; k < 5; ++k) {
            std::strcpy(c.m_aszName[k], countryNames[k]);
            std::strcpy(c.m_aaszLevelName[0][k], "Prima");
            std::strcpy(c.m_aaszLevelName[1][k], "Seconda");
        }
        for (uint32_t n = 1; n <= 10; ++n)
            c.AddClub(n);
        c.EnsureNationalTeam();
        auto* first = competitions.Create<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 0), 0);
        first->SetLevel(0);
        first->SetSize(8);
        for (uint32_t n = 1; n <= 8; ++n)
            first->AddTeam(Club(3, n));
        for (int k = 0; k < 5; ++k)
            first->SetName(k, "Liga " + std::to_string(k));
        auto* second = competitions.Create<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 1), 0);
        second->SetLevel(1);
        second->SetSize(2);
        second->AddTeam(Club(3, 9));
        second->AddTeam(Club(3, 10));

        CPlayer* star = world.Persons().Create(900, 0, 3);
        for (uint8_t& ability : star->m_au8Ability)
            ability = 60;
        c.FindClub(Club(3, 10))->AddMember(900);
        // Numbering is built last, because it depends on the clubs, the leagues and the rated
        // player being in place.
        RebuildMasterClubNumbers(numbers, world, competitions);
    }

    template <typename Write>
    std::string Bytes(Write write, uint32_t flags = 0)
    {
        // Every writer under test sees the same name tables and club numbers. The persons and
        // competitions pointers are set on the context before the callback runs.
        return WriteBothPasses([&](CMasterWriter& w) {
            TMasterContext context(w, names, numbers, world, flags);
            context.m_pPersons = &world.Persons();
            context.m_pCompetitions = &competitions;
            write(context);
        });
    }
};

std::vector<uint32_t> ClubIdsInOrder(const std::string& bytes)
{
    std::vector<uint32_t> ids;
    // Each "CLUB" tag is followed by a 4-byte id, which is copied raw into a uint32.
    for (size_t at = bytes.find("CLUB"); at != std::string::npos; at = bytes.find("CLUB", at + 4)) {
        uint32_t id = 0;
        std::memcpy(&id, bytes.data() + at + 4, 4);
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

TEST(CountryMaster, NumberingPutsRatedClubsFirst)
{
    Fixture f;
    // Club 10 holds the only rated player, so master number 1 maps to it. The rest shift up by
    // one: club n becomes n + 1.
    EXPECT_EQ(f.numbers.ClubOf(Club(3, 1)), Club(3, 10));
    for (uint32_t n = 1; n <= 9; ++n)
        EXPECT_EQ(f.numbers.NumberOf(Club(3, n)), Club(3, n + 1));
    // The national team, 0xFFFF, gets no master number.
    EXPECT_EQ(f.numbers.NumberOf(Club(3, 0xFFFF)), 0u);
}

TEST(CountryMaster, HeaderOfCompleteAndIncompleteCountries)
{
    Fixture f;
    bool complete = false;
    const std::string bytes = f.Bytes([&](TMasterContext& c) { complete = WriteMasterCountryHeader(c, f.world.Country(3)); });
    EXPECT_TRUE(complete);
    ExpectedBytes e;
    // The leading byte is 2 for the complete country and 0 for the empty one. The five country
    // names follow.
    e.u8(2).text("Nordland").text("Northland").text("Nordlande").text("Norlandia").text("Nordlandia");
    e.u8(2);
    for (int k = 0; k < 5; ++k)
        e.text("Prima");
    for (int k = 0; k < 5; ++k)
        e.text("Seconda");
    // The first league's clubs 1..8 appear under their master numbers 2..9, followed by a zero
    // word.
    for (uint32_t n = 2; n <= 9; ++n)
        e.u32(Club(3, n));
    e.u32(0);
    EXPECT_EQ(bytes, e.bytes);

    const std::string empty = f.Bytes([&](TMasterContext& c) { complete = WriteMasterCountryHeader(c, f.world.Country(4)); });
    EXPECT_FALSE(complete);
    ExpectedBytes none;
    // A country without clubs or leagues writes empty names, no levels and only the closing zero.
    none.u8(0).text("").text("").text("").text("").text("").u8(0).u32(0);
    EXPECT_EQ(empty, none.bytes);
}

TEST(CountryMaster, CompletenessNeedsClubsLeagueAndTeamsAndSaysWhichIsMissing)
{
    // Competitions are named in the database language.
    const int savedLanguage = GetDatabaseLanguage();
    SetDatabaseLanguage(LANG_ITALIAN);
    const auto dropClubs = [](Fixture& f) {
        // With two clubs gone, eight clubs plus the national team make nine entries, one short of
        // the ten required.
        f.world.Country(3).DeleteClub(Club(3, 9));
        f.world.Country(3).DeleteClub(Club(3, 10));
    };
    const struct {
        const char* what;
        std::function<void(Fixture&)> change;
        std::string reason;  // empty: complete
    } cases[] = {
        {"as built", [](Fixture&) {}, ""},
        {"nine club entries", dropClubs, "Solo 9 club, nazionale compresa: ne servono almeno 10"},
        {"seven teams in the first league",
         [](Fixture& f) {
             // The league reasons use the name in the database language, which the fixture set to
             // "Liga 4".
             auto* first = f.competitions.FindAs<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 0));
             first->RemoveTeam(Club(3, 8));
             first->SetSize(7);
         },
         "Liga 4: solo 7 squadre, ne servono almeno 8"},
        {"a league short of teams",
         [](Fixture& f) {
             // A level below the top is only reported as short of its declared size; the minimum
             // of eight applies to the first league.
             auto* second = f.competitions.FindAs<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 1));
             second->SetName(LANG_ITALIAN, "Seconda");
             second->SetSize(4);
         },
         "Seconda: 2 squadre su 4"},
        {"one team short of a full first league",
         [](Fixture& f) { f.competitions.FindAs<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 0))->SetSize(9); },
         "Liga 4: 8 squadre su 9"},
        {"no first league", [](Fixture& f) { f.competitions.Erase(MakeCompetitionId(3, COMP_LEAGUE, 0)); },
         "Manca la prima divisione"},
        {"the first rule that fails is named",
         [&](Fixture& f) {
             dropClubs(f);
             f.competitions.Erase(MakeCompetitionId(3, COMP_LEAGUE, 0));
         },
         "Solo 9 club, nazionale compresa: ne servono almeno 10"},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.change(f);
        EXPECT_EQ(IsMasterCountryComplete(f.world.Country(3), &f.competitions), c.reason.empty()) << c.what;
        EXPECT_EQ(MasterCountryIncompleteReason(f.world.Country(3), &f.competitions), c.reason) << c.what;
    }
    Fixture f;
    // Without a competition registry the country can never be complete.
    EXPECT_EQ(MasterCountryIncompleteReason(f.world.Country(3), nullptr), "Nessuna competizione caricata");
    EXPECT_TRUE(CountryHasLeagues(f.world.Country(3), &f.competitions));
    // Country 4 has no league in the registry.
    EXPECT_FALSE(CountryHasLeagues(f.world.Country(4), &f.competitions));
    SetDatabaseLanguage(savedLanguage);
}

TEST(CountryMaster, BodyOfACountryWithoutClubs)
{
    Fixture f;
    CCountry& c = f.world.Country(4);
    for (int k = 0; k < 5; ++k) {
        std::strcpy(c.m_aszAbbreviation[k], "SUD");
        c.m_au8NameAttribute[k] = static_cast<uint8_t>(k + 1);
    }
    c.m_u8Continent = 0x12;
    std::strcpy(c.m_szAssociation, "SFA");
    const uint8_t languages[4] = {4, 2, 0, 0};
    std::memcpy(c.m_au8Language, languages, 4);
    c.m_au8LanguageShare[0] = 60;
    c.m_au8LanguageShare[1] = 30;
    c.m_u8FirstReserveLevel = 2;
    c.m_u8Misc198 = 0x98;
    c.m_u8ReserveMoveRule = 1;
    c.m_u8Climate = 3;
    std::strcpy(c.m_President.m_szFirstName, "Hans");
    std::strcpy(c.m_President.m_szLastName, "Meier");
    c.m_President.m_BirthDate = 2430000;
    c.m_uBanYellowCard = 0x85;
    c.m_uRedRule = 2;
    c.m_au8TieBreakRule[0] = 1;
    c.m_au8ForeignerRule[4] = 5;
    c.m_u8Relegation[2] = 7;
    c.m_au8AveragePlayerRating[0] = 80;
    c.m_au8AveragePlayerRating[1] = 99;
    c.m_u8FACupMisc = 3;
    c.m_au8Misc203[0] = 0xA1;
    c.m_au8Misc205[3] = 0;
    c.m_u8CountryFlags = 0x40;
    c.m_u8StartSeason = 8;
    c.m_au16Titles[0] = 1;
    c.m_au16Titles[1] = 2;
    c.m_au16Titles[2] = 3;
    c.m_au16Titles[3] = 4;
    for (int y = 1; y <= 6; ++y)
        c.m_au16Assessment[y] = static_cast<uint16_t>(100 * y);
    c.m_u8ProbTransfer = 33;
    c.m_aiTransferWindow[0] = 2453917;
    c.m_aiTransferWindow[1] = -1;
    CReferee referee;
    std::strcpy(referee.m_szFirstName, "Ref");
    std::strcpy(referee.m_szLastName, "Eree");
    referee.m_u8Peculiarity = 6;
    c.Referees().push_back(referee);
    CPoolEntry pool;
    std::strcpy(pool.m_szFirstName, "Pia");
    std::strcpy(pool.m_szLastName, "Pool");
    c.PlayerPool().push_back(pool);
    c.PlayerPool().push_back(CPoolEntry{});

    const std::string bytes = f.Bytes([&](TMasterContext& context) { WriteMasterCountryBody(context, c); });

    ExpectedBytes e;
    for (int k = 0; k < 5; ++k)
        e.text("SUD").u8(k + 1);
    // The language shares 60 and 30 come out as 70 and 30, so the first language is brought up to
    // make 100.
    e.u8(0x12).text("SFA").raw("\x04\x02\x00\x00", 4).raw("\x46\x1E\x00\x00", 4);
    e.u8(2).u8(0x98).u8(1).u8(3).u8(4);
    e.u16(1).u16(1).s32(2430000);
    e.u8(0x85).u8(0).u8(0).u8(2).u8(0).u8(0);
    e.raw("\x01\x00\x00\x00\x00", 5).raw("\x00\x00\x00\x00\x05", 5).raw("\x00\x00\x07\x00\x00", 5);
    // Without leagues every level below the top is derived: 80, 68, 57, 48, 40.
    e.u8(80).u8(68).u8(57).u8(48).u8(40);
    e.u8(3).u8(5).u8(0xA1).u8(0).u8(0).u8(0).u8(0).u8(1).u8(0x40).u8(8).u8(75);
    for (uint32_t mask : {15u, 15u, 15u, 0u, 15u, 15u, 0u, 0u, 0u})
        e.u32(mask);
    e.u8(180).u8(75);
    // The four titles are written in the order 0, 2, 1, 3, the same order the country reader uses.
    e.u16(1).u16(3).u16(2).u16(4);
    for (int y = 1; y <= 6; ++y)
        e.u16(100 * y);
    e.u8(33).s32(2453917).s32(-1);
    e.u32(0);
    e.u32(6).u32(0).u16(0);
    e.u32(1).u8(0).u16(1).u16(1).u8(6);
    e.u32(0).u32(0);
    e.u32(1).u8(4).u16(2).u16(2).u16(0).u8(0).u8(0).u32(0).u8(0).s32(0);
    e.u8(4).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(2);

    ExpectedBytes whole;
    // The body is prefixed with its own length in bytes.
    whole.u32(static_cast<uint32_t>(e.bytes.size())).raw(e.bytes);
    EXPECT_EQ(bytes, whole.bytes);
    // The writer stores the derived level ratings back into the country.
    EXPECT_EQ(c.m_au8AveragePlayerRating[4], 40);
}

TEST(CountryMaster, BodyWithClubsAndLeagues)
{
    Fixture f;
    CCountry& c = f.world.Country(3);
    c.m_au8AveragePlayerRating[0] = 90;
    c.m_au8AveragePlayerRating[1] = 70;
    c.m_au8AveragePlayerRating[2] = 60;
    const std::string bytes = f.Bytes([&](TMasterContext& context) { WriteMasterCountryBody(context, c); });

    uint32_t length = 0;
    std::memcpy(&length, bytes.data(), 4);
    // The length prefix covers everything after its own four bytes.
    EXPECT_EQ(length, bytes.size() - 4);
    // Levels 0 and 1 have leagues: only 2..4 are derived.
    EXPECT_EQ(c.m_au8AveragePlayerRating[1], 70);
    // Levels 0 and 1 keep their set ratings. Level 2 has no league, so its 60 is replaced by a
    // derived 59.
    EXPECT_EQ(c.m_au8AveragePlayerRating[2], 59);

    ExpectedBytes names;
    names.u32(10);
    for (int k = 0; k < 5; ++k)
        names.text("Liga " + std::to_string(k)).text("");
    for (uint32_t n = 1; n <= 8; ++n)
        names.u32(Club(3, n));
    // With a first league, the block holds the league's names in each language with an empty
    // second text, its clubs 1..8 under their plain ids, and the two floats 0.1 and 1.0.
    names.f32(0.1f).f32(1.0f);
    // The competition part: its length, then the records of both leagues and the end
    // marks. Club 10 has the only rating, so it is number 1 and clubs 1..8 of the
    // first league are numbers 2..9 in the league's record.
    const size_t part = bytes.find(names.bytes);
    ASSERT_NE(part, std::string::npos);
    const size_t lengthAt = part + names.bytes.size();
    uint32_t partLength = 0;
    std::memcpy(&partLength, bytes.data() + lengthAt, 4);
    const std::string records = bytes.substr(lengthAt + 4, partLength);
    ASSERT_EQ(records.size(), partLength);
    // The competition part ends with six zero bytes.
    EXPECT_EQ(records.substr(records.size() - 6), std::string(6, '\0'));
    ExpectedBytes first;
    first.u32(MakeCompetitionId(3, COMP_LEAGUE, 0)).u16(1);
    for (int k = 0; k < 5; ++k)
        first.text("Liga " + std::to_string(k));
    // The first league's record lists its eight clubs under master numbers 2..9, not their plain
    // ids.
    first.u32(8).u8(0).u8(0).u8(0).u8(2).f32(0.1f).f32(1.0f).u32(8);
    for (uint32_t n = 2; n <= 9; ++n)
        first.u32(Club(3, n));
    EXPECT_EQ(records.substr(0, first.bytes.size()), first.bytes);
    ExpectedBytes secondHead;
    secondHead.u32(MakeCompetitionId(3, COMP_LEAGUE, 1)).u16(1);
    EXPECT_NE(records.find(secondHead.bytes), std::string::npos);

    std::vector<uint32_t> expected;
    for (uint32_t n = 1; n <= 10; ++n)
        expected.push_back(Club(3, n));
    expected.push_back(Club(3, 0xFFFF));
    // Club sections come in plain id order, with the national team last, whatever their master
    // numbers.
    EXPECT_EQ(ClubIdsInOrder(bytes), expected);

    // Without a first league: the interface texts and 1.0, 0.5.
    f.competitions.Erase(MakeCompetitionId(3, COMP_LEAGUE, 0));
    const std::string fallback = f.Bytes([&](TMasterContext& context) { WriteMasterCountryBody(context, c); });
    ExpectedBytes texts;
    for (int k = 0; k < 5; ++k)
        texts.text("1. Divisione").text("Coppa nazionale");
    for (uint32_t n = 1; n <= 8; ++n)
        texts.u32(Club(3, n));
    // Without a first league, the same block falls back to interface texts and the floats 1.0 and
    // 0.5.
    texts.f32(1.0f).f32(0.5f).u32(6);
    EXPECT_NE(fallback.find(texts.bytes), std::string::npos);
}
