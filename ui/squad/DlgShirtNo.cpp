/*
 * Edits the shirt numbers of one club's squad on a copy of its entries and writes them into the
 * world only at OK. The constructor takes the entries from the club found by id and builds three
 * lists: first team, reserves, and the numbers still free. The selected person is kept as a person
 * id in m_uSelected and shared by both squad lists. Fill rebuilds the two squad lists in number
 * order and then calls ShowSelected, which loads both spin edits and the free numbers of the
 * selected entry's team part. m_bFilling is raised around each programmatic update, so list and
 * spin signals fired by a refill never reach SetNumber or SetSmallValue.
 */
#include "ui/squad/DlgShirtNo.h"

#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/SpinEditCtrl.h"
#include "world/Club.h"
#include "world/World.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

CDlgShirtNo::CDlgShirtNo(TCompleteWorld& world, uint32_t clubId, QWidget* parent) : CDialogB(parent), m_world(world)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Numeri di maglia"));
    // When no club matches the id, m_entries stays empty, so nothing is selected and both spin
    // edits stay disabled.
    if (const CClub* club = world.Country(ClubCountryOf(clubId)).FindClub(clubId & CLUB_ID_MASK))
        m_entries = ShirtNumberEntries(world, *club);

    auto* grid = new QGridLayout;
    // Items are written as number, tab, name, which fills the two columns set here: the number
    // from 0 and the name from 16.
    auto addList = [&](int column, const char* caption, int id) {
        auto* label = new QLabel(FromWin1252(caption), this);
        auto* list = new CMyListBox(this);
        const int lefts[] = {0, 16};
        const int widths[] = {14, 0};
        list->SetColumns(2, lefts, widths);
        SetControlId(list, id);
        SetAccessibleCaption(list, label->text());
        label->setBuddy(list);
        grid->addWidget(label, 0, column);
        grid->addWidget(list, 1, column);
        return list;
    };
    m_lists[0] = addList(0, "Prima squadra", IDC_FIRST_TEAM);
    m_lists[1] = addList(1, "Riserve", IDC_RESERVES);
    m_free = addList(2, "Numeri liberi", IDC_FREE_NUMBERS);
    // The stretch factors 3:3:1 give the two squad lists equal width and the free numbers list a
    // third of that.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);

    auto* numberLabel = new QLabel(FromWin1252("Numero di maglia"), this);
    m_number = new CSpinEditCtrl(this);
    m_number->SetIntRange(1, 99);
    SetControlId(m_number, IDC_NUMBER);
    SetAccessibleCaption(m_number, numberLabel->text());
    numberLabel->setBuddy(m_number);
    // Bits 0..2 of a byte the game keeps beside the number; shown as it is stored.
    auto* smallLabel = new QLabel(FromWin1252("Valore (0-7)"), this);
    m_small = new CSpinEditCtrl(this);
    m_small->SetIntRange(0, 7);
    SetControlId(m_small, IDC_SMALL_VALUE);
    SetAccessibleCaption(m_small, smallLabel->text());
    smallLabel->setBuddy(m_small);
    auto* edits = new QHBoxLayout;
    edits->addWidget(numberLabel);
    edits->addWidget(m_number);
    edits->addSpacing(16);
    edits->addWidget(smallLabel);
    edits->addWidget(m_small);
    edits->addStretch();

    QHBoxLayout* buttons = OkCancelRow();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(edits);
    layout->addLayout(buttons);
    setMinimumSize(640, 440);

    for (QListWidget* list : m_lists)
        connect(list, &QListWidget::currentItemChanged, this, [this, list](QListWidgetItem* item) {
            // Skips the change events raised by clear() and setCurrentItem() during Fill, and the
            // null item a list reports when it loses its current row.
            if (m_bFilling || !item)
                return;
            m_uSelected = item->data(Qt::UserRole).toUInt();
            // One selection across both lists.
            QListWidget* other = list == m_lists[0] ? m_lists[1] : m_lists[0];
            const bool filling = m_bFilling;
            m_bFilling = true;
            // The other list's row is cleared under the guard so its own handler does not run and
            // overwrite m_uSelected.
            other->setCurrentRow(-1);
            m_bFilling = filling;
            ShowSelected();
        });
    // Double-clicking a free number gives it to the selected player; SetNumber then refills every
    // list.
    connect(m_free, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { SetNumber(item->data(Qt::UserRole).toInt()); });
    // ShowSelected sets both spins while m_bFilling is raised; only changes made by the user are
    // written to the copy.
    connect(m_number, &CSpinEditCtrl::ValueChanged, this, [this](int value) {
        if (!m_bFilling)
            SetNumber(value);
    });
    connect(m_small, &CSpinEditCtrl::ValueChanged, this, [this](int value) {
        if (!m_bFilling)
            SetSmallValue(value);
    });

    // The first entry in member order starts out selected.
    if (!m_entries.empty())
        m_uSelected = m_entries.front().m_iPerson;
    Fill();
}

