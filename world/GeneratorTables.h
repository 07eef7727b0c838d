#pragma once

// Fixed data of the player and squad generators.

constexpr int SQUAD_SIZE = 20;
constexpr int FURTHER_POSITION_CANDIDATES = 5;
constexpr int AGE_CURVE_POINTS = 6;  // ages 15, 20, 25, 30, 35, 40
constexpr int PLAYING_STYLE_COUNT = 21;

// Main position of squad member i (0..19); 0 outside.
int SquadPosition(int index);
// Candidate i (0..4) of further positions for a main position (1..17); the first is the
// position itself, 0 means none.
int FurtherPositionCandidate(int position, int index);
// Percentage of ability k (0..42) at age point i (0..5: ages 15, 20, ..., 40).
int AgeCurvePoint(int ability, int point);
// The age curve of ability k at age y: the first point up to 15, the last from 40,
// the truncated linear blend of the two neighbouring points in between.
int AgeCurveValue(int ability, int age);
// Class 0..3 of ability k under playing style s (0..20); 0 outside.
int StyleClass(int ability, int style);
// Experience in national competitions for an age in whole years: 0..6.
int NationalExperienceForAge(int age);
// The playing-style candidate row (see PlayingStyleCandidate) a generated player of
// this main position draws from.
int GeneratorStyleRow(int position);
