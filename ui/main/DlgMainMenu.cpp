/*
 * The main editor window: on start it loads the installation into a document's world, picks a
 * continent and country from the stored selection or from the system language, and fills the
 * continent, language, country and club lists and the statistics. The lists chain in one
 * direction: a continent fills the country list, the country sets m_iCountry, and that fills the
 * club list and its statistics. m_bRebuilding mutes the change handlers while a list is refilled,
 * and each rebuild writes the selection back itself. Commands go through OnCommand, which tries
 * the window's own commands, then the tools, then the routed commands, and ends each one with a
 * document commit named after it. World changes go through the document's Edit, Commit or Revert,
 * so they become undo steps. Dialogs, file choosers and reports go through optional hooks when
 * set, otherwise through exec.
 */
#include "ui/main/DlgMainMenu.h"

#include "app/Document.h"
#include "app/LongtimeExportSave.h"
#include "app/LongtimeWriteDB.h"
#include "app/Paths.h"
#include "app/WorldOverview.h"
#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/FileUtil.h"
#include "common/Language.h"
#include "common/Text.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "tools/AdminTools.h"
#include "tools/DatabaseProblemTool.h"
#include "tools/GlobalTools.h"
#include "tools/HotfixManager.h"
#include "tools/ToolsContext.h"
#include "world/CountrySettings.h"
#include "ui/common/ControlId.h"
#include "ui/common/MenuTemplate.h"
#include "common/StringTable.h"
#include "ui/common/QtUserPrompt.h"
#include "ui/common/UiStrings.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/country/DlgLandParent.h"
#include "ui/squad/DlgPlayerlistClub.h"
#include "world/GeneratorNames.h"
#include "ui/world/DlgInterComp.h"
#include "ui/world/DlgRegelaenderung.h"
#include "ui/club/DlgClubParent.h"
#include "ui/main/DlgNewClub.h"
#include "ui/squad/DlgNationalteam.h"
#include "ui/report/DlgCommonReport.h"
#include "ui/shell/DlgLongtimeOperation.h"
#include "world/GeneratorNames.h"
#include "world/Installation.h"
#include "world/SquadDialogRules.h"
#include "world/World.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// StartUp keeps the first 255 characters of this title as the base to which UpdateHistoryState
// adds a star while the document is modified.
const char* const kWindowTitle = "KORA Manager 07 - Editor database";
// The index of an entry is the continent value stored in the combo's item data, so this order must
// match the numbering read from a country's m_u8Continent.
constexpr int kContinentStrings[CONTINENT_COUNT] = {IDS_CONTINENT_EUROPE,        IDS_CONTINENT_SOUTH_AMERICA,
                                                     IDS_CONTINENT_NORTH_AMERICA, IDS_CONTINENT_AFRICA,
                                                     IDS_CONTINENT_ASIA,          IDS_CONTINENT_OCEANIA};
// How long WriteForGame waits for another write to finish; if the wait runs out, the command
// returns without a word.
constexpr auto kWriteMutexWait = std::chrono::milliseconds(2000);

// Every literal text in this file is in Windows-1252 bytes and passes through here before a widget
// shows it.
QString Text(const char* win1252) { return FromWin1252(win1252); }

// Each template is registered only if its id is not yet known, so a second window built in the
// same run finds the first one's menus and adds nothing.
void RegisterMainMenus()
{
    if (!FindMenuTemplate(DlgMainMenu::kMenuBarId)) {
        RegisterMenuTemplate(
            DlgMainMenu::kMenuBarId,
            {
                {Text("&File"),
                 {{DlgMainMenu::ID_FILE_SAVE, Text("&Salva")}, {0, {}}, {DlgMainMenu::ID_FILE_EXIT, Text("E&sci")}}},
                {Text("Assistenti"),
                 {{DlgMainMenu::IDC_FAST_TRANSFERS, Text("&Trasferimenti rapidi")},
                  {DlgMainMenu::IDC_PLAYER_SEARCH, Text("&Ricerca giocatore")},
                  {DlgMainMenu::IDC_DUPLICATES, Text("Mostra giocatori &duplicati")},
                  {DlgMainMenu::IDC_NATIONAL_TEAMS, Text("&Nazionali")},
                  {DlgMainMenu::IDC_FREE_AGENTS, Text("&Svincolati")},
                  {DlgMainMenu::IDC_PLAYER_LIST, Text("L&ista giocatori")},
                  {0, {}},
                  {DlgMainMenu::ID_CHECK_BADGES, Text("Verifica stemmi non validi")},
                  {DlgMainMenu::ID_CHECK_CONTRACTS, Text("Controlla inizio contratti")},
                  {DlgMainMenu::ID_PROBLEM_TOOL, Text("Strumento problemi database")},
                  {DlgMainMenu::ID_COUNTRY_LIST, Text("Lista paesi")},
                  {DlgMainMenu::ID_CLUB_LOCALISATION, Text("Adattamento nomi club")}}},
            });
    }
    if (!FindMenuTemplate(DlgMainMenu::kClubMenuId)) {
        RegisterMenuTemplate(
            DlgMainMenu::kClubMenuId,
            {
                {Text("Club"),
                 {{DlgMainMenu::ID_CONTEXT_CLUB_SETTINGS, Text("Modifica impostazioni squadra")},
                  {DlgMainMenu::ID_CONTEXT_SQUAD, Text("Modifica rosa squadra")},
                  {0, {}},
                  {DlgMainMenu::ID_EMPTY_SQUAD, Text("Elimina giocatori/allenatori dal club")},
                  {0, {}},
                  {DlgMainMenu::ID_NEW_CLUB, Text("Crea un nuovo club")},
                  {DlgMainMenu::ID_DELETE_CLUB, Text("Elimina il club selezionato")},
                  {0, {}},
                  {DlgMainMenu::ID_SAVE_CLUB, Text("Salva il club in un file")},
                  {DlgMainMenu::ID_OVERWRITE_CLUB, Text("Sovrascrivi il club con uno precedentemente salvato")}}},
            });
    }
}