// Looks the selection up by person id rather than keeping a row, because each Fill re-sorts the
// lists; gives -1 when no entry has that id, for example with an empty club.
int CDlgShirtNo::SelectedEntry() const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].m_iPerson == m_uSelected)
            return static_cast<int>(i);
    return -1;
}

void CDlgShirtNo::Fill()
{
    m_bFilling = true;
    for (QListWidget* list : m_lists)
        list->clear();
    // Listed by number; the entries keep the member order.
    std::vector<const TShirtNumberEntry*> sorted;
    // Sorts pointers, not entries, so m_entries keeps its order. The pointers stay valid because
    // nothing changes m_entries during Fill.
    for (const TShirtNumberEntry& e : m_entries)
        sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TShirtNumberEntry* a, const TShirtNumberEntry* b) { return a->m_iNumber < b->m_iNumber; });
    for (const TShirtNumberEntry* entry : sorted) {
        const TShirtNumberEntry& e = *entry;
        // A person missing from the world still gets a row, with the number and an empty name.
        const CPlayer* person = m_world.Persons().Find(e.m_iPerson);
        // Every part other than Reserves goes to the first-team list.
        QListWidget* list = m_lists[e.m_ePart == ETeamPart::Reserves ? 1 : 0];
        auto* item = new QListWidgetItem(
            QStringLiteral("%1\t%2").arg(e.m_iNumber).arg(FromWin1252(person ? person->DisplayName() : std::string())),
            list);
        item->setData(Qt::UserRole, e.m_iPerson);
        // Restores the selection while the guard is up, so the list's handler does not run.
        if (e.m_iPerson == m_uSelected)
            list->setCurrentItem(item);
    }
    m_bFilling = false;
    ShowSelected();
}

void CDlgShirtNo::ShowSelected()
{
    m_bFilling = true;
    const int index = SelectedEntry();
    // With no selection, both edits are disabled and the free list stays empty.
    m_number->setEnabled(index >= 0);
    m_small->setEnabled(index >= 0);
    m_free->clear();
    if (index >= 0) {
        const TShirtNumberEntry& e = m_entries[static_cast<size_t>(index)];
        m_number->SetValue(e.m_iNumber);
        m_small->SetValue(e.m_iSmallValue);
        // Free numbers come only from entries of the same part: selecting a reserve lists the
        // numbers that no reserve wears.
        for (int n : FreeNumbersOfPart(m_entries, e.m_ePart)) {
            auto* item = new QListWidgetItem(QString::number(n), m_free);
            item->setData(Qt::UserRole, n);
        }
    }
    m_bFilling = false;
}

void CDlgShirtNo::SetNumber(int number)
{
    const int index = SelectedEntry();
    if (index < 0)
        return;
    // Fill follows because a new number changes both the list order and the free numbers.
    AssignShirtNumber(m_entries, static_cast<size_t>(index), number);
    Fill();
}

void CDlgShirtNo::SetSmallValue(int value)
{
    const int index = SelectedEntry();
    // Only the copy changes; nothing in the lists shows this value, so no refill is needed.
    if (index >= 0)
        m_entries[static_cast<size_t>(index)].m_iSmallValue = value;
}

bool CDlgShirtNo::SelectPlayer(uint32_t personId)
{
    // The first-team list is tried first; the search stops at the first list that accepts the id.
    for (QListWidget* list : m_lists)
        if (SelectListValue(list, personId))
            return true;
    return false;
}

void CDlgShirtNo::OnOK()
{
    // A number typed but not yet taken by a focus change still counts.
    if (SelectedEntry() >= 0) {
        // Typed text may lie outside the spin's range, so the small value is clamped to 0..7
        // before it is kept.
        const int small = m_small->GetValue();
        if (small != m_small->StoredValue())
            SetSmallValue(std::clamp(small, 0, 7));
        // Goes through SetNumber so a typed number is assigned the same way as any other edit
        // before the copy is written.
        if (m_number->GetValue() != m_number->StoredValue())
            SetNumber(m_number->GetValue());
    }
    // Changed() reports this result to the caller; Cancel never reaches this line, so the world
    // stays as it was.
    m_bChanged = ApplyShirtNumbers(m_world, m_entries);
    CDialogB::OnOK();
}
