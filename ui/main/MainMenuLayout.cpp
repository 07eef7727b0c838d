#include "ui/main/DlgMainMenu.h"

#include "ui/shell/Art.h"
#include "ui/common/ControlId.h"
#include "ui/common/MenuTemplate.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/common/UiText.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <vector>

// The controls of template 185, placed in dialog units of the window's font.

namespace {

constexpr int kTemplateWidth = 610;
constexpr int kTemplateHeight = 404;

// Commands whose dialogs are not part of this build yet: shown, but unavailable.
constexpr int kUnavailableCommands[] = {
    DlgMainMenu::IDC_GLOBAL_SETTINGS, DlgMainMenu::IDC_CONTINENT_SETTINGS, DlgMainMenu::IDC_COUNTRY_SETTINGS,
    DlgMainMenu::IDC_CLUB_SETTINGS,   DlgMainMenu::IDC_SQUAD,              DlgMainMenu::IDC_FAST_TRANSFERS,
    DlgMainMenu::IDC_PLAYER_SEARCH,   DlgMainMenu::IDC_DUPLICATES,         DlgMainMenu::IDC_NATIONAL_TEAMS,
    DlgMainMenu::IDC_FREE_AGENTS,     DlgMainMenu::IDC_PLAYER_LIST,        DlgMainMenu::IDC_COMPARE_PLAYERS,
    DlgMainMenu::ID_CLUB_LOCALISATION,
};

// The width at which a button shows its whole caption: the text is drawn centred
// inside the contents rectangle, so a longer text loses its first and last letters.
int CaptionWidth(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    // Half a character on each side keeps the letters off the frame.
    return button->width() - contents.width() + metrics.horizontalAdvance(button->text()) +
           metrics.averageCharWidth();
}

// Sets buttons side by side over [left, right). Each keeps its width from the
// template unless its caption needs more; the extra room comes out of the spare
// width of the others, the first ones first, and the last one ends at right.
void FitButtonRow(const std::vector<QPushButton*>& buttons, int left, int right)
{
    std::vector<int> widths;
    std::vector<int> spare;
    int total = 0;
    for (const QPushButton* button : buttons) {
        const int need = CaptionWidth(button);
        widths.push_back(std::max(button->width(), need));
        spare.push_back(widths.back() - need);
        total += widths.back();
    }
    int over = total - (right - left);
    for (size_t i = 0; i < widths.size() && over > 0; ++i) {
        const int take = std::min(over, spare[i]);
        widths[i] -= take;
        over -= take;
    }
    int x = left;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int width = i + 1 == buttons.size() ? right - x : widths[i];
        buttons[i]->setGeometry(x, buttons[i]->y(), width, buttons[i]->height());
        x += width;
    }
}

}  // namespace

bool DlgMainMenu::IsUnavailableCommand(int id)
{
    return std::find(std::begin(kUnavailableCommands), std::end(kUnavailableCommands), id) !=
           std::end(kUnavailableCommands);
}

void DlgMainMenu::Place(QWidget* widget, int x, int y, int w, int h)
{
    const QFontMetrics metrics(font());
    const int baseX = metrics.averageCharWidth();
    const int baseY = metrics.height();
    const int top = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    widget->setGeometry(x * baseX / 4, top + y * baseY / 8, w * baseX / 4, h * baseY / 8);
}

