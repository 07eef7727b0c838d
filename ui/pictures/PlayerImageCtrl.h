#pragma once

#include "renderer/RendererPlugin.h"
#include "ui/pictures/RenderManager.h"
#include "world/Player.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <string>

// The player's picture: nothing, his photograph, or his face drawn by the plug-in.
class CPlayerImageCtrl : public QWidget, public IRenderView {
    Q_OBJECT
public:
    enum Mode { MODE_NONE = 0, MODE_PHOTO = 1, MODE_FACE = 2 };
    // Where and how large the photograph is drawn.
    static constexpr int kPhotoX = 17, kPhotoY = 8, kPhotoSize = 160;

    explicit CPlayerImageCtrl(QWidget* parent = nullptr, CRenderManager* manager = nullptr);
    ~CPlayerImageCtrl() override;

    // Shows the player in the current mode (reloads). pictureName: his picture
    // name, when he has one.
    void SetPlayer(const CPlayer& player, const std::string& pictureName = {});
    void SetMode(int mode);
    int GetMode() const { return m_iMode; }

    // The photograph as loaded, colours multiplied by alpha; null when none.
    const QImage& Photo() const { return m_Photo; }
    // The file it came from.
    const std::string& PhotoPath() const { return m_strPhotoPath; }
    const KoraFace& Face() const { return m_Face; }
    bool HasRenderWindow() const;

    void RenderForPaint() override;

    // The face the plug-in is given for a player: his face id, or the generic
    // values (skin, hair colour, hair style, beard) when he has none.
    static KoraFace FaceOf(const CPlayer& player);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CRenderManager& Manager() const;
    void Release();
    void Load();
    void LoadPhoto();
    void ShowFace();

    CRenderManager* m_pManager;
    std::optional<CPlayer> m_Player;
    std::string m_strPictureName;
    int m_iMode = MODE_NONE;
    QImage m_Photo;
    std::string m_strPhotoPath;
    KoraFace m_Face{};
    KoraViewState m_State{};
};

// Reads a picture through the plug-in's image object: a plain one converted to 32
// bits, a packed one through its decoder. The result has its colours multiplied by
// alpha; null when the plug-in cannot load the file.
QImage LoadPictureThroughPlugin(KoraPlugin* plugin, const std::string& path);
// The same from the bytes of a picture file.
QImage LoadPictureBytesThroughPlugin(KoraPlugin* plugin, const std::string& bytes);
// A club's badge picture at one size (256, 128, 64 or 32): badgePath as stored with
// the club ("%d" for the size), found loose under badgeDir or in the badge archive
// "badges.big" of the working folder. Null when it is nowhere or cannot be read.
QImage LoadBadgePicture(KoraPlugin* plugin, const std::string& badgeDir, const std::string& badgePath, int size);
