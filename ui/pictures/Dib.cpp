/*
 * Loads a bitmap file into a QImage and draws it scaled into a rectangle. Also builds the path of
 * a club's city picture inside the installation folder.
 */
#include "ui/pictures/Dib.h"

#include "common/FileUtil.h"

#include <QPainter>

bool CDib::Load(const std::string& path)
{
    // The image is cleared first, so a failed load leaves it empty rather than keeping the
    // previous picture.
    m_Image = QImage();
    if (path.empty())
        return false;
    QImage image;
    if (!image.load(QString::fromStdString(path)))
        return false;
    m_Image = std::move(image);
    return true;
}

void CDib::Draw(QPainter& painter, const QRect& target) const
{
    if (!m_Image.isNull())
        painter.drawImage(target, m_Image);
}

std::string CityPicturePath(const std::string& installDir, const std::string& fileName)
{
    // Empty names, any name containing "..", and names starting with a slash or backslash give an
    // empty path. Backslashes become slashes, so "a\b.bmp" becomes installDir + "/city/a/b.bmp"
    // before the case-insensitive lookup.
    if (fileName.empty() || fileName.find("..") != std::string::npos || fileName[0] == '/' || fileName[0] == '\\')
        return {};
    std::string name = fileName;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return ResolvePathNoCase(installDir + "/city/" + name);
}
