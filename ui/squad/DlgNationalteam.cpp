/*
 * Lists one country's national squad and lets the user take players out of the list; the world
 * passed in is only read. Each removal appends the person id stored in the row's user role to a
 * vector, which the caller reads after OK. UpdateButtons enables the remove button only while a
 * row is current, and it runs after every change of row and every removal.
 */
#include "ui/squad/DlgNationalteam.h"

#include "common/Language.h"
#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"
#include "world/SquadDialogRules.h"
#include "world/World.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

CDlgNationalteam::CDlgNationalteam(const TCompleteWorld& world, int country, QWidget* parent)
    : CDialogB(parent), m_iCountry(country)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Nazionali"));
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    // Only country ids from 1 to COUNTRY_COUNT-1 are looked up for a name; any other id gives an
    // empty label rather than an index into the country table.
    const QString countryName =
        country >= 1 && country < COUNTRY_COUNT ? FromWin1252(world.Country(country).m_aszName[language]) : QString();
    auto* label = new QLabel(countryName, this);
    auto* list = new CMyListBox(this);
    // National number, name, position, club, rating.
    const int lefts[] = {0, 20, 130, 155, 265};
    const int widths[] = {16, 108, 24, 108, 20};
    list->SetColumns(5, lefts, widths);
    m_list = list;
    SetControlId(m_list, IDC_SQUAD);
    SetAccessibleCaption(m_list, FromWin1252("Nazionali"));
    label->setBuddy(m_list);
    for (uint32_t id : NationalTeamSquad(world, country)) {
        auto* item = new QListWidgetItem(FromWin1252(NationalTeamLine(world, *world.Persons().Find(id), language)), m_list);
        item->setData(Qt::UserRole, id);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    m_remove = new CMyButton(FromWin1252("&Rimuovi dalla nazionale"), this);
    SetControlId(m_remove, IDC_REMOVE);
    SetAccessibleCaption(m_remove, m_remove->text());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    QHBoxLayout* buttons = OkCancelRow();
    buttons->insertWidget(0, m_remove);
    layout->addLayout(buttons);
    setMinimumSize(520, 460);

    connect(m_remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

void CDlgNationalteam::UpdateButtons()
{
    m_remove->setEnabled(m_list->currentItem() != nullptr);
}

bool CDlgNationalteam::SelectPlayer(uint32_t personId)
{
    return SelectListValue(m_list, personId);
}

void CDlgNationalteam::RemoveSelected()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    m_aRemoved.push_back(m_list->item(row)->data(Qt::UserRole).toUInt());
    delete m_list->takeItem(row);
    // After row r is taken out, the selection moves to the row now at r, or to the new last row.
    // Removing row 4 of 5 selects row 3. When the list becomes empty, min gives -1, which clears
    // the current row and disables the button.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    UpdateButtons();
}
