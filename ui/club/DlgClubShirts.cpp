/*
 * Builds the kit page. Home and away each get eight colour buttons, design, number-colour and
 * badge-position controls, and a rendered preview; below them is a chooser for the original kit.
 * Colour numbers sit in m_colour between Load and Store through a custom binding, and ShowColours
 * shows them on the buttons. Edits lead to ShowKits, which draws both kits from what the controls
 * show without changing m_club. Each drawing is kept in a bitmap frame laid over its view.
 * m_bLoading mutes the change signals while Load fills the controls.
 */
#include "ui/club/ClubPageHelpers.h"
#include "ui/club/ClubPages.h"

#include "persistence/TextLists.h"
#include "ui/club/DlgClubShirtsColor.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/controls/ShowBitmap.h"
#include "ui/pictures/KitCtrl.h"
#include "ui/pictures/RenderManager.h"
#include "world/KitDescription.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

using namespace ClubPage;

namespace {

// The colour number a button edits: shirt 0..2, shorts 3..5, socks 6..7.
constexpr int kColourSlot[CDlgClubShirts::kColourButtons] = {
    KIT_SHIRT_COLOURS,  KIT_SHIRT_COLOURS + 1,  KIT_SHIRT_COLOURS + 2, KIT_SHORTS_COLOURS,
    KIT_SHORTS_COLOURS + 1, KIT_SHORTS_COLOURS + 2, KIT_SOCK_COLOURS,  KIT_SOCK_COLOURS + 1};

}  // namespace

