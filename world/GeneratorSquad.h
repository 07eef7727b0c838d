#pragma once

class IGeneratorClub;
class IGeneratorWorld;

enum SquadKind : int { SQUAD_RESERVE = 0, SQUAD_FIRST_TEAM = 1 };

// Replaces the first team (kind 1) or the reserve squad (kind 0) of the club by 20
// generated players around the average rating (1..99) and age (18..65), then rescales
// their abilities so that the squad's average rating meets the target. The old squad
// leaves the member list but stays in the register. Returns the number of players
// generated; those beyond the club's 60 members stay in the register only.
int GenerateSquad(IGeneratorClub& club, IGeneratorWorld& world, int kind, int averageRating, int averageAge);
