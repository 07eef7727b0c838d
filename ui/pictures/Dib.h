#pragma once

#include <QImage>
#include <QRect>

#include <string>

class QPainter;

// A device-independent bitmap with its palette (for pictures with one): loaded
// from a file, drawn scaled where it is asked to go.
class CDib {
public:
    // Any bitmap Qt reads (BMP first of all); false leaves the bitmap empty.
    bool Load(const std::string& path);
    bool IsValid() const { return !m_Image.isNull(); }
    int Width() const { return m_Image.width(); }
    int Height() const { return m_Image.height(); }
    // The palette's colours; empty for a true-colour bitmap.
    QList<QRgb> Palette() const { return m_Image.colorTable(); }
    const QImage& Image() const { return m_Image; }
    void Draw(QPainter& painter, const QRect& target) const;
    void Clear() { m_Image = QImage(); }

private:
    QImage m_Image;
};

// The city picture of a club: fileName in the installation's "city" folder, found
// without regard to case; empty for an empty name or one that leaves the folder.
std::string CityPicturePath(const std::string& installDir, const std::string& fileName);
