#pragma once

#include <string>
#include <string_view>
#include <vector>

class TCompleteWorld;

// One changed field of a record, values in Windows-1252 as the record holds them
// (old empty for an added record, new empty for a removed one).
struct TFieldDiff {
    std::string m_strField;
    std::string m_strOld;
    std::string m_strNew;
};

enum class EDiffAction { Added, Removed, Changed };

// One record that differs between two worlds. Parts: "club" (key: club id),
// "referee" (key: country/number from 1), "stadium" (country/stadium number),
// "country" (its own settings, field by field), "person" (person id),
// "without-club" (the list of persons without a club), "competition" (id text,
// field by field), "rules", "instructions" and "international-days". Rules,
// instructions and international days say only that they differ.
struct TRecordDiff {
    std::string m_strPart;
    std::string m_strKey;
    EDiffAction m_eAction = EDiffAction::Changed;
    std::vector<TFieldDiff> m_aFields;
    // The record differs beyond its fields (a country's lists or competition data):
    // a change package cannot carry it.
    bool m_bBeyondFields = false;
};

// Whether a change package can carry the part (its fields are all known); a country
// only as far as its own settings go, a competition only its changed settings.
bool IsPatchablePart(const std::string& part);
const char* DiffActionName(EDiffAction action);

// What differs from a to b: countries 1..206 in order (their clubs by id, referees
// by position, stadiums by number, then the country's settings), then persons by
// id, the without-club list, competitions by id, rules, instructions and
// international days. Records are matched by their ids only.
std::vector<TRecordDiff> DiffWorlds(const TCompleteWorld& a, const TCompleteWorld& b);

// The diff as JSON (texts UTF-8): {"differences": [...]}.
std::string DiffToJson(const std::vector<TRecordDiff>& diff);
// One line per record, an indented line per field, UTF-8.
std::string DiffToText(const std::vector<TRecordDiff>& diff);

// ---- change packages -----------------------------------------------------------------------

// The package of a diff; false with the parts it cannot carry named in error.
bool MakePatch(const std::vector<TRecordDiff>& diff, std::string& json, std::string& error);

// One thing a package cannot do: which change (from 1; 0 the whole package), and why.
struct TPatchProblem {
    size_t m_iChange = 0;
    std::string m_strMessage;
};

// Reads a package; problems when it is not one.
bool ReadPatch(std::string_view bytes, std::vector<TRecordDiff>& changes, std::vector<TPatchProblem>& problems);

// Applies changes to world all or nothing: first every record must exist (or not,
// for an added one) and every field still hold the value the package expects;
// every conflict is reported and then nothing is changed.
bool ApplyPatch(TCompleteWorld& world, const std::vector<TRecordDiff>& changes, std::vector<TPatchProblem>& problems,
                bool dryRun);
