/*
 * Builds the main window's menu bar and controls, and keeps the club list's columns lined up under
 * its sort headers. BuildControls first builds the menus, then the left column (logo, language,
 * continent, countries), the club group with its three sort headers, the assistant buttons, the
 * two statistics grids and the export button, and connects the list and combo-box signals last.
 * Each button sends its click to OnCommand with its control id, as menu actions do through the
 * menu bar's triggered signal. The sort headers and the club list have this window as event
 * filter, so any resize or move of them calls PlaceClubColumns. All spacing goes through
 * UnitsToPixelsX and UnitsToPixelsY, which turn dialog units into pixels of the widget's font.
 */
#include "ui/main/DlgMainMenu.h"

#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/MenuTemplate.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/shell/Art.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <iterator>

// The controls of template 185 in Qt layouts. Spacings are kept in dialog units of
// the window's font, so the window looks as laid out at any font size; its
// smallest size is the template's, and the two lists take what is added to it.

namespace {

// Template size in dialog units. TemplateSize turns it into pixels and adds the menu bar's height.
constexpr int kTemplateWidth = 610;
constexpr int kTemplateHeight = 404;

// Commands whose dialogs are not part of this build yet: shown, but unavailable.
constexpr std::array<int, 0> kUnavailableCommands{};

// The sort headers share the club list's width as its columns did in the template.
constexpr int kHeaderStretch[] = {140, 124, 50};

// Gives a group box a vertical layout with margins of 5 units on the left, right and bottom and 2
// at the top. spacing is already in pixels, because callers pass unitsY(...).
QVBoxLayout* GroupLayout(QWidget* group, int spacing)
{
    auto* layout = new QVBoxLayout(group);
    const int x = DlgMainMenu::UnitsToPixelsX(group, 5);
    layout->setContentsMargins(x, DlgMainMenu::UnitsToPixelsY(group, 2), x, DlgMainMenu::UnitsToPixelsY(group, 5));
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

// True only when id is listed in kUnavailableCommands. With that list empty, this always returns
// false.
bool DlgMainMenu::IsUnavailableCommand(int id)
{
    return std::find(std::begin(kUnavailableCommands), std::end(kUnavailableCommands), id) !=
           std::end(kUnavailableCommands);
}

// One horizontal unit is a quarter of the font's average character width. Multiplying before
// dividing keeps the rounding to one step: with an 8 px average width, 122 units give 122*8/4 =
// 244 px.
int DlgMainMenu::UnitsToPixelsX(const QWidget* widget, int units)
{
    return units * QFontMetrics(widget->font()).averageCharWidth() / 4;
}

// One vertical unit is an eighth of the font's line height: with a 16 px height, 404 units give
// 404*16/8 = 808 px.
int DlgMainMenu::UnitsToPixelsY(const QWidget* widget, int units)
{
    return units * QFontMetrics(widget->font()).height() / 8;
}

// The menu bar's preferred height is added on top of the template height, because the bar sits
// above the controls in the root layout.
QSize DlgMainMenu::TemplateSize() const
{
    return {UnitsToPixelsX(this, kTemplateWidth),
            m_menuBar->sizeHint().height() + UnitsToPixelsY(this, kTemplateHeight)};
}

// The button carries its control id and an accessible name from its caption, and sends its click
// to OnCommand(id). autoDefault is off, so Enter does not press whichever button has focus.
QPushButton* DlgMainMenu::AddButton(int id, const QString& caption, QWidget* parent)
{
    auto* button = new CMyButton(caption, parent);
    SetControlId(button, id);
    SetAccessibleCaption(button, caption);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

// The group box is a child of the window. Its layout comes later from GroupLayout.
CMyGroupBox* DlgMainMenu::AddGroup(int id, const char* caption)
{
    auto* box = new CMyGroupBox(FromWin1252(caption), this);
    SetControlId(box, id);
    return box;
}

void DlgMainMenu::BuildControls()
{
    // Keeps the bar inside the window instead of the platform's global menu bar.
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    // The menus are built before any control, so the SetCommandEnabled loop near the end also
    // finds their actions.
    BuildMenus();

    const auto unitsX = [this](int units) { return UnitsToPixelsX(this, units); };
    const auto unitsY = [this](int units) { return UnitsToPixelsY(this, units); };

    auto* root = new QHBoxLayout(this);
    // The menu bar sits above the layout's items, outside its margins.
    root->setMenuBar(m_menuBar);
    root->setContentsMargins(unitsX(7), unitsY(4), unitsX(7), unitsY(7));
    root->setSpacing(unitsX(4));

    // Left: the logo, language, continent and the countries, which take the height.
    auto* left = new QVBoxLayout;
    left->setSpacing(unitsY(3));
    auto* logo = new QLabel(this);
    logo->setFixedSize(unitsX(122), unitsY(42));
    // The logo is scaled into the label's fixed size, keeping its aspect ratio.
    logo->setPixmap(ArtPixmap(ArtPicture::Logo).scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    setWindowIcon(EditorIcon());
    left->addWidget(logo);

    m_languageGroup = AddGroup(IDC_LANGUAGE_GROUP, "Lingua database");
    QVBoxLayout* language = GroupLayout(m_languageGroup, unitsY(3));
    m_language = new QComboBox(m_languageGroup);
    SetControlId(m_language, IDC_LANGUAGE);
    // Lists and combo boxes are named after the group they sit in.
    SetAccessibleCaption(m_language, m_languageGroup->title());
    language->addWidget(m_language);
    language->addWidget(AddButton(IDC_GLOBAL_SETTINGS, FromWin1252("Impostazioni globali"), m_languageGroup));
    left->addWidget(m_languageGroup);

    auto* continentGroup = AddGroup(IDC_CONTINENT_GROUP, "Continente");
    QVBoxLayout* continent = GroupLayout(continentGroup, unitsY(3));
    m_continent = new QComboBox(continentGroup);
    SetControlId(m_continent, IDC_CONTINENT);
    SetAccessibleCaption(m_continent, continentGroup->title());
    continent->addWidget(m_continent);
    continent->addWidget(
        AddButton(IDC_CONTINENT_SETTINGS, FromWin1252("Impostazioni continentali"), continentGroup));
    left->addWidget(continentGroup);

    m_countryGroup = AddGroup(IDC_COUNTRY_GROUP, "Paese");
    QVBoxLayout* country = GroupLayout(m_countryGroup, unitsY(4));
    m_countries = new CMyListBox(m_countryGroup);
    SetControlId(m_countries, IDC_COUNTRIES);
    // The template's caption: in internal-tools mode the group adds the country id.
    SetAccessibleCaption(m_countries, m_countryGroup->title());
    m_countries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stretch 1 lets the country list take the spare height of its group. The group then takes the
    // spare height of the left column.
    country->addWidget(m_countries, 1);
    country->addWidget(AddButton(IDC_COUNTRY_SETTINGS, FromWin1252("Impostazioni paese"), m_countryGroup));
    left->addWidget(m_countryGroup, 1);

    // The left column keeps the template's width; the club list takes the rest.
    auto* leftColumn = new QWidget(this);
    leftColumn->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftColumn->setFixedWidth(unitsX(122));
    root->addWidget(leftColumn);

    auto* right = new QVBoxLayout;
    right->setSpacing(unitsY(4));
    // Stretch 1 gives all extra window width to the right side, since the left column has a fixed
    // width.
    root->addLayout(right, 1);

    // The club list under its column headers, which sort it.
    auto* top = new QHBoxLayout;
    top->setSpacing(unitsX(5));
    auto* clubGroup = AddGroup(IDC_CLUB_GROUP, "Club");
    QVBoxLayout* club = GroupLayout(clubGroup, unitsY(1));
    auto* headers = new QHBoxLayout;
    headers->setSpacing(0);
    const std::pair<int, const char*> sorts[] = {
        {IDC_SORT_NAME, "Club"}, {IDC_SORT_LEAGUE, "Campionato"}, {IDC_SORT_RATING, "Valutazione media"}};
    for (size_t i = 0; i < std::size(sorts); ++i) {
        QPushButton* header = AddButton(sorts[i].first, FromWin1252(sorts[i].second), clubGroup);
        header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A header never shrinks below its text. Beyond that, kHeaderStretch splits extra width
        // 140:124:50 among the three headers.
        header->setMinimumWidth(header->sizeHint().width());
        // The event filter catches every resize or move of a header, so the list columns follow
        // it.
        header->installEventFilter(this);
        // Index i is the same in m_sortHeaders, kHeaderStretch and the column order used by
        // PlaceClubColumns.
        m_sortHeaders[i] = header;
        headers->addWidget(header, kHeaderStretch[i]);
    }
    club->addLayout(headers);
    m_clubs = new CMyListBox(clubGroup);
    SetControlId(m_clubs, IDC_CLUBS);
    SetAccessibleCaption(m_clubs, clubGroup->title());
    m_clubs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is filtered as well, because its viewport position is the origin of the column
    // offsets.
    m_clubs->installEventFilter(this);
    club->addWidget(m_clubs, 1);
    auto* clubButtons = new QHBoxLayout;
    clubButtons->setSpacing(unitsX(6));
    clubButtons->addWidget(AddButton(IDC_CLUB_SETTINGS, FromWin1252("Impostazioni &squadra"), clubGroup));
    clubButtons->addWidget(AddButton(IDC_SQUAD, FromWin1252("&Rosa squadra"), clubGroup));
    club->addSpacing(unitsY(3));
    club->addLayout(clubButtons);
    top->addWidget(clubGroup, 1);

    auto* assistantsGroup = AddGroup(IDC_ASSISTANTS_GROUP, "Assistenti");
    QVBoxLayout* assistants = GroupLayout(assistantsGroup, unitsY(5));
    const std::pair<int, const char*> assistantButtons[] = {
        {IDC_FAST_TRANSFERS, "&Trasferimenti rapidi"}, {IDC_PLAYER_SEARCH, "&Ricerca giocatore"},
        {IDC_DUPLICATES, "Mostra giocatori &duplicati"}, {IDC_NATIONAL_TEAMS, "&Nazionali"},
        {IDC_FREE_AGENTS, "&Svincolati"},            {IDC_PLAYER_LIST, "L&ista giocatori"},
        {IDC_COMPARE_PLAYERS, "Co&mpara giocatori"},
    };
    for (const auto& [id, caption] : assistantButtons) {
        QPushButton* button = AddButton(id, FromWin1252(caption), assistantsGroup);
        // All assistant buttons get at least this width, so the column stays at least 126 units
        // wide.
        button->setMinimumWidth(unitsX(126));
        assistants->addWidget(button);
    }
    // The comparison button is created with the others and then hidden, so it keeps its control id
    // but takes no room in the column.
    FindControl(this, IDC_COMPARE_PLAYERS)->hide();
    // AlignTop keeps the assistants at their natural height instead of stretching to the club
    // group's height.
    top->addWidget(assistantsGroup, 0, Qt::AlignTop);
    right->addLayout(top, 1);

    // Statistics and export keep their size, under the club list.
    auto* bottom = new QVBoxLayout;
    bottom->setSpacing(unitsY(4));
    auto* statistics = new QHBoxLayout;
    statistics->setSpacing(unitsX(5));
    auto* statisticsGroup = AddGroup(IDC_STATISTICS_GROUP, "Statistiche (paese selezionato/totale)");
    auto* talentGroup = AddGroup(IDC_TALENT_GROUP, "Talento giocatore (paese selezionato/totale)");
    // As wide as in the template, so that at the smallest size they fill the row.
    statisticsGroup->setMinimumWidth(unitsX(232));
    talentGroup->setMinimumWidth(unitsX(233));
    QGridLayout* grids[2] = {};
    for (CMyGroupBox* group : {statisticsGroup, talentGroup}) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(unitsX(4));
        grid->setVerticalSpacing(unitsY(6));
        // GroupLayout creates the group's outer layout with spacing 0. Its margins are then
        // replaced with 8/6/6/6 units on the next line.
        GroupLayout(group, 0)->addLayout(grid);
        group->layout()->setContentsMargins(unitsX(8), unitsY(6), unitsX(6), unitsY(6));
        // grids[0] holds the statistics rows and grids[1] the talent rows.
        grids[group == talentGroup ? 1 : 0] = grid;
        statistics->addWidget(group);
    }
    const char* const labels[STAT_ROWS] = {"Campionati:", "Club:", "Giocatori:", "Media club:", "Media giocatori:",
                                           "Fenomenale:", "Straordinario:", "Grande:", "Notevole:", "Normale:"};
    for (int row = 0; row < STAT_ROWS; ++row) {
        const bool talent = row >= STAT_TALENT4;
        QGridLayout* grid = grids[talent ? 1 : 0];
        QWidget* group = talent ? talentGroup : statisticsGroup;
        const int line = talent ? row - STAT_TALENT4 : row;
        auto* label = new CMyStaticControl(FromWin1252(labels[row]), group);
        label->setWordWrap(false);
        grid->addWidget(label, line, 0);
        // Each row gets two value labels, one for the selected country and one for the total, as
        // the group titles say. Each takes its control id from kStatIds and is kept in m_stats so
        // later updates can reach it.
        for (int column = 0; column < 2; ++column) {
            auto* value = new CMyStaticControl(QStringLiteral("0"), group);
            value->setWordWrap(false);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(unitsX(52));
            SetControlId(value, kStatIds[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            grid->addWidget(value, line, 1 + column);
            m_stats[static_cast<size_t>(row)][static_cast<size_t>(column)] = value;
        }
    }
    bottom->addLayout(statistics);

    auto* exportGroup = AddGroup(IDC_EXPORT_GROUP, "Esporta nel gioco");
    GroupLayout(exportGroup, 0)->addWidget(
        AddButton(IDC_WRITE_FOR_GAME, FromWin1252("Scrivi il database attuale per il gioco"), exportGroup));
    bottom->addWidget(exportGroup);
    right->addLayout(bottom);
    // The bottom block is left-aligned rather than stretched across the right side.
    right->setAlignment(bottom, Qt::AlignLeft);

    // Disables both the control and the menu action of each listed command. The list is empty
    // here, so nothing is disabled.
    for (int id : kUnavailableCommands)
        SetCommandEnabled(id, false);

    // Never smaller than the template, which is also how it opens.
    setMinimumSize(TemplateSize());
    // The window opens at its minimum size.
    resize(minimumSize());

    // The signals are connected only once every control exists.
    connect(m_continent, &QComboBox::currentIndexChanged, this, [this] { OnContinentChanged(); });
    connect(m_language, &QComboBox::currentIndexChanged, this, [this] { OnLanguageChanged(); });
    connect(m_countries, &QListWidget::currentRowChanged, this, [this] { OnCountryChanged(); });
    connect(m_clubs, &QListWidget::currentRowChanged, this, [this] { OnClubChanged(); });
    // Double-clicking a club runs the same command as the squad button.
    connect(m_clubs, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(IDC_SQUAD); });
}

// The club list's columns start under their headers, the last one running to the
// list's right edge, so they widen with the window as the headers do.
void DlgMainMenu::PlaceClubColumns()
{
    // The left edge of the club list's viewport, in window coordinates.
    const int origin = m_clubs->viewport()->mapTo(this, QPoint(0, 0)).x();
    int lefts[kSortHeaders];
    int widths[kSortHeaders] = {};
    for (int i = 0; i < kSortHeaders; ++i) {
        const QWidget* header = m_sortHeaders[static_cast<size_t>(i)];
        // The first column always starts at 0. The others start at their header's left edge minus
        // origin, clamped at 0: a viewport at x=300 and a header at x=420 give a column start of
        // 120.
        lefts[i] = i == 0 ? 0 : std::max(0, header->mapTo(this, QPoint(0, 0)).x() - origin);
    }
    m_clubs->SetColumnsInPixels(kSortHeaders, lefts, widths);
}

bool DlgMainMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Move is watched as well as Resize, because a header can shift sideways without changing its
    // size.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        (watched == m_clubs || std::find(m_sortHeaders.begin(), m_sortHeaders.end(), watched) != m_sortHeaders.end()))
        PlaceClubColumns();
    // The event is always passed on to the base class. The filter only observes.
    return CDialogB::eventFilter(watched, event);
}

void DlgMainMenu::BuildMenus()
{
    // Each popup of the bar's template is added in template order, using its index.
    const TMenuTemplate* menu = FindMenuTemplate(kMenuBarId);
    for (size_t i = 0; i < menu->size(); ++i)
        m_menuBar->addMenu(BuildPopupMenu(kMenuBarId, static_cast<int>(i), m_menuBar));
    // One handler on the bar receives the actions of all its menus. An action whose MenuCommandId
    // is 0 is ignored.
    connect(m_menuBar, &QMenuBar::triggered, this, [this](QAction* action) {
        if (const int id = MenuCommandId(action))
            OnCommand(id);
    });
    // BuildEditMenu inserts its menu before the bar's second entry, so the template menus must
    // already be in place.
    BuildEditMenu();
}

// Applies to the control with that id, the menu action with that id, or both, whichever exist.
void DlgMainMenu::SetCommandEnabled(int id, bool enabled)
{
    if (QWidget* control = FindControl(this, id))
        control->setEnabled(enabled);
    if (QAction* action = FindMenuCommand(m_menuBar, id))
        action->setEnabled(enabled);
}
