/*
 * Builds the main club page: names with their grammar, fan friendship and rivalries, contact
 * texts, club data, attendance, squad figures and start conditions. Each field is tied to the club
 * record through m_bindings, so CClubPage::Load fills the widgets and storing writes them back.
 * Text fields that depend on the language read and write the slot of Language(), the clamped
 * database language. Switching the language therefore asks the parent to reload all pages twice:
 * once to store under the old language and once to show the new one. Grammar, relation and capital
 * labels are derived views that Load and the button handlers refresh.
 */
#include "ui/club/ClubPageHelpers.h"
#include "ui/club/ClubPages.h"

#include "app/WorldOverview.h"
#include "common/Language.h"
#include "common/Text.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/common/AccessibleName.h"
#include "common/StringTable.h"
#include "ui/common/UiText.h"
#include "ui/controls/SpinEditCtrl.h"
#include "world/ClubEditRules.h"
#include "world/World.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

using namespace ClubPage;

namespace {

// Squad figures of a club: players and average rating of first team and reserves.
struct TSquadFigures {
    // Index 0 holds the first team and index 1 the reserves, as chosen by CPlayer::m_bReserve.
    int m_aiCount[2] = {};
    // Sums of StatisticsRating per team; the average is taken only when shown.
    double m_adSum[2] = {};
};

// Ids that Persons() cannot find, and persons that are not players, are skipped, so they count
// towards neither team.
TSquadFigures SquadFigures(const TCompleteWorld& world, const CClub& club)
{
    TSquadFigures f;
    for (int i = 0; i < club.MemberCount(); ++i) {
        const CPlayer* p = world.Persons().Find(club.Member(i));
        if (!p || !p->IsPlayer())
            continue;
        // Example: three first-team players rated 6.0, 7.0 and 8.0 give count 3 and sum 21.0 in
        // slot 0, shown later as an average of 7.0.
        const int team = p->m_bReserve ? 1 : 0;
        ++f.m_aiCount[team];
        f.m_adSum[team] += StatisticsRating(*p);
    }
    return f;
}

}  // namespace

