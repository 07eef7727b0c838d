/*
 * Regenerates one squad of a club. The old squad leaves the member list first. Each of the 20
 * slots then gets a new person from the register, with the slot's position, a free shirt number,
 * and an age and rating drawn around the targets. Finally every ability of the new squad is scaled
 * so that its average rating meets the target. Free numbers come from the club's current
 * first-team table plus the numbers handed out in this run.
 */
#include "world/GeneratorSquad.h"

#include "world/Generator.h"
#include "world/GeneratorTables.h"
#include "world/Player.h"
#include "world/Random.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t kYouthPlayer = 0x40;

bool InSquad(const CPlayer& p, int kind)
{
    return p.IsPlayer() && (kind == SQUAD_FIRST_TEAM ? p.m_bReserve == 0 : p.m_bReserve != 0);
}

std::vector<CPlayer*> SquadMembers(const IGeneratorClub& club, IGeneratorWorld& world, int kind)
{
    std::vector<CPlayer*> squad;
    for (int i = 0; i < club.MemberCount(); ++i) {
        CPlayer* p = world.FindPerson(club.Member(i));
        if (p && InSquad(*p, kind))
            squad.push_back(p);
    }
    return squad;
}

}  // namespace

int GenerateSquad(IGeneratorClub& club, IGeneratorWorld& world, int kind, int averageRating, int averageAge)
{
    // Any kind other than 0 is treated as the first team.
    kind = kind == SQUAD_RESERVE ? SQUAD_RESERVE : SQUAD_FIRST_TEAM;
    averageRating = std::clamp(averageRating, 1, 99);
    averageAge = std::clamp(averageAge, 18, 65);
    const uint32_t clubId = club.Id();
    const int country = GeneratorClubCountry(clubId);

    // Removing the old squad first means its shirt numbers no longer count as taken for the new
    // players.
    for (CPlayer* old : SquadMembers(club, world, kind)) {
        club.RemoveMember(old->m_iId);
        // The person stays in the register, no longer claiming the club.
        old->m_iClub = 0;
    }

    // Numbers handed out in this run count as taken, so that a new reserve squad (whose
    // numbers the first-team table does not hold) gets no number twice.
    TShirtNumberTable handedOut{};
    int generated = 0;
    for (int i = 0; i < SQUAD_SIZE; ++i) {
        CPlayer* p = world.CreatePerson(0, static_cast<uint8_t>(country));
        // A failed creation leaves that slot's position unfilled, and the player is not counted.
        if (!p)
            continue;
        TShirtNumberTable taken = TakenShirtNumbers(club, world);
        for (size_t n = 0; n < taken.size(); ++n)
            taken[n] += handedOut[n];

        TGeneratePerson request;
        // Example: an average age of 25 gives ages 20..29, or 30 for the highest raw value.
        request.m_iAge = std::clamp(RandScaled(10) + averageAge - 5, 18, 60);
        request.m_iPosition = SquadPosition(i);
        request.m_iShirtNumber = FreeShirtNumber(taken, request.m_iPosition);
        request.m_iTargetRating = std::clamp(RandScaled(20) + averageRating - 10, 0, 99);
        request.m_iNationality = country;
        GeneratePerson(*p, &club, request, world);
        ++handedOut[p->m_au8ShirtNumber[0]];
        ++generated;

        if (kind == SQUAD_RESERVE)
            p->m_bReserve = 1;
        if (club.MemberCount() < 60 && club.AddMember(p->m_iId))
            p->m_iClub = clubId;
    }

    const std::vector<CPlayer*> squad = SquadMembers(club, world, kind);
    double sum = 0.0;
    int counted = 0;
    for (const CPlayer* p : squad)
        if (!(p->m_u8Profile & kYouthPlayer)) {
            sum += p->Rating();
            ++counted;
        }
    double average = counted > 0 ? sum / counted : 0.0;
    if (average < 0.01)
        average = 1.0;
    // Example: a target of 60 and an average of 50 give a factor of 1.2, so ability 45 becomes 54.
    // Results are cut to 0..99 and truncated. Players with the youth bit are left out of the
    // average but are still scaled.
    const double factor = averageRating / average;
    for (CPlayer* p : squad)
        for (uint8_t& a : p->m_au8Ability)
            a = static_cast<uint8_t>(std::clamp(a * factor, 0.0, 99.0));
    return generated;
}