// The Windows primary language number of a locale's language, as the table of
// starting countries counts them; 0 for languages it does not know.
int WindowsPrimaryLanguage(QLocale::Language language)
{
    // Several Qt languages share one number: both Norwegian forms give 20, and Croatian, Serbian
    // and Bosnian all give 26.
    static const std::pair<QLocale::Language, int> kLanguages[] = {
        {QLocale::Arabic, 1},     {QLocale::Bulgarian, 2},  {QLocale::Catalan, 3},    {QLocale::Chinese, 4},
        {QLocale::Czech, 5},      {QLocale::Danish, 6},     {QLocale::German, 7},     {QLocale::Greek, 8},
        {QLocale::English, 9},    {QLocale::Spanish, 10},   {QLocale::Finnish, 11},   {QLocale::French, 12},
        {QLocale::Hebrew, 13},    {QLocale::Hungarian, 14}, {QLocale::Icelandic, 15}, {QLocale::Italian, 16},
        {QLocale::Japanese, 17},  {QLocale::Korean, 18},    {QLocale::Dutch, 19},     {QLocale::NorwegianBokmal, 20},
        {QLocale::NorwegianNynorsk, 20}, {QLocale::Polish, 21}, {QLocale::Portuguese, 22}, {QLocale::Romanian, 24},
        {QLocale::Russian, 25},   {QLocale::Croatian, 26},  {QLocale::Serbian, 26},   {QLocale::Bosnian, 26},
        {QLocale::Slovak, 27},    {QLocale::Albanian, 28},  {QLocale::Swedish, 29},   {QLocale::Thai, 30},
        {QLocale::Turkish, 31},   {QLocale::Indonesian, 33}, {QLocale::Ukrainian, 34}, {QLocale::Belarusian, 35},
        {QLocale::Slovenian, 36}, {QLocale::Estonian, 37},  {QLocale::Latvian, 38},   {QLocale::Lithuanian, 39},
        {QLocale::Persian, 41},   {QLocale::Vietnamese, 42}, {QLocale::Armenian, 43}, {QLocale::Azerbaijani, 44},
        {QLocale::Macedonian, 47}, {QLocale::Afrikaans, 54}, {QLocale::Georgian, 55}, {QLocale::Faroese, 56},
        {QLocale::Hindi, 57},     {QLocale::Maltese, 58},   {QLocale::Malay, 62},     {QLocale::Kazakh, 63},
        {QLocale::Swahili, 65},   {QLocale::Uzbek, 67},     {QLocale::Welsh, 82},     {QLocale::Khmer, 83},
        {QLocale::Lao, 84},       {QLocale::Irish, 60},     {QLocale::Basque, 45},
    };
    // Linear search over the table; the first matching Qt language wins.
    for (const auto& [qt, windows] : kLanguages)
        if (qt == language)
            return windows;
    return 0;
}

// The row of the first visible item, -1 for an empty list.
int TopRow(const QListWidget* list)
{
    // The item under point (1,1) is the one at the top of the viewport. If nothing is hit there
    // but the list has items, row 0 is returned; an empty list gives -1.
    const QModelIndex index = list->indexAt(QPoint(1, 1));
    return index.isValid() ? index.row() : (list->count() > 0 ? 0 : -1);
}

// The window shows the wait cursor while a command runs; the dialogs the command
// opens are windows of their own and keep their cursors.
class CWaitCursor {
public:
    // Whether the window had a cursor of its own is recorded, so the destructor can give back
    // exactly that state instead of fixing the wait cursor's predecessor on it for good.
    explicit CWaitCursor(QWidget* window)
        : m_window(window), m_bHadCursor(window->testAttribute(Qt::WA_SetCursor)), m_previous(window->cursor())
    {
        m_window->setCursor(Qt::WaitCursor);
    }
    ~CWaitCursor()
    {
        // The QPointer turns null if the command destroyed the window, and then there is nothing
        // left to restore.
        if (!m_window)
            return;
        if (m_bHadCursor)
            m_window->setCursor(m_previous);
        else
            m_window->unsetCursor();
    }
    // Not copyable, so the cursor is restored once, by the single guard that set it.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_bHadCursor;
    QCursor m_previous;
};

// Country and club items keep their id under Qt::UserRole. A missing item gives 0, which the
// callers read as no selection (OnCountryChanged stops on it).
uint32_t ItemValue(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}

}  // namespace

// The window is modal; the result of exec is handed back to the caller.
int RunMainMenu(const TMainMenuOptions& options, QWidget* parent)
{
    DlgMainMenu window(options, parent);
    return window.exec();
}

