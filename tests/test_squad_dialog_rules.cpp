// The rules behind the squad editor's helper dialogs: shirt numbers of a squad,
// choosing a player, deleting one, the national team.

#include "world/SquadDialogRules.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Country 1 with club A and its national team, country 2 with club B.
struct TSquadWorld {
    TCompleteWorld world;
    uint32_t clubA = 0, clubB = 0, national = 0;

    // Club A and the national team both belong to country 1 and club B to country 2. The national
    // team test depends on this: a club B player of nationality 1 plays abroad, and a nationality
    // 2 player belongs to the other squad.
    TSquadWorld()
    {
        clubA = world.Country(1).AddClub()->m_iId;
        national = world.Country(1).EnsureNationalTeam().m_iId;
        clubB = world.Country(2).AddClub()->m_iId;
    }
    // Looks the club up in the country that ClubCountryOf gives for the id and dereferences the
    // result directly, so it may only be called with ids of clubs that exist.
    CClub& Club(uint32_t id) { return *world.Country(ClubCountryOf(id)).FindClub(id); }
    CPlayer& Person(uint32_t id) { return *world.Persons().Find(id); }
    // Creates a person with a surname, first name, first-team shirt number, reserve mark, kind and
    // nationality, always in main position 4. The dialogs below treat kind 0 as a player and kind
    // 1 as staff. A club id of 0 puts the person on the world's no-club list instead of a member
    // list.
    uint32_t Add(uint32_t club, const char* last, const char* first, int number, bool reserve = false, int kind = 0,
                 int nationality = 1)
    {
        CPlayer* p = world.Persons().Create(0, static_cast<uint8_t>(kind), static_cast<uint8_t>(nationality));
        // Passing the field's own size to snprintf cuts a long name instead of writing past the
        // fixed char array.
        std::snprintf(p->m_szLastName, sizeof p->m_szLastName, "%s", last);
        std::snprintf(p->m_szFirstName, sizeof p->m_szFirstName, "%s", first);
        p->m_au8ShirtNumber[0] = static_cast<uint8_t>(number);
        p->m_bReserve = reserve ? 1 : 0;
        p->m_au8Position[0] = 4;
        if (club) {
            p->m_iClub = club;
            Club(club).AddMember(p->m_iId);
        } else {
            world.m_aWithoutClub.push_back(p->m_iId);
        }
        return p->m_iId;
    }
    // True when the person is in the member list of this one club. It is used to show that
    // dropping a national mark leaves club membership alone.
    bool Lists(uint32_t club, uint32_t person)
    {
        const CClub& c = Club(club);
        for (int i = 0; i < c.MemberCount(); ++i)
            if (c.Member(i) == person)
                return true;
        return false;
    }
    // Scans every club of countries 1 to COUNTRY_COUNT-1 and then the no-club list. A deleted
    // person must be gone from all of them before this turns false.
    bool Listed(uint32_t person)
    {
        for (int c = 1; c < COUNTRY_COUNT; ++c)
            for (const auto& [id, club] : world.Country(c).Clubs())
                for (int i = 0; i < club->MemberCount(); ++i)
                    if (club->Member(i) == person)
                        return true;
        return std::count(world.m_aWithoutClub.begin(), world.m_aWithoutClub.end(), person) > 0;
    }
};

TEST(ShirtNumberDialog, AssigningSwapsWithinTheTeamPartOnly)
{
    TSquadWorld w;
    const uint32_t a = w.Add(w.clubA, "Abate", "A", 2);
    const uint32_t b = w.Add(w.clubA, "Bruno", "B", 5);
    const uint32_t r = w.Add(w.clubA, "Rossi", "R", 5, true);
    w.Add(w.clubA, "Coach", "C", 1, false, 1);
    // Four members go in, but the kind 1 coach is dropped. That leaves a and b in the first team
    // and r, at index 2, as the only reserve entry.
    std::vector<TShirtNumberEntry> entries = ShirtNumberEntries(w.world, w.Club(w.clubA));
    ASSERT_EQ(entries.size(), 3u);  // staff are left out
    EXPECT_EQ(entries[2].m_ePart, ETeamPart::Reserves);

    // 5 is worn by b in the first team: b takes 2 in exchange; the reserve keeps 5.
    EXPECT_EQ(AssignShirtNumber(entries, 0, 5), 1);
    EXPECT_EQ(entries[0].m_iNumber, 5);
    EXPECT_EQ(entries[1].m_iNumber, 2);
    EXPECT_EQ(entries[2].m_iNumber, 5);
    // A free number: nobody else moves. Out of range is limited to 1..99.
    EXPECT_EQ(AssignShirtNumber(entries, 2, 150), -1);
    EXPECT_EQ(entries[2].m_iNumber, 99);
    // An entry index past the end (7 of 3 entries) changes nothing and also gives -1, the same
    // result as a free number.
    EXPECT_EQ(AssignShirtNumber(entries, 7, 3), -1);

    // After the swap and the clamp, the first team wears 5 and 2, so 99 - 2 = 97 numbers stay free
    // there and 2 is not among them. The reserves hold only 99, which leaves 98. Each part is
    // counted on its own.
    const std::vector<int> freeFirst = FreeNumbersOfPart(entries, ETeamPart::FirstTeam);
    EXPECT_EQ(freeFirst.size(), 97u);
    EXPECT_EQ(std::count(freeFirst.begin(), freeFirst.end(), 2), 0);
    EXPECT_EQ(std::count(freeFirst.begin(), freeFirst.end(), 99), 1);
    EXPECT_EQ(FreeNumbersOfPart(entries, ETeamPart::Reserves).size(), 98u);

    // Applying writes the edited entries back. b's small value 6 lands in the low three bits of
    // m_u8Misc228, while the upper bits 0xF8 of 0xF9 stay: 0xF8 | 6 = 0xFE.
    entries[1].m_iSmallValue = 6;
    w.Person(b).m_u8Misc228 = 0xF9;  // bits 3..7 are carried
    EXPECT_TRUE(ApplyShirtNumbers(w.world, entries));
    EXPECT_EQ(w.Person(a).m_au8ShirtNumber[0], 5);
    EXPECT_EQ(w.Person(b).m_au8ShirtNumber[0], 2);
    EXPECT_EQ(w.Person(b).m_u8Misc228, 0xFE);
    EXPECT_EQ(w.Person(r).m_au8ShirtNumber[0], 99);
    // The world already matches the entries, so a second apply reports false. The result says
    // whether anything changed.
    EXPECT_FALSE(ApplyShirtNumbers(w.world, entries));
}

