// A world built in memory with every record kind and every optional section, all
// fields away from their defaults: what a save writes, a load and a second save
// reproduce byte for byte.
#include "common/Date.h"
#include "common/UserPrompt.h"
#include "competitions/CupAlloc.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "world/LeagueSystem.h"
#include "world/World.h"

#include "KoraDbRun.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Builds a world in memory through the country, person register and competition registry, saves it
// to a temporary folder, loads that folder into a fresh world and saves again, then compares the
// two sets of files and some loaded values. BuildWorld fills the records through FillPerson and
// FillClub, which give fields non-default values varied by a running number so that records differ
// from each other. Further tests run the command-line info tool on a saved world, check the
// cup-type setters against the registry, check that the completeness flag is computed at save
// time, and load country files cut short at many points.
const std::string kData = std::string(KORA_TEST_DATA_DIR) + "/world";
const std::string kScripts = std::string(KORA_TEST_DATA_DIR) + "/scripts";

// Copies text into a fixed char array, truncating to N-1 characters and always writing the
// terminator; with N of 5, "Vorname1" becomes "Vorn". Text longer than a field is cut silently, so
// a test value that overflows its field would be saved in the shortened form.
template <size_t N>
void Put(char (&dst)[N], const std::string& text)
{
    const size_t n = std::min(text.size(), N - 1);
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

// Appends the decimal number to the prefix, e.g. Tag("Nick", 3) gives "Nick3"; this keeps string
// fields distinct between records.
std::string Tag(const char* what, int n) { return std::string(what) + std::to_string(n); }

// Every world in these tests, whether built or loaded, is made here, so both sides of a comparison
// start from the same countries file and cup allocations. The script folder is set first, and
// LoadCupAllocations reads from that same scripts folder into the world's competition registry.
std::unique_ptr<TCompleteWorld> NewWorld(IUserPrompt* prompt)
{
    auto world = std::make_unique<TCompleteWorld>(prompt);
    world->m_strScriptDir = kScripts;
    world->ReadCountriesFile(kData);
    LoadCupAllocations(world->Competitions(), kScripts, prompt);
    return world;
}

// Sets the person's fields to values away from their defaults, many derived from n so two persons
// differ. club and otherClub feed the club, second-club, loan, favourite and avoid links;
// favouritePlayer links to an earlier person or is 0.
void FillPerson(CPlayer& p, int n, uint32_t club, uint32_t otherClub, uint32_t favouritePlayer)
{
    Put(p.m_szFirstName, Tag("Vorname", n));
    Put(p.m_szLastName, Tag("Nachname", n));
    Put(p.m_szNickname, Tag("Nick", n));
    Put(p.m_szPseudonym, Tag("Pseudo", n));
    p.m_iStarheadId = 1000 + n;
    p.m_iEmpicsId = 2000 + n;
    p.m_bReserve = 1;
    p.m_u8Nationality = 1;
    p.m_u8Nationality2 = 2;
    p.m_u8PersonFlags = 5;
    // Stays a valid date for any n: year 1980..1989, month 3..11, day 1..27; n = 1 gives
    // 1981-04-02.
    p.m_BirthDate = DayNumber(1980 + n % 10, 3 + n % 9, 1 + n % 27);
    // Packs several bit fields into one byte: 0x80 | 0x40 | 0x10 | 3 is 0xD3.
    p.m_u8Profile = static_cast<uint8_t>(0x80 | 0x40 | (2 << 3) | 3);
    p.m_u8PlayingStyle = static_cast<uint8_t>(1 + n % 20);
    p.m_u8Potential = 77;
    // Each ability lands in 10..98: ability k of person n is 10 + (7k + n) mod 89, so n = 1 gives
    // 11, 18, 25 and so on.
    for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k)
        p.m_au8Ability[k] = static_cast<uint8_t>(10 + (k * 7 + n) % 89);
    p.m_u32Characteristics = 0x0000000Bu;
    p.m_s8NationalExperience = 5;
    p.m_s8InternationalExperience = 3;
    // The first number runs 2..41 as n grows.
    p.m_au8ShirtNumber[0] = static_cast<uint8_t>(2 + n % 40);
    p.m_au8ShirtNumber[1] = 9;
    const uint8_t positions[6] = {16, 13, 14, 12, 15, 9};
    std::copy(std::begin(positions), std::end(positions), p.m_au8Position);
    const uint8_t look[4] = {3, 2, 7, 4};
    std::copy(std::begin(look), std::end(look), p.m_au8Look);
    p.m_u8Height = 186;
    p.m_u8Weight = 81;
    p.m_iClub = club;
    p.m_iClub2 = otherClub;
    p.m_u16JoinedYear = 2003;
    p.m_u16ContractUntil = 2010;
    p.m_iSalary = 150000 + n;
    p.m_iTransferFee = 2500000;
    p.m_iMarketValue = 1800000;
    p.m_u8InternationalCaps = 31;
    p.m_u8InternationalGoals = 7;
    const uint8_t skills[4] = {11, 12, 3, 14};
    std::copy(std::begin(skills), std::end(skills), p.m_au8Skill);
    const uint8_t languages[4] = {6, 2, 3, 0};
    std::copy(std::begin(languages), std::end(languages), p.m_au8Language);
    p.m_iFavouriteClub = otherClub;
    p.m_iAvoidClub = club;
    p.m_iFavouritePlayer = favouritePlayer;
    p.m_u8FavouriteFormation = 4;
    p.m_u8Misc225 = 5;
    p.m_u8Misc226 = 6;
    p.m_u8Misc227 = 7;
    p.m_u8Misc228 = 0x13;
    p.m_u8Tactics = 6;
    p.m_u8NationalFlags = 0xC1;
    // Injured: the detail matches the 30 days between start and end.
    p.m_u8Condition = 1;
    p.m_u8ConditionDetail = 20;
    p.m_ConditionStart = DayNumber(2006, 6, 20);
    p.m_ConditionEnd = DayNumber(2006, 7, 20);
    p.m_iConditionMatches = 4;
    p.m_iLoanClub = otherClub;
    p.m_ContractStart = DayNumber(2005, 7, 1);
    p.m_ContractEnd = DayNumber(2010, 6, 30);
    p.m_u8Misc244 = 8;
    p.m_u8Misc264 = 9;
    p.m_u8Shoes = 7;
    p.m_u8Sleeves = 1;
    p.m_u8Misc267 = 10;
    p.m_u8Misc268 = 11;
    // Cleared first so the history holds exactly these two spells: the earlier one at otherClub
    // and the later one at club.
    p.m_aHistory.clear();
    p.m_aHistory.push_back({1, 0, otherClub, DayNumber(1999, 7, 1), DayNumber(2001, 6, 30), 40, 12});
    p.m_aHistory.push_back({2, 1, club, DayNumber(2001, 7, 1), DayNumber(2003, 6, 30), 55, 20});
    // The CRLF inside the note checks that a multi-line text survives the save and load.
    p.m_strNotes = Tag("Note ", n) + "\r\nsecond line";
}

