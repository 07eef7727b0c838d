/*
 * Builds the agreement window: the logo, the agreement text in a browser, and the accept and
 * decline buttons. Accept ends the dialog as Accepted and decline as Rejected.
 */
#include "ui/shell/DlgAgreement.h"

#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/shell/Art.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

CDlgAgreement::CDlgAgreement(QWidget* parent) : CDialogB(parent)
{
    setObjectName(QStringLiteral("agreement"));
    setWindowTitle(UiString(IDS_APP_NAME) + QStringLiteral(" - Contratto di licenza"));
    setWindowIcon(EditorIcon());

    auto* logo = new QLabel(this);
    logo->setPixmap(ArtPixmap(ArtPicture::Logo));

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("agreementText"));
    // With link opening off, clicking a link in the agreement leaves the text in place.
    m_text->setOpenLinks(false);
    m_text->setHtml(AgreementHtml());

    m_accept = new QPushButton(QStringLiteral("Accetto"), this);
    m_accept->setObjectName(QStringLiteral("accept"));
    m_decline = new QPushButton(QStringLiteral("Non accetto"), this);
    m_decline->setObjectName(QStringLiteral("decline"));
    // The text is named after the agreement's title.
    SetAccessibleCaption(m_text, QStringLiteral("Contratto di licenza"));
    // With neither button set as default or auto-default, Enter presses neither of them.
    for (QPushButton* button : {m_accept, m_decline}) {
        SetAccessibleCaption(button, button->text());
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Only this button gives QDialog::Accepted, the result that CQtStartupShell::AskAgreement
    // checks for.
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_decline, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(m_decline);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(560, 460);
    // Focus starts on decline, so a stray Space press declines instead of accepting.
    m_decline->setFocus();
}
