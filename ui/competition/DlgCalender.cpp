/*
 * Shows, one season at a time, on which days each of a country's competitions plays, and lets
 * clicks toggle those days directly in the registry passed in. The constructor snapshots both
 * season calendars of the country's nodes into m_Kept and builds the controls. It then calls
 * BuildColumns to fix the columns and SetSeasonPosition(0) to fill the table through Refresh.
 * Every control signal leads to a public method (SetSeasonPosition, SelectComparison, ClickCell,
 * ShowMonth, the mode radio buttons), so code can drive the same paths a user does. OK keeps the
 * edits only if the calendar check lets the dialog close, while Cancel first writes the snapshot
 * back.
 */
#include "ui/competition/DlgCalender.h"

#include "common/CountrySlots.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/DlgErrorMessage.h"
#include "ui/common/QtUserPrompt.h"
#include "ui/common/UiText.h"
#include "world/CompetitionEditRules.h"
#include "world/World.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Clamps the database language into 0..LANG_COUNT-1 so it can index per-language name arrays such
// as m_aszName; an out-of-range setting falls back to the nearest valid language.
int Language()
{
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

// July opens the season.
constexpr std::array<int, 12> kMonthOrder{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
// Indexed by month minus one, so the first entry of kMonthOrder, 7, picks index 6, "Luglio", for
// the first button.
const char* const kMonthNames[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                     "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// Items are kept and only their texts change: a click refreshes the table from
// inside the table's own signal.
QTableWidgetItem* SetCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // Cells are enabled but neither selectable nor editable, in line with the table's
        // NoSelection and NoEditTriggers setup.
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, column, item);
    }
    // Text and font change only when the text differs, so a refresh that alters nothing does not
    // restyle every cell. Bold marks any cell from column 2 on, the comparison column included,
    // whose text is not "-". For example, "1" in column 2 is bold, "-" in column 2 is plain, and
    // the date and day-kind columns 0 and 1 are never bold.
    if (item->text() != text) {
        item->setText(text);
        QFont font = item->font();
        font.setBold(column >= CDlgCalender::kFirstCompetitionColumn && text != QStringLiteral("-"));
        item->setFont(font);
    }
    return item;
}

}  // namespace

