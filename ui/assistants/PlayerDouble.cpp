/*
 * Lists pairs of players that the duplicate finder reports, filtered to all players, one country
 * or one club, and optionally to equal birth dates. The user can sort the pairs, save or print
 * them, or delete one player of a pair through buttons that are hidden. m_sorted holds the
 * collected entries: Rebuild(false) only filters them again when a filter changes, while
 * Rebuild(true) collects them again after the world has changed. m_rows drives everything: Fill
 * copies it into table items, and sorting, saving and printing all work on it. The save target,
 * the print dialog and the message prompt can each be replaced by an injected object.
 */
#include "ui/assistants/PlayerDouble.h"

#include "app/Document.h"
#include "common/FileUtil.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "ui/assistants/AssistantHelpers.h"
#include "ui/common/ControlId.h"
#include "ui/common/QtFileChooser.h"
#include "ui/common/UiText.h"
#include "world/World.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

using assistants::Text;

namespace {

// Clamps the database language into the range of the per-language name arrays.
int Language() { return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1); }

// One width per column, in dialog units. They size both the columns and the window.
constexpr int kWidths[DOUBLECOL_COUNT] = {150, 180, 180, 75, 75, 45, 45};

}  // namespace

CPlayerDouble::CPlayerDouble(CDocument& document, int country, uint32_t clubId, QWidget* parent)
    : CDialogB(parent), m_document(document), m_iCountry(country), m_uClub(clubId & CLUB_ID_MASK)
{
    setWindowTitle(Text("KORA Manager 07 - Mostra giocatori duplicati"));
    const TCompleteWorld& world = document.World();
    const int language = Language();
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    m_all = new QRadioButton(Text("Tutti"), this);
    // Only a positive country gets a country button.
    const CCountry* c = country > 0 ? &world.Country(country) : nullptr;
    // The club is looked up in the country its reference belongs to, not in the dialog's country.
    const CClub* club = m_uClub ? world.Country(ClubCountryOf(m_uClub)).FindClub(m_uClub) : nullptr;
    // Names come in the database language. When the country or club is missing, the caption is
    // empty and the button is hidden.
    m_onlyCountry = new QRadioButton(FromWin1252(StrFormat("Solo da: %s", c ? c->m_aszName[language] : "")), this);
    m_onlyClub = new QRadioButton(FromWin1252(StrFormat("Solo da: %s", club ? club->m_aszName[language] : "")), this);
    SetControlId(m_all, IDC_ALL);
    SetControlId(m_onlyCountry, IDC_ONLY_COUNTRY);
    SetControlId(m_onlyClub, IDC_ONLY_CLUB);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {m_all, m_onlyCountry, m_onlyClub}) {
        assistants::Named(b);
        group->addButton(b);
        filters->addWidget(b);
    }
    m_onlyCountry->setVisible(c != nullptr);
    m_onlyClub->setVisible(club != nullptr);
    // An unknown club is forgotten, so Filter never filters by it.
    if (!club)
        m_uClub = 0;
    // Opened for a club, the list starts with that club's pairs.
    (club ? m_onlyClub : m_all)->setChecked(true);
    filters->addStretch(1);
    layout->addLayout(filters);
    m_sameBirth = new QCheckBox(Text("Mostra solo giocatori con stessa data di nascita"), this);
    SetControlId(m_sameBirth, IDC_SAME_BIRTH);
    assistants::Named(m_sameBirth);
    layout->addWidget(m_sameBirth);

    m_list = new QTableWidget(0, DOUBLECOL_COUNT, this);
    SetControlId(m_list, IDC_LIST);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    QStringList headers;
    for (const std::string& h : DoubleHeaders())
        headers << FromWin1252(h);
    m_list->setHorizontalHeaderLabels(headers);
    // The widths are dialog units of the window's font.
    const int unit = QFontMetrics(font()).averageCharWidth();
    for (int i = 0; i < DOUBLECOL_COUNT; ++i)
        m_list->setColumnWidth(i, kWidths[i] * unit / 4);
    m_list->setWordWrap(false);
    // Each row is the font height plus 6 px tall.
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    m_list->horizontalHeader()->setSortIndicatorShown(false);
    layout->addWidget(assistants::Caption("Giocatori duplicati", m_list, this));
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* caption, int id) {
        auto* b = new QPushButton(Text(caption), this);
        SetControlId(b, id);
        assistants::Named(b);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* removeFirst = button("Elimina giocatore 1", IDC_REMOVE_FIRST);
    QPushButton* removeSecond = button("Elimina giocatore 2", IDC_REMOVE_SECOND);
    // The remove buttons are created hidden, but their clicks stay connected.
    removeFirst->hide();
    removeSecond->hide();
    QPushButton* save = button("Salva", IDC_SAVE);
    QPushButton* print = button("Stampa", IDC_PRINT);
    buttons->addStretch(1);
    auto* ok = assistants::OkCancel(this, false);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(removeFirst, &QPushButton::clicked, this, [this] { RemoveSelected(0); });
    connect(removeSecond, &QPushButton::clicked, this, [this] { RemoveSelected(1); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(print, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        // An injected print function decides whether to print. Otherwise the modal QPrintDialog
        // does.
        const bool go = m_runPrintDialog ? m_runPrintDialog(printer) : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
        if (go)
            Print(printer);
    });
    connect(ok, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    // A filter change filters the collected entries again without collecting them anew.
    connect(group, &QButtonGroup::buttonClicked, this, [this] { Rebuild(false); });
    connect(m_sameBirth, &QCheckBox::toggled, this, [this] { Rebuild(false); });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { SortByColumn(col); });
    // The window width is the sum of the scaled column widths, rounded per column as above, plus a
    // 60 px margin.
    int total = 0;
    for (int w : kWidths)
        total += w * unit / 4;
    resize(total + 60, 540);
    // The first build collects the entries.
    Rebuild(true);
}

TDoubleFilter CPlayerDouble::Filter() const
{
    TDoubleFilter filter;
    // The country filter applies only with a positive country, and the club filter only with a
    // known club. A checked button without its value falls through to the default filter.
    if (m_onlyCountry->isChecked() && m_iCountry > 0) {
        filter.m_Kind = TDoubleFilter::Country;
        filter.m_iCountry = m_iCountry;
    } else if (m_onlyClub->isChecked() && m_uClub) {
        filter.m_Kind = TDoubleFilter::Club;
        filter.m_uClubId = m_uClub;
    }
    filter.m_bSameBirthDate = m_sameBirth->isChecked();
    return filter;
}

void CPlayerDouble::Rebuild(bool collect)
{
    const TCompleteWorld& world = m_document.World();
    // Entries are collected again only on request: at the first build and after a removal.
    if (collect)
        m_sorted = CollectDoubleEntries(world);
    m_rows.clear();
    const int language = Language();
    for (const TDoublePair& pair : FindDoublePairs(world, m_sorted, Filter()))
        m_rows.push_back(MakeDoubleRow(world, pair, language));
    // An active sort is applied again, so a filter change keeps the chosen order.
    if (m_iSortColumn >= 0)
        SortDoubleRows(m_rows, m_iSortColumn, m_bAscending);
    Fill();
}

void CPlayerDouble::Fill()
{
    // Remembered before setRowCount(0) removes all rows and their items.
    const int current = m_list->currentRow();
    m_list->setRowCount(0);
    m_list->setRowCount(static_cast<int>(m_rows.size()));
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (size_t c = 0; c < DOUBLECOL_COUNT; ++c)
            m_list->setItem(static_cast<int>(r), static_cast<int>(c),
                            new QTableWidgetItem(FromWin1252(m_rows[r].m_astrText[c])));
    if (!m_rows.empty())
        m_list->selectRow(std::clamp(current, 0, static_cast<int>(m_rows.size()) - 1));
}

void CPlayerDouble::SortByColumn(int column)
{
    if (column < 0 || column >= DOUBLECOL_COUNT)
        return;
    // A second click on the same column turns the order round. Any other column starts ascending.
    m_bAscending = column == m_iSortColumn ? !m_bAscending : true;
    m_iSortColumn = column;
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    m_list->horizontalHeader()->setSortIndicator(column, m_bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    SortDoubleRows(m_rows, column, m_bAscending);
    Fill();
}

void CPlayerDouble::RemoveSelected(int side)
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // Side 0 is the first player of the pair and side 1 the second.
    const TDoublePair& pair = m_rows[static_cast<size_t>(row)].m_Pair;
    const uint32_t person = side == 0 ? pair.m_First.m_uPersonId : pair.m_Second.m_uPersonId;
    const CPlayer* p = m_document.World().Persons().Find(person);
    // If the person is gone, nothing is edited.
    if (!p)
        return;
    // One undo step, named after the removed player.
    m_document.Edit("Elimina giocatore duplicato " + p->DisplayName(),
                    [&](TCompleteWorld& world) { RemoveDuplicatePlayer(world, person); });
    // The world has changed, so the entries are collected again and the pair drops out.
    Rebuild(true);
}

bool CPlayerDouble::Save()
{
    // Holds the path and the index of the chosen format.
    std::optional<std::pair<std::string, int>> target;
    if (m_chooseSave) {
        target = m_chooseSave();
    } else {
        // The filters come from string 865 and the first one is preselected. The format is the
        // index of the selected filter; a selected filter not found in the list gives -1, which
        // becomes 0.
        const QStringList filters = QtNameFilters(LoadString(865));
        QString selected = filters.value(0);
        const QString path = QFileDialog::getSaveFileName(this, UiString(866), QString(), filters.join(";;"), &selected);
        if (!path.isEmpty()) {
            // The path goes to the file system as it is.
            target = std::make_pair(path.toStdString(), std::max(0, static_cast<int>(filters.indexOf(selected))));
        }
    }
    if (!target)
        return false;
    // Example: a chooser returning 5 gives format 2.
    const int format = std::clamp(target->second, 0, 2);
    // The text carries string 866 as its title and is written as a whole file.
    if (WriteWholeFile(target->first, DoubleListText(m_rows, LoadString(866), format)))
        return true;
    // On failure, message 234 names the path. It goes to the injected prompt when one is set,
    // otherwise to a warning box, and Save returns false.
    const std::string message = FormatMessage(234, target->first.c_str());
    if (m_pPrompt)
        m_pPrompt->Tell(234, message);
    else
        QMessageBox::warning(this, EditorCaption(), FromWin1252(message));
    return false;
}

void CPlayerDouble::Print(QPrinter& printer) const
{
    // Builds an HTML table with one header row and one row per entry. Every text is HTML-escaped,
    // so characters such as < or & in names print as text.
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>")
                       .arg(UiString(866).toHtmlEscaped());
    for (const std::string& h : DoubleHeaders())
        html += QStringLiteral("<th>%1</th>").arg(FromWin1252(h).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (const TDoubleRow& row : m_rows) {
        html += QStringLiteral("<tr>");
        for (const std::string& t : row.m_astrText)
            html += QStringLiteral("<td>%1</td>").arg(FromWin1252(t).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // QTextDocument lays the table out over the printer's pages.
    QTextDocument doc;
    doc.setHtml(html);
    doc.print(&printer);
}
