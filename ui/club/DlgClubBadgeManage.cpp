/*
 * Lets the user browse the badge catalogue by folder and country, preview a picture and return its
 * stored path. The catalogue maps each folder name to its set of file names; choosing a folder
 * refills the country combo and then the file list, and choosing a country refills the file list
 * only. Selecting a file previews it through LoadClubBadge. On OK the folder and file are joined
 * by CatalogueBadgePath into the result. The constructor preselects the folder and file taken from
 * the club's current path.
 */
#include "ui/club/DlgClubBadgeManage.h"

#include "common/CountrySlots.h"
#include "common/FileUtil.h"
#include "common/Language.h"
#include "world/World.h"
#include "persistence/BadgeFiles.h"
#include "persistence/QuillonBig.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/ShowBitmap.h"
#include "ui/pictures/PlayerImageCtrl.h"
#include "ui/pictures/RenderManager.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

// The badge in its largest size through the renderer plug-in: the loose file, else
// the archive's entry; null when neither can be read.
QImage LoadClubBadge(const std::string& installDir, CRenderManager* renderManager, const std::string& stored)
{
    // The given render manager is used, else the program-wide instance; without a loaded plug-in
    // or a path the result is a null image.
    CRenderManager& manager = renderManager ? *renderManager : CRenderManager::Instance();
    if (!manager.IsLoaded() || stored.empty())
        return {};
    std::string relative = BadgePathForSize(stored, kBadgeSizes[0]);
    std::string slashed = relative;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const std::string loose = ResolvePathNoCase(installDir + "/badges/" + slashed);
    std::error_code ec;
    // A loose file under "badges" takes precedence over the archive.
    if (std::filesystem::is_regular_file(loose, ec))
        return LoadPictureThroughPlugin(manager.Plugin(), loose);
    CQuillonBig archive;
    archive.SetSilent(true);
    std::string bytes;
    std::replace(relative.begin(), relative.end(), '/', '\\');
    if (!archive.Open(ResolvePathNoCase(installDir + "/badges.big")) ||
        !archive.ReadByName("Badges\\" + relative, true, bytes))
        return {};
    // Archive bytes go to the plug-in directly, without a temporary file.
    return LoadPictureBytesThroughPlugin(manager.Plugin(), bytes);
}


CDlgClubBadgeManage::CDlgClubBadgeManage(const std::string& installDir, const std::string& current,
                                         CRenderManager* renderManager, const TCompleteWorld* world, int country,
                                         QWidget* parent)
    : CDialogB(parent), m_strInstallDir(installDir), m_pRenderManager(renderManager),
      m_catalogue(BadgeCatalogue(installDir)), m_pWorld(world), m_iCountry(country)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Sfoglia stemma"));
    auto* layout = new QVBoxLayout(this);
    auto* folderLabel = new QLabel(FromWin1252("Cartella"), this);
    m_folders = new QComboBox(this);
    SetControlId(m_folders, IDC_FOLDERS);
    folderLabel->setBuddy(m_folders);
    SetAccessibleCaption(m_folders, folderLabel->text());
    auto* countryLabel = new QLabel(FromWin1252("Paese"), this);
    m_country = new QComboBox(this);
    SetControlId(m_country, IDC_COUNTRY);
    countryLabel->setBuddy(m_country);
    SetAccessibleCaption(m_country, countryLabel->text());
    auto* row = new QHBoxLayout;
    auto* badgeLabel = new QLabel(FromWin1252("Stemmi"), this);
    m_files = new QListWidget(this);
    SetControlId(m_files, IDC_FILES);
    badgeLabel->setBuddy(m_files);
    SetAccessibleCaption(m_files, badgeLabel->text());
    m_preview = new CShowBitmap(this);
    m_preview->setFixedSize(128, 128);
    row->addWidget(m_files, 1);
    row->addWidget(m_preview, 0, Qt::AlignTop);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(FromWin1252("Annulla"));
    for (QAbstractButton* b : buttons->buttons())
        SetAccessibleCaption(b, b->text());
    layout->addWidget(folderLabel);
    layout->addWidget(m_folders);
    layout->addWidget(countryLabel);
    layout->addWidget(m_country);
    layout->addWidget(badgeLabel);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    connect(m_files, &QListWidget::currentRowChanged, this, [this] { ShowPreview(); });

    // Folders appear in the catalogue's sorted key order.
    for (const auto& entry : m_catalogue)
        m_folders->addItem(QString::fromLatin1(entry.first.c_str()));
    // The folder and picture of the club's own path, when the catalogue has them.
    std::string lowered = current;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(lowered.begin(), lowered.end(), '/', '\\');
    const size_t cut = lowered.find('\\');
    const QString folder = QString::fromLatin1(lowered.substr(0, cut).c_str());
    const QString file = QString::fromLatin1(lowered.substr(lowered.rfind('\\') + 1).c_str());
    const int at = m_folders->findText(folder);
    // An unknown folder falls back to the first folder, or to none when the catalogue is empty.
    m_folders->setCurrentIndex(at >= 0 ? at : (m_folders->count() > 0 ? 0 : -1));
    // This is connected only after the folder is preselected, so the fills below run once,
    // explicitly and in order.
    connect(m_folders, &QComboBox::currentIndexChanged, this, [this] {
        FillCountries();
        FillFiles();
    });
    FillCountries();
    connect(m_country, &QComboBox::currentIndexChanged, this, [this] { FillFiles(); });
    FillFiles();
    // MatchFixedString matches without regard to case, so "17.TGA" in the list still selects
    // "17.tga".
    const QList<QListWidgetItem*> found = m_files->findItems(file, Qt::MatchFixedString);
    if (!found.isEmpty())
        m_files->setCurrentItem(found.first());
    setMinimumSize(420, 420);
}

