/*
 * Builds the warning dialog that lists an editor check's findings under an optional string-table
 * header, with an OK and an Ignora button. AskIgnore shows it modally and reports whether the data
 * is to be kept as it is. Each button gets an accessible name and its template control number, so
 * tests and messages can reach it.
 */
#include "ui/common/DlgErrorMessage.h"

#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDlgErrorMessage::CDlgErrorMessage(const TErrorList& errors, QWidget* parent) : CDialogB(parent)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Attenzione!"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    // A header id of 0 means no header, and m_header stays null.
    if (errors.m_iHeaderId != 0) {
        m_header = new QLabel(UiString(errors.m_iHeaderId), this);
        m_header->setWordWrap(true);
        layout->addWidget(m_header);
    }
    m_lines = new QListWidget(this);
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    for (const TMessageLine& line : errors.m_aLines)
        m_lines->addItem(FromWin1252(line.m_strText));
    SetAccessibleCaption(m_lines, QStringLiteral("Errori"));
    layout->addWidget(m_lines);

    m_ok = new QPushButton(UiString(IDS_BUTTON_OK), this);
    m_ignore = new QPushButton(UiString(IDS_BUTTON_IGNORE), this);
    SetAccessibleCaption(m_ok, m_ok->text());
    SetAccessibleCaption(m_ignore, m_ignore->text());
    SetControlId(m_ok, IDC_OK);
    SetControlId(m_ignore, IDC_IGNORE);
    // Enter picks OK, which goes back to correct the data.
    m_ok->setDefault(true);
    // OK closes with Rejected and Ignora with Accepted; Ignored and AskIgnore treat Accepted as
    // ignoring. Closing the window or pressing Escape also rejects, so it counts as OK.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ignore, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(m_ignore);
    layout->addLayout(row);
    setMinimumSize(480, 260);
}

bool CDlgErrorMessage::AskIgnore(const TErrorList& errors, QWidget* parent)
{
    CDlgErrorMessage dialog(errors, parent);
    return dialog.exec() == QDialog::Accepted;
}