// Fills a club the way FillPerson fills a person: each of the five name slots gets its own letter
// suffix, and friendClub and rival become the friend link and the two rival links, the second
// rival being the friend club again. The foreign club and the national team pass 0 for both, so
// those links are 0.
void FillClub(CClub& c, int n, uint32_t friendClub, uint32_t rival)
{
    for (int k = 0; k < 5; ++k) {
        Put(c.m_aszName[k], Tag("Sportverein ", n) + char('A' + k));
        Put(c.m_aszName2[k], Tag("SV Second ", n) + char('A' + k));
        Put(c.m_aszShortName[k], Tag("SV ", n) + char('a' + k));
        Put(c.m_aszShortName2[k], Tag("SV2 ", n) + char('a' + k));
        // Only n mod 100 goes into the abbreviation, which keeps it short.
        Put(c.m_aszAbbreviation[k], Tag("S", n % 100));
        Put(c.m_aszTown[k], Tag("Stadt ", n) + char('a' + k));
        Put(c.m_aszStadiumName[k], Tag("Arena ", n) + char('a' + k));
        c.m_au8NameForm[k] = static_cast<uint8_t>(1 + k);
        c.m_au8NameForm2[k] = static_cast<uint8_t>(2 + k);
        for (int a = 0; a < 3; ++a)
            c.m_aau8Article[a][k] = static_cast<uint8_t>(a + k + 1);
    }
    Put(c.m_szFanTerm, "Fans");
    Put(c.m_szFanTerm2, "Ultras");
    Put(c.m_szMascot, "Adler");
    c.m_iFriendClub = friendClub;
    c.m_aiRivalClub[0] = rival;
    c.m_aiRivalClub[1] = friendClub;
    c.m_u16FoundingYear = static_cast<uint16_t>(1890 + n);
    c.m_u16Flags = 0x1A5;
    c.m_iCapital = 3000000;
    c.m_iCapital2 = 1234567;
    c.m_bNoITTournament = 1;
    c.m_u8Misc721 = 3;
    c.m_u8PointsFlags = 0x23;
    // A negative value checks that a signed byte keeps its sign.
    c.m_s8StartPoints = -5;
    Put(c.m_szAddress, "Hauptstrasse 1");
    Put(c.m_szPhone, "+49 30 1234");
    Put(c.m_szWeb, "www.example.de");
    Put(c.m_szFanSites, "fans.example.de, ultras.example.de");
    Put(c.m_szNewspaper, "Tageblatt");
    c.m_iPotentialAttendance = 41000;
    c.m_iAverageAttendance = 17000;
    c.m_iSeasonTickets = 9000;
    c.m_iLeaguePoints = 1200 + n;
    c.m_iWins = 300;
    c.m_iDraws = 200;
    c.m_iLosses = 100;
    c.m_iGoalsFor = 1100;
    c.m_iGoalsAgainst = 700;
    c.m_iFirstPosition = 4;
    // Each honour is a text of two years; honour 0 is "1950,1970".
    for (int h = 0; h < HONOUR_COUNT; ++h)
        c.m_strHonours[static_cast<size_t>(h)] = std::to_string(1950 + h) + "," + std::to_string(1970 + h);
    for (int r = 0; r < RECORD_COUNT; ++r) {
        TClubRecord& rec = c.m_aRecord[r];
        rec.m_s8OwnGoals = static_cast<int8_t>(r + 1);
        rec.m_s8OpponentGoals = static_cast<int8_t>(5 - r);
        rec.m_iAttendance = 30000 + r;
        Put(rec.m_szOpponent, Tag("Gegner ", r));
        rec.m_s16Year = static_cast<int16_t>(1960 + r);
    }
    Put(c.m_szBadge, "color\\badge%d\\gr_ro.tga");
    const uint8_t badge[5] = {9, 17, 3, 200, 201};
    std::copy(std::begin(badge), std::end(badge), c.m_au8BadgeSettings);
    c.m_iStadiumLocation = 4321;
    c.m_iCapacity = 45000;
    c.m_u8StadiumType = 3;
    c.m_u8StadiumFlags = 0x83;
    for (int f = 0; f < 7; ++f)
        c.m_au8Facility[f] = static_cast<uint8_t>(1 + f % 5);
    // 52 * 65536 + 31 is 3407903 and the longitude below is -851992; the negative value checks
    // that a signed coordinate survives.
    c.m_iLatitude = 52 * 65536 + 31;
    c.m_iLongitude = -(13 * 65536 + 24);
    // The two kits get different designs and colours: colour i of kit k is 3i + k + 1.
    for (int k = 0; k < 2; ++k) {
        TKit& kit = c.m_Kit.m_aKit[k];
        kit.m_au8Design[0] = static_cast<uint8_t>(40 + k);
        kit.m_au8Design[1] = static_cast<uint8_t>(11 + k);
        kit.m_au8Design[2] = static_cast<uint8_t>(2 + k);
        for (int i = 0; i < 12; ++i)
            kit.m_au8Colour[i] = static_cast<uint8_t>(i * 3 + k + 1);
        kit.m_u8NumberColour = static_cast<uint8_t>(5 + k);
        kit.m_u8BadgePosition = static_cast<uint8_t>(2 + k);
    }
    c.m_Kit.m_iBaseKit = 17;
    c.m_u8Prestige = 14;
    c.m_u8Prestige2 = 9;
    c.m_strCityPicture = "city\\berlin.jpg";
    c.m_au8PreferredCountry[0] = 2;
    c.m_au8PreferredCountry[1] = 1;
    c.m_u8YouthCountry = 2;
    c.m_iKoraId = 500 + n;
    const int32_t misc[4] = {-1, 2, 300000, 4};
    std::copy(std::begin(misc), std::end(misc), c.m_aiMisc1908);
}

