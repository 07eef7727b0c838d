/*
 * Shows a player as a photo or as a face drawn by the renderer plug-in. SetPlayer and SetMode both
 * call Release, which drops the photo and detaches from the render manager, and then Load for the
 * current mode. In photo mode the first candidate path that decodes is painted into a fixed
 * square. In face mode the shared render window is attached and the plug-in draws. The free
 * functions load pictures and badges through the plug-in's image objects: packed "TPI" images are
 * decoded and all others converted to 32-bit ARGB, and both results end up premultiplied.
 */
#include "ui/pictures/PlayerImageCtrl.h"

#include "persistence/BadgeFiles.h"
#include "persistence/QuillonBig.h"
#include "world/PlayerPicture.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Each colour channel times alpha / 255, so the picture blends per pixel.
QImage Premultiplied(const uint32_t* pixels, int width, int height)
{
    // Example: pixel 0x80FF4000 has a = 128, red 255*128/255 = 128, green 64*128/255 = 32 and blue
    // 0, which gives 0x80802000.
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
        const uint32_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            const auto mul = [a](uint32_t c) { return (c * a) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    return out;
}

}  // namespace

namespace {

// Reads what the image object loaded: converted when plain, decoded when packed.
QImage ThroughPlugin(KoraPlugin* plugin, const std::function<int(KoraImage*)>& load)
{
    if (!plugin)
        return {};
    // Once created, the image object is released at the end on every path.
    KoraImage* image = plugin->ops->create_image(plugin);
    if (!image)
        return {};
    QImage result;
    if (load(image)) {
        // The format name alone decides between the packed decoder and plain conversion.
        if (std::strcmp(image->ops->format_name(image), "TPI") == 0) {
            KoraPackedDecoder* decoder = plugin->ops->create_decoder(plugin, image);
            KoraDecodedPicture decoded{};
            if (decoder && plugin->ops->decode(plugin, decoder, 125, 1, &decoded) && decoded.pixels &&
                decoded.width > 0 && decoded.height > 0)
                result = Premultiplied(decoded.pixels, decoded.width, decoded.height);
            if (decoder)
                plugin->ops->free_decoder(plugin, decoder);
        } else {
            uint16_t width = 0, height = 0;
            image->ops->size(image, &width, &height);
            // Zero width or height gives an empty vector, and the check below skips the
            // conversion.
            std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
            // Asks for 32-bit pixels with alpha in bits 24-31, red in 16-23, green in 8-15 and
            // blue in 0-7, the layout Premultiplied expects.
            const KoraPixelFormat format{0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u, 32};
            if (width > 0 && height > 0 && image->ops->convert(image, pixels.data(), &format))
                result = Premultiplied(pixels.data(), width, height);
        }
    }
    image->ops->release(image);
    return result;
}

}  // namespace

QImage LoadPictureThroughPlugin(KoraPlugin* plugin, const std::string& path)
{
    if (path.empty())
        return {};
    return ThroughPlugin(plugin, [&path](KoraImage* image) { return image->ops->load(image, path.c_str()); });
}

QImage LoadPictureBytesThroughPlugin(KoraPlugin* plugin, const std::string& bytes)
{
    // The length is passed to the plug-in as uint32_t, so larger buffers are refused.
    if (bytes.empty() || bytes.size() > UINT32_MAX)
        return {};
    return ThroughPlugin(plugin, [&bytes](KoraImage* image) {
        return image->ops->load_memory(image, bytes.data(), static_cast<uint32_t>(bytes.size()));
    });
}

QImage LoadBadgePicture(KoraPlugin* plugin, const std::string& badgeDir, const std::string& badgePath, int size)
{
    // The badge path for the requested size, with backslashes turned into slashes before
    // ReadBadge.
    std::string relative = BadgePathForSize(badgePath, size);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::string bytes;
    // Without a plug-in, or when the badge cannot be read, the result is a null image.
    if (!plugin || !ReadBadge(badgeDir, relative, bytes))
        return {};
    return LoadPictureBytesThroughPlugin(plugin, bytes);
}

