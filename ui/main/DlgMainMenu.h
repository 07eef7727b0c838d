#pragma once

#include "ui/controls/DialogB.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class CAdminTools;
class CDocument;
class CClub;
class CDatabaseProblemTool;
class CDlgClubParent;
class CDlgCommonReport;
class CHotfixManager;
class CLanguageLists;
class CMyGroupBox;
class CMyListBox;
class CMyStaticControl;
class CTabbedConfig;
class ICommonReportHandler;
class IFileChooser;
class IUserPrompt;
class QAction;
class QComboBox;
class QDialog;
class QMenuBar;
class QPushButton;
class TCompleteWorld;
struct TOverviewStatistics;
struct TToolsContext;

// How the start-up wants the main window.
struct TMainMenuOptions {
    // The installation: "database", "script", the art and the report template.
    std::string m_strInstallDir;
    // Windows primary language number of the user's language (picks the country
    // the window starts in); -1: taken from the system locale.
    int m_iPrimaryLanguage = -1;
    bool m_bInternalTools = false;
    bool m_bLanguageSelector = false;
    bool m_bExternal = false;
    // Whether the renderer plug-in was loaded (without it, and without the game's
    // art archive, the window says that 3D graphics cannot be shown).
    bool m_bRendererLoaded = false;
    // Messages of the window and of the core; null: message boxes over the window.
    IUserPrompt* m_pPrompt = nullptr;
    // Called at the end of the window's start-up (closes the splash screen).
    std::function<void()> m_onStarted;
    // Fills the new world; unset: the installation is loaded into it.
    std::function<void(TCompleteWorld&)> m_loadWorld;
    // The folder of the internal tools' fixed input and output files; empty:
    // DefaultToolsDir().
    std::string m_strToolsDir;
};

// KORA_TOOLS_DIR from the environment when set, else "KORA Manager 07 Tools" in
// the user's Documents folder.
std::string DefaultToolsDir();

// The interactive start-up calls this in place of its placeholder window: it loads
// the installation, shows the main window modally and returns when the user has
// closed it. The database language is the one set before the call.
int RunMainMenu(const TMainMenuOptions& options, QWidget* parent = nullptr);

// The one top-level window of the editor (template 185): continent, country and
// club navigation with statistics, and the launch point of every editor and tool.
class DlgMainMenu : public CDialogB {
    Q_OBJECT
public:
    enum ControlIds {
        IDC_LANGUAGE_GROUP = 1824,
        IDC_LANGUAGE = 1736,
        IDC_GLOBAL_SETTINGS = 1801,
        IDC_CONTINENT_GROUP = 1823,
        IDC_CONTINENT = 1590,
        IDC_CONTINENT_SETTINGS = 1802,
        IDC_COUNTRY_GROUP = 1822,
        IDC_COUNTRIES = 1128,
        IDC_COUNTRY_SETTINGS = 1800,
        IDC_CLUB_GROUP = 1825,
        IDC_SORT_NAME = 1027,
        IDC_SORT_LEAGUE = 1028,
        IDC_SORT_RATING = 1029,
        IDC_CLUBS = 1035,
        IDC_CLUB_SETTINGS = 1798,
        IDC_SQUAD = 1799,
        IDC_ASSISTANTS_GROUP = 1828,
        IDC_FAST_TRANSFERS = 1763,
        IDC_PLAYER_SEARCH = 1805,
        IDC_DUPLICATES = 1808,
        IDC_NATIONAL_TEAMS = 1804,
        IDC_FREE_AGENTS = 1807,
        IDC_PLAYER_LIST = 1811,
        IDC_COMPARE_PLAYERS = 1809,
        IDC_EXPORT_GROUP = 1829,
        IDC_WRITE_FOR_GAME = 1129,
        IDC_STATISTICS_GROUP = 1826,
        IDC_TALENT_GROUP = 1827,
    };
    // One row of the statistics: the country's field and the world's.
    enum StatRow { STAT_LEAGUES, STAT_CLUBS, STAT_PLAYERS, STAT_CLUB_AVG, STAT_PLAYER_AVG,
                   STAT_TALENT4, STAT_TALENT3, STAT_TALENT2, STAT_TALENT1, STAT_TALENT0, STAT_ROWS };
    static constexpr std::array<std::array<int, 2>, STAT_ROWS> kStatIds = {{
        {1818, 1814}, {1127, 1812}, {1819, 1810}, {1817, 1821}, {1816, 1820},
        {1834, 1839}, {1833, 1838}, {1832, 1837}, {1831, 1836}, {1830, 1835},
    }};
    enum Commands {
        ID_FILE_SAVE = 57603,
        ID_FILE_EXIT = 32811,
        ID_CHECK_BADGES = 32978,
        ID_CHECK_CONTRACTS = 32924,
        ID_PROBLEM_TOOL = 32965,
        ID_COUNTRY_LIST = 32974,
        ID_CLUB_LOCALISATION = 32975,
        ID_EMPTY_SQUAD = 32840,
        ID_NEW_CLUB = 32821,
        ID_DELETE_CLUB = 32822,
        ID_SAVE_CLUB = 32823,
        ID_OVERWRITE_CLUB = 32824,
        // The club-list context menu's own captions for the two club editors.
        ID_CONTEXT_CLUB_SETTINGS = IDC_CLUB_SETTINGS,
        ID_CONTEXT_SQUAD = IDC_SQUAD,
    };
    static constexpr int kMenuBarId = 186;
    static constexpr int kClubMenuId = 187;
    static constexpr int kSortHeaders = 3;

