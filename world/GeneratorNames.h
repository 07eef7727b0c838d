#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class IUserPrompt;

// The name lists the generators draw from: male first names, female first names and
// surnames, each by language number in file order. One program-wide instance is loaded
// on its first pick and kept.
class CGeneratorNames {
public:
    enum List : int { MALE = 0, FEMALE = 1, SURNAME = 2 };
    static constexpr int LIST_COUNT = 3;
    // "MaleNames.txt", "FemaleNames.txt", "Surnames.txt"
    static const char* FileName(List list);

    // Where the files are read from on first use and who hears of a missing one.
    // Takes effect on the next load.
    void SetSource(std::string folder, IUserPrompt* prompt);

    // Reads the three files (found case-insensitively). A file that cannot be read
    // leaves its list empty and is reported with message 234 and its path; the others
    // still load. True when all three were read.
    bool Load();
    bool IsLoaded() const { return m_bLoaded; }
    // Replaces one list by the names in the bytes of its file. Lists given this way
    // count as loaded: no files are read on the first pick.
    void Parse(List list, std::string_view bytes);

    const std::vector<std::string>& Names(List list, int language) const;
    // A random name of the language (r(n)), of language 0 when the language has none,
    // or an empty text. Loads the lists first when they are not loaded yet.
    std::string Pick(List list, int language);
    std::string PickMaleFirstName(int language) { return Pick(MALE, language); }
    std::string PickSurname(int language) { return Pick(SURNAME, language); }

private:
    std::map<int, std::vector<std::string>> m_aLists[LIST_COUNT];
    std::string m_strFolder = "database";
    IUserPrompt* m_pPrompt = nullptr;
    bool m_bLoaded = false;
};

// The program-wide lists, read from "database" under the working folder unless told
// otherwise through SetSource.
CGeneratorNames& ProgramNames();
