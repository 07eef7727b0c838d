/*
 * Builds a small modal dialog that asks for a new club's name. The line edit is capped at kMaxName
 * characters and validated for Windows-1252 text. OK becomes available only while the trimmed text
 * is non-blank. Name() hands the trimmed text to the caller, and OnOK closes with acceptance only
 * when that text is non-empty.
 */
#include "ui/main/DlgNewClub.h"

#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/common/Win1252Validator.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyStaticControl.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgNewClub::CDlgNewClub(QWidget* parent) : CDialogB(parent), m_name(new QLineEdit(this)), m_ok(new CMyButton(this))
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Nuovo club"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetControlId(m_name, IDC_NAME);
    m_name->setMaxLength(kMaxName);
    m_name->setValidator(new CWin1252Validator(m_name));
    m_ok->setText(UiString(IDS_BUTTON_OK));
    m_ok->setDefault(true);
    // Starts disabled because the field starts empty. The textChanged handler below turns it on
    // once the trimmed text is non-blank, so "  " keeps it off and " Roma " turns it on.
    m_ok->setEnabled(false);
    auto* cancel = new CMyButton(UiString(IDS_CANCEL), this);
    SetAccessibleCaption(m_ok, m_ok->text());
    SetAccessibleCaption(cancel, cancel->text());

    auto* layout = new QVBoxLayout(this);
    auto* prompt = new CMyStaticControl(QStringLiteral("Inserisci il nome del nuovo club!"), this);
    prompt->setBuddy(m_name);
    layout->addWidget(prompt);
    layout->addWidget(m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &CDlgNewClub::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDlgNewClub::OnCancel);
}

QString CDlgNewClub::Name() const
{
    // Trimmed, so " Roma " yields "Roma", and OnOK's check sees the same value the caller gets.
    return m_name->text().trimmed();
}

void CDlgNewClub::OnOK()
{
    // Enter arrives here even while the button is unavailable.
    if (!Name().isEmpty())
        CDialogB::OnOK();
}