    // Dialog units of the widget's font in pixels (4 per average character across,
    // 8 per line down).
    static int UnitsToPixelsX(const QWidget* widget, int units);
    static int UnitsToPixelsY(const QWidget* widget, int units);

    explicit DlgMainMenu(const TMainMenuOptions& options, QWidget* parent = nullptr);
    ~DlgMainMenu() override;

    TCompleteWorld& World() { return *m_pWorld; }
    CDocument& Document() { return *m_pDocument; }
    int CurrentContinent() const { return m_iContinent; }
    int CurrentCountry() const { return m_iCountry; }
    uint32_t CurrentClub() const { return m_uClub; }
    int SortMode() const { return m_iSortMode; }
    bool Initialised() const { return m_bInitialised; }

    QComboBox* LanguageCombo() const { return m_language; }
    QComboBox* ContinentCombo() const { return m_continent; }
    CMyListBox* CountryList() const { return m_countries; }
    CMyListBox* ClubList() const { return m_clubs; }
    CMyGroupBox* CountryGroup() const { return m_countryGroup; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    QAction* UndoAction() const { return m_undoAction; }
    QAction* RedoAction() const { return m_redoAction; }
    // The template's size in the window's font, menu bar included: the smallest
    // the window gets and the size it opens with.
    QSize TemplateSize() const;
    CDlgCommonReport* ModelessReport() const;
    // The text of a statistics field: column 0 the country, 1 the world.
    QString StatText(int row, int column) const;
    // The window's lock around writing the world for the game.
    std::timed_mutex& WriteMutex() { return m_writeMutex; }

    // Selects by value, as the user would, with the same consequences.
    void SelectContinent(int continent);
    void SelectLanguage(int language);
    void SelectCountry(int countryId);
    void SelectClubRow(int row);
    // The squad editor in club mode on the club, with the person selected when not 0.
    // Everything done in it up to OK is one step; Cancel takes it all back.
    void OpenSquadEditor(uint32_t clubId, uint32_t selectPersonId);
    // Take back the last step, or do the last undone one again, and show the result.
    void Undo();
    void Redo();

    // Club-list context menu for a right press at globalPos, with the entries greyed
    // as they apply; the Ctrl key frees deleting clubs not made in the editor.
    QMenu* ClubContextMenu(const QPoint& globalPos, Qt::KeyboardModifiers modifiers);

    // Where the window gets what it would otherwise ask for in a dialog of its own.
    // The new club's name (nothing: cancelled).
    void SetNewClubNameSource(std::function<std::optional<QString>()> source) { m_newClubName = std::move(source); }
    // A club file to save to (save = true) or read from; empty: cancelled.
    void SetClubFileChooser(std::function<QString(bool save, const QString& suggested)> chooser)
    {
        m_chooseClubFile = std::move(chooser);
    }
    // Runs the club editor (exec unless replaced); true for OK.
    void SetClubEditorRunner(std::function<bool(CDlgClubParent&)> runner) { m_runClubEditor = std::move(runner); }
    // Runs a modal report window (exec unless replaced).
    void SetReportRunner(std::function<void(CDlgCommonReport&)> runner) { m_runReport = std::move(runner); }
    // Runs a modal editor dialog (the country, continental and global settings);
    // exec unless replaced. Returns the dialog's result.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { m_runDialog = std::move(runner); }
    // The file dialogs of the internal tools (Qt's unless replaced; not owned).
    void SetToolsFileChooser(IFileChooser* chooser) { m_pToolsFiles = chooser; }

    // What an internal tool works on: the world, the window's messages and file
    // dialogs, the installation and tools folders and the current country and club.
    TToolsContext ToolsContext();
    const std::string& ToolsDir() const { return m_Options.m_strToolsDir; }
    // The hotfixes of the internal-tools mode, registered on first use.
    CHotfixManager& Hotfixes();

    // Every command of buttons and menus arrives here.
    bool OnCommand(int commandId) override;
    void OnOK() override;
    void OnCancel() override;

signals:
    // After the list or the statistics were rebuilt.
    void ClubListRebuilt();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout and menus of template 185 (ui/main/MainMenuLayout.cpp).
    void BuildControls();
    void BuildMenus();
    void BuildEditMenu();
    static bool IsUnavailableCommand(int id);
    QPushButton* AddButton(int id, const QString& caption, QWidget* parent);
    CMyGroupBox* AddGroup(int id, const char* caption);
    void PlaceClubColumns();
    void StartUp();
    void SetCommandEnabled(int id, bool enabled);

    void OnContinentChanged();
    void OnLanguageChanged();
    void OnCountryChanged();
    void OnClubChanged();
    void RebuildCountryList();
    // Which club is selected after a rebuild: the one that was (or, when it is gone,
    // the row it had), the first row, or a given club (the first row without it).
    enum class ClubChoice { Keep, First, Club };
    void RebuildClubList(ClubChoice choice = ClubChoice::Keep, uint32_t clubId = 0);
    void RebuildWorldStatistics();
    void WriteStatistics(int column, const TOverviewStatistics& stats);

    // Commands.
    bool HandleOwnCommand(int commandId);
    // The administration tools and the hotfixes (ui/main/MainMenuTools.cpp).
    bool HandleToolCommand(int commandId);
    void AppendInternalToolMenus();
    // The "AdminTools" menu and its commands (ui/main/MainMenuAdminTools.cpp).
    void AppendAdminToolsMenu();
    bool RunAdminTool(int commandId);
    bool RouteCommand(int commandId);
    CClub* SelectedClub();
    // Greys the club commands that do not apply to the selected entry.
    void UpdateClubCommands();
    void NewClub();
    // The club editor over a copy of the selected club; OK puts the copy in place.
    void EditClub();
    void DeleteClub();
    void EmptySquad();
    // The squad editor on a club (clubId) or, with clubId 0, on every club of the country.
    void RunSquadEditor(int country, uint32_t clubId, uint32_t selectPersonId);
    void SaveClubToFile();
    // The country settings of the current country, one step on OK.
    void EditCountry();
    void EditContinents();
    void EditGlobalSettings();
    // The national team of the current country; removals are one step on OK.
    void EditNationalTeam();
    int RunDialog(QDialog& dialog);
    void OverwriteClubFromFile();
    void Save();
    // The master-file build as a long job; the build flags 0 for the game's own file.
    void WriteForGame(uint32_t flags = 0);
    // prepare sets the window up before it runs.
    void RunReport(std::unique_ptr<ICommonReportHandler> producer,
                   const std::function<void(CDlgCommonReport&)>& prepare = {});
    bool RunHotfixCommand(int commandId);
    // The assistants (ui/main/MainMenuAssistants.cpp).
    bool RunAssistant(int commandId);
    void SearchPlayer();
    void ShowDuplicates();
    void FastTransfers();
    void FreeAgents();
    void ComparePlayers();
    void AdaptClubNames();
    // After an assistant changed players or names: the lists and statistics anew.
    void RefreshAfterAssistant();
    // Shows the club (continent, country and club list), as the squad loop does.
    void GoToClub(uint32_t clubId);
    void RunProblemTool();
    bool AskClose();
    // The command's caption as a step name (Windows-1252), for what it changed.
    std::string CommandName(int commandId) const;
    std::string ClubStepName(const char* what, const CClub& club) const;
    void RefreshAfterHistoryMove();
    // The selected and the top country of the current continent, for the next rebuild.
    void RememberCountryView();
    // The title's "*" and the undo and redo entries follow the document.
    void UpdateHistoryState();
    void DestroyModelessReport();
    QString ChooseClubFile(bool save, const QString& suggested);

    TMainMenuOptions m_Options;
    std::unique_ptr<IUserPrompt> m_ownPrompt;
    IUserPrompt* m_pPrompt = nullptr;
    std::unique_ptr<CDocument> m_pDocument;
    // The document's world.
    TCompleteWorld* m_pWorld = nullptr;
    std::unique_ptr<CLanguageLists> m_pLists;
    std::unique_ptr<CTabbedConfig> m_pGuiColours;
    bool m_bGuiColours = false;
    std::string m_strDatabaseDir;

    int m_iContinent = 0;
    int m_iCountry = 1;
    uint32_t m_uClub = 0;
    int m_iSortMode = 1;
    std::array<int, 6> m_aiRememberedCountry{};
    std::array<int, 6> m_aiRememberedTop{};
    QString m_strTitle;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QString m_strCountryGroupCaption;
    bool m_bInitialised = false;
    bool m_bRebuilding = false;
    // Ctrl held at the last right press into the club list.
    bool m_bCtrlAtContextMenu = false;
    std::timed_mutex m_writeMutex;
    QString m_strLastClubDir;

    QPointer<CDlgCommonReport> m_modelessReport;

    QMenuBar* m_menuBar = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_continent = nullptr;
    CMyListBox* m_countries = nullptr;
    CMyListBox* m_clubs = nullptr;
    std::array<QPushButton*, kSortHeaders> m_sortHeaders{};
    CMyGroupBox* m_languageGroup = nullptr;
    CMyGroupBox* m_countryGroup = nullptr;
    std::array<std::array<CMyStaticControl*, 2>, STAT_ROWS> m_stats{};

    std::function<std::optional<QString>()> m_newClubName;
    std::function<QString(bool, const QString&)> m_chooseClubFile;
    std::function<void(CDlgCommonReport&)> m_runReport;
    std::function<int(QDialog&)> m_runDialog;
    std::function<bool(CDlgClubParent&)> m_runClubEditor;
    std::unique_ptr<IFileChooser> m_ownToolsFiles;
    IFileChooser* m_pToolsFiles = nullptr;
    std::unique_ptr<CHotfixManager> m_pHotfixes;
    QAction* m_createHotfixAction = nullptr;
    std::unique_ptr<CAdminTools> m_pAdminTools;
};
