/*
 * A country page that shows and edits the country's league pyramid: the reference script or
 * generic scheme, the relegations per level, and a list of levels with their leagues. Load
 * rebuilds every control from the country's stored settings and the live registry. Each action,
 * whether Update, a double click on a row, or the buttons for composition, fixtures and calendar,
 * changes the registry or the settings and then calls Load again. Settings are read from m_Work
 * with LeagueSettingsOf, changed, and written back with StoreLeagueSettings when the edit calls
 * for it.
 */
#include "ui/competition/DlgLandLeaguesystem.h"

#include "common/Language.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "persistence/TextLists.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/competition/CountryLeagueLevelChange.h"
#include "ui/competition/DlgCalender.h"
#include "ui/competition/DlgFixturelist.h"
#include "ui/competition/DlgLeague.h"
#include "ui/competition/DlgLeaguedataChange.h"
#include "ui/controls/ListCtrlEx.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/country/CountryForm.h"
#include "world/World.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Clamps the database language into 0..LANG_COUNT-1 so it can index the per-language level names.
int Language()
{
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

// Adds a captioned combo row and tags the combo with its control id.
QComboBox* ComboRow(QFormLayout* form, const QString& caption, int id)
{
    QComboBox* combo = AddComboRow(form, caption);
    SetControlId(combo, id);
    return combo;
}

}  // namespace

CDlgLandLeaguesystem::CDlgLandLeaguesystem(CCountry& work, TCompleteWorld& world, const TLeagueEditContext& context,
                                           QWidget* parent)
    : CDlgLandPage(work, world, parent), m_LiveWorld(world), m_ctx(context)
{
    // The copied context is pointed at this page's world and working country, so every dialog
    // given m_ctx sees the same world and country as the page.
    m_ctx.m_pWorld = &world;
    m_ctx.m_pCountry = &work;
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    auto* system = new CMyGroupBox(QStringLiteral("Sistema campionato"), this);
    QFormLayout* form = NewForm(system);
    m_script = ComboRow(form, QStringLiteral("Schema di riferimento"), IDC_SCRIPT);
    m_scheme = ComboRow(form, QStringLiteral("Schema generico"), IDC_SCHEME);
    // A scheme item's data is its index in LeagueSchemes(), which FillRelegations indexes with.
    for (size_t s = 0; s < LeagueSchemes().size(); ++s)
        AddComboString(m_scheme, QString::fromLatin1(LeagueSchemes()[s].m_szName), static_cast<uint32_t>(s));
    left->addWidget(system);

    auto* relegation = new CMyGroupBox(QStringLiteral("Retrocessioni per campionato"), this);
    QFormLayout* rform = NewForm(relegation);
    for (size_t k = 0; k < m_relegation.size(); ++k)
        m_relegation[k] = AddComboRow(rform, QStringLiteral("Livello %1").arg(k + 1));
    left->addWidget(relegation);

    m_update = AddButton(this, QStringLiteral("Aggiorna"));
    SetControlId(m_update, IDC_UPDATE);
    auto* updateRow = new QHBoxLayout;
    updateRow->addStretch();
    updateRow->addWidget(m_update);
    left->addLayout(updateRow);
    left->addStretch();

    auto* leagues = new CMyGroupBox(QStringLiteral("Livelli e campionati"), this);
    auto* llayout = new QVBoxLayout(leagues);
    m_levels = new CListCtrlEx(leagues);
    SetControlId(m_levels, IDC_LEVELS);
    m_levels->AddColumn(QStringLiteral("Livelli e campionati"), 0);
    m_levels->header()->setStretchLastSection(true);
    m_levels->setMinimumSize(280, 220);
    SetAccessibleCaption(m_levels, QStringLiteral("Livelli e campionati"));
    llayout->addWidget(m_levels);
    auto* hint = new CMyStaticControl(
        QStringLiteral("Doppio clic su un campionato per i suoi dati, su un livello per il suo nome"), leagues);
    hint->setWordWrap(true);
    llayout->addWidget(hint);
    m_clubCount = new CMyStaticControl(QString(), leagues);
    SetControlId(m_clubCount, IDC_CLUB_COUNT);
    llayout->addWidget(m_clubCount);
    right->addWidget(leagues, 1);

    m_composition = AddButton(this, QStringLiteral("Composizione campionato"));
    m_fixtures = AddButton(this, QStringLiteral("Calendario"));
    m_calendar = AddButton(this, QStringLiteral("Incontri"));
    SetControlId(m_composition, IDC_COMPOSITION);
    SetControlId(m_fixtures, IDC_FIXTURES);
    SetControlId(m_calendar, IDC_CALENDAR);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_composition);
    buttons->addWidget(m_fixtures);
    buttons->addWidget(m_calendar);
    buttons->addStretch();
    right->addLayout(buttons);

    // Changing the script only enables or disables the scheme combo; the relegation lists are
    // refilled when the scheme changes.
    connect(m_script, &QComboBox::currentIndexChanged, this, [this] { FollowScript(); });
    connect(m_scheme, &QComboBox::currentIndexChanged, this, [this] {
        // The current choices are collected first, so each level keeps its count when the new
        // scheme still offers it.
        std::array<uint8_t, LEAGUE_LEVELS> chosen{};
        for (size_t k = 0; k < chosen.size(); ++k)
            chosen[k] = static_cast<uint8_t>(ComboValue(m_relegation[k]));
        FillRelegations(static_cast<int>(ComboValue(m_scheme)), chosen);
    });
    connect(m_update, &QPushButton::clicked, this, &CDlgLandLeaguesystem::Update);
    connect(m_levels, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { OpenRow(m_levels->ItemIndex(item)); });
    connect(m_composition, &QPushButton::clicked, this, &CDlgLandLeaguesystem::OpenComposition);
    connect(m_fixtures, &QPushButton::clicked, this, &CDlgLandLeaguesystem::OpenFixtures);
    connect(m_calendar, &QPushButton::clicked, this, &CDlgLandLeaguesystem::OpenCalendar);
}