CPlayerImageCtrl::CPlayerImageCtrl(QWidget* parent, CRenderManager* manager) : QWidget(parent), m_pManager(manager)
{
    // The minimum size fits the photo square with its kPhotoX and kPhotoY margins on both sides.
    setMinimumSize(kPhotoX * 2 + kPhotoSize, kPhotoY * 2 + kPhotoSize);
}

CPlayerImageCtrl::~CPlayerImageCtrl() { Release(); }

CRenderManager& CPlayerImageCtrl::Manager() const
{
    return m_pManager ? *m_pManager : CRenderManager::Instance();
}

bool CPlayerImageCtrl::HasRenderWindow() const
{
    return Manager().IsAttached() && Manager().AttachedView() == this;
}

KoraFace CPlayerImageCtrl::FaceOf(const CPlayer& player)
{
    // With a nonzero face id, only the id is set and the look fields stay zero.
    KoraFace face{};
    face.face_id = player.m_iStarheadId;
    if (face.face_id == 0) {
        // The record keeps hair colour, skin, hair style, beard.
        face.skin = player.m_au8Look[1];
        face.hair_colour = player.m_au8Look[0];
        face.hair_style = player.m_au8Look[2];
        face.beard = player.m_au8Look[3];
    }
    return face;
}

void CPlayerImageCtrl::SetPlayer(const CPlayer& player, const std::string& pictureName)
{
    m_Player = player;
    m_strPictureName = pictureName;
    Release();
    Load();
}

void CPlayerImageCtrl::SetMode(int mode)
{
    // Out-of-range modes fall back to MODE_NONE. Release runs before the switch, so the old mode's
    // render window is detached.
    if (mode < MODE_NONE || mode > MODE_FACE)
        mode = MODE_NONE;
    Release();
    m_iMode = mode;
    Load();
}

void CPlayerImageCtrl::Release()
{
    m_Photo = QImage();
    m_strPhotoPath.clear();
    // Same rule as the destructor: uses the given manager, or the program-wide one only if it
    // already exists.
    if (CRenderManager* manager = m_pManager ? m_pManager : CRenderManager::Existing())
        manager->Detach(this);
    update();
}

void CPlayerImageCtrl::Load()
{
    // Without a player, nothing is loaded and the view stays empty.
    if (!m_Player)
        return;
    if (m_iMode == MODE_PHOTO)
        LoadPhoto();
    else if (m_iMode == MODE_FACE)
        ShowFace();
    update();
}

void CPlayerImageCtrl::LoadPhoto()
{
    CRenderManager& manager = Manager();
    if (!manager.IsLoaded())
        return;
    // The first candidate that loads wins, and its path is kept in m_strPhotoPath.
    for (int i = 0; i < PLAYER_PICTURE_CANDIDATES; ++i) {
        const std::string path = PlayerPictureCandidates(*m_Player, manager.InstallDir(), m_strPictureName, i);
        QImage photo = LoadPictureThroughPlugin(manager.Plugin(), path);
        if (!photo.isNull()) {
            m_Photo = std::move(photo);
            m_strPhotoPath = path;
            return;
        }
    }
}

void CPlayerImageCtrl::ShowFace()
{
    CRenderManager& manager = Manager();
    // The face is worked out even when the plug-in is not loaded, so m_Face always matches the
    // player.
    m_Face = FaceOf(*m_Player);
    if (!manager.IsLoaded())
        return;
    KoraPlugin* plugin = manager.Plugin();
    manager.Attach(this, this);
    plugin->ops->set_background(plugin, 0xFF2020C0u);
    show();
    plugin->ops->show_face(plugin, &m_State, &m_Face);
}

void CPlayerImageCtrl::RenderForPaint()
{
    // Only face mode renders on paint requests. Photos are drawn in paintEvent.
    if (m_iMode == MODE_FACE && Manager().IsLoaded())
        Manager().Plugin()->ops->render_frame(Manager().Plugin());
}

void CPlayerImageCtrl::paintEvent(QPaintEvent*)
{
    if (m_iMode != MODE_PHOTO || m_Photo.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole photo is scaled into the kPhotoSize square, whatever its own size.
    painter.drawImage(QRect(kPhotoX, kPhotoY, kPhotoSize, kPhotoSize), m_Photo, m_Photo.rect());
}

void CPlayerImageCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (HasRenderWindow())
        Manager().Attach(this, this);
}
