#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TCompleteWorld;
class IUserPrompt;

// The file dialogs of the internal tools. Filters come in the "Name|*.ext|Name|*.*||"
// form; paths are the platform's (UTF-8). nullopt: the user cancelled.
class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // A file to write; the dialog asks before overwriting an existing one.
    virtual std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                                      const std::string& defaultExtension) = 0;
    // An existing file to read.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter) = 0;
};

// Gives the prepared answers in turn (nullopt once they run out) and keeps the
// titles it was asked with; for batch runs and tests.
class CScriptedFileChooser : public IFileChooser {
public:
    explicit CScriptedFileChooser(std::vector<std::optional<std::string>> answers = {})
        : m_answers(std::move(answers))
    {
    }
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string&,
                                              const std::string&) override
    {
        return Next(title);
    }
    std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string&) override
    {
        return Next(title);
    }
    const std::vector<std::string>& Titles() const { return m_titles; }

private:
    std::optional<std::string> Next(const std::string& title)
    {
        m_titles.push_back(title);
        if (m_next >= m_answers.size())
            return std::nullopt;
        return m_answers[m_next++];
    }
    std::vector<std::optional<std::string>> m_answers;
    size_t m_next = 0;
    std::vector<std::string> m_titles;
};

// What the hotfixes and administration tools work on, handed over by the main
// window before every command.
struct TToolsContext {
    TCompleteWorld* m_pWorld = nullptr;
    IUserPrompt* m_pPrompt = nullptr;
    IFileChooser* m_pFiles = nullptr;
    // The installation ("database", "script", "data", "art" below it).
    std::string m_strInstallDir;
    // The folder that stands for the fixed "C:\" input and output files of the
    // tools; created when a tool writes there.
    std::string m_strToolsDir;
    // The main window's selection; 0: none.
    int m_iCurrentCountry = 0;
    uint32_t m_uCurrentClub = 0;
};

// Where a fixed Windows path of a tool lives here: "C:\\Output - Kits 1.txt"
// becomes "<tools dir>/Output - Kits 1.txt" (the drive is dropped, backslashes
// become folder separators).
std::string ToolsFilePath(const TToolsContext& context, const std::string& windowsPath);