void CDlgLandLeaguesystem::FillRelegations(int scheme, const std::array<uint8_t, LEAGUE_LEVELS>& chosen)
{
    // A script is any value above 0.
    const bool script = ComboValue(m_script) > 0;
    // The index is clamped into the table, so an out-of-range value picks the first or last
    // scheme.
    const TLeagueScheme& s = LeagueSchemes()[static_cast<size_t>(std::clamp<int>(
        scheme, 0, static_cast<int>(LeagueSchemes().size()) - 1))];
    for (size_t k = 0; k < m_relegation.size(); ++k) {
        QComboBox* combo = m_relegation[k];
        // Blocked, so clearing and refilling does not emit currentIndexChanged.
        const QSignalBlocker block(combo);
        combo->clear();
        // A script's levels are its own: every count is offered.
        const uint8_t mask = script ? 0x3F : static_cast<uint8_t>(s.RelegationMask(static_cast<int>(k)) | 1);
        for (int n = 0; n <= LEAGUE_MAX_RELEGATION; ++n) {
            if ((mask >> n) & 1)
                AddComboString(combo, UiString(RelegationTextId(n)), static_cast<uint32_t>(n));
        }
        // The previous choice is selected again when it is still offered, otherwise 0.
        if (!SelectComboValue(combo, chosen[k]))
            SelectComboValue(combo, 0);
        // Under a scheme, a level that has no leagues in the scheme is disabled.
        combo->setEnabled(script || s.m_au8Leagues[k] > 0);
    }
}

void CDlgLandLeaguesystem::FollowScript()
{
    // Only a generic pyramid has a scheme.
    m_scheme->setEnabled(static_cast<int>(ComboValue(m_script)) <= 0);
}