CDlgCalender::CDlgCalender(CCompetitionRegistry& competitions, const TCompleteWorld& world, int country,
                           QWidget* parent)
    : CDialogB(parent), m_Competitions(competitions), m_World(world), m_iCountry(country)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Partite generali"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog owns a Qt prompt by default; SetPrompt may later point m_pPrompt elsewhere, while
    // m_pOwnPrompt still keeps this one alive.
    m_pOwnPrompt = std::make_unique<CQtUserPrompt>(this);
    m_pPrompt = m_pOwnPrompt.get();

    // Filters by CompCountry rather than by the shown columns, so Restore also covers nodes that
    // have no column.
    for (const auto& [id, node] : m_Competitions.Nodes()) {
        if (CompCountry(id) == country)
            m_Kept.emplace(id, std::make_pair(node->Calendar(0), node->Calendar(1)));
    }

    m_season = new QScrollBar(Qt::Horizontal, this);
    // Two positions, 0 and 1, one for each of the two calendars kept per node; SeasonOfPosition
    // turns the position into m_iSeason.
    m_season->setRange(0, 1);
    m_season->setPageStep(1);
    m_season->setMinimumWidth(120);
    SetAccessibleCaption(m_season, QStringLiteral("Stagione"));
    m_seasonText = new QLabel(this);
    m_compare = new QComboBox(this);
    SetAccessibleCaption(m_compare, QStringLiteral("Confronta con"));
    // Item data 0 means no comparison, and each country item carries its country number, which
    // SelectComparison reads back with itemData and findData.
    m_compare->addItem(QStringLiteral("(nessun confronto)"), 0);
    const int language = Language();
    // Country 0 and this country are skipped, and only countries with a first league (COMP_LEAGUE
    // index 0) are offered, because the comparison column shows that league.
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        if (c == country || !m_World.Competitions().Find(c, COMP_LEAGUE, 0))
            continue;
        m_compare->addItem(FromWin1252(m_World.Country(c).m_aszName[language]), c);
    }
    m_calendar = new QTableWidget(this);
    SetAccessibleCaption(m_calendar, QStringLiteral("Partite generali"));
    m_calendar->setSelectionMode(QAbstractItemView::NoSelection);
    m_calendar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_calendar->verticalHeader()->setVisible(false);
    // Row height follows the font so the CALENDAR_SHOWN_DAYS rows stay compact.
    m_calendar->verticalHeader()->setDefaultSectionSize(m_calendar->fontMetrics().height() + 4);

    m_modeOne = new QRadioButton(QStringLiteral("Incontri per un campionato"), this);
    m_modeAll = new QRadioButton(QStringLiteral("Incontri per tutti i campionati"), this);
    m_modeLevel = new QRadioButton(QStringLiteral("Incontri dello stesso livello"), this);
    auto* modes = new QButtonGroup(this);
    for (QRadioButton* b : {m_modeOne, m_modeAll, m_modeLevel}) {
        SetAccessibleCaption(b, b->text());
        modes->addButton(b);
    }
    // Checked before the toggled handlers are connected, so no signal fires; m_eMode already
    // defaults to OneLeague, which keeps the two in step.
    m_modeOne->setChecked(true);
    m_check = new QPushButton(QStringLiteral("Esegui controllo"), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    for (QPushButton* b : {m_check, m_ok, m_cancel})
        SetAccessibleCaption(b, b->text());
    m_ok->setDefault(true);

    auto* top = new QHBoxLayout;
    auto* seasonLabel = new QLabel(QStringLiteral("Stagione"), this);
    seasonLabel->setBuddy(m_season);
    top->addWidget(seasonLabel);
    top->addWidget(m_season);
    top->addWidget(m_seasonText);
    top->addSpacing(24);
    auto* compareLabel = new QLabel(QStringLiteral("Confronta con"), this);
    compareLabel->setBuddy(m_compare);
    top->addWidget(compareLabel);
    top->addWidget(m_compare, 1);

    auto* months = new QGridLayout;
    // Two rows of six buttons in season order: i=0 is July at (0,0) and i=6 is January at (1,0).
    // Each button captures its calendar month, not its position.
    for (int i = 0; i < 12; ++i) {
        const int month = kMonthOrder[static_cast<size_t>(i)];
        const QString caption = QString::fromLatin1(kMonthNames[month - 1]);
        auto* button = new QPushButton(caption, this);
        SetAccessibleCaption(button, caption);
        connect(button, &QPushButton::clicked, this, [this, month] { ShowMonth(month); });
        m_months.push_back(button);
        months->addWidget(button, i / 6, i % 6);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_modeOne);
    bottom->addWidget(m_modeAll);
    bottom->addWidget(m_modeLevel);
    bottom->addStretch();
    bottom->addWidget(m_check);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_calendar, 1);
    layout->addLayout(months);
    layout->addLayout(bottom);

    // Signals are connected only after every widget exists, so no handler runs against a
    // half-built dialog.
    connect(m_season, &QScrollBar::valueChanged, this, [this](int p) { SetSeasonPosition(p); });
    connect(m_compare, &QComboBox::currentIndexChanged, this,
            [this](int i) { SelectComparison(m_compare->itemData(i).toInt()); });
    connect(m_calendar, &QTableWidget::cellClicked, this, [this](int row, int column) { ClickCell(row, column); });
    connect(m_modeOne, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_eMode = ECalendarEditMode::OneLeague;
    });
    connect(m_modeAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_eMode = ECalendarEditMode::AllLeagues;
    });
    connect(m_modeLevel, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_eMode = ECalendarEditMode::SameLevel;
    });
    connect(m_check, &QPushButton::clicked, this, &CDlgCalender::RunCheck);
    connect(m_ok, &QPushButton::clicked, this, &CDlgCalender::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgCalender::OnCancel);

    // BuildColumns must come first: Refresh writes into the columns and CALENDAR_SHOWN_DAYS rows
    // that BuildColumns sets up.
    BuildColumns();
    SetSeasonPosition(0);
    resize(1100, 720);
}

