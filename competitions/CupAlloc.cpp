/*
 * Reads CupAlloc.txt into a registry's cup allocation table and answers look-ups on it.
 * LoadCupAllocations opens the file and hands it to ReadCupAllocationFile. That function reads the
 * entry count, sizes the table with Reset, and looks for a CUP<i> section for each index from 1
 * on. ReadAllocation fills one CupAllocation from the kind, name, byte, round count, round lines
 * and instruction list, appends the list to the registry's shared instruction pool and keeps where
 * it starts. The look-up functions read the finished table through CCupAllocationTable::Get.
 */
#include "competitions/CupAlloc.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/Scripts.h"
#include "persistence/KLFile.h"

#include <algorithm>
#include <cstring>

namespace {

// CC_FA gives the same kind as MISC; ParseKeyword matches the kind line against this table.
constexpr KeywordEntry kCupKinds[] = {
    {"FA", false, CUP_KIND_FA},
    {"LEAGUE", false, CUP_KIND_LEAGUE},
    {"SUPERCUP", false, CUP_KIND_SUPERCUP},
    {"RELEGATION", false, CUP_KIND_RELEGATION},
    {"MISC", false, CUP_KIND_MISC},
    {"CC_FA", false, CUP_KIND_MISC},
};

// Entries with text id 0 name no string-table text, so for them CupNameFromLine keeps the raw
// line.
constexpr CupNameKeyword kCupNames[] = {
    {"ID_FACUP_GERMANY", IDS_FACUP_GERMANY},
    {"ID_FACUP_ENGLAND", IDS_FACUP_ENGLAND},
    {"ID_FACUP_FRANCE", IDS_FACUP_FRANCE},
    {"ID_FACUP_SPAIN", IDS_FACUP_SPAIN},
    {"ID_FACUP_ITALY", IDS_FACUP_ITALY},
    {"ID_LEAGUECUP_GERMANY", IDS_LEAGUECUP_GERMANY},
    {"ID_LEAGUECUP_ENGLAND", IDS_LEAGUECUP_ENGLAND},
    {"ID_LEAGUE_FRANCE", IDS_LEAGUE_FRANCE},
    {"ID_LEAGUECUP_SCOTLAND", IDS_LEAGUECUP_SCOTLAND},
    {"ID_REL_ENGLAND1", IDS_REL_ENGLAND1},
    {"ID_REL_ENGLAND2", IDS_REL_ENGLAND2},
    {"ID_REL_ENGLAND3", IDS_REL_ENGLAND3},
    {"ID_LEAGUECUP_DIV2_3", IDS_LEAGUECUP_DIV2_3},
    {"ID_LEAGUECUP_CONFERENCE", IDS_LEAGUECUP_CONFERENCE},
    {"ID_SUPERCUP1", IDS_SUPERCUP1},
    {"ID_SUPERCUP2", IDS_SUPERCUP2},
    {"ID_FRIENDLY", 0},
    {"ID_TOURNAMENT", 0},
    {"ID_REL_SWITZERLAND", IDS_REL_SWITZERLAND},
    {"ID_FA_SMALL", 0},
    {"ID_FACUP_SCOTLAND", IDS_FACUP_SCOTLAND},
};

// A cup stores its allocation index in 16 bits, so no more entries can be used.
constexpr int32_t kMaxAllocations = 0x10000;
// One byte of the name buffer is kept for the terminator, so with the 128-byte buffer this is 127.
constexpr size_t kNameMax = sizeof(CupAllocation::m_szName) - 1;

std::string_view SkipBlanks(std::string_view text)
{
    // Only spaces and tabs count as blanks; a '\r' or any other character stops the skip.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// True when the item, after its blanks, begins with a letter or an underscore, which marks a
// keyword rather than a number; an empty or all-blank item is not a keyword.
bool StartsKeyword(std::string_view item)
{
    item = SkipBlanks(item);
    if (item.empty())
        return false;
    const char c = item.front();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The next value line, or false at a section line or the end of the data (where a
// read would only repeat the line read last).
bool NextLine(CKLFile& file, std::string& line)
{
    line.clear();
    return !file.AtEnd() && file.ReadText(line);
}

void ReadAllocation(CKLFile& file, CCompetitionRegistry& registry, CupAllocation& alloc)
{
    // Each field is read only while data remains, so a cut section leaves the later fields at the
    // defaults of alloc.
    std::string line;
    // A section cut before its kind line keeps the kind it starts with.
    if (NextLine(file, line))
        alloc.m_s16Kind = static_cast<int16_t>(ParseKeyword(kCupKinds, line));
    if (NextLine(file, line)) {
        const std::string name = CupNameFromLine(line);
        // CupNameFromLine returns at most kNameMax characters, so the copied name and its
        // terminator fit in m_szName.
        std::memcpy(alloc.m_szName, name.data(), name.size());
        alloc.m_szName[name.size()] = '\0';
    }
    if (!file.AtEnd())
        file.ReadU8(alloc.m_u8Byte);
    // When the round count is missing, rounds stays 0, no round lines are read, and the
    // instruction list is read next.
    int32_t rounds = 0;
    if (!file.AtEnd())
        file.ReadInt(rounds);
    // Every announced line is consumed, so that the instruction list is found where
    // it stands; only the first ten fit the allocation.
    for (int32_t r = 0; r < rounds; ++r) {
        if (!NextLine(file, line))
            break;
        if (r < CUP_MAX_ROUNDS)
            ParseRoundLine(line, alloc.m_aRounds[r]);
    }
    const std::vector<CompInstruction> list = ReadInstructionList(file, 0);
    // The list is appended to the pool shared by all allocations and nodes, and
    // m_iFirstInstruction keeps its start for CupAllocationInstructions.
    alloc.m_iFirstInstruction = registry.Instructions().Append(list);
}

}  // namespace

std::span<const KeywordEntry> CupKindKeywords()
{
    return kCupKinds;
}

std::span<const CupNameKeyword> CupNameKeywords()
{
    return kCupNames;
}

std::string CupNameFromLine(std::string_view line)
{
    // The line's first character is skipped before the search, so a keyword must begin at the
    // second character; a line of one character or none searches an empty rest.
    const std::string_view rest = SkipBlanks(line.size() > 1 ? line.substr(1) : std::string_view());
    const CupNameKeyword* best = nullptr;
    for (const CupNameKeyword& kw : kCupNames) {
        const std::string_view keyword = kw.m_szKeyword;
        // The longest keyword that the rest starts with wins, so a keyword that is a prefix of a
        // longer one loses to it; with equal lengths the earlier entry stays.
        if (rest.starts_with(keyword) && (!best || keyword.size() > std::strlen(best->m_szKeyword)))
            best = &kw;
    }
    // With no keyword, or a keyword whose text id is 0, the name is the whole line, its first
    // character included.
    std::string name = (best && best->m_iTextId != 0) ? std::string(LoadString(best->m_iTextId)) : std::string(line);
    if (name.size() > kNameMax)
        name.resize(kNameMax);
    return name;
}

bool ParseRoundLine(std::string_view line, RoundLayout& layout)
{
    layout = RoundLayout{};
    const size_t open = line.find('{');
    if (open == std::string_view::npos)
        return false;
    std::string_view body = line.substr(open + 1);
    // Without a closing '}' the body runs to the end of the line.
    if (const size_t close = body.find('}'); close != std::string_view::npos)
        body = body.substr(0, close);

    int32_t numbers[6] = {};
    // Takes up to six comma-separated numbers; for example "{3, 5, ROUND_X}" sets numbers[0]=3 and
    // numbers[1]=5, then stops at ROUND_X with body starting at that item.
    for (int i = 0; i < 6; ++i) {
        const size_t comma = body.find(',');
        const std::string_view item = body.substr(0, comma);
        if (StartsKeyword(item))
            break;  // the numbers end early; this item is the round keyword
        const char* p = item.data();
        numbers[i] = ParseDecimalAt(p, item.data() + item.size());
        // When no further comma follows, the body becomes empty for the remaining passes.
        body = comma == std::string_view::npos ? std::string_view() : body.substr(comma + 1);
    }
    // The first two numbers are stored as bytes and the other four as 16-bit values, so only their
    // low 8 or 16 bits are kept.
    layout.m_u8A = static_cast<uint8_t>(numbers[0]);
    layout.m_u8B = static_cast<uint8_t>(numbers[1]);
    for (int i = 0; i < 4; ++i)
        layout.m_as16S[i] = static_cast<int16_t>(numbers[2 + i]);

    const size_t comma = body.find(',');
    // After the loop, body begins at the round keyword; both round-code slots get the same code.
    const int16_t code = static_cast<int16_t>(ParseKeyword(RoundCodeKeywords(), body.substr(0, comma)));
    layout.m_as16RoundCode[0] = code;
    layout.m_as16RoundCode[1] = code;
    // Everything after the round keyword's comma is read as BEG flag keywords; a round keyword
    // with nothing after it leaves the flags at 0.
    if (comma != std::string_view::npos)
        layout.m_u32Flags = ParseFlags(BegFlagKeywords(), body.substr(comma + 1));
    return true;
}

namespace {

// The highest n of the "%INDEX%CUP<n>" lines from the read position on.
int32_t HighestCupSection(const CKLFile& file)
{
    // Only the damage note uses this result; the scan reads the remaining text of a const file and
    // does not move the read position.
    int32_t highest = 0;
    std::string_view rest = file.RestOfData();
    constexpr std::string_view kCup = "%INDEX%CUP";
    size_t pos = 0;
    while ((pos = rest.find(kCup, pos)) != std::string_view::npos) {
        // A match counts only at the start of a line, so the tag is skipped where it appears
        // inside other text.
        const bool lineStart = pos == 0 || rest[pos - 1] == '\n';
        pos += kCup.size();
        if (!lineStart)
            continue;
        int32_t n = 0;
        size_t digits = 0;
        // At most seven digits are read, which keeps n inside int32 range; for example
        // "%INDEX%CUP12\n" gives 12.
        while (pos < rest.size() && rest[pos] >= '0' && rest[pos] <= '9' && digits < 7) {
            n = n * 10 + (rest[pos] - '0');
            ++pos;
            ++digits;
        }
        // The digits must end the line (newline, CR or end of data), and the number must lie below
        // kMaxAllocations.
        if (digits > 0 && (pos == rest.size() || rest[pos] == '\n' || rest[pos] == '\r') && n < kMaxAllocations)
            highest = std::max(highest, n);
    }
    return highest;
}

}  // namespace

void ReadCupAllocationFile(CKLFile& file, CCompetitionRegistry& registry)
{
    int32_t entries = 0;
    const bool hasCount = file.ReadInt(entries);
    // The mark of the count line is kept so the damage note can give that line's number.
    const size_t countMark = file.LastLineMark();
    // The table is as long as the count says, as the game reads it; a count the
    // file cannot mean is noted (an empty or cut file is noted by the caller and
    // by the section reads).
    const int32_t highest = HighestCupSection(file);
    if (!hasCount || entries < 0 || entries > kMaxAllocations)
        file.NoteDamage("CupAlloc",
                        StrFormat("the count line says %d, but sections up to CUP%d are there; the table is read "
                                  "with %d entries",
                                  entries, highest, std::clamp(entries, 0, kMaxAllocations)),
                        hasCount ? file.LineNumberOf(countMark) : 1);
    // A negative count becomes 0 and a count above kMaxAllocations is cut down to it; the table
    // gets exactly this many slots.
    entries = std::clamp(entries, 0, kMaxAllocations);
    CCupAllocationTable& table = registry.Allocations();
    table.Reset(entries);
    // Index 0 is never read because the table keeps entry 0 empty, so a count of 1 or less reads
    // no section.
    for (int32_t i = 1; i < entries; ++i) {
        const std::string tag = StrFormat("CUP%d", i);
        // When a CUP<i> section is missing, that slot stays empty and Get returns null for it.
        if (!file.FindIndex(tag))
            continue;
        CupAllocation alloc;
        ReadAllocation(file, registry, alloc);
        table.Set(i, alloc);
        file.FindIndexEnd(tag);
    }
}

bool LoadCupAllocations(CCompetitionRegistry& registry, const std::string& scriptDir, IUserPrompt* prompt,
                        CLoadReport* report)
{
    const std::string path = ScriptFilePath(scriptDir, "CupAlloc.txt");
    CKLFile file;
    file.SetReport(report);
    if (!file.OpenRead(path)) {
        // After Unload the table is not loaded, so Get returns null for every index and
        // CCountryCompetitionCopy does not copy the allocations.
        registry.Allocations().Unload();
        if (report)
            report->CannotOpen(path, file.OpenError());
        ReportUnreadableScript(prompt, path);
        return false;
    }
    ReadCupAllocationFile(file, registry);
    // A size of 0 or 1 means no usable entry, because entry 0 is never filled.
    if (report && registry.Allocations().Size() <= 1)
        report->Damaged(path, 1, "CupAlloc", "no cup type was read; cups lose their rounds, days and prize money");
    return true;
}

const CupAllocation* FindCupAllocation(const CCompetitionRegistry& registry, int index)
{
    return registry.Allocations().Get(index);
}

int CupAllocationRoundCount(const CCompetitionRegistry& registry, int index)
{
    const CupAllocation* alloc = FindCupAllocation(registry, index);
    return alloc ? alloc->RoundCount() : 0;
}

std::span<const RoundLayout> CupAllocationRounds(const CCompetitionRegistry& registry, int index)
{
    const CupAllocation* alloc = FindCupAllocation(registry, index);
    if (!alloc)
        return {};
    // The span covers RoundCount entries, which is the round-0 byte capped at CUP_MAX_ROUNDS.
    return std::span<const RoundLayout>(alloc->m_aRounds, static_cast<size_t>(alloc->RoundCount()));
}

std::span<const CompInstruction> CupAllocationInstructions(const CCompetitionRegistry& registry, int index)
{
    const CupAllocation* alloc = FindCupAllocation(registry, index);
    if (!alloc)
        return {};
    return registry.Instructions().List(alloc->m_iFirstInstruction);
}
