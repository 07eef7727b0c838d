/*
 * Implements the base class of the club pages and the tabbed club editor that holds them. The
 * editor copies the caller's club into m_club, then builds the pages in tab order from a table.
 * Each page is bound to that copy and loaded once. Pages store their controls into the copy when
 * their tab is left, when ReloadPages runs, and on OK, so the copy is current before the caller
 * reads Club().
 */
#include "ui/club/DlgClubParent.h"

#include "ui/club/ClubPages.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyTabCtrl.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CClubPage::CClubPage(CClub& club, const TClubEditContext& context, QWidget* parent)
    : CDialogB(parent), m_club(club), m_ctx(context)
{
    // A page is a child window of the editor, not a dialog of its own.
    setWindowFlags(Qt::Widget);
}

void CClubPage::Load()
{
    // Sets every bound control from the club; Store below copies them back in the same way.
    m_bindings.Load();
}

void CClubPage::Store()
{
    m_bindings.Store();
}

CDlgClubParent::CDlgClubParent(const CClub& club, const TClubEditContext& context, QWidget* parent)
    : CDialogB(parent), m_club(club), m_ctx(context)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Club"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new CMyTabCtrl(this);
    SetControlId(m_tabs, IDC_TABS);
    layout->addWidget(m_tabs, 1);

    struct TPageMaker {
        const char* caption;
        CClubPage* (*make)(CClub&, const TClubEditContext&, CDlgClubParent*);
    };
    // The table order must match the Page enum (PAGE_GENERAL to PAGE_HISTORY), because PageAt
    // indexes m_pages in this order.
    const TPageMaker pages[] = {
        {"Informazioni generali",
         [](CClub& c, const TClubEditContext& x, CDlgClubParent* p) -> CClubPage* { return new CDlgClub(c, x, p); }},
        {"Stemma",
         [](CClub& c, const TClubEditContext& x, CDlgClubParent* p) -> CClubPage* { return new CDlgClubBadge(c, x, p); }},
        {"Divisa",
         [](CClub& c, const TClubEditContext& x, CDlgClubParent* p) -> CClubPage* { return new CDlgClubShirts(c, x, p); }},
        {"Stadio/Sede",
         [](CClub& c, const TClubEditContext& x, CDlgClubParent* p) -> CClubPage* { return new CDlgClubStadium(c, x, p); }},
        {"Dati storici",
         [](CClub& c, const TClubEditContext& x, CDlgClubParent* p) -> CClubPage* { return new CDlgClubHist(c, x, p); }},
    };
    for (const TPageMaker& page : pages) {
        // Pages get the editor's own copy, so nothing reaches the caller's club unless the caller
        // takes Club().
        CClubPage* made = page.make(m_club, m_ctx, this);
        made->Load();
        m_pages.push_back(made);
        m_tabs->addTab(made, FromWin1252(page.caption));
    }

    // OK only: Escape and the close box leave the club as it was.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    SetAccessibleCaption(ok, ok->text());
    SetControlId(ok, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
}

CClubPage* CDlgClubParent::PageAt(int index) const
{
    // An index outside the pages, such as -1 or 5 with five pages, gives null.
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)] : nullptr;
}

void CDlgClubParent::ReloadPages()
{
    // Every page stores before any page loads again. A page that loads early can then only show
    // what the other pages have already written, and no unstored edit is lost.
    for (CClubPage* page : m_pages)
        page->Store();
    for (CClubPage* page : m_pages)
        page->Load();
}

bool CDlgClubParent::OnMayLeavePage(int tab, int /*controlId*/)
{
    // Leaving a tab is always allowed; the page being left first writes its controls into the
    // copy. A tab with no page stores nothing.
    if (CClubPage* page = PageAt(tab))
        page->Store();
    return true;
}

void CDlgClubParent::OnOK()
{
    // Every page stores what it shows; a page left before stored it already and
    // stores the same again.
    for (CClubPage* page : m_pages)
        page->Store();
    CDialogB::OnOK();
}