void CDlgLandLeaguesystem::Load()
{
    // The page description combines the stored settings with the live registry; the controls below
    // are filled from it alone.
    const TLeagueSystemCountry settings = LeagueSettingsOf(m_Work);
    const CCompetitionRegistry& registry = m_LiveWorld.Competitions();
    const TLeagueSystemPage page = DescribeLeagueSystem(registry, settings);

    {
        const QSignalBlocker block(m_script);
        m_script->clear();
        const CTextList* names = m_ctx.m_pLeagueSystems;
        // Without a list of script names the combo offers only "Nessuno schema" with value 0;
        // otherwise item i has value i.
        const size_t count = names ? names->Count() : 0;
        if (count == 0)
            AddComboString(m_script, QStringLiteral("Nessuno schema"), 0);
        for (size_t i = 0; i < count; ++i)
            AddComboString(m_script, FromWin1252(names->Name(i)), static_cast<uint32_t>(i));
        // A script the list does not name is still the country's.
        if (page.m_iScript > 0 && !SelectComboValue(m_script, static_cast<uint32_t>(page.m_iScript))) {
            AddComboString(m_script, QStringLiteral("Schema %1").arg(page.m_iScript),
                           static_cast<uint32_t>(page.m_iScript));
            SelectComboValue(m_script, static_cast<uint32_t>(page.m_iScript));
        }
        // A non-positive script selects value 0.
        if (page.m_iScript <= 0)
            SelectComboValue(m_script, 0);
    }
    {
        const QSignalBlocker block(m_scheme);
        SelectComboValue(m_scheme, static_cast<uint32_t>(page.m_iScheme));
    }
    // With a script the stored relegations are shown; otherwise those of the page description.
    FillRelegations(page.m_iScheme, page.m_iScript > 0 ? settings.m_au8Relegation : page.m_au8Relegation);
    m_scheme->setEnabled(page.m_bSchemeEnabled);

    // The selected row is remembered by position across the rebuild and restored, falling back to
    // the first row.
    const int selected = m_levels->currentItem() ? m_levels->ItemIndex(m_levels->currentItem()) : -1;
    m_levels->clear();
    for (const TLeagueSystemPage::Row& row : page.m_aRows) {
        // Level rows carry the level, league rows the league's id.
        const bool level = row.m_iLevel >= 0;
        QString text = FromWin1252(row.m_strText);
        if (level && text.isEmpty())
            text = QStringLiteral("Livello %1").arg(row.m_iLevel + 1);
        // Tabs in the row text are shown as four spaces.
        text.replace(QLatin1Char('\t'), QStringLiteral("    "));
        // The item data is the level for a level row and the league id for a league row.
        // UserRole+1 flags which one, and ChosenLeague and OpenRow read that flag.
        const int i = m_levels->AddItem({text}, level ? static_cast<qulonglong>(row.m_iLevel) : row.m_u32League);
        QTreeWidgetItem* item = m_levels->topLevelItem(i);
        item->setData(0, Qt::UserRole + 1, level);
        if (level) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
    }
    if (QTreeWidgetItem* item = m_levels->topLevelItem(std::max(selected, 0)))
        m_levels->setCurrentItem(item);
    m_clubCount->setText(QStringLiteral("Club nel sistema attuale: %1").arg(page.m_iClubCount));
    m_composition->setEnabled(page.m_bDialogsEnabled);
    m_fixtures->setEnabled(page.m_bDialogsEnabled);
    m_calendar->setEnabled(page.m_bDialogsEnabled);
}

void CDlgLandLeaguesystem::Update()
{
    TLeagueSystemCountry settings = LeagueSettingsOf(m_Work);
    std::array<uint8_t, LEAGUE_LEVELS> relegations{};
    for (size_t k = 0; k < relegations.size(); ++k)
        relegations[k] = static_cast<uint8_t>(ComboValue(m_relegation[k]));
    const int script = static_cast<int>(ComboValue(m_script));
    const ELeagueSystemResult result =
        ApplyLeagueSystemPage(m_LiveWorld.Competitions(), settings, script, static_cast<int>(ComboValue(m_scheme)),
                              relegations, LeagueScriptsIn(m_ctx.m_strScriptDir, m_ctx.m_pPrompt));
    // Settings are stored when the apply step changed something or the script failed. They are
    // also stored when nothing else changed, no script is used, and ApplyPageRelegations returns
    // true; thanks to short-circuiting, that call runs only in this case. Load runs every time, so
    // the page shows the outcome.
    if (result == ELeagueSystemResult::Changed || result == ELeagueSystemResult::ScriptFailed ||
        (result == ELeagueSystemResult::Unchanged && script <= 0 &&
         ApplyPageRelegations(m_LiveWorld.Competitions(), settings, relegations)))
        StoreLeagueSettings(settings, m_Work);
    Load();
}

