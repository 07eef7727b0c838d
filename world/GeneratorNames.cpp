/*
 * Keeps one function-local set of name lists for the whole program. The lists are loaded lazily on
 * first use from the stored folder and prompt. Changing the source replaces them with empty lists,
 * so the next use reloads from the new folder.
 */
#include "world/GeneratorNames.h"

#include "world/NameLists.h"

namespace {
struct TProgramNames {
    CNameLists lists;
    std::string folder = "database";
    IUserPrompt* prompt = nullptr;
};

TProgramNames& Instance()
{
    static TProgramNames names;
    return names;
}
}  // namespace

void SetProgramNameSource(std::string folder, IUserPrompt* prompt)
{
    Instance().lists = CNameLists();
    Instance().folder = std::move(folder);
    Instance().prompt = prompt;
}

const CNameLists& ProgramNameLists()
{
    TProgramNames& names = Instance();
    if (!names.lists.IsLoaded())
        names.lists.Load(names.folder, names.prompt);
    return names.lists;
}
