#pragma once

class CLoadReport;

#include "competitions/CompetitionId.h"
#include "competitions/CupAllocation.h"
#include "competitions/Instructions.h"

#include <span>
#include <string>
#include <string_view>

class CKLFile;
class CCompetitionRegistry;
class IUserPrompt;

// Cup kinds of an allocation (kind line of a CUP section).
enum CupKind : int16_t {
    CUP_KIND_FA = 0,
    CUP_KIND_LEAGUE = 1,
    CUP_KIND_SUPERCUP = 2,
    CUP_KIND_RELEGATION = 3,
    CUP_KIND_MISC = 4,
};

// FA, LEAGUE, SUPERCUP, RELEGATION, MISC and CC_FA.
std::span<const KeywordEntry> CupKindKeywords();

// Cup name keywords (ID_FACUP_GERMANY ...) with their string-table numbers; 0 for
// the keywords that name no text.
struct CupNameKeyword {
    const char* m_szKeyword;
    int m_iTextId;
};
std::span<const CupNameKeyword> CupNameKeywords();

// The name a name line gives: the table text of the keyword found from the line's
// second character on (blanks skipped), or else the whole line; at most 127
// characters either way.
std::string CupNameFromLine(std::string_view line);

// Parses a round line "{a, b, s1, s2, s3, s4, ROUND_x, BEG_y, BEG_z ...}". Numbers
// that are missing read as 0, and where a keyword stands in place of a number the
// numbers end there and that keyword is the round's, so a short line keeps its
// round code and flags. False (and a zeroed layout) for a line without "{".
bool ParseRoundLine(std::string_view line, RoundLayout& layout);

// Reads an opened CupAlloc.txt into the registry's allocation table, appending the
// instruction lists to its instruction pool. The table is replaced whole.
void ReadCupAllocationFile(CKLFile& file, CCompetitionRegistry& registry);

// Reads "<scriptDir>/CupAlloc.txt". When it cannot be opened, message 234 goes to
// prompt (when given), the table is left empty and not loaded, and the result is
// false. What could not be taken as it stood goes to report (when given).
bool LoadCupAllocations(CCompetitionRegistry& registry, const std::string& scriptDir, IUserPrompt* prompt,
                        CLoadReport* report = nullptr);

// ---- look-ups for the rest of the editor --------------------------------------------------

// Null for index 0, a missing entry, or before the table is loaded.
const CupAllocation* FindCupAllocation(const CCompetitionRegistry& registry, int index);
// Rounds a cup of that allocation plays; 0 without one.
int CupAllocationRoundCount(const CCompetitionRegistry& registry, int index);
// The round layouts in play (the first RoundCount of them); empty without one.
std::span<const RoundLayout> CupAllocationRounds(const CCompetitionRegistry& registry, int index);
// The allocation's instruction list, terminator included; empty without one.
std::span<const CompInstruction> CupAllocationInstructions(const CCompetitionRegistry& registry, int index);