DlgMainMenu::DlgMainMenu(const TMainMenuOptions& options, QWidget* parent)
    : CDialogB(parent), m_Options(options), m_pGuiColours(std::make_unique<CTabbedConfig>())
{
    // A prompt passed in the options is only borrowed; without one the window makes and owns a Qt
    // prompt parented to itself. Either way m_pPrompt is set before StartUp, which needs it for
    // the loads and questions.
    if (m_Options.m_pPrompt) {
        m_pPrompt = m_Options.m_pPrompt;
    } else {
        m_ownPrompt = std::make_unique<CQtUserPrompt>(this);
        m_pPrompt = m_ownPrompt.get();
    }
    // An empty tools folder in the options falls back to the default one.
    if (m_Options.m_strToolsDir.empty())
        m_Options.m_strToolsDir = DefaultToolsDir();
    setWindowTitle(Text(kWindowTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The templates must exist before ClubContextMenu looks up kClubMenuId.
    RegisterMainMenus();
    BuildControls();
    StartUp();
}

DlgMainMenu::~DlgMainMenu()
{
    // The modeless report is deleted before the rest of the window goes.
    DestroyModelessReport();
    // The prompt goes with the window.
    SetProgramNameSource("database", nullptr);
}

// Null when no modeless report is open or it has already been destroyed.
CDlgCommonReport* DlgMainMenu::ModelessReport() const
{
    return m_modelessReport.data();
}

// Column 0 holds the selected country's figures and column 1 the world's, as the two
// WriteStatistics calls fill them.
QString DlgMainMenu::StatText(int row, int column) const
{
    return m_stats[static_cast<size_t>(row)][static_cast<size_t>(column)]->ShownText();
}

// ---- start-up -------------------------------------------------------------------------------

void DlgMainMenu::StartUp()
{
    const std::string& install = m_Options.m_strInstallDir;
    m_strDatabaseDir = InstallDatabaseDir(install);
    // Generated and new persons draw their names from the installation's lists
    // (read on first use).
    SetProgramNameSource(m_strDatabaseDir, m_pPrompt);
    // The language lists (league systems, colours, kit ids, shoes) are read from the database
    // folder's language subfolder and handed to the dialogs later.
    m_pLists = std::make_unique<CLanguageLists>();
    m_pLists->Load(m_strDatabaseDir, LanguageFolderName(install), m_pPrompt);
    // New persons draw their names from the installation's lists (read on first use).
    SetProgramNameSource(m_strDatabaseDir, m_pPrompt);

    m_pDocument = std::make_unique<CDocument>(m_pPrompt);
    // m_pWorld points into the document and stays valid only as long as m_pDocument lives.
    m_pWorld = &m_pDocument->World();
    // A GUIColors.txt that cannot be read is only reported; m_bGuiColours stays false and the club
    // editor and master build then get no colour table.
    const std::string colours = ResolvePathNoCase(m_strDatabaseDir + "/GUIColors.txt");
    m_bGuiColours = m_pGuiColours->Load(colours);
    if (!m_bGuiColours)
        m_pWorld->ReportUnreadableFile(colours);

    // The m_loadWorld hook, when set, takes the place of the installation load.
    if (m_Options.m_loadWorld)
        m_Options.m_loadWorld(*m_pWorld);
    else
        LoadInstallation(*m_pWorld, install);
    m_pDocument->Reset();
    // What the load could not take as it stood is shown once, on opening.
    const std::string loadReport = m_pDocument->LoadReportText();
    // The load report is shown only when it has text and a prompt exists.
    if (!loadReport.empty() && m_pPrompt)
        m_pPrompt->Tell(IDS_LOAD_REPORT, loadReport, PromptIcon::Warning);

    // What the world had selected before; the window writes its own choice into it
    // below, which must not wipe this out.
    const int storedCountry = m_pWorld->m_iCurrentCountry;

    // A negative option means the system locale's language decides the starting country.
    const int primary = m_Options.m_iPrimaryLanguage >= 0 ? m_Options.m_iPrimaryLanguage
                                                          : WindowsPrimaryLanguage(QLocale::system().language());
    m_iCountry = StartingCountryForLanguage(primary);
    // The low three bits give a continent, and the clamp folds any value past the last continent
    // onto it, so the array slots used below stay in range.
    m_iContinent = std::clamp(m_pWorld->Country(m_iCountry).m_u8Continent & 7, 0, CONTINENT_COUNT - 1);
    // The starting country is stored both as selected and as top row, so RebuildCountryList
    // selects it and scrolls it to the top.
    m_aiRememberedCountry[static_cast<size_t>(m_iContinent)] = m_iCountry;
    m_aiRememberedTop[static_cast<size_t>(m_iContinent)] = m_iCountry;

    // While the combos are filled and selected, OnContinentChanged and OnLanguageChanged must not
    // rebuild halfway; the guard makes them return.
    m_bRebuilding = true;
    for (int c = 0; c < CONTINENT_COUNT; ++c)
        AddComboString(m_continent, UiString(kContinentStrings[c]), static_cast<uint32_t>(c));
    SelectComboValue(m_continent, static_cast<uint32_t>(m_iContinent));
    m_pWorld->m_iCurrentContinent = m_iContinent;

    for (int l = 0; l < LANG_COUNT; ++l)
        AddComboString(m_language, UiString(IDS_LANG_GERMAN + l), static_cast<uint32_t>(l));
    SelectComboValue(m_language, static_cast<uint32_t>(std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1)));
    m_bRebuilding = false;
    // The country list comes first, since it sets m_iCountry, which the club list and the country
    // statistics read.
    RebuildCountryList();
    RebuildClubList(ClubChoice::First);
    RebuildWorldStatistics();

    // Outside external mode a missing graphics archive or a renderer that did not load each bring
    // up the warning.
    if (!m_Options.m_bExternal) {
        std::error_code ec;
        const bool archive = std::filesystem::exists(ResolvePathNoCase(install + "/data/zdata_06.big"), ec);
        if (!archive || !m_Options.m_bRendererLoaded)
            m_pPrompt->Ask(IDS_NO_3D_GRAPHICS, LoadString(IDS_NO_3D_GRAPHICS), PromptButtons::Ok, PromptIcon::Warning);
    }

    m_strTitle = windowTitle().left(255);
    UpdateHistoryState();

    // A stored country in the game range overrides the one chosen from the language; country 0 or
    // a value past LAST_GAME_COUNTRY leaves the language's choice.
    if (storedCountry >= 1 && storedCountry <= LAST_GAME_COUNTRY) {
        m_bRebuilding = true;
        // The continent the stored country lies on, so that the country is in the list.
        m_iContinent = std::clamp(m_pWorld->Country(storedCountry).m_u8Continent & 7, 0, CONTINENT_COUNT - 1);
        m_pWorld->m_iCurrentContinent = m_iContinent;
        // Like the starting country: selected and at the top of the list.
        m_aiRememberedCountry[static_cast<size_t>(m_iContinent)] = storedCountry;
        m_aiRememberedTop[static_cast<size_t>(m_iContinent)] = storedCountry;
        SelectComboValue(m_continent, static_cast<uint32_t>(m_iContinent));
        m_bRebuilding = false;
        RebuildCountryList();
        RebuildClubList(ClubChoice::First);
        RebuildWorldStatistics();
    }

    // The combo was selected from the clamped database language, so writing it back also brings an
    // out-of-range language into range: with -1 stored, the combo shows language 0 and 0 is set
    // here.
    if (m_language->currentIndex() >= 0) {
        const int language = static_cast<int>(ComboValue(m_language));
        SetDatabaseLanguage(language);
        RebuildCountryList();
        RebuildClubList();
    }

    if (m_Options.m_bInternalTools)
        AppendInternalToolMenus();

    // Without the language selector the combo, its group box and the global settings button are
    // hidden.
    if (!m_Options.m_bLanguageSelector) {
        m_language->hide();
        m_languageGroup->hide();
        if (QWidget* global = FindControl(this, IDC_GLOBAL_SETTINGS))
            global->hide();
    }

    // The club list always starts in league order, whatever sort the earlier rebuilds used.
    m_iSortMode = CLUBSORT_LEAGUE;
    RebuildClubList();

    // The plain caption is kept once, so OnCountryChanged can add the id to it without the ids
    // piling up.
    if (m_Options.m_bInternalTools)
        m_strCountryGroupCaption = m_countryGroup->title();

    // From here on OnCancel may ask about unsaved changes.
    m_bInitialised = true;
    if (m_Options.m_onStarted)
        m_Options.m_onStarted();
}

// ---- navigation -------------------------------------------------------------------------

void DlgMainMenu::SelectContinent(int continent)
{
    SelectComboValue(m_continent, static_cast<uint32_t>(continent));
}

void DlgMainMenu::SelectLanguage(int language)
{
    SelectComboValue(m_language, static_cast<uint32_t>(language));
}

// An id that is not in the current list leaves the selection as it is.
void DlgMainMenu::SelectCountry(int countryId)
{
    for (int row = 0; row < m_countries->count(); ++row) {
        if (ItemValue(m_countries->item(row)) == static_cast<uint32_t>(countryId)) {
            m_countries->setCurrentRow(row);
            return;
        }
    }
}

void DlgMainMenu::SelectClubRow(int row)
{
    m_clubs->setCurrentRow(row);
}

void DlgMainMenu::OnContinentChanged()
{
    // Ignored while a list is being refilled or when the combo has no selection; choosing the
    // continent already shown changes nothing.
    if (m_bRebuilding || m_continent->currentIndex() < 0)
        return;
    const int continent = static_cast<int>(ComboValue(m_continent));
    if (continent == m_iContinent)
        return;
    // Must run before m_iContinent changes, so the view is stored in the slot of the continent
    // being left.
    RememberCountryView();
    m_iContinent = continent;
    m_pWorld->m_iCurrentContinent = continent;
    RebuildCountryList();
    RebuildClubList(ClubChoice::First);
}

void DlgMainMenu::RememberCountryView()
{
    const auto slot = static_cast<size_t>(m_iContinent);
    // Per continent the selected country and the country at the top are stored, both by id,
    // because the list is sorted anew on each rebuild. An empty list stores 0, which matches no
    // country.
    m_aiRememberedCountry[slot] = static_cast<int>(ItemValue(m_countries->currentItem()));
    const int top = TopRow(m_countries);
    m_aiRememberedTop[slot] = top >= 0 ? static_cast<int>(ItemValue(m_countries->item(top))) : 0;
}

void DlgMainMenu::OnLanguageChanged()
{
    if (m_bRebuilding || m_language->currentIndex() < 0)
        return;
    const int language = static_cast<int>(ComboValue(m_language));
    SetDatabaseLanguage(language);
    // The names sort anew: the country the user is on stays selected and in view,
    // the list not scrolled past its end for it.
    const auto slot = static_cast<size_t>(m_iContinent);
    // A top id of 0 matches no country, so RebuildCountryList takes its EnsureVisible branch for
    // the selected country.
    m_aiRememberedCountry[slot] = m_iCountry;
    m_aiRememberedTop[slot] = 0;
    RebuildCountryList();
    RebuildClubList();
}

void DlgMainMenu::OnCountryChanged()
{
    if (m_bRebuilding)
        return;
    const uint32_t id = ItemValue(m_countries->currentItem());
    // Id 0 means no current item, as when the list has just been cleared.
    if (id == 0)
        return;
    m_iCountry = static_cast<int>(id);
    m_pWorld->m_iCurrentCountry = m_iCountry;
    RebuildClubList(ClubChoice::First);
    // In internal-tools mode the group's caption carries the country id, built from the caption
    // saved at start-up.
    if (m_Options.m_bInternalTools)
        m_countryGroup->setTitle(
            QStringLiteral("%1 (ID: %2)").arg(m_strCountryGroupCaption).arg(m_iCountry));
}

void DlgMainMenu::OnClubChanged()
{
    if (m_bRebuilding)
        return;
    m_uClub = ItemValue(m_clubs->currentItem());
    UpdateClubCommands();
}

void DlgMainMenu::RebuildCountryList()
{
    const TCompleteWorld& world = *m_pWorld;
    // The database language is clamped so that it always indexes the name arrays within range.
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    std::vector<int> ids = CountriesOfContinent(world, m_iContinent);
    // The list keeps itself in alphabetical order, as the user reads the names.
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        return CompareCollated(world.Country(a).m_aszName[language], world.Country(b).m_aszName[language]) < 0;
    });

    // The guard keeps OnCountryChanged from firing on clear and insert; updates stay off so the
    // list is not repainted for every item.
    m_bRebuilding = true;
    m_countries->setUpdatesEnabled(false);
    m_countries->clear();
    const auto slot = static_cast<size_t>(m_iContinent);
    QListWidgetItem* selected = nullptr;
    QListWidgetItem* top = nullptr;
    for (int id : ids) {
        auto* item = new QListWidgetItem(FromWin1252(world.Country(id).m_aszName[language]), m_countries);
        item->setData(Qt::UserRole, static_cast<uint32_t>(id));
        if (id == m_aiRememberedCountry[slot])
            selected = item;
        if (id == m_aiRememberedTop[slot])
            top = item;
    }
    // A remembered top row wins for the scroll position; without one the selected country is only
    // brought into view.
    if (selected)
        m_countries->setCurrentItem(selected);
    if (top)
        m_countries->ScrollRowToTop(m_countries->row(top));
    else if (selected)
        m_countries->scrollToItem(selected, QAbstractItemView::EnsureVisible);
    // When the remembered country is not on this continent, the first row is selected and shown at
    // the top.
    if (!selected && m_countries->count() > 0) {
        m_countries->setCurrentRow(0);
        m_countries->ScrollRowToTop(0);
    }
    m_countries->setUpdatesEnabled(true);
    m_bRebuilding = false;

    // Every country the list holds can be current (206 too, as when the user picks
    // it), so that the clubs shown are those of the country selected.
    const int id = static_cast<int>(ItemValue(m_countries->currentItem()));
    // An empty list gives id 0, and then country 1 stands in, so m_iCountry always names a valid
    // slot.
    m_iCountry = id >= 1 && id < COUNTRY_COUNT ? id : 1;
    m_pWorld->m_iCurrentCountry = m_iCountry;
}