TEST(PlayerSelection, PlayersOfClubOrFreeAgentsSortedByName)
{
    TSquadWorld w;
    w.Add(w.clubA, "zola", "Gianfranco", 10);
    const uint32_t e = w.Add(w.clubA, "\xC9" "der", "Citadin", 11, true);
    w.Add(w.clubA, "Baggio", "Roberto", 9);
    w.Add(w.clubA, "Baggio", "Dino", 8);
    w.Add(w.clubA, "Allenatore", "X", 1, false, 1);
    const uint32_t freeOne = w.Add(0, "Libero", "L", 3);

    // The names come out sorted by surname and then first name: both Baggio rows first (Dino
    // before Roberto), then the surname with the non-ASCII first byte, then zola. Plain byte order
    // would put that byte after z. The kind 1 member is not listed.
    std::vector<std::string> names;
    for (uint32_t id : PlayersOfSource(w.world, w.clubA))
        names.push_back(w.Person(id).m_szFirstName);
    EXPECT_EQ(names, (std::vector<std::string>{"Dino", "Roberto", "Citadin", "Gianfranco"}));
    EXPECT_EQ(PlayersOfSource(w.world, PLAYER_SOURCE_FREE_AGENTS), std::vector<uint32_t>{freeOne});
    // A club id that no country holds gives an empty list rather than an error.
    EXPECT_TRUE(PlayersOfSource(w.world, MakeClubId(1, 99)).empty());

    std::strcpy(w.world.Country(1).m_aszAbbreviation[4], "ITA");
    w.Person(e).m_au8Position[0] = 16;
    // The line holds first name and surname, the position text for 16, the nationality's
    // abbreviation from slot 4, and the rating, all separated by tabs. The rating is checked
    // against RatingAt because it depends on the abilities.
    const std::string line = PlayerSelectLine(w.world, w.Person(e), 4);
    EXPECT_EQ(line.substr(0, line.rfind('\t')), "Citadin \xC9" "der\tAT\tITA");
    EXPECT_EQ(line.substr(line.rfind('\t') + 1), std::to_string(w.Person(e).RatingAt(16)));
}