QPushButton* DlgMainMenu::AddButton(int id, const QString& caption, int x, int y, int w, int h)
{
    auto* button = new CMyButton(caption, this);
    SetControlId(button, id);
    button->setAutoDefault(false);
    Place(button, x, y, w, h);
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

void DlgMainMenu::BuildControls()
{
    // The menu bar comes first: everything below is placed under it.
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    BuildMenus();

    // Group boxes first, so the controls lie above them.
    auto group = [this](int id, const char* caption, int x, int y, int w, int h) {
        auto* box = new CMyGroupBox(FromWin1252(caption), this);
        SetControlId(box, id);
        Place(box, x, y, w, h);
        return box;
    };
    m_languageGroup = group(IDC_LANGUAGE_GROUP, "Lingua database", 7, 50, 122, 44);
    group(IDC_CONTINENT_GROUP, "Continente", 7, 97, 122, 44);
    m_countryGroup = group(IDC_COUNTRY_GROUP, "Paese", 7, 144, 122, 253);
    group(IDC_CLUB_GROUP, "Club", 133, 4, 325, 228);
    group(IDC_ASSISTANTS_GROUP, "Assistenti", 463, 4, 140, 228);
    group(IDC_STATISTICS_GROUP, "Statistiche (paese selezionato/totale)", 133, 236, 232, 123);
    group(IDC_TALENT_GROUP, "Talento giocatore (paese selezionato/totale)", 370, 236, 233, 123);
    group(IDC_EXPORT_GROUP, "Esporta nel gioco", 133, 363, 470, 34);

    auto* logo = new QLabel(this);
    Place(logo, 7, 4, 122, 42);
    logo->setPixmap(ArtPixmap(ArtPicture::Logo).scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    setWindowIcon(EditorIcon());

    m_language = new QComboBox(this);
    SetControlId(m_language, IDC_LANGUAGE);
    Place(m_language, 13, 60, 110, 13);
    AddButton(IDC_GLOBAL_SETTINGS, FromWin1252("Impostazioni globali"), 13, 76, 110, 14);

    m_continent = new QComboBox(this);
    SetControlId(m_continent, IDC_CONTINENT);
    Place(m_continent, 13, 107, 110, 13);
    AddButton(IDC_CONTINENT_SETTINGS, FromWin1252("Impostazioni continentali"), 13, 123, 110, 14);

    m_countries = new CMyListBox(this);
    SetControlId(m_countries, IDC_COUNTRIES);
    m_countries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Place(m_countries, 13, 155, 110, 220);
    AddButton(IDC_COUNTRY_SETTINGS, FromWin1252("Impostazioni paese"), 13, 379, 110, 14);

    // The column headers sort the list; they sit in a row over it.
    m_clubs = new CMyListBox(this);
    SetControlId(m_clubs, IDC_CLUBS);
    m_clubs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Place(m_clubs, 138, 27, 314, 180);
    FitButtonRow({AddButton(IDC_SORT_NAME, FromWin1252("Club"), 138, 14, 126, 12),
                  AddButton(IDC_SORT_LEAGUE, FromWin1252("Campionato"), 264, 14, 118, 12),
                  AddButton(IDC_SORT_RATING, FromWin1252("Valutazione media"), 382, 14, 70, 12)},
                 m_clubs->geometry().left(), m_clubs->geometry().right() + 1);
    AddButton(IDC_CLUB_SETTINGS, FromWin1252("Impostazioni &squadra"), 138, 212, 154, 14);
    AddButton(IDC_SQUAD, FromWin1252("&Rosa squadra"), 298, 212, 154, 14);

    AddButton(IDC_WRITE_FOR_GAME, FromWin1252("Scrivi il database attuale per il gioco"), 139, 375, 458, 16);

    const std::pair<int, const char*> assistants[] = {
        {IDC_FAST_TRANSFERS, "&Trasferimenti rapidi"}, {IDC_PLAYER_SEARCH, "&Ricerca giocatore"},
        {IDC_DUPLICATES, "Mostra giocatori &duplicati"}, {IDC_NATIONAL_TEAMS, "&Nazionali"},
        {IDC_FREE_AGENTS, "&Svincolati"},            {IDC_PLAYER_LIST, "L&ista giocatori"},
    };
    int y = 16;
    for (const auto& [id, caption] : assistants) {
        AddButton(id, FromWin1252(caption), 470, y, 126, 14);
        y += 19;
    }
    AddButton(IDC_COMPARE_PLAYERS, FromWin1252("Co&mpara giocatori"), 470, y, 126, 14)->hide();

    const char* const labels[STAT_ROWS] = {"Campionati:", "Club:", "Giocatori:", "Media club:", "Media giocatori:",
                                           "Fenomenale:", "Straordinario:", "Grande:", "Notevole:", "Normale:"};
    for (int row = 0; row < STAT_ROWS; ++row) {
        const bool talent = row >= STAT_TALENT4;
        const int left = talent ? 370 : 133;
        const int top = 250 + (talent ? row - STAT_TALENT4 : row) * 20;
        auto* label = new CMyStaticControl(FromWin1252(labels[row]), this);
        Place(label, left + 8, top, 100, 10);
        for (int column = 0; column < 2; ++column) {
            auto* value = new CMyStaticControl(QStringLiteral("0"), this);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SetControlId(value, kStatIds[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            Place(value, left + 108 + column * 60, top, 56, 10);
            m_stats[static_cast<size_t>(row)][static_cast<size_t>(column)] = value;
        }
    }

    for (int id : kUnavailableCommands)
        SetCommandEnabled(id, false);

    setFixedSize(kTemplateWidth * QFontMetrics(font()).averageCharWidth() / 4,
                 m_menuBar->sizeHint().height() + kTemplateHeight * QFontMetrics(font()).height() / 8);
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());

    connect(m_continent, &QComboBox::currentIndexChanged, this, [this] { OnContinentChanged(); });
    connect(m_language, &QComboBox::currentIndexChanged, this, [this] { OnLanguageChanged(); });
    connect(m_countries, &QListWidget::currentRowChanged, this, [this] { OnCountryChanged(); });
    connect(m_clubs, &QListWidget::currentRowChanged, this, [this] { OnClubChanged(); });
    connect(m_clubs, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(IDC_SQUAD); });
}

void DlgMainMenu::BuildMenus()
{
    const TMenuTemplate* menu = FindMenuTemplate(kMenuBarId);
    for (size_t i = 0; i < menu->size(); ++i)
        m_menuBar->addMenu(BuildPopupMenu(kMenuBarId, static_cast<int>(i), m_menuBar));
    connect(m_menuBar, &QMenuBar::triggered, this, [this](QAction* action) {
        if (const int id = MenuCommandId(action))
            OnCommand(id);
    });
}

void DlgMainMenu::SetCommandEnabled(int id, bool enabled)
{
    if (QWidget* control = FindControl(this, id))
        control->setEnabled(enabled);
    for (QAction* top : m_menuBar->actions())
        if (QMenu* popup = top->menu())
            for (QAction* action : popup->actions())
                if (MenuCommandId(action) == id)
                    action->setEnabled(enabled);
}