CDlgClub::CDlgClub(CClub& club, const TClubEditContext& context, CDlgClubParent* parent)
    : CClubPage(club, context, parent), m_parent(parent)
{
    auto* page = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The left column takes three parts of the width and the right column two.
    page->addLayout(left, 3);
    page->addLayout(right, 2);

    // ---- names and grammar ----
    auto* names = Group(this, "Nomi");
    auto* grid = new QGridLayout(names);
    int row = 0;
    m_language = new QComboBox(names);
    // Each combo entry keeps its language number as its value, and the caption strings are taken
    // to follow IDS_LANG_GERMAN in language order.
    for (int l = 0; l < LANG_COUNT; ++l)
        AddComboString(m_language, UiString(IDS_LANG_GERMAN + l), static_cast<uint32_t>(l));
    // The database language is clamped into the combo's range so that one entry is always
    // selected, even for a value outside 0..LANG_COUNT-1.
    SelectComboValue(m_language, static_cast<uint32_t>(std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1)));
    {
        QLabel* label = Label(names, "Lingua");
        label->setBuddy(m_language);
        SetAccessibleCaption(m_language, label->text());
        grid->addWidget(label, row, 0);
        grid->addWidget(m_language, row++, 1);
        // Only with the language selector may the database language be switched here.
        label->setVisible(context.m_bLanguageSelector);
        m_language->setVisible(context.m_bLanguageSelector);
    }
    QLineEdit* name = Edit(grid, row++, "Nome del club");
    QLineEdit* shortName = Edit(grid, row++, "Abbreviazione 10 caratteri");
    QLineEdit* abbreviation = Edit(grid, row++, "Sigla 4 caratteri");
    QLineEdit* town = Edit(grid, row++, "Citt\xE0");
    QLineEdit* fanTerm = Edit(grid, row++, "Termine per i tifosi");
    QLineEdit* fanTerm2 = Edit(grid, row++, "Secondo termine");
    QLineEdit* mascot = Edit(grid, row++, "Mascotte");
    QLineEdit* newspaper = Edit(grid, row++, "Giornale locale");
    // The article buttons sit beside the texts they belong to.
    const char* articleCaptions[3] = {"Articolo nome", "Articolo tifosi", "Articolo secondo termine"};
    // Grid rows of the name, fan term and second term edits: row 0 holds the language, so the name
    // edit sits at 1 and the two fan terms at 5 and 6.
    const int articleRows[3] = {1, 5, 6};
    for (int i = 0; i < 3; ++i) {
        m_grammar[static_cast<size_t>(i)] = Button(names, Text(articleCaptions[i]));
        m_article[static_cast<size_t>(i)] = new QLabel(names);
        grid->addWidget(m_grammar[static_cast<size_t>(i)], articleRows[i], 2);
        grid->addWidget(m_article[static_cast<size_t>(i)], articleRows[i], 3);
    }
    auto* usage = Group(this, "Uso in una frase");
    auto* usageLayout = new QHBoxLayout(usage);
    m_grammar[3] = Button(usage, Text("Forma della frase"));
    m_grammar[4] = Button(usage, Text("Seconda forma"));
    m_sentence = new QLabel(usage);
    usageLayout->addWidget(m_grammar[3]);
    usageLayout->addWidget(m_grammar[4]);
    usageLayout->addWidget(m_sentence, 1);
    // Buttons 0 to 2 step the three articles, 3 steps the name form and 4 the second form;
    // StepGrammar branches on the same numbers.
    for (int i = 0; i < 5; ++i)
        connect(m_grammar[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { StepGrammar(i); });
    left->addWidget(names);
    left->addWidget(usage);

    // ---- fans: friend and rivals ----
    auto* fans = Group(this, "Tifosi");
    auto* fansGrid = new QGridLayout(fans);
    const char* relationCaptions[5] = {"Gemellaggio tifosi con", "Rivalit\xE0 accesa con", "Seconda rivalit\xE0",
                                       "Terza rivalit\xE0", "Quarta rivalit\xE0"};
    for (int slot = 0; slot < 5; ++slot) {
        const auto s = static_cast<size_t>(slot);
        QLabel* caption = Label(fans, relationCaptions[slot]);
        m_relation[s] = new QLabel(fans);
        m_relation[s]->setMinimumWidth(140);
        // Button receives the caption with the row's label in brackets, and the visible text is
        // then reset to the bare word. The same happens for the clear button below.
        m_choose[s] = Button(fans, Text("Seleziona") + QStringLiteral(" (") + caption->text() + QLatin1Char(')'));
        m_choose[s]->setText(Text("Seleziona"));
        m_clear[s] = Button(fans, Text("Nessuno") + QStringLiteral(" (") + caption->text() + QLatin1Char(')'));
        m_clear[s]->setText(Text("Nessuno"));
        fansGrid->addWidget(caption, slot, 0);
        fansGrid->addWidget(m_relation[s], slot, 1);
        fansGrid->addWidget(m_choose[s], slot, 2);
        fansGrid->addWidget(m_clear[s], slot, 3);
        connect(m_choose[s], &QPushButton::clicked, this, [this, slot] { ChooseRelation(slot); });
        connect(m_clear[s], &QPushButton::clicked, this, [this, slot] {
            (slot == 0 ? m_club.m_iFriendClub : m_club.m_aiRivalClub[slot - 1]) = 0;
            ShowRelations();
        });
    }
    left->addWidget(fans);

    // ---- contact ----
    auto* contact = Group(this, "Contatto");
    auto* contactGrid = new QGridLayout(contact);
    QLineEdit* address = Edit(contactGrid, 0, "Indirizzo");
    QLineEdit* phone = Edit(contactGrid, 1, "Numero telefonico");
    QLineEdit* web = Edit(contactGrid, 2, "Sito web/E-mail");
    QLineEdit* fanSites = Edit(contactGrid, 3, "Siti tifosi");
    left->addWidget(contact);

    // ---- club data ----
    auto* clubData = Group(this, "Dati del club");
    auto* dataGrid = new QGridLayout(clubData);
    m_founding = Spin(dataGrid, 0, "Anno di fondazione", CLUB_FOUNDING_YEAR_MIN, CLUB_FOUNDING_YEAR_MAX);
    // The spin holds a position on a scale, not a sum of money; ApplyCapitalPosition and
    // PositionOfCapital translate between the two.
    m_capital = Spin(dataGrid, 1, "Capitale iniziale", 0, CLUB_CAPITAL_POSITION_MAX);
    m_capitalMoney = new QLabel(clubData);
    dataGrid->addWidget(m_capitalMoney, 1, 2);
    connect(m_capital, &CSpinEditCtrl::ValueChanged, this, [this] { ShowCapital(); });
    // Both signals are connected so the money label follows the spin buttons as well as typed
    // digits.
    connect(m_capital, &QLineEdit::textEdited, this, [this] { ShowCapital(); });
    QScrollBar* prestige[2] = {};
    const char* prestigeCaptions[2] = {"Prestigio club", "Secondo prestigio"};
    for (int i = 0; i < 2; ++i) {
        QLabel* caption = Label(clubData, prestigeCaptions[i]);
        prestige[i] = new QScrollBar(Qt::Horizontal, clubData);
        prestige[i]->setRange(0, CLUB_PRESTIGE_MAX);
        prestige[i]->setPageStep(1);
        prestige[i]->setMinimumWidth(120);
        SetAccessibleCaption(prestige[i], caption->text());
        auto* number = new QLabel(clubData);
        number->setNum(0);
        // The number beside each bar follows its value; it starts at 0 until the binding loads the
        // club's prestige.
        connect(prestige[i], &QScrollBar::valueChanged, number, [number](int v) { number->setNum(v); });
        dataGrid->addWidget(caption, 2 + i, 0);
        dataGrid->addWidget(prestige[i], 2 + i, 1);
        dataGrid->addWidget(number, 2 + i, 2);
    }
    right->addWidget(clubData);

    auto* attendance = Group(this, "Affluenza potenziale (a prescindere dalla capienza dello stadio)");
    auto* attendanceGrid = new QGridLayout(attendance);
    CSpinEditCtrl* potential = Spin(attendanceGrid, 0, "Partita pi\xF9 importante degli ultimi dieci anni", 0, 999999);
    CSpinEditCtrl* average = Spin(attendanceGrid, 1, "Media spettatori ultima stagione", 0, 999999);
    CSpinEditCtrl* tickets = Spin(attendanceGrid, 2, "Abbonamenti venduti ultima stagione", 0, 999999);
    right->addWidget(attendance);

    auto* squad = Group(this, "Squadra");
    auto* squadGrid = new QGridLayout(squad);
    const char* squadCaptions[4] = {"Giocatori prima squadra", "Valutazione media prima squadra",
                                    "Giocatori riserve", "Valutazione media riserve"};
    for (int i = 0; i < 4; ++i) {
        squadGrid->addWidget(Label(squad, squadCaptions[i]), i, 0);
        m_squad[static_cast<size_t>(i)] = new QLabel(squad);
        squadGrid->addWidget(m_squad[static_cast<size_t>(i)], i, 1);
    }
    right->addWidget(squad);

    auto* season = Group(this, "Condizioni per la nuova partita");
    auto* seasonGrid = new QGridLayout(season);
    // The range ends at 0, so the spin offers start points from CLUB_START_POINTS_MIN up to zero
    // only.
    CSpinEditCtrl* points = Spin(seasonGrid, 0, "Punti", CLUB_START_POINTS_MIN, 0);
    QCheckBox* noIt = Check(season, "Non partecipa al torneo IT");
    seasonGrid->addWidget(noIt, 1, 0, 1, 2);
    right->addWidget(season);
    right->addStretch(1);

    // ---- bindings ----
    auto lang = [this] { return Language(); };
    // The name and short name are written through the club's setters; the other texts are bound by
    // their buffer, with the buffer size as the limit.
    m_bindings.Text(
        name, [this, lang] { return static_cast<const char*>(m_club.m_aszName[lang()]); },
        [this, lang](const char* t) { m_club.SetName(lang(), t); }, sizeof m_club.m_aszName[0]);
    m_bindings.Text(
        shortName, [this, lang] { return static_cast<const char*>(m_club.m_aszShortName[lang()]); },
        [this, lang](const char* t) { m_club.SetShortName(lang(), t); }, sizeof m_club.m_aszShortName[0]);
    m_bindings.Text(abbreviation, [this, lang] { return m_club.m_aszAbbreviation[lang()]; },
                    sizeof m_club.m_aszAbbreviation[0]);
    m_bindings.Text(town, [this, lang] { return m_club.m_aszTown[lang()]; }, sizeof m_club.m_aszTown[0]);
    m_bindings.Text(fanTerm, [this] { return m_club.m_szFanTerm; }, sizeof m_club.m_szFanTerm);
    m_bindings.Text(fanTerm2, [this] { return m_club.m_szFanTerm2; }, sizeof m_club.m_szFanTerm2);
    m_bindings.Text(mascot, [this] { return m_club.m_szMascot; }, sizeof m_club.m_szMascot);
    m_bindings.Text(newspaper, [this] { return m_club.m_szNewspaper; }, sizeof m_club.m_szNewspaper);
    m_bindings.Text(address, [this] { return m_club.m_szAddress; }, sizeof m_club.m_szAddress);
    m_bindings.Text(phone, [this] { return m_club.m_szPhone; }, sizeof m_club.m_szPhone);
    m_bindings.Text(web, [this] { return m_club.m_szWeb; }, sizeof m_club.m_szWeb);
    m_bindings.Text(fanSites, [this] { return m_club.m_szFanSites; }, sizeof m_club.m_szFanSites);
    // A founding year is passed through ClampFoundingYear before it is narrowed to 16 bits.
    m_bindings.Number(
        m_founding, [this] { return static_cast<int>(m_club.m_u16FoundingYear); },
        [this](int v) { m_club.m_u16FoundingYear = static_cast<uint16_t>(ClampFoundingYear(v)); });
    m_bindings.Number(
        m_capital, [this] { return PositionOfCapital(m_club.m_iCapital); },
        [this](int v) { ApplyCapitalPosition(m_club, v); });
    m_bindings.Number(
        prestige[0], [this] { return static_cast<int>(m_club.m_u8Prestige); },
        [this](int v) { m_club.m_u8Prestige = static_cast<uint8_t>(v); });
    m_bindings.Number(
        prestige[1], [this] { return static_cast<int>(m_club.m_u8Prestige2); },
        [this](int v) { m_club.m_u8Prestige2 = static_cast<uint8_t>(v); });
    m_bindings.Number(
        potential, [this] { return m_club.m_iPotentialAttendance; },
        [this](int v) { m_club.m_iPotentialAttendance = v; });
    m_bindings.Number(
        average, [this] { return m_club.m_iAverageAttendance; }, [this](int v) { m_club.m_iAverageAttendance = v; });
    m_bindings.Number(
        tickets, [this] { return m_club.m_iSeasonTickets; }, [this](int v) { m_club.m_iSeasonTickets = v; });
    m_bindings.Number(
        points, [this] { return static_cast<int>(m_club.m_s8StartPoints); },
        [this](int v) { SetStartPoints(m_club, v); });
    m_bindings.Check(
        noIt, [this] { return m_club.m_bNoITTournament != 0; },
        [this](bool on) { m_club.m_bNoITTournament = on ? 1 : 0; });

    connect(m_language, &QComboBox::currentIndexChanged, this, [this] {
        // An index below zero means no entry is selected, so there is no language to switch to.
        if (m_language->currentIndex() < 0)
            return;
        // The texts of the old language go into the copy before the new ones show.
        const int chosen = static_cast<int>(ComboValue(m_language));
        const int before = GetDatabaseLanguage();
        // While the pages store, the combo shows the old language again, in line with the language
        // the texts are saved under.
        SelectComboValue(m_language, static_cast<uint32_t>(before));
        m_parent->ReloadPages();  // stores in the old language
        SetDatabaseLanguage(chosen);
        // The blocker keeps this selection from running the handler a second time.
        const QSignalBlocker block(m_language);
        SelectComboValue(m_language, static_cast<uint32_t>(chosen));
        m_parent->ReloadPages();
    });
}