// Country 1 with nine clubs (one number left free by a deletion), two league levels
// with their pools, all three kinds of national cup, and every list; country 2 small.
void BuildWorld(TCompleteWorld& world)
{
    // Ten clubs are added and number 4 is deleted, so nine ordinary clubs remain; a national team,
    // if present, is filtered out of clubIds.
    CCountry& country = world.Country(1);
    for (int n = 1; n <= 10; ++n)
        country.AddClub();
    country.DeleteClub(MakeClubId(1, 4));
    std::vector<uint32_t> clubIds;
    for (const auto& [id, club] : country.Clubs()) {
        if (!club->IsNationalTeam())
            clubIds.push_back(id);
    }
    // An ASSERT here only returns from BuildWorld, which is why each caller checks HasFatalFailure
    // afterwards.
    ASSERT_EQ(clubIds.size(), 9u);
    // Set to 1 here; the first test still finds 0 written for country 2, because the flag is
    // worked out when saving.
    world.Country(2).m_iCompleteFlag = 1;
    CClub* foreign = world.Country(2).AddClub();
    FillClub(*foreign, 99, 0, 0);

    CPersonRegister& persons = world.Persons();
    // previous chains each new player's favourite player to the player created before; the first
    // player gets 0.
    uint32_t previous = 0;
    int n = 0;
    for (size_t i = 0; i < clubIds.size(); ++i) {
        CClub& club = *country.FindClub(clubIds[i]);
        // Club i's friend is the next club and its rival the one after that, wrapping round: for i
        // = 8 they are clubIds[0] and clubIds[1].
        const uint32_t other = clubIds[(i + 1) % clubIds.size()];
        FillClub(club, static_cast<int>(i), other, clubIds[(i + 2) % clubIds.size()]);
        for (int p = 0; p < 3; ++p) {
            CPlayer* person = persons.Create(0, 0, 1, &world);
            // The third player of each club gets the foreign club as his second club, so links
            // between countries are saved too.
            FillPerson(*person, ++n, club.m_iId, p == 2 ? foreign->m_iId : other, previous);
            previous = person->m_iId;
            club.AddMember(person->m_iId);
        }
        // One coach per club. These nine and the two managers below match the info test's "staff:
        // 11". The 27 club players, the capped player and the free player match its "players: 29".
        CPlayer* coach = persons.Create(0, static_cast<uint8_t>(1 + i), 1, &world);
        FillPerson(*coach, ++n, club.m_iId, other, 0);
        coach->m_u32Characteristics = 3;
        coach->m_u8Misc228 = 0x85;
        coach->m_u8PersonFlags = 4;
        club.AddMember(coach->m_iId);
    }
    // The national team gets the filled club fields, but its league statistics are set back to 0.
    CClub& national = country.EnsureNationalTeam();
    FillClub(national, 50, 0, 0);
    national.m_iLeaguePoints = national.m_iWins = national.m_iDraws = national.m_iLosses = 0;
    national.m_iGoalsFor = national.m_iGoalsAgainst = national.m_iFirstPosition = 0;
    country.EnsureNationalTeam();
    CPlayer* capped = persons.Create(0, 0, 1, &world);
    // The capped player plays for the first ordinary club and has the national team as his second
    // club; the first test checks that he keeps that club after loading.
    FillPerson(*capped, ++n, clubIds[0], national.m_iId, 0);
    national.AddMember(capped->m_iId);

    // Competitions: a pyramid of one league over two, its pools, and the cups.
    CCompetitionRegistry& registry = world.Competitions();
    TLeagueSystemCountry settings;
    settings.m_iCountry = 1;
    settings.m_au8Relegation = {2, 0, 0, 0, 0};
    // {1, 2, 0, 0, 0} asks for one league on the first level and two on the second; the loop below
    // finds them as leagues 0, 1 and 2.
    ASSERT_TRUE(BuildLeagueSystem(registry, settings, {1, 2, 0, 0, 0}, settings.m_au8Relegation));
    for (int l = 0; l < 3; ++l) {
        auto* league = registry.FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, l));
        ASSERT_NE(league, nullptr);
        // League l receives clubIds[3l] to clubIds[3l + 2], so each of the nine clubs plays in
        // exactly one league.
        for (size_t i = static_cast<size_t>(l) * 3; i < static_cast<size_t>(l) * 3 + 3; ++i)
            league->AddTeam(clubIds[i]);
    }
    // Type 1 is given to the national, league and super cup, so all three cup kinds exist in the
    // registry before they are renamed below.
    country.SetNationalCupType(1);
    country.SetLeagueCupType(0, 1);
    country.SetSuperCupType(1);
    for (int type : {COMP_FA_CUP, COMP_LE_CUP, COMP_SUPERCUP}) {
        CDBCompetition* cup = registry.Find(1, type, 0);
        ASSERT_NE(cup, nullptr) << type;
        for (int k = 0; k < 5; ++k)
            cup->SetName(k, Tag("Pokal ", type) + char('a' + k));
    }
    // Country 2 runs a league-system script, which brings a relegation competition.
    TLeagueSystemCountry scripted;
    scripted.m_iCountry = 2;
    // Only Changed passes: the script must alter country 2's competitions, including the
    // relegation competition checked next.
    ASSERT_EQ(SetLeagueSystem(registry, scripted, 1, {}, {}, LeagueScriptsIn(kScripts, nullptr)),
              ELeagueSystemResult::Changed);
    ASSERT_NE(registry.Find(2, COMP_RELEGATION, 0), nullptr);
    // The script number and the level names that the run left in scripted are copied onto country
    // 2, so they are saved with it.
    world.Country(2).m_s16Misc200 = scripted.m_s16LeagueScript;
    std::memcpy(world.Country(2).m_aaszLevelName, scripted.m_aaszLevelName, sizeof scripted.m_aaszLevelName);
    for (int level = 0; level < 2; ++level) {
        for (int k = 0; k < 5; ++k)
            Put(country.m_aaszLevelName[level][k], Tag("Liga ", level) + char('a' + k));
    }
    // Two levels, matching the two league levels built above.
    country.m_iLevelCount = 2;

    // The country's own fields.
    country.m_au8Language[1] = 3;
    const uint8_t shares[4] = {70, 30, 0, 0};
    std::copy(std::begin(shares), std::end(shares), country.m_au8LanguageShare);
    country.m_u8FirstReserveLevel = 1;
    country.m_u8Misc198 = 7;
    country.m_s16Misc200 = -3;
    country.m_u8NaturalisationYears = 8;
    country.m_au8Misc203[0] = 1;
    country.m_au8Misc203[1] = 2;
    const uint8_t misc205[4] = {3, 4, 5, 6};
    std::copy(std::begin(misc205), std::end(misc205), country.m_au8Misc205);
    Put(country.m_szAssociation, "FSHF");
    Put(country.m_President.m_szFirstName, "Armand");
    Put(country.m_President.m_szLastName, "Duka");
    country.m_President.m_BirthDate = DayNumber(1950, 4, 2);
    for (int j = 0; j < 3; ++j) {
        Put(country.m_aJournalist[j].m_szFirstName, Tag("Reporter", j));
        Put(country.m_aJournalist[j].m_szLastName, Tag("Zeitung", j));
    }
    country.m_u8Climate = 3;
    for (int k = 0; k < 5; ++k) {
        country.m_au8TieBreakRule[k] = static_cast<uint8_t>(k % 2);
        country.m_au8ForeignerRule[k] = static_cast<uint8_t>(k + 1);
        country.m_au8AveragePlayerRating[k] = static_cast<uint8_t>(70 - k * 5);
        country.m_u8Relegation[k] = static_cast<uint8_t>(k + 2);
    }
    country.m_uBanYellowCard = 0x85;
    country.m_uBanYellowCardCup = 3;
    country.m_uRedMode = 1;
    country.m_uRedRule = 2;
    country.m_uCardsAllCompetition = 5;
    country.m_uBanAfterYR = 0x13;
    country.m_u8CountryFlags = 7;
    country.m_u8StartSeason = 2;
    country.m_u8FACupMisc = 3;
    country.m_u8ProbTransfer = 45;
    // Only entries 1 to 6 are set, e.g. entry 1 is 1111; entry 0 keeps its default.
    for (int k = 1; k <= 6; ++k)
        country.m_au16Assessment[k] = static_cast<uint16_t>(1000 + 111 * k);
    country.m_u8ReserveMoveRule = 2;
    country.m_aiTransferWindow[0] = 1;
    country.m_aiTransferWindow[1] = 2;
    CNationalCoach& coach = country.m_NationalCoach;
    Put(coach.m_szFirstName, "Gianni");
    Put(coach.m_szLastName, "De Biasi");
    Put(coach.m_szNickname, "Mister");
    coach.m_iNationality = 2;
    coach.m_BirthDate = DayNumber(1956, 6, 16);
    const uint8_t coachSkills[4] = {13, 12, 4, 9};
    std::copy(std::begin(coachSkills), std::end(coachSkills), coach.m_au8Skill);
    const uint8_t coachLanguages[4] = {5, 6, 2, 0};
    std::copy(std::begin(coachLanguages), std::end(coachLanguages), coach.m_au8Language);
    coach.m_u8NationalExperience = 6;
    coach.m_u8InternationalExperience = 4;
    country.m_u8GeneratedRating = 70;
    Put(country.m_szMagazine, "Sporti");
    country.m_strNotes = "First note\r\nsecond note";
    const uint16_t titles[4] = {1, 2, 3, 4};
    std::copy(std::begin(titles), std::end(titles), country.m_au16Titles);
    const uint32_t masks[9] = {7, 11, 13, 0x100, 14, 1, 2, 3, 4};
    std::copy(std::begin(masks), std::end(masks), country.m_aYouthLookMasks);
    country.m_u8YouthHeight = 178;
    country.m_u8YouthWeight = 72;

    // The lists.
    for (int r = 0; r < 2; ++r) {
        CReferee referee;
        Put(referee.m_szFirstName, Tag("Pierluigi", r));
        Put(referee.m_szLastName, Tag("Collina", r));
        referee.m_u8Peculiarity = static_cast<uint8_t>(4 + r);
        country.Referees().push_back(referee);
        CSponsor sponsor;
        Put(sponsor.m_szName, Tag("Brauerei", r));
        sponsor.m_iNumber = 7 + r;
        Put(sponsor.m_szText1, "erster Text");
        Put(sponsor.m_szText2, "zweiter Text");
        country.Sponsors().push_back(sponsor);
        CFreeStaff staff;
        Put(staff.m_szFirstName, Tag("Frei", r));
        Put(staff.m_szLastName, Tag("Trainer", r));
        staff.m_u8Kind = static_cast<uint8_t>(15 + r);
        staff.m_au8Value[0] = 3;
        staff.m_au8Value[1] = 1;
        staff.m_au8Misc[0] = 8;
        staff.m_au8Misc[1] = 9;
        country.FreeStaffs().push_back(staff);
        CStadium stadium;
        Put(stadium.m_szName, Tag("Qemal Stafa ", r));
        Put(stadium.m_szTown, "Tirana");
        stadium.m_u8RealStadium = static_cast<uint8_t>(12 + r);
        stadium.m_u8Misc = 3;
        for (int s = 0; s < STADIUM_STAND_COUNT; ++s) {
            stadium.m_aiSeats[s] = 1000 * (s + 1);
            stadium.m_aiStanding[s] = 500 + s;
            stadium.m_aiVip[s] = 20 + s;
        }
        stadium.m_u8SeasonTicketMask = 0x81;
        stadium.m_u8AwayFansMask = 0x0C;
        // AddStadium reports whether the stadium was taken; both must be taken for the check after
        // loading that finds two stadiums.
        ASSERT_TRUE(country.AddStadium(stadium));
    }
    country.m_iCupFinalStadium = 2;
    for (int m = 0; m < 2; ++m) {
        // Managers have club 0 but clubIds[3] as their second, loan and favourite club; the set
        // records their ids.
        CPlayer* manager = persons.Create(0, 1, 1, &world);
        FillPerson(*manager, ++n, 0, clubIds[3], 0);
        manager->m_iClub = 0;
        country.AdditionalManagers().insert(manager->m_iId);
    }
    // Three pool entries, each tied to one of the first three clubs; their eleven single-byte
    // fields get the values 1 to 11.
    country.GrowPlayerPool(3);
    for (size_t e = 0; e < 3; ++e) {
        CPoolEntry& entry = country.PlayerPool()[e];
        Put(entry.m_szFirstName, Tag("Jung", static_cast<int>(e)));
        // The middle entry has no last name: it is not written.
        Put(entry.m_szLastName, e == 1 ? "" : Tag("Talent", static_cast<int>(e)));
        Put(entry.m_szKnownAs, "Kid");
        entry.m_BirthDate = DayNumber(1990, 1, 1 + static_cast<int>(e));
        entry.m_iClub = clubIds[e];
        uint8_t* bytes[] = {&entry.m_u8B64, &entry.m_u8B65, &entry.m_u8B66, &entry.m_u8B67,
                            &entry.m_u8B68, &entry.m_u8B69, &entry.m_u8B70, &entry.m_u8B71,
                            &entry.m_u8B72, &entry.m_u8B73, &entry.m_u8B74};
        for (size_t b = 0; b < std::size(bytes); ++b)
            *bytes[b] = static_cast<uint8_t>(b + 1);
    }

    // The players without a club and the rules.
    CPlayer* free = persons.Create(0, 0, 2, &world);
    FillPerson(*free, ++n, 0, 0, 0);
    free->m_iClub = free->m_iClub2 = free->m_iLoanClub = free->m_iFavouriteClub = free->m_iAvoidClub = 0;
    for (TPlayerHistory& entry : free->m_aHistory)
        entry.m_iClub = foreign->m_iId;
    // The first test expects exactly one id in this list after loading.
    world.m_aWithoutClub.push_back(free->m_iId);
    TRulesBlock& rules = world.m_Rules;
    // Each name slot of the rules gets a distinct tag from its two indices; for example, set 1
    // slot [1][2] is "Eins7".
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 5; ++k) {
            Put(rules.m_aaszNameSet1[i][k], Tag("Eins", i * 5 + k));
            Put(rules.m_aaszNameSet2[i][k], Tag("Zwei", i * 5 + k));
            Put(rules.m_aaszNameSet4[i][k], Tag("Vier", i * 5 + k));
            Put(rules.m_aaszNameSet5[i][k], Tag("Fuenf", i * 5 + k));
        }
    }
    for (int k = 0; k < 5; ++k) {
        Put(rules.m_aszNameSet3[k], Tag("Drei", k));
        Put(rules.m_aszNameSet6[k], Tag("Sechs", k));
    }
    // Table 2 mirrors table 1 with negative values, so signed entries are covered: entry [1][2] is
    // 13 in one and -13 in the other.
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 6; ++k) {
            rules.m_aaiTable1[j][k] = j * 10 + k + 1;
            rules.m_aaiTable2[j][k] = -(j * 10 + k + 1);
        }
    }
    for (int i = 0; i < 8; ++i)
        rules.m_aiMisc[i] = 100 + i;
    // As a load leaves every country: its clubs and members repaired.
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        world.Country(i).RepairClubs(&persons, &world);
        world.Country(i).CompleteLevelNames();
    }
}