void CDlgClubBadgeManage::FillCountries()
{
    // Blocked so that the list is not refilled while the combo is rebuilt; callers call FillFiles
    // afterwards.
    const QSignalBlocker block(m_country);
    m_country->clear();
    // Value 0 stands for all countries and is always the first entry.
    AddComboString(m_country, FromWin1252("Tutti i paesi"), 0);
    const auto entry = m_catalogue.find(m_folders->currentText().toStdString());
    std::set<int> countries;
    if (entry != m_catalogue.end())
        for (const std::string& file : entry->second)
            if (const int c = BadgeFileCountry(file); c > 0 && c < COUNTRY_COUNT)
                countries.insert(c);
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    for (int c : countries) {
        const char* name = m_pWorld ? m_pWorld->Country(c).m_aszName[language] : "";
        // Without a world, or with an empty country name, the country number is shown instead.
        AddComboString(m_country, *name ? FromWin1252(name) : QStringLiteral("%1").arg(c), static_cast<uint32_t>(c));
    }
    // The club's own country when the folder has pictures of it.
    if (!SelectComboValue(m_country, static_cast<uint32_t>(m_iCountry)))
        m_country->setCurrentIndex(0);
    // The combo is disabled when the folder has no picture tied to a country, leaving only "all
    // countries".
    m_country->setEnabled(!countries.empty());
}

void CDlgClubBadgeManage::FillFiles()
{
    m_files->clear();
    const auto entry = m_catalogue.find(m_folders->currentText().toStdString());
    if (entry == m_catalogue.end())
        return;
    const int country = static_cast<int>(ComboValue(m_country));
    for (const std::string& file : entry->second) {
        // Pictures not named after a club belong to every country.
        const int of = BadgeFileCountry(file);
        // Example: with country 5 chosen, files of country 5 and files of no country (a negative
        // value) are listed, and files of other countries are not.
        if (country == 0 || of < 0 || of == country)
            m_files->addItem(QString::fromLatin1(file.c_str()));
    }
    if (m_files->count() > 0)
        m_files->setCurrentRow(0);
}

std::string CDlgClubBadgeManage::SelectedPath() const
{
    // Empty when there is no file or folder selected; LoadClubBadge then returns a null image and
    // OnOK does nothing.
    if (!m_files->currentItem() || m_folders->currentIndex() < 0)
        return {};
    return CatalogueBadgePath(m_folders->currentText().toStdString(), m_files->currentItem()->text().toStdString());
}

void CDlgClubBadgeManage::ShowPreview()
{
    const QImage image = LoadClubBadge(m_strInstallDir, m_pRenderManager, SelectedPath());
    if (image.isNull())
        m_preview->Clear();
    else
        m_preview->ShowBitmap(image.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CDlgClubBadgeManage::OnOK()
{
    const std::string path = SelectedPath();
    // The club keeps at most 40 characters of a path.
    if (path.empty() || path.size() > 40)
        return;
    m_strResult = path;
    CDialogB::OnOK();
}