CompetitionId CDlgLandLeaguesystem::ChosenLeague() const
{
    // The league of the chosen row, else the first league of the level chosen or
    // of the whole list.
    const int rows = m_levels->topLevelItemCount();
    // Scans forward from the selected row, or row 0, to the first league row. Rows [level 0,
    // league A, level 1, league B] with level 1 selected give B; 0 is returned when no league row
    // follows.
    int row = m_levels->currentItem() ? m_levels->ItemIndex(m_levels->currentItem()) : 0;
    for (; row >= 0 && row < rows; ++row) {
        if (!m_levels->topLevelItem(row)->data(0, Qt::UserRole + 1).toBool())
            return static_cast<CompetitionId>(m_levels->ItemData(row));
    }
    return 0;
}

void CDlgLandLeaguesystem::OpenRow(int row)
{
    QTreeWidgetItem* item = m_levels->topLevelItem(row);
    if (!item)
        return;
    // The clicked row becomes current, so Load restores it after the rebuild.
    m_levels->setCurrentItem(item);
    TLeagueSystemCountry settings = LeagueSettingsOf(m_Work);
    const int language = Language();
    if (item->data(0, Qt::UserRole + 1).toBool()) {
        const auto level = static_cast<size_t>(m_levels->ItemData(row));
        if (level >= LEAGUE_LEVELS)
            return;
        const char* old = settings.m_aaszLevelName[level][language];
        // The stored name is a fixed char array that may lack a terminator, so strnlen bounds the
        // copy by the array size.
        std::string name(old, strnlen(old, sizeof settings.m_aaszLevelName[level][language]));
        CCountryLeagueLevelChange dialog(name, this);
        // Cancel or an unchanged name leaves the settings untouched.
        if (dialog.exec() != QDialog::Accepted || name == std::string(old, strnlen(old, sizeof settings.m_aaszLevelName[level][language])))
            return;
        char* stored = settings.m_aaszLevelName[level][language];
        // The array is zeroed and at most its size minus 1 bytes are copied, so the stored name
        // always ends in a terminator and longer text is cut.
        std::memset(stored, 0, sizeof settings.m_aaszLevelName[level][language]);
        std::memcpy(stored, name.data(), std::min(name.size(), sizeof settings.m_aaszLevelName[level][language] - 1));
        StoreLeagueSettings(settings, m_Work);
        Load();
        return;
    }
    auto* league = m_LiveWorld.Competitions().FindAs<CDBLeague>(static_cast<CompetitionId>(m_levels->ItemData(row)));
    if (!league)
        return;
    // Levels past the last are clamped to LEAGUE_LEVELS-1, so the rule lookups stay in range.
    const int level = std::min<int>(league->GetLevel(), LEAGUE_LEVELS - 1);
    // The rules from before the edit are kept so ApplyLeagueDataEdit can tell what the dialog
    // changed. The size is compared after exec, so a size the dialog changed on the league counts
    // as a change.
    const TLevelRules before = LevelRulesOf(settings, level);
    TLevelRules rules = before;
    const int size = league->GetSize();
    CDlgLeaguedataChange dialog(*league, rules, LevelRelegationMask(m_LiveWorld.Competitions(), settings, level), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Rules and size left as they were change nothing more: the level's leagues
    // and pools stay as the file had them.
    if (ApplyLeagueDataEdit(m_LiveWorld.Competitions(), settings, level, before, rules, league->GetSize() != size))
        StoreLeagueSettings(settings, m_Work);
    Load();
}

void CDlgLandLeaguesystem::OpenComposition()
{
    // The dialog's result is not inspected; Load refreshes the page either way.
    CDlgLeague dialog(m_ctx, this);
    dialog.exec();
    Load();
}

void CDlgLandLeaguesystem::OpenFixtures()
{
    // Opens on the chosen row's league, or on index 0 when no league row is found; the dialog
    // itself falls back to its first listed league.
    const CompetitionId league = ChosenLeague();
    CDlgFixturelist dialog(m_LiveWorld.Competitions(), m_LiveWorld, m_Work.m_iIndex, league ? CompIndex(league) : 0,
                           this);
    dialog.exec();
    Load();
}

void CDlgLandLeaguesystem::OpenCalendar()
{
    // Edits the live registry directly; the context's prompt, when set, replaces the dialog's
    // default prompt.
    CDlgCalender dialog(m_LiveWorld.Competitions(), m_LiveWorld, m_Work.m_iIndex, this);
    if (m_ctx.m_pPrompt)
        dialog.SetPrompt(m_ctx.m_pPrompt);
    dialog.exec();
    Load();
}
