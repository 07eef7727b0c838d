/*
 * Builds the tabbed country-settings dialog over a working copy made by BeginCountryEdit and
 * drives each page's Load/Store cycle. Pages get either the copy's country (m_Work) or the whole
 * edit (m_Edit), and they are added in a fixed order so that a page's index in m_pages equals its
 * tab index. Leaving a tab stores that page into the copy, and showing a tab loads it again. OK
 * stores the page on screen before closing.
 */
#include "ui/country/DlgLandParent.h"

#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/competition/DlgLandLeaguesystem.h"
#include "ui/country/CountryPages.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyTabCtrl.h"
#include "world/World.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

CDlgLandPage::CDlgLandPage(CCountry& work, const TCompleteWorld& world, QWidget* parent)
    : CDialogB(parent), m_Work(work), m_World(world)
{
    // Turns the page from a top-level dialog window into a plain child widget, so that it can sit
    // inside a tab.
    setWindowFlags(Qt::Widget);
}

CDlgLandParent::CDlgLandParent(TCompleteWorld& world, int countryIndex, QWidget* parent,
                               const TLeagueEditContext& context)
    : CDialogB(parent), m_World(world), m_Edit(BeginCountryEdit(world, countryIndex)), m_Work(m_Edit.m_Country)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Impostazioni paese"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_tabs = new CMyTabCtrl(this);
    SetControlId(m_tabs, IDC_TABS);

    // The order of these calls fixes the tab indices that OnMayLeavePage, OnPageChanged and OnOK
    // use to index m_pages.
    AddPage(new CDlgLand(m_Work, world, m_tabs), QStringLiteral("Dati generali"));
    AddPage(new CDlgLandLeaguesystem(m_Work, world, context, m_tabs), QStringLiteral("Sistema campionato"));
    AddPage(new CDlgLandCup(m_Edit, world, m_tabs), QStringLiteral("Coppa e disciplina"));
    AddPage(new CDlgReferees(m_Work, world, m_tabs), QStringLiteral("Arbitri"));
    AddPage(new CDlgPlayerpool(m_Work, world, m_tabs), QStringLiteral("Giocatori Primavera"));
    AddPage(new CDlgStadiumlist(m_Work, world, m_tabs), QStringLiteral("Stadi"));
    AddPage(new CDlgLandNationalcoach(m_Work, world, m_tabs), QStringLiteral("Commissario tecnico"));
    AddPage(new CDlgLandYouthplayer(m_Work, world, m_tabs), QStringLiteral("Aspetto giovani"));
    AddPage(new CDlgLandManagerList(m_Edit, world, m_tabs), QStringLiteral("Allenatori liberi"));
    AddPage(new CDlgPlayerListComplete(m_Work, world, m_tabs), QStringLiteral("Elenco giocatori"));

    auto* ok = new CMyButton(QStringLiteral("OK"), this);
    auto* cancel = new CMyButton(QStringLiteral("Annulla"), this);
    SetControlId(ok, IDC_OK);
    SetControlId(cancel, IDC_CANCEL);
    SetAccessibleCaption(ok, ok->text());
    SetAccessibleCaption(cancel, cancel->text());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgLandParent::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDlgLandParent::OnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Every tab in view at once.
    setMinimumWidth(m_tabs->tabBar()->sizeHint().width() + 2 * layout->contentsMargins().left() + 8);
    // Only the first page is loaded here; the other pages are loaded by OnPageChanged when their
    // tab becomes current.
    m_pages.front()->Load();
}

CDlgLandParent::~CDlgLandParent() = default;

void CDlgLandParent::AddPage(CDlgLandPage* page, const QString& caption)
{
    m_pages.push_back(page);
    m_tabs->addTab(page, caption);
}

// Does nothing when page i is already current. Otherwise it goes through the tab control's
// MayLeavePage check first, as a click on the tab would.
void CDlgLandParent::ShowPage(int i)
{
    if (i != m_tabs->currentIndex() && m_tabs->MayLeavePage())
        m_tabs->setCurrentIndex(i);
}

// Stores the page being left into the copy and never refuses the change. A tab outside the page
// range, such as -1, is ignored.
bool CDlgLandParent::OnMayLeavePage(int tab, int)
{
    if (tab >= 0 && tab < PageCount())
        m_pages[static_cast<size_t>(tab)]->Store();
    return true;
}

void CDlgLandParent::OnPageChanged(int tab, int)
{
    // Each page shows the copy anew: another page may have changed what it offers
    // (the stadiums the cup final can be played in).
    if (tab >= 0 && tab < PageCount())
        m_pages[static_cast<size_t>(tab)]->Load();
}

// Only the page on screen still holds unstored edits, because every page the user left was stored
// by OnMayLeavePage.
void CDlgLandParent::OnOK()
{
    const int tab = m_tabs->currentIndex();
    if (tab >= 0 && tab < PageCount())
        m_pages[static_cast<size_t>(tab)]->Store();
    CDialogB::OnOK();
}