CDlgCalender::~CDlgCalender() = default;

void CDlgCalender::BuildColumns()
{
    // Rebuilt on every call, so the column list and the headers cannot drift apart. The count is 2
    // plus the number of competitions, plus 1 with a comparison; for example, 3 competitions and a
    // comparison give 6 columns.
    m_aColumns = CalendarColumns(m_Competitions, m_iCountry);
    const int language = Language();
    QStringList headers{QStringLiteral("Data"), QStringLiteral("Tipo")};
    for (const CDBCompetition* comp : m_aColumns)
        headers << FromWin1252(comp->GetName(language));
    // The comparison column names its country: its league may share a name with one
    // of this country's.
    if (m_pComparison)
        headers << FromWin1252(m_World.Country(m_pComparison->GetCountry()).m_aszName[language]) +
                       QStringLiteral(": ") + FromWin1252(m_pComparison->GetName(language));
    m_calendar->setColumnCount(static_cast<int>(headers.size()));
    m_calendar->setHorizontalHeaderLabels(headers);
    m_calendar->setRowCount(CALENDAR_SHOWN_DAYS);
}

void CDlgCalender::SetSeasonPosition(int position)
{
    m_iSeason = SeasonOfPosition(position);
    // The scrollbar is synced under a QSignalBlocker so a call from code does not come back in
    // through valueChanged.
    if (m_season->value() != position) {
        const QSignalBlocker block(m_season);
        m_season->setValue(position);
    }
    m_seasonText->setText(QString::fromStdString(SeasonText(position)));
    Refresh();
}

void CDlgCalender::ShowMonth(int month)
{
    const int row = MonthFirstRow(month);
    // A negative row from MonthFirstRow is ignored, so scrollToItem is never asked for a row
    // outside the table.
    if (row < 0)
        return;
    m_calendar->scrollToItem(m_calendar->item(row, 0), QAbstractItemView::PositionAtTop);
}

void CDlgCalender::SetMode(ECalendarEditMode mode)
{
    // Only checks the matching radio button; the toggled handlers connected in the constructor
    // then set m_eMode, so changes from code and from the user take the same path.
    switch (mode) {
    case ECalendarEditMode::OneLeague:
        m_modeOne->setChecked(true);
        break;
    case ECalendarEditMode::AllLeagues:
        m_modeAll->setChecked(true);
        break;
    case ECalendarEditMode::SameLevel:
        m_modeLevel->setChecked(true);
        break;
    }
}

void CDlgCalender::SelectComparison(int country)
{
    // Anything but another country with a first league clears the comparison. For example, passing
    // the dialog's own country gives nullptr, and findData(0) then selects "(nessun confronto)".
    // The combo is synced with its signals blocked so this method is not called again.
    m_pComparison = country > 0 && country != m_iCountry ? m_World.Competitions().Find(country, COMP_LEAGUE, 0)
                                                         : nullptr;
    const int i = m_compare->findData(m_pComparison ? country : 0);
    if (i >= 0 && m_compare->currentIndex() != i) {
        const QSignalBlocker block(m_compare);
        m_compare->setCurrentIndex(i);
    }
    // The columns are rebuilt because a comparison adds or removes the last column.
    BuildColumns();
    Refresh();
}

bool CDlgCalender::ClickCell(int day, int column)
{
    // Turns the table column into an index into m_aColumns: column 2 is index 0.
    const int i = column - kFirstCompetitionColumn;
    // The day, day-kind and comparison columns are not edited.
    if (i < 0 || i >= static_cast<int>(m_aColumns.size()))
        return false;
    // ToggleCalendarCell applies the click according to m_eMode and returns how many cells
    // changed; the table is redrawn only when that count is positive.
    const int changed = ToggleCalendarCell(*m_aColumns[static_cast<size_t>(i)], m_aColumns, m_iSeason, day, m_eMode);
    if (changed > 0)
        Refresh();
    return changed > 0;
}

