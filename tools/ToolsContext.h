#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TCompleteWorld;
class IUserPrompt;

// The file dialogs and list choices of the internal tools. Filters come in the "Name|*.ext|Name|*.*||"
// form; paths are the platform's (UTF-8). nullopt: the user cancelled.
class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // A file to write; the dialog asks before overwriting an existing one.
    virtual std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                                      const std::string& defaultExtension) = 0;
    // An existing file to read.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter) = 0;
    // One of items (Windows-1252 texts) in a list box under a prompt; its index,
    // or nullopt when cancelled. May be called from a worker thread.
    virtual std::optional<int> ChooseFromList(const std::string& title, const std::string& prompt,
                                              const std::vector<std::string>& items) = 0;
    // The folder the next file dialog starts in (the last one a tool used).
    virtual void SetDirectory(const std::string& /*dir*/) {}
};

// Gives the prepared answers in turn (nullopt once they run out) and keeps the
// titles it was asked with; for batch runs and tests.
class CScriptedFileChooser : public IFileChooser {
public:
    explicit CScriptedFileChooser(std::vector<std::optional<std::string>> answers = {},
                                  std::vector<std::optional<int>> listAnswers = {})
        : m_answers(std::move(answers)), m_listAnswers(std::move(listAnswers))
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
    std::optional<int> ChooseFromList(const std::string& title, const std::string&,
                                      const std::vector<std::string>& items) override
    {
        m_titles.push_back(title);
        m_lastItems = items;
        if (m_nextList >= m_listAnswers.size())
            return std::nullopt;
        return m_listAnswers[m_nextList++];
    }
    void SetDirectory(const std::string& dir) override { m_directory = dir; }
    const std::vector<std::string>& Titles() const { return m_titles; }
    const std::string& Directory() const { return m_directory; }
    // The items of the last list offered.
    const std::vector<std::string>& LastItems() const { return m_lastItems; }

private:
    std::optional<std::string> Next(const std::string& title)
    {
        m_titles.push_back(title);
        if (m_next >= m_answers.size())
            return std::nullopt;
        return m_answers[m_next++];
    }
    std::vector<std::optional<std::string>> m_answers;
    std::vector<std::optional<int>> m_listAnswers;
    size_t m_next = 0;
    size_t m_nextList = 0;
    std::vector<std::string> m_titles;
    std::vector<std::string> m_lastItems;
    std::string m_directory;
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

// Message 234 "Impossibile aprire il file %s" with a path as the file dialogs give
// it (the platform's encoding), shown in the program's own.
void TellCannotOpen(IUserPrompt& prompt, const std::string& path);