void DlgMainMenu::RebuildClubList(ClubChoice choice, uint32_t clubId)
{
    const TCompleteWorld& world = *m_pWorld;
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    // Row and top are read before the list is cleared, for the Keep fallback and the scroll
    // position.
    const int selectedRow = m_clubs->currentRow();
    const int top = TopRow(m_clubs);
    // The list is sorted anew: the club is found by its id, not by its old row.
    const uint32_t wanted = choice == ClubChoice::Keep ? m_uClub : clubId;

    m_bRebuilding = true;
    m_clubs->setUpdatesEnabled(false);
    m_clubs->clear();

    std::vector<TClubListEntry> entries = CollectClubEntries(world, m_iCountry);
    SortClubEntries(world, entries, m_iSortMode, language);
    for (const TClubListEntry& entry : entries) {
        auto* item = new QListWidgetItem(FromWin1252(ClubListLine(world, entry, language)), m_clubs);
        item->setData(Qt::UserRole, entry.m_uClubId);
    }
    WriteStatistics(0, CountryStatistics(world, entries, m_iCountry));

    // Choice of row: First takes row 0; Club and Keep look the id up. If Keep cannot find it (club
    // gone), the old row is clamped to the new length: row 7 with 5 clubs left becomes row 4.
    // Anything else ends on row 0.
    if (m_clubs->count() > 0) {
        int row = -1;
        if (choice != ClubChoice::First)
            for (int i = 0; i < m_clubs->count() && row < 0; ++i)
                if (ItemValue(m_clubs->item(i)) == wanted)
                    row = i;
        if (row < 0 && choice == ClubChoice::Keep && selectedRow >= 0)
            row = std::min(selectedRow, m_clubs->count() - 1);
        m_clubs->setCurrentRow(std::max(row, 0));
        if (choice == ClubChoice::First)
            m_clubs->scrollToTop();
        else if (top >= 0 && top < m_clubs->count())
            m_clubs->scrollToItem(m_clubs->item(top), QAbstractItemView::PositionAtTop);
        // The next command acts on this club: the user must see which it is.
        m_clubs->scrollToItem(m_clubs->currentItem(), QAbstractItemView::EnsureVisible);
    }
    m_clubs->setUpdatesEnabled(true);
    m_bRebuilding = false;
    // The handler was muted during the rebuild, so the selected club and the club commands are
    // brought up to date here.
    m_uClub = ItemValue(m_clubs->currentItem());
    UpdateClubCommands();
    emit ClubListRebuilt();
}

