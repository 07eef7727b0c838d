#pragma once

#include "world/Generator.h"

#include <cstdint>

class CClub;
class CNameLists;
class CPlayer;
class TCompleteWorld;

// Moving persons between clubs and the free-agent list, creating staff, and the shirt
// numbers those moves hand out. Every caller that moves a person (squad commands,
// assistants) goes through TransferPerson, so the rule lives in one place.

// The part of a club a person belongs to (the person's m_bReserve).
enum class ETeamPart : uint8_t { FirstTeam, Reserves };

// The destination "free-agent list" (the world's players without a club, Without.sav).
constexpr uint32_t TRANSFER_TO_FREE_AGENTS = 0;

enum class ETransferRefusal : uint8_t {
    None,             // done
    UnknownPerson,    // no such person in the register
    UnknownClub,      // the destination club does not exist
    DestinationFull,  // the destination club already has 60 members
    AlreadyThere,     // the destination is where the person is
    KindNotHeld,      // the destination cannot hold the person's kind
    NationalTeam,     // national-team squads are not filled or emptied by transfers
};

struct TTransferResult {
    ETransferRefusal m_eRefusal = ETransferRefusal::None;
    // The club shirt number the person has afterwards.
    int m_iShirtNumber = 0;

    bool Done() const { return m_eRefusal == ETransferRefusal::None; }
};

// A short English reason for logs and reports ("" for None).
const char* TransferRefusalText(ETransferRefusal refusal);

// Where a person is now.
struct TPersonPlace {
    enum EKind : uint8_t { Nowhere, Club, FreeAgents };
    EKind m_eKind = Nowhere;
    uint32_t m_iClub = 0;  // the club's id (no reserve flag) when m_eKind is Club
    ETeamPart m_ePart = ETeamPart::FirstTeam;

    bool operator==(const TPersonPlace&) const = default;
};
// The club whose member list holds the person (his club reference is tried first),
// else the free-agent list, else nowhere (a person just created).
TPersonPlace FindPersonPlace(const TCompleteWorld& world, uint32_t personId);

// Moves a person into destinationClub (a club id; bit 24 is ignored, use part) in the
// given part, or to the free-agent list with TRANSFER_TO_FREE_AGENTS (part ignored).
// Refused, with nothing changed, when the destination is full, is where the person is
// already, or cannot hold the person's kind: the free-agent list and the reserves hold
// players only (a club file keeps no team part for staff). A second coach or president
// is the squad check's business, not a refusal. On success the person leaves his old
// place and joins the new one, his club reference and team part follow, and his club
// shirt number is kept when it is 1..99 and free in the new team part, else becomes the
// club's free number for his main position. Contract, loan and national-team data stay.
TTransferResult TransferPerson(TCompleteWorld& world, uint32_t personId, uint32_t destinationClub,
                               ETeamPart part = ETeamPart::FirstTeam);

// The team part a club chooser's answer names: bit 24 set means the reserve team.
ETeamPart TeamPartOfChoice(uint32_t clubReference);

// ---- shirt numbers ---------------------------------------------------------------------
// Counters of the club shirt numbers 0..99 held by the players of one team part of the
// club (entry 0 always counts), leaving out exceptPerson. Staff do not count: their
// numbers are not kept in the files.
TShirtNumberTable TakenShirtNumbersOfPart(const TCompleteWorld& world, const CClub& club, ETeamPart part,
                                          uint32_t exceptPerson = 0);
// Whether number is 1..99 and no other member of that team part wears it.
bool IsShirtNumberFree(const TCompleteWorld& world, const CClub& club, ETeamPart part, int number,
                       uint32_t person = 0);
// The club's free number in that team part for a main position (99 when none suits).
int ClubFreeShirtNumber(const TCompleteWorld& world, const CClub& club, ETeamPart part, int position,
                        uint32_t exceptPerson = 0);

// ---- staff -------------------------------------------------------------------------------
// A new staff member of the kind (1..18) for the club: cleared for the club's country,
// names drawn from the lists of the country's first language, main position 1, that
// language as mother tongue, in the club's first team. None, and no person left
// behind, when the club does not exist, is a national team, is full or the kind is
// out of range.
CPlayer* CreateClubStaff(TCompleteWorld& world, uint32_t clubId, int kind, const CNameLists& names);
// The same for a country's additional managers (country 1..206).
CPlayer* CreateCountryStaff(TCompleteWorld& world, int country, int kind, const CNameLists& names);
