#pragma once
// What the tests of the editing dialogs share: a prompt that says yes, the files of
// a folder to compare before and after, and a hook on the next modal dialog.
#include "TestUtil.h"
#include "common/UserPrompt.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

// Answers every question with Yes (Ok where that is the only button).
class CQuietPrompt : public IUserPrompt {
public:
    PromptAnswer Ask(int, const std::string&, PromptButtons buttons, PromptIcon,
                     std::optional<PromptAnswer> = std::nullopt) override
    {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
    }
};

// Every regular file of dir with its bytes, by name.
inline std::map<std::string, std::string> FilesOf(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return files;
}

// Runs f on the modal dialog that the next call opens, once it is shown.
inline void WhenModal(const std::function<void(QWidget*)>& f)
{
    QTimer::singleShot(0, [f] { f(QApplication::activeModalWidget()); });
}