// directory_iterator gives no fixed order, so the names are sorted to make the list stable.
std::vector<std::string> SavedFiles(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Saves the built world, checks the country files for expected sections, loads the save into a
// fresh world, saves it again and compares each file of the second save with the first, then
// checks loaded values directly.
TEST(WorldFixpoint, GeneratedWorldSavesLoadsAndSavesToTheSameBytes)
{
    CRecordingPrompt prompt;
    auto built = NewWorld(&prompt);
    BuildWorld(*built);
    // Stops here because BuildWorld's own ASSERTs only left that function.
    if (HasFatalFailure())
        return;
    TempDir first;
    ASSERT_TRUE(built->Save(nullptr, first.Path().string()));
    // Every section of the country file is there.
    const std::string country1 = ReadBytes(first.File("Country1.sav"));
    // The script numbers its pool 1: it is written all the same.
    EXPECT_NE(ReadBytes(first.File("Country2.sav")).find("RELEGATION, 0 }"), std::string::npos);
    EXPECT_NE(ReadBytes(first.File("Country2.sav")).find("{ 2, POOL, 1 }"), std::string::npos);
    // Each tag must appear in country 1's file; a trailing \r stops "%INDEX%CLUB9" from matching a
    // longer club number.
    for (const char* section : {"COMPETITIONPART", "DB_LEAGUE", "DB_POOL", "DB_CUP", "%INDEX%CLUB9\r", "CLUB65535",
                                "%INDEX%HIST", "%INDEX%RECORD", "%INDEX%KIT", "%INDEX%PLAYER", "%INDEX%STAFF\r",
                                "REFEREE", "SPONSOR", "STADIUM", "ADDMANAGER", "PL_POOL", "MANAGER", "COUNTRY_MIST"})
        EXPECT_NE(country1.find(section), std::string::npos) << section;

    // A copy of the test data's countries.sav is placed beside the saved files before they are
    // loaded.
    fs::copy_file(kData + "/countries.sav", first.File("countries.sav"));
    // Cleared so that only messages from this load are checked.
    prompt.Clear();
    auto loaded = NewWorld(&prompt);
    loaded->Load(first.Path().string());
    // Nothing is reported: the save wrote the assessment table too.
    EXPECT_TRUE(prompt.Messages().empty()) << prompt.Messages()[0].text;
    TempDir second;
    ASSERT_TRUE(loaded->Save(nullptr, second.Path().string()));
    // The second save must write 209 files, and each of them is compared with the file of the same
    // name in the first folder.
    ASSERT_EQ(SavedFiles(second.Path()).size(), 209u);
    // The repair spelt the national teams' default badge folder "Badge%d"; loading lowers it.
    for (const std::string& name : SavedFiles(second.Path()))
        EXPECT_EQ(FirstDifference(ReadBytes(second.File(name)), BadgeFolderLowered(ReadBytes(first.File(name)))), "")
            << name;

    // The load kept what the records say, not only their bytes.
    CCountry& country = loaded->Country(1);
    // Nine ordinary clubs survive the round trip; the loaded country has a club numbered 9 and
    // none numbered 10.
    EXPECT_EQ(country.ClubCountWithoutNational(), 9u);
    EXPECT_NE(country.FindClub(MakeClubId(1, 9)), nullptr);
    EXPECT_EQ(country.FindClub(MakeClubId(1, 10)), nullptr);
    EXPECT_EQ(country.Stadiums().size(), 2u);
    EXPECT_EQ(country.m_iCupFinalStadium, 2);
    EXPECT_EQ(country.AdditionalManagers().size(), 2u);
    EXPECT_EQ(loaded->m_aWithoutClub.size(), 1u);
    // Equal person counts show that the load neither dropped nor added persons.
    EXPECT_EQ(loaded->Persons().Count(), built->Persons().Count());
    EXPECT_EQ(country.m_strNotes, "First note\r\nsecond note");
    EXPECT_EQ(loaded->m_Rules.m_aiMisc[7], 107);
    // A national team's player keeps the club he plays for.
    const CClub* national = country.NationalTeam();
    ASSERT_NE(national, nullptr);
    ASSERT_EQ(national->MemberCount(), 1);
    // The capped player was given clubIds[0] as his club, which is expected here to be club number
    // 1 of country 1.
    EXPECT_EQ(loaded->Persons().Find(national->Member(0))->m_iClub, MakeClubId(1, 1));
    // The completeness flag is worked out, not carried: country 2 said it was complete.
    EXPECT_NE(ReadBytes(first.File("Country2.sav")).find("%INDEXEND%VERSION\r\n0\r\n"), std::string::npos);
}

// Saves the built world into an inst/database folder beside a copy of the scripts, runs the info
// command of the command-line tool on inst and looks for each expected count line in its output.
TEST(WorldFixpoint, InfoCountsTheCompetitionsOfTheGeneratedWorld)
{
    CRecordingPrompt prompt;
    auto built = NewWorld(&prompt);
    BuildWorld(*built);
    if (HasFatalFailure())
        return;
    TempDir dir;
    fs::create_directories(dir.Path() / "inst" / "database");
    fs::copy(kScripts, dir.Path() / "inst" / "script");
    ASSERT_TRUE(built->Save(nullptr, dir.File("inst/database")));
    fs::copy_file(kData + "/countries.sav", dir.File("inst/database/countries.sav"));
    // "clubs: 10" is country 1's nine clubs plus the foreign one, and "complete_countries: 0"
    // holds even though country 2 was flagged complete.
    const TRun info = KoraDb(dir, "info " + dir.File("inst"));
    // On failure the tool's error output is shown.
    EXPECT_EQ(info.exitCode, 0) << info.err;
    for (const char* line : {"countries: 206\n", "complete_countries: 0\n", "clubs: 10\n", "national_teams: 206\n",
                             "players: 29\n", "staff: 11\n", "free_agents: 1\n", "referees: 2\n", "stadiums: 2\n",
                             "leagues: 5\n", "cups: 4\n", "pools: 3\n"})
        EXPECT_NE(info.out.find(line), std::string::npos) << line << info.out;
}

// Checks on country 3 of an unbuilt world that each cup-type setter creates, keeps, replaces or
// removes the matching competition and records the type in the country.
TEST(WorldFixpoint, CupTypeSettersReplaceTheCups)
{
    CRecordingPrompt prompt;
    auto world = NewWorld(&prompt);
    CCountry& country = world->Country(3);
    CCompetitionRegistry& registry = world->Competitions();
    country.SetNationalCupType(1);
    auto* cup = registry.FindAs<CDBCup>(MakeCompetitionId(3, COMP_FA_CUP, 0));
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->GetCupAllocation(), 1);
    EXPECT_FALSE(cup->Instructions().empty());
    // A newly made cup takes its last name slot from the allocation's name.
    EXPECT_STREQ(cup->GetName(4), registry.Allocations().Get(1)->m_szName);
    // The same type keeps the cup as it is; another one makes a new cup.
    cup->SetName(0, "Renamed");
    // Setting the same type again must leave the renamed cup in place.
    country.SetNationalCupType(1);
    EXPECT_STREQ(registry.Find(3, COMP_FA_CUP, 0)->GetName(0), "Renamed");
    country.SetNationalCupType(2);
    EXPECT_EQ(registry.FindAs<CDBCup>(MakeCompetitionId(3, COMP_FA_CUP, 0))->GetCupAllocation(), 2);
    EXPECT_EQ(country.m_iFACupType, 2);
    // Type 0 removes the cup and clears the stored type.
    country.SetNationalCupType(0);
    EXPECT_EQ(registry.Find(3, COMP_FA_CUP, 0), nullptr);
    EXPECT_EQ(country.m_iFACupType, 0);

    // League cups keep their types in one byte each.
    country.SetLeagueCupType(2, 1);
    country.SetLeagueCupType(0, 2);
    // Each league cup index has its own byte: index 2 with type 1 gives 0x00010000 and index 0
    // with type 2 gives 0x02, which together make 0x00010002.
    EXPECT_EQ(country.m_u32LeagueCupTypes, 0x00010002u);
    EXPECT_NE(registry.Find(3, COMP_LE_CUP, 2), nullptr);
    EXPECT_EQ(registry.Find(3, COMP_LE_CUP, 1), nullptr);
    country.SetLeagueCupType(2, 0);
    EXPECT_EQ(registry.Find(3, COMP_LE_CUP, 2), nullptr);
    // Clearing index 2 zeroes only its byte, which leaves the 2 from index 0.
    EXPECT_EQ(country.m_u32LeagueCupTypes, 2u);
    country.SetSuperCupType(1);
    EXPECT_NE(registry.Find(3, COMP_SUPERCUP, 0), nullptr);
    EXPECT_EQ(country.m_iSuperCupType, 1);
}

