/*
 * Shows and edits a club's badge path and its four colour slots. The badge is drawn through the
 * renderer plug-in after CBadgeFiles confirms the file exists. It is read from a loose file under
 * the installation, else from the badges.big archive by way of a temporary file. Each colour
 * picker is bound with its own load and store pair, so a stored value the picker cannot show
 * survives a store. Load refreshes the bindings and then the badge.
 */
#include "ui/club/ClubPageHelpers.h"
#include "ui/club/ClubPages.h"

#include "common/FileUtil.h"
#include "common/Text.h"
#include "persistence/BadgeFiles.h"
#include "persistence/QuillonBig.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/SelectColour.h"
#include "ui/controls/ShowBitmap.h"
#include "ui/pictures/PlayerImageCtrl.h"
#include "ui/pictures/RenderManager.h"
#include "world/ClubEditRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace ClubPage;

namespace {

// The badge in its largest size through the renderer plug-in: the loose file, else
// the archive's entry; null when neither can be read.
QImage LoadBadge(const TClubEditContext& ctx, const std::string& stored)
{
    // The context's render manager is used when it has one, else the program-wide instance.
    CRenderManager& manager = ctx.m_pRenderManager ? *ctx.m_pRenderManager : CRenderManager::Instance();
    if (!manager.IsLoaded() || stored.empty())
        return {};
    // Only the largest size, kBadgeSizes[0], is loaded; the caller scales it down.
    std::string relative = BadgePathForSize(stored, kBadgeSizes[0]);
    std::string slashed = relative;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    // Loose files use forward slashes and are matched without regard to case.
    const std::string loose = ResolvePathNoCase(ctx.m_strInstallDir + "/badges/" + slashed);
    std::error_code ec;
    if (std::filesystem::is_regular_file(loose, ec))
        return LoadPictureThroughPlugin(manager.Plugin(), loose);
    CQuillonBig archive;
    archive.SetSilent(true);
    std::string bytes;
    // Archive entries are named with backslashes under "Badges\".
    std::replace(relative.begin(), relative.end(), '/', '\\');
    if (!archive.Open(ResolvePathNoCase(ctx.m_strInstallDir + "/badges.big")) ||
        !archive.ReadByName("Badges\\" + relative, true, bytes))
        return {};
    // The plug-in reads pictures from files only.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kora-badge-XXXXXX.tga"));
    if (!file.open() || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return {};
    // The bytes are flushed to disk before the plug-in opens the file by name; the temporary file
    // is removed only when this function returns.
    file.flush();
    return LoadPictureThroughPlugin(manager.Plugin(), QFile::encodeName(file.fileName()).toStdString());
}

}  // namespace

CDlgClubBadge::CDlgClubBadge(CClub& club, const TClubEditContext& context, CDlgClubParent* parent)
    : CClubPage(club, context, parent)
{
    auto* page = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    page->addLayout(left, 1);

    auto* badge = Group(this, "Stemma");
    auto* badgeGrid = new QGridLayout(badge);
    m_path = Edit(badgeGrid, 0, "Percorso stemma");
    m_state = new QLabel(badge);
    badgeGrid->addWidget(m_state, 1, 0, 1, 2);
    m_picture = new CShowBitmap(badge);
    m_picture->setMinimumSize(128, 128);
    badgeGrid->addWidget(m_picture, 2, 0, 1, 2, Qt::AlignHCenter);
    m_bindings.Text(m_path, [this] { return m_club.m_szBadge; }, sizeof m_club.m_szBadge);
    // The picture follows the path as it is typed.
    connect(m_path, &QLineEdit::editingFinished, this, [this] {
        // The path is stored into the club first because ShowBadge reads m_club.m_szBadge, not the
        // edit.
        m_bindings.Store();
        ShowBadge();
    });
    left->addWidget(badge);

    auto* colours = Group(this, "Colori del club");
    auto* colourGrid = new QGridLayout(colours);
    const char* captions[4] = {"Colore squadra", "Colore articoli promozionali", "Colore intestazione",
                               "Colore sfondo"};
    const int colourSlots[4] = {CLUB_COLOUR_TEAM, CLUB_COLOUR_MERCHANDISE, CLUB_COLOUR_HEADER, CLUB_COLOUR_BACKGROUND};
    for (int i = 0; i < 4; ++i) {
        QLabel* label = Label(colours, captions[i]);
        auto* picker = new CSelectColour(colours);
        picker->setMinimumWidth(240);
        label->setBuddy(picker);
        SetAccessibleCaption(picker, label->text());
        colourGrid->addWidget(label, i, 0);
        colourGrid->addWidget(picker, i, 1);
        m_colours[static_cast<size_t>(i)] = picker;
        const int slot = colourSlots[i];
        // Team and merchandise colours come from their own lists when the context has them; the
        // header and background colours take column 0 or 1 of the GUI colour table.
        if (slot == CLUB_COLOUR_TEAM && context.m_pTeamColours)
            picker->FillFromTeamColours(*context.m_pTeamColours, -1);
        else if (slot == CLUB_COLOUR_MERCHANDISE && context.m_pMerchandiseColours)
            picker->FillFromTeamColours(*context.m_pMerchandiseColours, -1);
        else if (context.m_pGuiColours)
            picker->FillFromTable(*context.m_pGuiColours, slot == CLUB_COLOUR_HEADER ? 0 : 1, -1, -1);
        // Only the entries the club record keeps through a reload are offered.
        for (int item = picker->count() - 1; item >= 0; --item)
            if (picker->ItemIndex(item) > ClubColourLimit(slot))
                picker->removeItem(item);
        // Holds the picker row shown at the last load, shared by the two lambdas below.
        auto shown = std::make_shared<int>(-1);
        m_bindings.Add(
            [this, picker, slot, shown] {
                if (!picker->SelectIndex(m_club.m_au8BadgeSettings[slot]))
                    picker->setCurrentIndex(-1);
                *shown = picker->currentIndex();
            },
            [this, picker, slot, shown] {
                // Only a changed, non-empty choice is written back. Example: when the club holds a
                // colour the picker lacks, the picker shows row -1; unless the user picks a
                // colour, the stored value stays as it was.
                if (picker->currentIndex() != *shown && picker->currentIndex() >= 0)
                    m_club.m_au8BadgeSettings[slot] = static_cast<uint8_t>(picker->ItemIndex(picker->currentIndex()));
            });
    }
    colourGrid->setColumnStretch(2, 1);
    left->addWidget(colours);
    left->addStretch(1);
}

void CDlgClubBadge::Load()
{
    CClubPage::Load();
    ShowBadge();
}

void CDlgClubBadge::ShowBadge()
{
    const std::string stored = m_club.m_szBadge;
    const CBadgeFiles files(m_ctx.m_strInstallDir);
    // The archive or folder is checked first, so LoadBadge runs only for a path that exists.
    const bool exists = !stored.empty() && files.Exists(BadgePathForSize(stored, kBadgeSizes[0]));
    // String 789 with the path when there is no such file.
    m_state->setText(exists ? FromWin1252(stored)
                            : FromWin1252(StrFormat("%s -%s!", stored.c_str(), " Non disponibile")));
    const QImage image = exists ? LoadBadge(m_ctx, stored) : QImage();
    // A missing file, or one the plug-in cannot read, clears the picture.
    if (image.isNull())
        m_picture->Clear();
    else
        m_picture->ShowBitmap(image.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