CDlgClubShirts::CDlgClubShirts(CClub& club, const TClubEditContext& context, CDlgClubParent* parent)
    : CClubPage(club, context, parent)
{
    auto* page = new QVBoxLayout(this);
    auto* kits = new QHBoxLayout;
    page->addLayout(kits, 1);
    // Index k is both the kit group on screen and the index into m_club.m_Kit.m_aKit: 0 is home
    // and 1 is away.
    const char* kitCaptions[2] = {"Casa", "Trasferta"};
    const char* partCaptions[3] = {"Maglia", "Pantaloncini", "Calzettoni"};
    for (int k = 0; k < 2; ++k) {
        const auto kk = static_cast<size_t>(k);
        QGroupBox* group = Group(this, kitCaptions[k]);
        auto* layout = new QHBoxLayout(group);
        auto* grid = new QGridLayout;
        layout->addLayout(grid, 1);
        m_views[kk] = new CKitCtrl(group, context.m_pRenderManager);
        m_views[kk]->setMinimumSize(180, 220);
        // The frame fills its view with no margins, so the last rendered bitmap covers the whole
        // preview.
        m_frames[kk] = new CShowBitmap(m_views[kk]);
        auto* frameLayout = new QVBoxLayout(m_views[kk]);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->addWidget(m_frames[kk]);
        layout->addWidget(m_views[kk], 1);
        int row = 0;
        // b counts buttons across all parts, with socks getting only two. This gives 0 to 2 for
        // the shirt, 3 to 5 for the shorts and 6 to 7 for the socks, which matches kColourSlot.
        int b = 0;
        for (int part = 0; part < 3; ++part) {
            grid->addWidget(Label(group, partCaptions[part]), row, 0);
            const int count = part == 2 ? 2 : 3;
            for (int c = 0; c < count; ++c, ++b) {
                // The accessible name joins the group title, the part and the button's number from
                // 1; c = 1 gives the suffix " 2".
                const QString name = group->title() + QStringLiteral(" - ") + Text(partCaptions[part]) +
                                     QStringLiteral(" %1").arg(c + 1);
                QPushButton* button = Button(group, name);
                button->setMinimumWidth(110);
                m_buttons[kk][static_cast<size_t>(b)] = button;
                grid->addWidget(button, row, 1 + c);
                connect(button, &QPushButton::clicked, this, [this, k, b] { ChooseColour(k, b); });
            }
            ++row;
        }
        // The lambdas below keep a reference into the club this page edits, so that club must
        // outlive the page's bindings.
        TKit& kit = m_club.m_Kit.m_aKit[k];
        const char* designCaptions[3] = {"Modello maglia", "Modello pantaloncini", "Modello calzettoni"};
        // These are the design maxima for shirt, shorts and socks, in the same order as
        // designCaptions.
        const int designMax[3] = {42, 12, 3};
        for (int d = 0; d < 3; ++d) {
            CSpinEditCtrl* spin = Spin(grid, row++, designCaptions[d], 0, designMax[d]);
            SetAccessibleCaption(spin, group->title() + QStringLiteral(" - ") + Text(designCaptions[d]));
            m_bindings.Number(
                spin, [&kit, d] { return static_cast<int>(kit.m_au8Design[d]); },
                [&kit, d](int v) { kit.m_au8Design[d] = static_cast<uint8_t>(v); });
            connect(spin, &CSpinEditCtrl::ValueChanged, this, [this, k] { KitEdited(k); });
        }
        QLabel* numberLabel = Label(group, "Colore numero maglia");
        auto* number = new QComboBox(group);
        numberLabel->setBuddy(number);
        SetAccessibleCaption(number, group->title() + QStringLiteral(" - ") + numberLabel->text());
        // Without a number colour list the combo stays empty, and ShowKits draws nothing.
        if (context.m_pNumberColours)
            for (size_t i = 0; i < context.m_pNumberColours->Count(); ++i)
                AddComboString(number, FromWin1252(context.m_pNumberColours->Name(i)), static_cast<uint32_t>(i));
        grid->addWidget(numberLabel, row, 0);
        grid->addWidget(number, row++, 1, 1, 3);
        m_bindings.Choice(number, [&kit] { return static_cast<int>(kit.m_u8NumberColour); },
                  [&kit](int v) { kit.m_u8NumberColour = static_cast<uint8_t>(v); });
        // activated fires only on a user choice, so setting the index during Load does not redraw.
        connect(number, &QComboBox::activated, this, [this, k] { KitEdited(k); });
        CSpinEditCtrl* badge = Spin(grid, row++, "Posizione stemma", 0, 255);
        SetAccessibleCaption(badge, group->title() + Text(" - Posizione stemma"));
        m_bindings.Number(
            badge, [&kit] { return static_cast<int>(kit.m_u8BadgePosition); },
            [&kit](int v) { kit.m_u8BadgePosition = static_cast<uint8_t>(v); });
        connect(badge, &CSpinEditCtrl::ValueChanged, this, [this, k] { KitEdited(k); });
        grid->setRowStretch(row, 1);
        kits->addWidget(group, 1);

        // The colour buttons keep their numbers in m_colour until stored.
        m_bindings.Add(
            [this, kk, &kit] {
                // Load copies the eight colour numbers of this kit from their kit slots into
                // m_colour. ChooseColour then edits m_colour only, and Store writes it back.
                for (size_t b2 = 0; b2 < kColourButtons; ++b2)
                    m_colour[kk][b2] = kit.m_au8Colour[kColourSlot[b2]];
            },
            [this, kk, &kit] {
                for (size_t b2 = 0; b2 < kColourButtons; ++b2)
                    kit.m_au8Colour[kColourSlot[b2]] = static_cast<uint8_t>(m_colour[kk][b2]);
            });
    }

    auto* original = Group(this, "Maglietta originale");
    auto* originalLayout = new QHBoxLayout(original);
    auto* kitIds = new QComboBox(original);
    SetAccessibleCaption(kitIds, original->title());
    // Each item reads as the name with its number in brackets, and that number, not the row, is
    // the item data the binding chooses by.
    if (context.m_pKitIds)
        for (size_t i = 0; i < context.m_pKitIds->Count(); ++i)
            AddComboString(kitIds,
                           FromWin1252(context.m_pKitIds->Name(i)) + QStringLiteral(" (%1)").arg(context.m_pKitIds->Number(i)),
                           static_cast<uint32_t>(context.m_pKitIds->Number(i)));
    originalLayout->addWidget(kitIds, 1);
    m_bindings.Choice(kitIds, [this] { return m_club.m_Kit.m_iBaseKit; },
              [this](int v) { m_club.m_Kit.m_iBaseKit = v; });
    // Changing the original kit redraws both kits but leaves m_iLive as it was.
    connect(kitIds, &QComboBox::activated, this, [this] { ShowKits(); });
    page->addWidget(original);
}

