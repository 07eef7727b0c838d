#include "world/GeneratorNames.h"

#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "world/Player.h"
#include "world/Random.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
// The format's lines hold at most this many characters; the rest of a longer line is
// dropped rather than turned into a name of its own.
constexpr size_t kMaxLine = 254;
// Real names files are a few hundred kilobytes.
constexpr size_t kMaxFile = 64u << 20;

int LanguageNumber(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
}  // namespace

const char* CGeneratorNames::FileName(List list)
{
    switch (list) {
    case MALE: return "MaleNames.txt";
    case FEMALE: return "FemaleNames.txt";
    case SURNAME: return "Surnames.txt";
    }
    return "";
}

void CGeneratorNames::SetSource(std::string folder, IUserPrompt* prompt)
{
    m_strFolder = std::move(folder);
    m_pPrompt = prompt;
}

bool CGeneratorNames::Load()
{
    bool all = true;
    for (int i = 0; i < LIST_COUNT; ++i) {
        const List list = static_cast<List>(i);
        m_aLists[i].clear();
        const std::string path = ResolvePathNoCase(m_strFolder + "/" + FileName(list));
        std::string bytes;
        if (ReadWholeFile(path, bytes, kMaxFile) != ReadResult::Ok) {
            all = false;
            if (m_pPrompt)
                m_pPrompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, path.c_str()));
            continue;
        }
        Parse(list, bytes);
    }
    m_bLoaded = true;
    return all;
}

void CGeneratorNames::Parse(List list, std::string_view bytes)
{
    if (list < 0 || list >= LIST_COUNT)
        return;
    m_bLoaded = true;
    auto& lists = m_aLists[list];
    lists.clear();
    int language = 0;
    size_t start = 0;
    std::string line;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        line.assign(bytes.substr(start, std::min(end - start, kMaxLine)));
        start = end + 1;
        // A NUL byte ends the line as it would end the text.
        line.resize(std::char_traits<char>::length(line.c_str()));
        CleanPersonName(line.data());
        line.resize(std::char_traits<char>::length(line.c_str()));
        if (!line.empty() && line[0] == '%') {
            language = LanguageNumber(line.substr(1));
            continue;
        }
        lists[language].push_back(line);
    }
}

const std::vector<std::string>& CGeneratorNames::Names(List list, int language) const
{
    static const std::vector<std::string> none;
    if (list < 0 || list >= LIST_COUNT)
        return none;
    auto it = m_aLists[list].find(language);
    return it == m_aLists[list].end() ? none : it->second;
}

std::string CGeneratorNames::Pick(List list, int language)
{
    if (!m_bLoaded)
        Load();
    const std::vector<std::string>* names = &Names(list, language);
    if (names->empty())
        names = &Names(list, 0);
    if (names->empty())
        return std::string();
    const int n = static_cast<int>(names->size());
    return (*names)[static_cast<size_t>(std::min(RandScaled(n), n - 1))];
}

CGeneratorNames& ProgramNames()
{
    static CGeneratorNames names;
    return names;
}
