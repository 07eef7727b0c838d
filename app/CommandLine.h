#pragma once

#include "common/BuildFlags.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The command line as the editor's start-up sees it: one raw line (the first word
// is the program's own path) split into at most 64 words of at most 63 characters.
constexpr int kCommandLineMaxWords = 64;
constexpr int kCommandLineWordSize = 64;  // including the terminating zero

struct TCommandLineWords {
    char m_aszWord[kCommandLineMaxWords][kCommandLineWordSize] = {};
    int32_t m_iWordCount = 0;
};

// Splits the raw line into words: blanks separate words, a double quote at the
// start of a word makes only the next double quote end it (so a quoted word may
// hold blanks), a double quote inside a word is an ordinary character. Words are
// cut to 63 characters; after the 64th word the rest of the line is ignored. A zero
// byte ends the line, as it would end the process's command-line string.
void SplitCommandLine(std::string_view rawLine, TCommandLineWords& words);

// Whether any word equals the given one exactly (case-sensitive, whole word).
bool HasCommandLineWord(const TCommandLineWords& words, std::string_view word);

// Joins program arguments into a raw line that splits back into the same words:
// arguments holding blanks are quoted. An argument cannot begin with a double
// quote or hold one after a blank and survive the split unchanged; such arguments
// are passed as they are.
std::string JoinCommandLine(const std::vector<std::string>& args);

// The internal-tools switch.
inline constexpr const char* kInternalToolsWord = "leiysqgnxwpjpu_hqk";

// What the start-up makes of the words.
struct TStartupWords {
    bool m_bMaster = false;            // "-master": console build of the master file
    int m_iConsoleLanguage = 0;        // "ger" 0, "eng" 1, "fra" 2, "spa" 3
    uint32_t m_u32BuildFlags = 0;
    bool m_bHasPath = false;           // a word beginning with "path" was found
    std::string m_strPath;             // the rest of that word (may be empty)
    bool m_bLanguageSelector = false;  // "lang", "-lang"
    bool m_bExternal = false;          // "-external"
    bool m_bInternalTools = false;     // kInternalToolsWord
    int m_iDatabaseLanguage = 4;       // "-ger" ... "-ita"; Italian without one

    // Whether the console build has a directory of its own to work in.
    bool HasPathDirectory() const { return m_bHasPath && !m_strPath.empty(); }
};

// Evaluates every start-up word. Words that pick one value are taken in table
// order, the later one winning ("spa" over "fra" over "eng" over "ger"; "-ita"
// over "-spa" ... over "-ger"), not in the order they stand on the line; "ps2"
// assigns the flags and the other flag words or into them. The program's own path
// (word 0) is never taken as the "path" word. With no words at all, everything
// keeps its default.
TStartupWords EvaluateStartupWords(const TCommandLineWords& words);

// The mapping files that the export words move aside at start-up, so that the
// export that follows starts on a fresh file.
struct TMappingRename {
    uint32_t m_u32Flag;
    const char* m_szWord;
    const char* m_szFrom;
    const char* m_szTo;
};
const std::vector<TMappingRename>& MappingRenames();

enum class RenameOutcome {
    Renamed,         // moved to the usual backup name
    RenamedNumbered, // the usual backup name was taken: moved to the next free number
    NoSource,        // nothing to move
    Failed,          // the file could not be moved; it stays where it was
};

struct TRenameResult {
    const TMappingRename* m_pRename = nullptr;
    RenameOutcome m_eOutcome = RenameOutcome::NoSource;
    std::string m_strFrom;  // full path of the file found (or asked for)
    std::string m_strTo;    // full path it went to (or would go to)
};

// Works out, without touching anything, what PerformMappingRenames would do in dir
// for the given flags. Names are matched case-insensitively.
std::vector<TRenameResult> PlanMappingRenames(const std::string& dir, uint32_t flags);

// Moves the mapping files of the set export flags aside in dir. An existing backup
// is never replaced: when "MappingTeamIDs1.txt" is taken the file goes to
// "MappingTeamIDs2.txt" (or the next free number).
std::vector<TRenameResult> PerformMappingRenames(const std::string& dir, uint32_t flags);
