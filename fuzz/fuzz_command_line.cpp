// Splits arbitrary bytes as a raw command line, evaluates the start-up words and
// checks the word table's invariants and that joining the words splits back to them.
#include "app/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    TCommandLineWords words;
    SplitCommandLine(line, words);
    if (words.m_iWordCount < 0 || words.m_iWordCount > kCommandLineMaxWords)
        __builtin_trap();

    std::vector<std::string> list;
    bool quoteFree = true;
    for (int i = 0; i < kCommandLineMaxWords; ++i) {
        const size_t len = ::strnlen(words.m_aszWord[i], kCommandLineWordSize);
        if (len >= static_cast<size_t>(kCommandLineWordSize))
            __builtin_trap();  // no terminator
        if ((i < words.m_iWordCount) != (len > 0))
            __builtin_trap();  // counted words are non-empty, the rest is cleared
        if (i < words.m_iWordCount) {
            list.emplace_back(words.m_aszWord[i], len);
            quoteFree = quoteFree && list.back().find('"') == std::string::npos;
        }
    }

    const TStartupWords s = EvaluateStartupWords(words);
    if (s.m_strPath.size() > 59 || s.m_iConsoleLanguage < 0 || s.m_iConsoleLanguage > 3 ||
        s.m_iDatabaseLanguage < 0 || s.m_iDatabaseLanguage > 4 || (s.m_bHasPath && words.m_iWordCount < 2))
        __builtin_trap();
    if (s.m_bMaster != HasCommandLineWord(words, "-master"))
        __builtin_trap();

    // Words without quotes survive joining and splitting again.
    if (quoteFree) {
        TCommandLineWords again;
        SplitCommandLine(JoinCommandLine(list), again);
        if (again.m_iWordCount != words.m_iWordCount ||
            std::memcmp(again.m_aszWord, words.m_aszWord, sizeof(words.m_aszWord)) != 0)
            __builtin_trap();
    }
    return 0;
}
