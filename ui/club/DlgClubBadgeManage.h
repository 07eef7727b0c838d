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
    enum { IDD = 225, IDC_FOLDERS = 2250, IDC_FILES = 2251 };

    CDlgClubBadgeManage(const std::string& installDir, const std::string& current, CRenderManager* renderManager,
                        QWidget* parent = nullptr);

    // After OK: "<folder>\\badge%d\\<file>".
    const std::string& Result() const { return m_strResult; }
    QComboBox* FolderCombo() const { return m_folders; }
    QListWidget* FileList() const { return m_files; }
    CShowBitmap* Preview() const { return m_preview; }

    void OnOK() override;

private:
    void FillFiles();
    void ShowPreview();
    std::string SelectedPath() const;

    std::string m_strInstallDir;
    CRenderManager* m_pRenderManager;
    std::map<std::string, std::set<std::string>> m_catalogue;
    QComboBox* m_folders = nullptr;
    QListWidget* m_files = nullptr;
    CShowBitmap* m_preview = nullptr;
    std::string m_strResult;
};