void CDlgClubShirts::KitEdited(int kit)
{
    // Setting controls during Load emits ValueChanged; those signals are ignored here, and Load
    // draws once at the end.
    if (m_bLoading)
        return;
    // The edited kit becomes the one drawn last.
    m_iLive = kit;
    ShowKits();
}

void CDlgClubShirts::Load()
{
    m_bLoading = true;
    CClubPage::Load();
    m_bLoading = false;
    // Colours are not driven by a control signal, so the buttons are refreshed after the bindings
    // have filled m_colour.
    ShowColours();
    ShowKits();
}

void CDlgClubShirts::ShowColours()
{
    for (size_t k = 0; k < 2; ++k)
        for (size_t b = 0; b < kColourButtons; ++b) {
            QPushButton* button = m_buttons[k][b];
            const int n = m_colour[k][b];
            const CTextList* list = m_ctx.m_pTeamColours;
            // A number with a matching row in the team colour list shows that row's first colour
            // and name. Any other number, such as -1 or one past Count(), shows as plain digits
            // with no icon.
            if (list && n >= 0 && static_cast<size_t>(n) < list->Count()) {
                button->setIcon(ColourSwatch(list->Colour(static_cast<size_t>(n), 0)));
                button->setText(FromWin1252(list->Name(static_cast<size_t>(n))));
            } else {
                button->setIcon(QIcon());
                button->setText(QString::number(n));
            }
        }
}

void CDlgClubShirts::ShowKits()
{
    // A page not shown draws when it is.
    if (!isVisible() || !m_ctx.m_pTeamColours || !m_ctx.m_pNumberColours)
        return;
    // What the controls show, not yet stored, is what the views draw.
    CClub shown = m_club;
    TClubKit& kit = m_club.m_Kit;
    const TClubKit saved = kit;
    // Store writes the controls into m_club; every binding on this page writes only inside
    // m_club.m_Kit. Copying that kit into shown and putting saved back therefore leaves m_club as
    // it was.
    m_bindings.Store();
    shown.m_Kit = kit;
    kit = saved;
    // There is one render window: each kit is drawn in turn and keeps its frame,
    // the kit edited last stays live.
    CRenderManager& manager = m_ctx.m_pRenderManager ? *m_ctx.m_pRenderManager : CRenderManager::Instance();
    // With m_iLive 0, kit 1 is drawn first and kit 0 last. The kit drawn last stays in the single
    // render window.
    for (int k : {1 - m_iLive, m_iLive}) {
        CKitCtrl* view = m_views[static_cast<size_t>(k)];
        view->ShowKit(MakeKitDescription(shown.m_Kit.m_aKit[k], shown.m_Kit.m_iBaseKit, *m_ctx.m_pTeamColours,
                                         *m_ctx.m_pNumberColours),
                      static_cast<uint32_t>(k + 1), true);
        // The frame is copied only when the renderer is loaded and the render succeeded. A null
        // frame leaves the previous bitmap showing.
        if (manager.IsLoaded() && view->TryRender()) {
            const QImage frame = RenderedFrame(manager);
            if (!frame.isNull())
                m_frames[static_cast<size_t>(k)]->ShowBitmap(frame);
        }
    }
}

void CDlgClubShirts::showEvent(QShowEvent* event)
{
    // The base handler runs first, and the kits are then drawn now that the page is visible, since
    // ShowKits does nothing while it is hidden.
    CClubPage::showEvent(event);
    // The views have their size now.
    ShowKits();
}

void CDlgClubShirts::ChooseColour(int kit, int b)
{
    if (!m_ctx.m_pTeamColours)
        return;
    // The reference points into m_colour, so the choice changes only the page's numbers; m_club
    // changes on the next Store.
    int& colour = m_colour[static_cast<size_t>(kit)][static_cast<size_t>(b)];
    CDlgClubShirtsColor dialog(*m_ctx.m_pTeamColours, colour, this);
    // A cancelled dialog, or one with no row chosen (Result() is -1), leaves the colour unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.Result() < 0)
        return;
    colour = dialog.Result();
    m_iLive = kit;
    ShowColours();
    ShowKits();
}
