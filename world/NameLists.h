#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IUserPrompt;

// The name lists the generators and the clearing of persons draw from: male first
// names, female first names and surnames, each by language number in file order.
class CNameLists {
public:
    enum List : int { MALE = 0, FEMALE = 1, SURNAME = 2 };
    static constexpr int LIST_COUNT = 3;
    // "MaleNames.txt", "FemaleNames.txt", "Surnames.txt"
    static const char* FileName(List list);

    // Reads the three files from the folder (found case-insensitively). A file that
    // cannot be read leaves its list empty and is reported with message 234 and its
    // path; the others still load. True when all three were read.
    bool Load(const std::string& folder, IUserPrompt* prompt);
    // Reads one list from the bytes of its file.
    void Parse(List list, const std::string& bytes);
    bool IsLoaded() const { return m_loaded; }

    const std::vector<std::string>& Names(List list, int language) const;
    // A random name of the language, of language 0 when the language has none, or an
    // empty text when neither has any.
    std::string Pick(List list, int language) const;

private:
    std::map<int, std::vector<std::string>> m_lists[LIST_COUNT];
    bool m_loaded = false;
};