void DlgMainMenu::RebuildWorldStatistics()
{
    WriteStatistics(1, WorldStatistics(*m_pWorld));
}

void DlgMainMenu::WriteStatistics(int column, const TOverviewStatistics& stats)
{
    auto set = [&](int row, const std::string& text) {
        // Rows are the statistic kinds; column 0 is the country, column 1 the world.
        m_stats[static_cast<size_t>(row)][static_cast<size_t>(column)]->SetText(FromWin1252(text));
    };
    set(STAT_LEAGUES, StrFormat("%d", stats.m_iLeagues));
    set(STAT_CLUBS, StrFormat("%d", stats.m_iClubs));
    set(STAT_PLAYERS, StrFormat("%d", stats.m_iPlayers));
    set(STAT_CLUB_AVG, stats.ClubAverage());
    set(STAT_PLAYER_AVG, stats.PlayerAverage());
    for (int talent = 0; talent < TALENT_CLASSES; ++talent)
        set(STAT_TALENT0 - talent, StrFormat("%d", stats.m_aiTalent[talent]));
}

// ---- context menu -----------------------------------------------------------------------

void DlgMainMenu::mousePressEvent(QMouseEvent* event)
{
    // The list hands its right presses up; they arrive here through its group box.
    const QRect clubs(m_clubs->mapTo(this, QPoint(0, 0)), m_clubs->size());
    // Only right presses inside the club list's rectangle open the menu; every other press goes to
    // the base dialog.
    if (event->button() == Qt::RightButton && clubs.contains(event->position().toPoint())) {
        const QPoint global = event->globalPosition().toPoint();
        if (QMenu* menu = ClubContextMenu(global, event->modifiers()))
            TrackPopupMenu(menu, global);
        return;
    }
    CDialogB::mousePressEvent(event);
}

QMenu* DlgMainMenu::ClubContextMenu(const QPoint& globalPos, Qt::KeyboardModifiers modifiers)
{
    // Ctrl held while the menu opens widens what MayDeleteClub allows.
    m_bCtrlAtContextMenu = (modifiers & Qt::ControlModifier) != 0;
    QMenu* menu = ListBoxContextMenu(m_clubs, globalPos, kClubMenuId, 0);
    if (!menu)
        return nullptr;
    const CClub* club = SelectedClub();
    for (QAction* action : menu->actions()) {
        switch (MenuCommandId(action)) {
        case ID_CONTEXT_CLUB_SETTINGS:
            // A national team's settings belong to the country, so the entry is off for it, as it
            // is with no club selected.
            action->setEnabled(club != nullptr && !club->IsNationalTeam());
            break;
        case ID_CONTEXT_SQUAD:
            action->setEnabled(false);
            break;
        case ID_EMPTY_SQUAD:
        case ID_SAVE_CLUB:
        case ID_OVERWRITE_CLUB:
            action->setEnabled(club != nullptr);
            break;
        case ID_NEW_CLUB:
            // The same limit that NewClub checks before creating.
            action->setEnabled(m_clubs->count() < CLUB_LIST_NEW_CLUB_LIMIT);
            break;
        case ID_DELETE_CLUB:
            action->setEnabled(MayDeleteClub(club, m_bCtrlAtContextMenu));
            break;
        default:
            break;
        }
    }
    return menu;
}

// ---- commands ---------------------------------------------------------------------------

bool DlgMainMenu::OnCommand(int commandId)
{
    // The wait cursor stays up through the handlers and the commit.
    const CWaitCursor busy(this);
    // The window's own actions first, then the administration tools and the
    // hotfixes, then the buttons and menu entries.
    const bool handled = HandleOwnCommand(commandId) || HandleToolCommand(commandId) || RouteCommand(commandId);
    // What a command changed without naming it itself (a tool, a hotfix, the write
    // for the game) is one step named after the command.
    if (m_pDocument)
        m_pDocument->Commit(CommandName(commandId));
    UpdateHistoryState();
    return handled;
}

// The step name is the menu entry's caption, else the button's text, with the accelerator
// ampersands taken out; if both are empty or the text cannot be written in Windows-1252, the step
// is called "Modifica".
std::string DlgMainMenu::CommandName(int commandId) const
{
    QString caption;
    if (const QAction* action = FindMenuCommand(m_menuBar, commandId))
        caption = action->text();
    if (caption.isEmpty())
        if (const auto* button = qobject_cast<const QAbstractButton*>(FindControl(this, commandId)))
            caption = button->text();
    caption.remove(QLatin1Char('&'));
    std::string name;
    if (caption.isEmpty() || !ToWin1252(caption, name))
        name = "Modifica";
    return name;
}

std::string DlgMainMenu::ClubStepName(const char* what, const CClub& club) const
{
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    // The club's name in the current database language follows the words.
    return std::string(what) + " " + club.m_aszName[language];
}

void DlgMainMenu::Undo()
{
    if (m_pDocument->Undo())
        RefreshAfterHistoryMove();
}

void DlgMainMenu::Redo()
{
    if (m_pDocument->Redo())
        RefreshAfterHistoryMove();
}

void DlgMainMenu::RefreshAfterHistoryMove()
{
    // Whole countries and clubs may have come back or gone: everything is shown anew,
    // the user staying where he was.
    RememberCountryView();
    RebuildCountryList();
    RebuildClubList();
    RebuildWorldStatistics();
    UpdateHistoryState();
}