// A country with ten clubs and a full first league of them is complete; the flag
// at the head of its file says so, whatever the file it came from said.
TEST(WorldFixpoint, CompletenessFlagIsWorkedOutOnSaving)
{
    CRecordingPrompt prompt;
    auto world = NewWorld(&prompt);
    CCountry& country = world->Country(5);
    TLeagueSystemCountry settings;
    settings.m_iCountry = 5;
    ASSERT_TRUE(BuildLeagueSystem(world->Competitions(), settings, {1, 0, 0, 0, 0}, {}));
    auto* league = world->Competitions().FindAs<CDBLeague>(MakeCompetitionId(5, COMP_LEAGUE, 0));
    ASSERT_NE(league, nullptr);
    // With a size of 9 and the nine clubs added below, the first league is full.
    league->SetSize(9);
    for (int n = 0; n < 9; ++n)
        league->AddTeam(country.AddClub()->m_iId);
    TempDir out;
    ASSERT_TRUE(world->Save(nullptr, out.Path().string()));
    // The file starts with the country tag and the version block; the three bytes after it are the
    // completeness flag and its line end.
    const std::string head = "%INDEX%COUNTRY\r\n%INDEX%VERSION\r\n537329676\r\n%INDEXEND%VERSION\r\n";
    EXPECT_EQ(ReadBytes(out.File("Country5.sav")).substr(0, head.size() + 3), head + "1\r\n");
    // One team short: no longer complete.
    league->SetSize(10);
    // Saving into the same folder overwrites Country5.sav, so the new flag is read back.
    ASSERT_TRUE(world->Save(nullptr, out.Path().string()));
    EXPECT_EQ(ReadBytes(out.File("Country5.sav")).substr(0, head.size() + 3), head + "0\r\n");
}

