/*
 * Lists the world's free agents with multiple selection, and lets the user sign the selected ones
 * for a chosen club or delete them, each action as one document edit. m_aPersons runs parallel to
 * the list rows, so row i is person m_aPersons[i]. Fill rebuilds both together after every edit,
 * and Selected reads the selection through that mapping. The club comes from an injected chooser
 * if one is set, otherwise from a CDlgChooseClub that offers reserve teams.
 */
#include "ui/assistants/DlgPlayerWithoutClub.h"

#include "app/Document.h"
#include "common/Text.h"
#include "tools/PlayerAssistants.h"
#include "ui/assistants/AssistantHelpers.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "world/World.h"

#include <QLabel>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using assistants::Text;

// A country of 0 or below falls back to 1. The chooser uses this country as its starting country.
CDlgPlayerWithoutClub::CDlgPlayerWithoutClub(CDocument& document, int country, QWidget* parent)
    : CDialogB(parent), m_document(document), m_iCountry(country > 0 ? country : 1)
{
    setWindowTitle(Text("KORA Manager 07 - Svincolati"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    SetControlId(m_list, IDC_LIST);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(assistants::Caption("Svincolati", m_list, this));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    auto* transfer = new QPushButton(Text("&Trasferisci al club"), this);
    SetControlId(transfer, IDC_TRANSFER);
    auto* remove = new QPushButton(Text("&Elimina"), this);
    SetControlId(remove, IDC_DELETE);
    row->addWidget(assistants::Named(transfer));
    row->addWidget(assistants::Named(remove));
    row->addStretch(1);
    auto* ok = assistants::OkCancel(this, false);
    row->addWidget(ok);
    layout->addLayout(row);
    connect(transfer, &QPushButton::clicked, this, [this] { TransferSelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(ok, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    resize(460, 520);
    // Fill(0) puts the current row on the first entry, if there is one.
    Fill(0);
}

void CDlgPlayerWithoutClub::Fill(int currentRow)
{
    const TCompleteWorld& world = m_document.World();
    m_aPersons.clear();
    m_list->clear();
    // Ids that no longer resolve to a person are skipped in both the list and m_aPersons, so the
    // two stay the same length and in the same order.
    for (uint32_t id : world.m_aWithoutClub) {
        if (!world.Persons().Find(id))
            continue;
        m_aPersons.push_back(id);
        m_list->addItem(FromWin1252(FreeAgentLine(world, id)));
    }
    if (m_list->count()) {
        // The selection stays on the same position.
        const int row = std::clamp(currentRow, 0, m_list->count() - 1);
        // Example: with 5 rows and row 4 current, deleting that player leaves 4 rows and the clamp
        // gives row 3. With no current row (-1), the clamp gives row 0.
        m_list->setCurrentRow(row);
    }
}

std::vector<uint32_t> CDlgPlayerWithoutClub::Selected() const
{
    std::vector<uint32_t> ids;
    // Relies on list row i matching m_aPersons[i], which Fill guarantees.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            ids.push_back(m_aPersons[static_cast<size_t>(i)]);
    return ids;
}

bool CDlgPlayerWithoutClub::TransferSelected()
{
    const std::vector<uint32_t> ids = Selected();
    if (ids.empty())
        return false;
    // Stays 0 when the built-in chooser is cancelled.
    uint32_t chosen = 0;
    if (m_chooseClub) {
        chosen = m_chooseClub(m_iCountry);
    } else {
        CDlgChooseClub chooser(m_document.World(), m_iCountry, this);
        chooser.OfferReserves(true);
        if (chooser.exec() == QDialog::Accepted)
            chosen = chooser.Result();
    }
    // A reference whose ClubCountryOf is 0 ends here with false, and the document is not edited.
    if (ClubCountryOf(chosen) == 0)
        return false;
    // Read before the edit, because Fill clears the list and the position would otherwise be lost.
    const int row = m_list->currentRow();
    // The full club reference, including any reserve bits from the chooser, goes to
    // SignFreeAgents. Edit's result becomes the return value.
    const bool changed = m_document.Edit("Trasferisci svincolati", [&](TCompleteWorld& world) {
        SignFreeAgents(world, ids, chosen);
    });
    Fill(row);
    return changed;
}

bool CDlgPlayerWithoutClub::DeleteSelected()
{
    const std::vector<uint32_t> ids = Selected();
    if (ids.empty())
        return false;
    const int row = m_list->currentRow();
    // One named edit removes all the selected free agents. Afterwards the list is rebuilt at the
    // same position.
    const bool changed = m_document.Edit("Elimina svincolati",
                                         [&](TCompleteWorld& world) { DeleteFreeAgents(world, ids); });
    Fill(row);
    return changed;
}