int CDlgClub::Language() const
{
    // Example: a database language of -1 gives 0, and one of LANG_COUNT gives LANG_COUNT - 1.
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

void CDlgClub::Load()
{
    CClubPage::Load();
    {
        // Selecting the language here must not start a language switch, so the combo's signals are
        // blocked.
        const QSignalBlocker block(m_language);
        SelectComboValue(m_language, static_cast<uint32_t>(Language()));
    }
    ShowRelations();
    ShowGrammar();
    ShowCapital();
    // Without a world the squad labels keep whatever they showed before.
    if (m_ctx.m_pWorld) {
        const TSquadFigures f = SquadFigures(*m_ctx.m_pWorld, m_club);
        for (int team = 0; team < 2; ++team) {
            const int n = f.m_aiCount[team];
            m_squad[static_cast<size_t>(team * 2)]->setNum(n);
            m_squad[static_cast<size_t>(team * 2 + 1)]->setText(
                FromWin1252(StrFormat("%2.1f", n > 0 ? f.m_adSum[team] / n : 0.0)));
        }
    }
}

QString CDlgClub::CapitalText() const
{
    return m_capitalMoney->text();
}

QString CDlgClub::UsageSentence() const
{
    return m_sentence->text();
}

void CDlgClub::ShowCapital()
{
    // Until the position is moved the club's own capital shows, which may lie
    // between two positions.
    const int position = std::clamp(m_capital->GetValue(), 0, CLUB_CAPITAL_POSITION_MAX);
    // Example: when the club's capital lies between two positions and the spin still shows the
    // position PositionOfCapital gives for it, the exact capital is shown. Once the spin is moved,
    // the amount of the new position is shown.
    const int64_t capital = position == PositionOfCapital(m_club.m_iCapital) ? m_club.m_iCapital
                                                                             : CapitalOfPosition(position);
    m_capitalMoney->setText(FromWin1252(FormatMoney(capital)));
}

void CDlgClub::ShowRelations()
{
    const int language = Language();
    for (int slot = 0; slot < 5; ++slot) {
        // The stored id carries its country, read by ClubCountryOf, and the club number, kept by
        // CLUB_ID_MASK.
        const uint32_t id = slot == 0 ? m_club.m_iFriendClub : m_club.m_aiRivalClub[slot - 1];
        // Shown when the slot has no country, there is no world, or the club cannot be found.
        QString text = Text("-");
        if (m_ctx.m_pWorld && ClubCountryOf(id) != 0)
            if (const CClub* other = m_ctx.m_pWorld->Country(ClubCountryOf(id)).FindClub(id & CLUB_ID_MASK))
                text = FromWin1252(other->m_aszName[language]);
        m_relation[static_cast<size_t>(slot)]->setText(text);
    }
}

void CDlgClub::ShowGrammar()
{
    const int language = Language();
    for (int i = 0; i < 3; ++i) {
        // The stored article number of each text in the current language is turned into its word;
        // an empty word shows as "-".
        const char* article = ArticleText(language, m_club.m_aau8Article[i][language]);
        m_article[static_cast<size_t>(i)]->setText(*article ? FromWin1252(article) : Text("-"));
    }
    m_sentence->setText(FromWin1252(NameUsageSentence(m_club, language)));
}

void CDlgClub::StepGrammar(int i)
{
    // The sentence is built from the name as typed.
    m_bindings.Store();
    m_bindings.Load();
    const int language = Language();
    if (i < 3)
        m_club.m_aau8Article[i][language] = NextArticle(language, m_club.m_aau8Article[i][language]);
    else if (i == 3)
        m_club.SetNameForm(language, NextNameForm(language, m_club.m_au8NameForm[language]));
    else
        m_club.m_au8NameForm2[language] = NextNameForm(language, m_club.m_au8NameForm2[language]);
    ShowGrammar();
}

void CDlgClub::ChooseRelation(int slot)
{
    // Without a world or a country of its own there is nothing to choose from, so the slot stays
    // unchanged.
    if (!m_ctx.m_pWorld || m_club.Country() == 0)
        return;
    CDlgChooseClub chooser(*m_ctx.m_pWorld, m_club.Country(), this);
    // Friends and rivals are clubs of the same country.
    chooser.LockCountry(true);
    // A club cannot be its own friend or rival.
    chooser.ExcludeClub(m_club.m_iId);
    uint32_t& target = slot == 0 ? m_club.m_iFriendClub : m_club.m_aiRivalClub[slot - 1];
    // The current choice is preselected in the chooser.
    chooser.SelectClub(target);
    // Cancelling, or a result without a country, leaves the slot as it was.
    if (chooser.exec() != QDialog::Accepted || ClubCountryOf(chooser.Result()) == 0)
        return;
    target = chooser.Result() & CLUB_ID_MASK;
    ShowRelations();
}