// The full country file cut anywhere, competitions included: the load goes on with
// what it could read and the result can be saved.
TEST(WorldFixpoint, CutGeneratedCountryFileLoadsAndSaves)
{
    CRecordingPrompt prompt;
    auto built = NewWorld(&prompt);
    BuildWorld(*built);
    if (HasFatalFailure())
        return;
    TempDir saved;
    ASSERT_TRUE(built->Save(nullptr, saved.Path().string()));
    const std::string full = ReadBytes(saved.File("Country1.sav"));
    // Gives about 47 cuts spread over the file: for a 47000-byte file the step is 1001 and the
    // cuts fall at 333, 1334, 2335 and so on, the first a third of a step in.
    const size_t step = full.size() / 47 + 1;
    for (size_t cut = step / 3; cut < full.size(); cut += step) {
        TempDir dir;
        WriteBytes(dir.File("Country1.sav"), full.substr(0, cut));
        // Each cut gets a fresh world; the prompt is shared and never cleared, since only the save
        // result is checked.
        auto loaded = NewWorld(&prompt);
        // The load's result is not checked; only the save that follows must succeed.
        loaded->Load(dir.Path().string());
        TempDir out;
        EXPECT_TRUE(loaded->Save(nullptr, out.Path().string())) << "cut at " << cut;
    }
}

