#pragma once

#include "ui/controls/DialogB.h"

#include <QImage>

#include <map>
#include <set>
#include <string>

class CRenderManager;
class CShowBitmap;
class QComboBox;
class QListWidget;
class TCompleteWorld;

// The badge in its largest size through the renderer plug-in: the loose file under
// the installation's "badges" folder, else the entry of "badges.big"; null when
// neither can be read (or the plug-in is not loaded). renderManager: null for the
// program-wide one.
QImage LoadClubBadge(const std::string& installDir, CRenderManager* renderManager, const std::string& stored);

// Browse the badge pictures by country folder (template 225, "KORA Manager 07 -
// Sfoglia stemma"); the result is the path a club stores.
class CDlgClubBadgeManage : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 225, IDC_FOLDERS = 2250, IDC_FILES = 2251, IDC_COUNTRY = 2252 };

    // world and country: the country whose pictures are offered first (pictures
    // named after a club's id belong to the club's country).
    CDlgClubBadgeManage(const std::string& installDir, const std::string& current, CRenderManager* renderManager,
                        const TCompleteWorld* world = nullptr, int country = 0, QWidget* parent = nullptr);

    // After OK: "<folder>\\badge%d\\<file>".
    const std::string& Result() const { return m_strResult; }
    QComboBox* FolderCombo() const { return m_folders; }
    QComboBox* CountryCombo() const { return m_country; }
    QListWidget* FileList() const { return m_files; }
    CShowBitmap* Preview() const { return m_preview; }

    void OnOK() override;

private:
    void FillCountries();
    void FillFiles();
    void ShowPreview();
    std::string SelectedPath() const;

    std::string m_strInstallDir;
    CRenderManager* m_pRenderManager;
    std::map<std::string, std::set<std::string>> m_catalogue;
    const TCompleteWorld* m_pWorld;
    int m_iCountry;
    QComboBox* m_folders = nullptr;
    QComboBox* m_country = nullptr;
    QListWidget* m_files = nullptr;
    CShowBitmap* m_preview = nullptr;
    std::string m_strResult;
};