void DlgMainMenu::UpdateHistoryState()
{
    if (!m_pDocument)
        return;
    // Until StartUp has captured the base title, the title is left alone.
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_pDocument->IsModified() ? m_strTitle + QLatin1Char('*') : m_strTitle);
    if (m_undoAction) {
        const bool can = m_pDocument->CanUndo();
        m_undoAction->setEnabled(can);
        // With a step to undo, the label names it, e.g. "Annulla: Elimina club" followed by the
        // club's name.
        m_undoAction->setText(can ? Text("Annulla: ") + FromWin1252(m_pDocument->UndoName()) : Text("Annulla"));
    }
    if (m_redoAction) {
        const bool can = m_pDocument->CanRedo();
        m_redoAction->setEnabled(can);
        m_redoAction->setText(can ? Text("Ripeti: ") + FromWin1252(m_pDocument->RedoName()) : Text("Ripeti"));
    }
}

// Its commands return true even when they back out (a cancelled contract check, no club selected),
// so no later handler takes them.
bool DlgMainMenu::HandleOwnCommand(int commandId)
{
    switch (commandId) {
    case ID_NEW_CLUB:
        NewClub();
        return true;
    case ID_DELETE_CLUB:
        DeleteClub();
        return true;
    case ID_EMPTY_SQUAD:
        EmptySquad();
        return true;
    case ID_CHECK_BADGES:
        RunReport(std::make_unique<CGlobalToolsCheckBadgesProcessor>(*m_pWorld, m_Options.m_strInstallDir));
        return true;
    case ID_CHECK_CONTRACTS: {
        const ContractCheckMode mode = AskContractCheckMode(*m_pPrompt);
        if (mode != ContractCheckMode::Cancelled)
            RunReport(std::make_unique<CGlobalToolsContractStartProcessor>(*m_pWorld, mode == ContractCheckMode::Update));
        return true;
    }
    case ID_PROBLEM_TOOL:
        RunProblemTool();
        return true;
    default:
        return false;
    }
}

bool DlgMainMenu::RouteCommand(int commandId)
{
    // An unavailable command is reported as not handled, so OnCommand returns false for it.
    if (IsUnavailableCommand(commandId))
        return false;
    switch (commandId) {
    case ID_FILE_SAVE:
        Save();
        return true;
    case ID_FILE_EXIT:
        OnCancel();
        return true;
    case IDC_SORT_NAME:
    case IDC_SORT_LEAGUE:
    case IDC_SORT_RATING:
        // The sort mode is the offset from IDC_SORT_NAME, so the three ids must stay consecutive
        // in this order: name 0, league 1, rating 2.
        m_iSortMode = commandId - IDC_SORT_NAME;
        RebuildClubList();
        return true;
    case IDC_WRITE_FOR_GAME:
        WriteForGame();
        return true;
    case ID_COUNTRY_LIST:
        RunReport(std::make_unique<CGlobalToolsCountryProcessor>(*m_pWorld));
        return true;
    case IDC_CLUB_SETTINGS:
        EditClub();
        return true;
    case IDC_SQUAD:
        if (const CClub* club = SelectedClub())
            OpenSquadEditor(club->m_iId, 0);
        return true;
    case IDC_PLAYER_LIST:
        RunSquadEditor(m_iCountry, 0, 0);
        return true;
    case ID_SAVE_CLUB:
        SaveClubToFile();
        return true;
    case ID_OVERWRITE_CLUB:
        OverwriteClubFromFile();
        return true;
    case IDC_COUNTRY_SETTINGS:
        EditCountry();
        return true;
    case IDC_CONTINENT_SETTINGS:
        EditContinents();
        return true;
    case IDC_GLOBAL_SETTINGS:
        EditGlobalSettings();
        return true;
    case IDC_NATIONAL_TEAMS:
        EditNationalTeam();
        return true;
    default:
        // Any command not listed here is left to the assistants.
        return RunAssistant(commandId);
    }
}