void CDlgCalender::Refresh()
{
    // Painting is suspended while every cell is rewritten, so the table repaints once.
    m_calendar->setUpdatesEnabled(false);
    for (int d = 0; d < CALENDAR_SHOWN_DAYS; ++d) {
        SetCell(m_calendar, d, 0, QString::fromStdString(CalendarDateText(m_iSeason, d)));
    }
    DayKindArray kinds{};
    // The day kinds come for the whole country at once and are indexed by season, then day.
    CountryDayKinds(m_World, m_iCountry, kinds);
    for (int d = 0; d < CALENDAR_SHOWN_DAYS; ++d)
        SetCell(m_calendar, d, 1, FromWin1252(DayKindText(kinds[m_iSeason][d])));
    for (int c = 0; c < static_cast<int>(m_aColumns.size()); ++c)
        RefreshColumn(c);
    if (m_pComparison) {
        // The comparison column sits just past the last competition column and is drawn in the
        // disabled text colour, marking it as not editable.
        const int column = kFirstCompetitionColumn + static_cast<int>(m_aColumns.size());
        for (int d = 0; d < CALENDAR_SHOWN_DAYS; ++d) {
            QTableWidgetItem* item =
                SetCell(m_calendar, d, column, FromWin1252(CalendarCellText(*m_pComparison, m_iSeason, d)));
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    m_calendar->resizeColumnsToContents();
    m_calendar->setUpdatesEnabled(true);
}

void CDlgCalender::RefreshColumn(int column)
{
    const CDBCompetition& comp = *m_aColumns[static_cast<size_t>(column)];
    for (int d = 0; d < CALENDAR_SHOWN_DAYS; ++d)
        SetCell(m_calendar, d, kFirstCompetitionColumn + column, FromWin1252(CalendarCellText(comp, m_iSeason, d)));
}

bool CDlgCalender::Check(bool reportNoErrors)
{
    const TCalendarCheck result = CheckCountryCalendar(m_World, m_Competitions, m_iCountry, reportNoErrors);
    // With problems, the error dialog asks whether to ignore them, and MayClose decides from the
    // answer whether closing is allowed.
    if (result.m_bProblems)
        return result.MayClose(CDlgErrorMessage::AskIgnore(result.m_Errors, this));
    // Without problems, a non-zero info message id is shown through m_pPrompt when one is set, and
    // the dialog may close.
    if (result.m_iInfoId != 0 && m_pPrompt)
        m_pPrompt->Ask(result.m_iInfoId, LoadString(result.m_iInfoId), PromptButtons::Ok, PromptIcon::Information);
    return true;
}

void CDlgCalender::RunCheck()
{
    // The same check that OK runs, with reportNoErrors true; its answer about closing is ignored.
    Check(true);
}

void CDlgCalender::Restore()
{
    // Writes both kept season calendars back into each node the registry still finds; nodes it no
    // longer finds are skipped.
    for (const auto& [id, calendars] : m_Kept) {
        if (CDBCompetition* node = m_Competitions.Find(id)) {
            node->Calendar(0) = calendars.first;
            node->Calendar(1) = calendars.second;
        }
    }
}

void CDlgCalender::OnOK()
{
    // A problem the user does not ignore keeps the dialog open with its edits in place.
    if (!Check(false))
        return;
    // Dropping the snapshot means nothing can restore the accepted calendars afterwards.
    m_Kept.clear();
    CDialogB::OnOK();
}

void CDlgCalender::OnCancel()
{
    // Restores before closing, so the registry ends as it was when the dialog opened.
    Restore();
    m_Kept.clear();
    CDialogB::OnCancel();
}
