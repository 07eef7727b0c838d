/*
 * Maps the tools' fixed Windows paths into the tools folder and reports files that cannot be
 * opened.
 */
#include "tools/ToolsContext.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"

std::string ToolsFilePath(const TToolsContext& context, const std::string& windowsPath)
{
    // A colon as second character drops any drive letter. "D:\\a\\b.txt" becomes "a/b.txt" below
    // the base, which is "." when no tools folder is set.
    std::string rest = windowsPath;
    if (rest.size() >= 2 && rest[1] == ':')
        rest.erase(0, 2);
    for (char& c : rest) {
        if (c == '\\')
            c = '/';
    }
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    std::string base = context.m_strToolsDir.empty() ? std::string(".") : context.m_strToolsDir;
    if (base.back() != '/')
        base += '/';
    return base + rest;
}

void TellCannotOpen(IUserPrompt& prompt, const std::string& path)
{
    std::string shown;
    // If the conversion fails, the raw path is shown.
    if (!Utf8ToWin1252(path, shown))
        shown = path;
    prompt.Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, shown.c_str()));
}