TEST(PlayerSelection, NameFilterFoldsCaseAndAccents)
{
    TSquadWorld w;
    const uint32_t id = w.Add(w.clubA, "M\xFCller", "Thomas", 25);
    std::strcpy(w.Person(id).m_szPseudonym, "Raumdeuter");
    const CPlayer& p = w.Person(id);
    struct TCase {
        const char* text;
        bool matches;
    };
    // Each text must be a substring of one name on its own (first name, surname or pseudonym): as
    // lies inside Thomas and raumdeut in the pseudonym. thomas m spans two names and tom is in
    // none, so both fail. The empty text matches everyone, and the upper-case non-ASCII text still
    // finds the surname.
    const TCase cases[] = {
        {"", true},          {"muller", true}, {"M\xDCLL", true}, {"thomas m", false},
        {"raumdeut", true},  {"tom", false},   {"as", true},       {"Schmidt", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PlayerNameMatches(p, c.text), c.matches) << c.text;
}

TEST(DeleteChoice, DeleteRemovesEverywhereNoClubMakesAFreeAgent)
{
    TSquadWorld w;
    const uint32_t player = w.Add(w.clubA, "Uno", "U", 7);
    const uint32_t other = w.Add(w.clubA, "Due", "D", 8);
    const uint32_t coach = w.Add(w.clubA, "Tre", "T", 1, false, 1);
    // The coach is also put into country 1's additional managers, so Delete can be seen to clear
    // that set as well.
    w.world.Country(1).AdditionalManagers().insert(coach);

    // NoClub takes the player off club A, sets his club id to 0 and lists him without club. Club A
    // goes from three members to two.
    EXPECT_TRUE(ApplyDeleteChoice(w.world, player, EDeleteChoice::NoClub));
    EXPECT_EQ(w.world.m_aWithoutClub, std::vector<uint32_t>{player});
    EXPECT_EQ(w.Person(player).m_iClub, 0u);
    // Staff cannot be free agents: nothing changes.
    EXPECT_FALSE(ApplyDeleteChoice(w.world, coach, EDeleteChoice::NoClub));
    EXPECT_EQ(w.Club(w.clubA).MemberCount(), 2);

    // Cancel reports false and keeps the person.
    EXPECT_FALSE(ApplyDeleteChoice(w.world, other, EDeleteChoice::Cancel));
    EXPECT_NE(w.world.Persons().Find(other), nullptr);
    // Delete works both for the player already without a club and for the staff member. Each is
    // removed from the person store, from every member and no-club list, and from the managers
    // set.
    for (uint32_t id : {player, coach}) {
        EXPECT_TRUE(ApplyDeleteChoice(w.world, id, EDeleteChoice::Delete));
        EXPECT_EQ(w.world.Persons().Find(id), nullptr);
        EXPECT_FALSE(w.Listed(id));
    }
    EXPECT_TRUE(w.world.Country(1).AdditionalManagers().empty());
    // Only other is left in club A. Deleting an id that is already gone gives false.
    EXPECT_EQ(w.Club(w.clubA).MemberCount(), 1);
    EXPECT_FALSE(DeletePerson(w.world, player));
}

TEST(NationalTeam, SquadIsTheNationalClubAndMarkedPlayersOfTheNationality)
{
    TSquadWorld w;
    const uint32_t marked = w.Add(w.clubB, "Marcato", "M", 4);         // plays abroad
    const uint32_t markedFree = w.Add(0, "Libero", "L", 5);
    const uint32_t unmarked = w.Add(w.clubA, "Nonconvocato", "N", 6);
    const uint32_t foreign = w.Add(w.clubA, "Straniero", "S", 7, false, 0, 2);
    const uint32_t member = w.Add(w.national, "Membro", "M", 8);
    const uint32_t staff = w.Add(w.clubA, "Staff", "S", 1, false, 1);
    // The flag value is NATIONAL_FLAG_IN_TEAM plus the bit 0x04, which must survive removal. The
    // staff member gets it too but never appears in a squad.
    for (uint32_t id : {marked, markedFree, foreign, staff})
        w.Person(id).m_u8NationalFlags = NATIONAL_FLAG_IN_TEAM | 0x04;
    w.Person(member).m_iClub = w.clubA;  // a national team's player keeps his club
    // The second shirt slot holds the national number, and the squad is ordered by it: markedFree
    // 1, member 2, marked 3.
    w.Person(marked).m_au8ShirtNumber[1] = 3;
    w.Person(markedFree).m_au8ShirtNumber[1] = 1;
    w.Person(member).m_au8ShirtNumber[1] = 2;

    // Country 1's squad holds the national club's member plus the marked nationality 1 players
    // wherever they are, at club B or without a club. The unmarked player and the staff member
    // stay out. The marked nationality 2 player appears only in country 2's squad, and country 0
    // has no squad.
    EXPECT_EQ(NationalTeamSquad(w.world, 1), (std::vector<uint32_t>{markedFree, member, marked}));
    EXPECT_EQ(NationalTeamSquad(w.world, 2), std::vector<uint32_t>{foreign});
    EXPECT_TRUE(NationalTeamSquad(w.world, 0).empty());

    std::strcpy(w.Club(w.clubB).m_aszName[4], "Club B");
    // Only the first 18 characters are compared: national number 3, first name and surname, the
    // position text for 4, and the start of club B's name from slot 4.
    EXPECT_EQ(NationalTeamLine(w.world, w.Person(marked), 4).substr(0, 18), "3\tM Marcato\tDC\tClu");

    // Removing someone who is not in that country's squad fails, whether he is unmarked or of
    // another nationality.
    EXPECT_FALSE(RemoveFromNationalTeam(w.world, 1, unmarked));
    EXPECT_FALSE(RemoveFromNationalTeam(w.world, 1, foreign));
    // For marked, removal clears only NATIONAL_FLAG_IN_TEAM and keeps him in club B. member is
    // taken out of the national club. Only markedFree is left, and repeating the removal with
    // nothing left to do returns false.
    EXPECT_TRUE(ApplyNationalTeamRemovals(w.world, 1, {marked, member}));
    EXPECT_EQ(w.Person(marked).m_u8NationalFlags, 0x04);  // only the mark goes
    EXPECT_TRUE(w.Lists(w.clubB, marked));
    EXPECT_EQ(w.Club(w.national).MemberCount(), 0);
    EXPECT_EQ(NationalTeamSquad(w.world, 1), std::vector<uint32_t>{markedFree});
    EXPECT_FALSE(ApplyNationalTeamRemovals(w.world, 1, {marked}));
}

}  // namespace
