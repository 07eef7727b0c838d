/*
 * Offers the kit colour list as a dialog that returns the chosen row, and provides the swatch icon
 * used by the list and the kit page buttons. The caller passes the current row, runs the dialog
 * and reads Result() after acceptance.
 */
#include "ui/club/DlgClubShirtsColor.h"

#include "persistence/TextLists.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

QIcon ColourSwatch(uint32_t rgb)
{
    QPixmap pixmap(24, 16);
    // The top byte is dropped; 0xFF112233 fills with 0x112233.
    pixmap.fill(QColor::fromRgb(rgb & 0xFFFFFF));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The rectangle covers the outer pixels of the 24 by 16 pixmap, drawing a one-pixel black
    // border.
    painter.drawRect(0, 0, 23, 15);
    return QIcon(pixmap);
}

CDlgClubShirtsColor::CDlgClubShirtsColor(const CTextList& colours, int current, QWidget* parent) : CDialogB(parent)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Scelta colore"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(FromWin1252("Colore"), this);
    m_list = new QListWidget(this);
    SetControlId(m_list, IDC_COLOURS);
    label->setBuddy(m_list);
    SetAccessibleCaption(m_list, label->text());
    for (size_t i = 0; i < colours.Count(); ++i) {
        auto* item = new QListWidgetItem(ColourSwatch(colours.Colour(i, 0)), FromWin1252(colours.Name(i)), m_list);
        // The row number is kept as item data, and OnOK reads it back as the result.
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    // A current row outside the list leaves nothing selected.
    if (current >= 0 && current < m_list->count())
        m_list->setCurrentRow(current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(FromWin1252("Annulla"));
    for (QAbstractButton* b : buttons->buttons())
        SetAccessibleCaption(b, b->text());
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    // A double click accepts the dialog like OK.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    setMinimumSize(260, 380);
}

void CDlgClubShirtsColor::OnOK()
{
    // With no row selected, OK keeps the dialog open and the result stays -1.
    if (!m_list->currentItem())
        return;
    m_iResult = m_list->currentItem()->data(Qt::UserRole).toInt();
    CDialogB::OnOK();
}