int DlgMainMenu::RunDialog(QDialog& dialog)
{
    // The m_runDialog hook, when set, takes the place of exec and is also handed on to the squad
    // editor.
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

void DlgMainMenu::EditCountry()
{
    // Country ids below 1 or from COUNTRY_COUNT on have no country to edit.
    if (m_iCountry < 1 || m_iCountry >= COUNTRY_COUNT)
        return;
    TLeagueEditContext league;
    league.m_pLeagueSystems = &m_pLists->List(TEXTLIST_LEAGUE_SYSTEM);
    league.m_strScriptDir = InstallScriptDir(m_Options.m_strInstallDir);
    league.m_strDataDir = m_Options.m_strInstallDir;
    league.m_pPrompt = m_pPrompt;
    league.m_pFiles = m_pToolsFiles;
    CDlgLandParent dialog(*m_pWorld, m_iCountry, this, league);
    if (RunDialog(dialog) != QDialog::Accepted) {
        // The league system page works on the world's leagues: Cancel takes back
        // what it changed.
        m_pDocument->Revert();
        return;
    }
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    const TCountryEdit& edited = dialog.Edit();
    // The country edit becomes one step named after the country; when Edit returns false, the
    // lists are left as they are.
    if (!m_pDocument->Edit(CountryStepName(m_pWorld->Country(m_iCountry), language),
                           [&](TCompleteWorld& world) { ApplyCountryEdit(world, edited); }))
        return;
    RebuildClubList();
    RebuildWorldStatistics();
}

void DlgMainMenu::EditContinents()
{
    CDlgInterComp dialog(*m_pWorld, m_iContinent, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const TContinentEdit& edited = dialog.Edit();
    if (!m_pDocument->Edit(ContinentStepName(*m_pWorld, edited),
                           [&](TCompleteWorld& world) { ApplyContinentEdit(world, edited); }))
        return;
    RebuildClubList();
}

void DlgMainMenu::EditGlobalSettings()
{
    CDlgRegelaenderung dialog(*m_pWorld, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const TRulesBlock& edited = dialog.Edited();
    if (!m_pDocument->Edit(STEP_GLOBAL_SETTINGS, [&](TCompleteWorld& world) { ApplyGlobalEdit(world, edited); }))
        return;
    RebuildClubList();
}

void DlgMainMenu::EditNationalTeam()
{
    if (m_iCountry < 1 || m_iCountry >= COUNTRY_COUNT)
        return;
    CDlgNationalteam dialog(*m_pWorld, m_iCountry, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    if (!m_pDocument->Edit(NationalTeamStepName(*m_pWorld, m_iCountry, language), [&](TCompleteWorld& world) {
            ApplyNationalTeamRemovals(world, m_iCountry, dialog.Removed());
        }))
        return;
    RebuildClubList();
    RebuildWorldStatistics();
}

void DlgMainMenu::UpdateClubCommands()
{
    // The national team's settings belong to the country.
    const CClub* club = SelectedClub();
    // Off with no club selected as well.
    SetCommandEnabled(IDC_CLUB_SETTINGS, club && !club->IsNationalTeam());
}

CClub* DlgMainMenu::SelectedClub()
{
    if (!m_clubs->currentItem())
        return nullptr;
    // The club is looked up in the current country by the id its list item carries.
    return m_pWorld->Country(m_iCountry).FindClub(ItemValue(m_clubs->currentItem()));
}

void DlgMainMenu::NewClub()
{
    // At the limit, creation stops before any dialog opens.
    if (m_clubs->count() >= CLUB_LIST_NEW_CLUB_LIMIT)
        return;
    std::optional<QString> name;
    // The m_newClubName hook, when set, supplies the name instead of the dialog.
    if (m_newClubName) {
        name = m_newClubName();
    } else {
        CDlgNewClub dialog(this);
        if (dialog.exec() == QDialog::Accepted)
            name = dialog.Name();
    }
    std::string bytes;
    // A cancelled dialog, an empty name, or one that cannot be written in Windows-1252 creates
    // nothing.
    if (!name || name->isEmpty() || !ToWin1252(*name, bytes))
        return;
    uint32_t created = 0;
    // created stays 0 if CreateClubInCountry returns null, and then the lists are not rebuilt.
    m_pDocument->Edit("Nuovo club " + bytes, [&](TCompleteWorld& world) {
        if (const CClub* club = CreateClubInCountry(world, m_iCountry, bytes))
            created = club->m_iId;
    });
    if (!created)
        return;
    // The new club is selected by its id, wherever the sort puts it.
    RebuildClubList(ClubChoice::Club, created);
    RebuildWorldStatistics();
}

void DlgMainMenu::EditClub()
{
    const CClub* club = SelectedClub();
    if (!club || club->IsNationalTeam())
        return;
    TClubEditContext context;
    context.m_pWorld = m_pWorld;
    context.m_strInstallDir = m_Options.m_strInstallDir;
    context.m_pTeamColours = &m_pLists->List(TEXTLIST_TEAM_COLOUR);
    context.m_pMerchandiseColours = &m_pLists->List(TEXTLIST_MERCHANDISE_COLOUR);
    context.m_pNumberColours = &m_pLists->List(TEXTLIST_SHIRTNUMBER_COLOUR);
    context.m_pKitIds = &m_pLists->List(TEXTLIST_CLUB_IDS);
    context.m_pGuiColours = m_bGuiColours ? m_pGuiColours.get() : nullptr;
    context.m_bLanguageSelector = m_Options.m_bLanguageSelector;
    // The step is named after the club as it was, in the language it was shown in.
    const std::string name = ClubStepName("Modifica club", *club);
    CDlgClubParent editor(*club, context, this);
    // The m_runClubEditor hook, when set, decides OK in place of exec.
    const bool ok = m_runClubEditor ? m_runClubEditor(editor) : editor.exec() == QDialog::Accepted;
    // The editor's language switch changes the database language, OK or not: the
    // window follows (its lists are rebuilt in that language).
    SelectComboValue(m_language, static_cast<uint32_t>(std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1)));
    if (!ok)
        return;
    // The id is copied out before the edit; the lambda finds the club again in the world passed
    // in, through the country its id names, and replaces it whole with the editor's copy.
    const uint32_t id = club->m_iId;
    m_pDocument->Edit(name, [&](TCompleteWorld& world) {
        if (CClub* target = world.Country(ClubCountryOf(id)).FindClub(id))
            *target = editor.Club();
    });
    RebuildClubList();
}

void DlgMainMenu::OpenSquadEditor(uint32_t clubId, uint32_t selectPersonId)
{
    // The country comes from the full id, while the lookup and the editor use the id masked with
    // CLUB_ID_MASK.
    if (!m_pWorld->Country(ClubCountryOf(clubId)).FindClub(clubId & CLUB_ID_MASK))
        return;
    RunSquadEditor(ClubCountryOf(clubId), clubId & CLUB_ID_MASK, selectPersonId);
}

void DlgMainMenu::RunSquadEditor(int country, uint32_t clubId, uint32_t selectPersonId)
{
    if (country < 1 || country >= COUNTRY_COUNT)
        return;
    // Club id 0 means the whole country's player list; a non-zero id that names no club stops
    // here.
    const CClub* club = clubId ? m_pWorld->Country(country).FindClub(clubId) : nullptr;
    if (clubId && !club)
        return;
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    const std::string name = club ? ClubStepName("Modifica rosa", *club)
                                  : std::string("Lista giocatori ") + m_pWorld->Country(country).m_aszName[language];
    TSquadEditContext context;
    context.m_pWorld = m_pWorld;
    context.m_pPrompt = m_pPrompt;
    context.m_pDocument = m_pDocument.get();
    context.m_strInstallDir = m_Options.m_strInstallDir;
    context.m_pShoes = &m_pLists->List(TEXTLIST_SHOE);
    context.m_runDialog = m_runDialog;
    context.m_leagueLevel = [this](uint32_t id) { return ClubLeagueLevel(*m_pWorld, id); };
    int result = QDialog::Rejected;
    {
        CDlgPlayerlistClub editor(context, country, clubId, this);
        if (selectPersonId)
            editor.SelectPerson(selectPersonId);
        result = RunDialog(editor);
    }
    // The editor changed the world as the user worked: OK keeps it as one step,
    // anything else puts the world back as it was.
    if (result == QDialog::Accepted)
        m_pDocument->Commit(name);
    else
        m_pDocument->Revert();
    RebuildClubList();
    RebuildWorldStatistics();
}

void DlgMainMenu::DeleteClub()
{
    const CClub* club = SelectedClub();
    // National teams are never deleted from here.
    if (!club || club->IsNationalTeam())
        return;
    const uint32_t id = club->m_iId;
    m_pDocument->Edit(ClubStepName("Elimina club", *club),
                      [&](TCompleteWorld& world) { DeleteClubFromCountry(world, m_iCountry, id); });
    RebuildClubList();
    RebuildWorldStatistics();
}

void DlgMainMenu::EmptySquad()
{
    CClub* club = SelectedClub();
    if (!club)
        return;
    // Nothing is removed unless the user confirms.
    if (!m_pPrompt->ConfirmDestructive(IDS_ASK_EMPTY_SQUAD, LoadString(IDS_ASK_EMPTY_SQUAD)))
        return;
    // The lambda ignores the world it is given and empties the club through the pointer taken
    // before the edit.
    m_pDocument->Edit(ClubStepName("Svuota rosa", *club), [&](TCompleteWorld&) { ::EmptySquad(*club); });
    RebuildClubList();
    RebuildWorldStatistics();
}

QString DlgMainMenu::ChooseClubFile(bool save, const QString& suggested)
{
    // The m_chooseClubFile hook, when set, takes the place of the file dialog.
    if (m_chooseClubFile)
        return m_chooseClubFile(save, suggested);
    // The folder last used for a club file, else the installation folder.
    QString dir = m_strLastClubDir;
    if (dir.isEmpty())
        dir = QString::fromLocal8Bit(m_Options.m_strInstallDir.c_str());
    const QStringList filters = {Text("File club (*.clb)"), Text("Tutti i file (*)")};
    QFileDialog dialog(this);
    dialog.setDirectory(dir);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("clb"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(suggested);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling, or accepting with no file, gives an empty string, which the callers read as "do
    // nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void DlgMainMenu::SaveClubToFile()
{
    const CClub* club = SelectedClub();
    if (!club)
        return;
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    // The suggested file name is the club's name in the current language plus ".clb".
    const QString path = ChooseClubFile(true, FromWin1252(club->m_aszName[language]) + QStringLiteral(".clb"));
    if (path.isEmpty())
        return;
    // The folder is remembered for the next save or overwrite.
    m_strLastClubDir = QFileInfo(path).absolutePath();
    // The path is turned into the file system's local 8-bit encoding for the byte-string file
    // call.
    const QByteArray local = QFile::encodeName(path);
    club->ExportFile(std::string(local.constData(), static_cast<size_t>(local.size())), m_pWorld->ClubContext());
}

void DlgMainMenu::OverwriteClubFromFile()
{
    CClub* club = SelectedClub();
    if (!club)
        return;
    // A national team is never overwritten: the user is told, and no file is chosen.
    if (club->IsNationalTeam()) {
        m_pPrompt->Ask(IDS_NATIONAL_TEAM_NOT_OVERWRITTEN, LoadString(IDS_NATIONAL_TEAM_NOT_OVERWRITTEN), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    const QString path = ChooseClubFile(false, QString());
    if (path.isEmpty())
        return;
    m_strLastClubDir = QFileInfo(path).absolutePath();
    const QByteArray local = QFile::encodeName(path);
    CCountry& country = m_pWorld->Country(m_iCountry);
    bool imported = false;
    m_pDocument->Edit(ClubStepName("Sovrascrivi club", *club), [&](TCompleteWorld& world) {
        imported = club->ImportFile(std::string(local.constData(), static_cast<size_t>(local.size())),
                                    world.ClubContext(), country.Clubs().size());
    });
    // When the import fails, the lists are not rebuilt.
    if (!imported)
        return;
    // The file brings its own squad: the world's counts change too.
    RebuildClubList();
    RebuildWorldStatistics();
}

void DlgMainMenu::Save()
{
    // The description names where the files go; the save itself writes into the
    // world's database directory.
    // The questions about damaged files are asked here, before the save runs on
    // its worker thread.
    m_pDocument->AskBeforeSave();
    CLongtimeExportSave operation(*m_pDocument, m_pWorld->m_strDatabaseDir);
    CDlgLongtimeOperation::Execute(operation, this);
    // After the save the title's star and the undo labels are brought up to date.
    UpdateHistoryState();
}

void DlgMainMenu::WriteForGame(uint32_t flags)
{
    // The lock is taken with a time limit; if another write still holds it after kWriteMutexWait,
    // this command returns without building.
    std::unique_lock<std::timed_mutex> lock(m_writeMutex, std::defer_lock);
    if (!lock.try_lock_for(kWriteMutexWait))
        return;
    TMasterBuildOptions options;
    options.m_iLanguage = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    options.m_bInteractive = true;
    options.m_bInternalTools = m_Options.m_bInternalTools;
    options.m_u32Flags = flags;
    options.m_strWorkingDir = m_Options.m_strInstallDir;
    // Without a readable GUIColors.txt the build gets no colour table.
    const TMasterBuildSources sources{*m_pWorld,
                                      m_pWorld->Competitions(),
                                      m_pLists->List(TEXTLIST_TEAM_COLOUR),
                                      m_pLists->List(TEXTLIST_MERCHANDISE_COLOUR),
                                      m_bGuiColours ? m_pGuiColours.get() : nullptr};
    CLongtimeWriteDB operation(sources, options, *m_pPrompt);
    CDlgLongtimeOperation::Execute(operation, this);
    // After the build's own word: which countries with leagues stayed out, and why.
    const std::string leftOut = MasterLeftOutText(operation.Report(), *m_pWorld, options.m_iLanguage);
    if (!leftOut.empty())
        m_pPrompt->Tell(0, leftOut, PromptIcon::Warning);
}

// prepare, when given, runs before the report is shown; the m_runReport hook, when set, takes the
// place of exec.
void DlgMainMenu::RunReport(std::unique_ptr<ICommonReportHandler> producer,
                            const std::function<void(CDlgCommonReport&)>& prepare)
{
    CDlgCommonReport report(std::move(producer), m_Options.m_strInstallDir, m_pPrompt, this);
    if (prepare)
        prepare(report);
    if (m_runReport)
        m_runReport(report);
    else
        report.exec();
}

void DlgMainMenu::RunProblemTool()
{
    auto tool = std::make_unique<CDatabaseProblemTool>(*m_pWorld, &m_pWorld->Competitions());
    // Outside internal-tools mode the problem report runs modally like the other reports.
    if (!m_Options.m_bInternalTools) {
        RunReport(std::move(tool));
        return;
    }
    // In internal-tools mode the report stays open beside the window until the next
    // run or until the window closes.
    DestroyModelessReport();
    m_modelessReport = new CDlgCommonReport(std::move(tool), m_Options.m_strInstallDir, m_pPrompt, this);
    m_modelessReport->setModal(false);
    m_modelessReport->show();
}

void DlgMainMenu::DestroyModelessReport()
{
    // The QPointer is null if the report has already gone, and deleting null does nothing.
    delete m_modelessReport.data();
    m_modelessReport = nullptr;
}

// ---- closing ----------------------------------------------------------------------------

bool DlgMainMenu::AskClose()
{
    // Only a Yes lets the window close.
    return m_pPrompt->Ask(IDS_ASK_QUIT_EDITOR, LoadString(IDS_ASK_QUIT_EDITOR), PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes;
}

void DlgMainMenu::OnOK()
{
    // Enter in the lists must not close the editor.
}

void DlgMainMenu::OnCancel()
{
    // Only unsaved changes are worth the question.
    if (m_bInitialised && m_pDocument->IsModified() && !AskClose())
        return;
    // The modeless report is removed before the window rejects and closes.
    DestroyModelessReport();
    QDialog::reject();
}
