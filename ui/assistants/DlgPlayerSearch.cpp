/*
 * Builds the player search dialog: three line edits are prefilled from a function-local static
 * criteria object that lives for the whole program run, and OK writes the normalised entries back
 * to it before the dialog closes. Each edit is limited to SEARCH_CRITERION_MAX characters and
 * filtered by a CWin1252Validator, so what the user types can be stored as Win-1252 text.
 */
#include "ui/assistants/DlgPlayerSearch.h"

#include "ui/assistants/AssistantHelpers.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/common/Win1252Validator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using assistants::Text;

TSearchCriteria& CDlgPlayerSearch::Criteria()
{
    // A function-local static, created on the first call and shared by every search dialog, so
    // each new dialog starts with the entries of the last OK.
    static TSearchCriteria criteria;
    return criteria;
}

CDlgPlayerSearch::CDlgPlayerSearch(QWidget* parent) : CDialogB(parent)
{
    setWindowTitle(Text("KORA Manager 07 - Ricerca giocatore"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text("Che giocatore vuoi cercare?\nPuoi usare '*'"), this));
    auto* form = new QFormLayout;
    // Each edit converts its stored Win-1252 value for display. The validator is parented to the
    // edit, so it is deleted with it.
    auto edit = [this](int id, const std::string& value) {
        auto* e = new QLineEdit(FromWin1252(value), this);
        e->setMaxLength(static_cast<int>(SEARCH_CRITERION_MAX));
        e->setValidator(new CWin1252Validator(e));
        SetControlId(e, id);
        return e;
    };
    const TSearchCriteria& last = Criteria();
    // Creating the edits in this order also gives the default tab order: Nome, Pseudonimo,
    // Cognome.
    m_first = edit(IDC_FIRST_NAME, last.m_strFirstName);
    m_pseudonym = edit(IDC_PSEUDONYM, last.m_strPseudonym);
    m_last = edit(IDC_LAST_NAME, last.m_strLastName);
    form->addRow(assistants::Caption("Nome", m_first, this), m_first);
    form->addRow(assistants::Caption("Pseudonimo", m_pseudonym, this), m_pseudonym);
    form->addRow(assistants::Caption("Cognome", m_last, this), m_last);
    layout->addLayout(form);
    auto* buttons = assistants::OkCancel(this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    m_first->setFocus();
}

void CDlgPlayerSearch::OnOK()
{
    // The aggregate follows TSearchCriteria's member order (first name, last name, pseudonym), not
    // the order of the form.
    TSearchCriteria c{ToWin1252Lossy(m_first->text()), ToWin1252Lossy(m_last->text()),
                      ToWin1252Lossy(m_pseudonym->text())};
    // Stored before the base OnOK closes the dialog, so a caller reading Criteria() after exec()
    // gets the new entries.
    Criteria() = c.Normalised();
    CDialogB::OnOK();
}
