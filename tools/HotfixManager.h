#pragma once

#include "report/ReportModel.h"
#include "tools/BaseHotfix.h"
#include "tools/ToolsContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One entry of the "Hotfixes" menu; the window turns it into a menu item.
struct THotfixMenuItem {
    int m_iId = 0;  // 0 for the separator
    std::string m_strText;
    bool m_bSeparator = false;
    bool m_bCheckable = false;
    bool m_bChecked = false;
};

struct THotfixMenu {
    std::string m_strTitle;
    std::vector<THotfixMenuItem> m_items;
};

// Keeps the registered hotfixes in their fixed order, offers them as a menu and
// runs the one a command names, as the handler of a report window.
class CHotfixManager : public ICommonReportHandler {
public:
    static constexpr int kFirstCommandId = 56789;
    static constexpr int kFileFormatVersion = 2;
    static constexpr const char* kMenuTitle = "Hotfixes";
    static constexpr const char* kCreateItem = "Create hotfix";
    static constexpr const char* kFileFilter = "Hotfixes (*.txt)|*.txt|All files|*.*||";
    static constexpr const char* kSaveTitle = "Browse for hotfix file (OUTPUT!)";
    static constexpr const char* kOpenTitle = "Browse for hotfix file";
    static constexpr const char* kDefaultExtension = "*.txt";
    static constexpr const char* kInvalidHeader = "Invalid hotfix file for version";

    // Shows the report window of a run modally and returns when it was closed:
    // handler to run, the window's title, and whether the window stays hidden.
    using ReportRunner =
        std::function<void(std::unique_ptr<ICommonReportHandler> handler, const std::string& title, bool hidden)>;

    CHotfixManager() = default;
    CHotfixManager(const CHotfixManager&) = delete;
    CHotfixManager& operator=(const CHotfixManager&) = delete;

    // The hotfix takes the next position; its command id is kFirstCommandId + position.
    CBaseHotfix& Register(std::unique_ptr<CBaseHotfix> hotfix);
    size_t Count() const { return m_hotfixes.size(); }
    CBaseHotfix* Hotfix(size_t position) const;
    int CreateCommandId() const { return kFirstCommandId + static_cast<int>(m_hotfixes.size()); }

    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool CreateMode() const { return m_bCreateMode; }
    const std::string& LastDirectory() const { return m_strLastDirectory; }

    // Disabled and expert-only hotfixes are not offered.
    static bool IsListed(const CBaseHotfix& hotfix);
    // The menu: the listed hotfixes, a separator and "Create hotfix" (checked in
    // create mode). Nothing when no hotfix is listed.
    std::optional<THotfixMenu> BuildMenu() const;

    // The main window's selection, handed over before every command; 0: none.
    void SetCurrent(int countryId, uint32_t clubId);

    // Handles a command of the menu: toggles create mode, or asks for the hotfix
    // file where one is needed and runs the hotfix through runReport. False for ids
    // that are not the manager's.
    bool Command(int commandId, const TToolsContext& context, const ReportRunner& runReport);

    // The run of the current hotfix (on the report's worker thread).
    void Run(CReportModel& report) override;

    // Whether the three header lines of a hotfix file name this hotfix; reads them.
    static bool ReadHeader(CHotfixFile& file, const CBaseHotfix& hotfix);
    static bool WriteHeader(CHotfixFile& file, const CBaseHotfix& hotfix);

private:
    bool OpenHotfixFile(const TToolsContext& context, CHotfixFile& file);

    std::vector<std::unique_ptr<CBaseHotfix>> m_hotfixes;
    bool m_bEnabled = true;
    bool m_bCreateMode = false;
    int m_iCurrentCountry = 0;
    uint32_t m_uCurrentClub = 0;
    std::string m_strLastDirectory;

    // During a run.
    CBaseHotfix* m_pRunning = nullptr;
    CHotfixFile* m_pFile = nullptr;
    TToolsContext m_RunContext;
};
