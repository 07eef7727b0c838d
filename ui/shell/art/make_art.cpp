// Draws the editor's pictures (icon, logo, splash, background) into the folder
// given on the command line. The PNG files it writes are committed beside it and
// embedded through art.qrc; run it again after changing a drawing:
//   ninja -C build kora-make-art && QT_QPA_PLATFORM=offscreen build/ui/kora-make-art ui/shell/art
#include "ui/shell/Background.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// The palette shared by the drawings below: greens for the grass, chalk for the markings and text,
// gold for the icon border and the splash rule.
const QColor kGrassDark(18, 84, 46);
const QColor kGrassLight(36, 128, 68);
const QColor kChalk(246, 248, 240);
const QColor kGold(232, 186, 64);
const QString kFontFamily = QStringLiteral("DejaVu Sans");

QImage Canvas(int width, int height)
{
    // Every canvas from here starts fully transparent, so whatever a drawing leaves untouched,
    // such as the corners outside the icon's rounded tile or the logo's ground, stays see-through
    // in the PNG.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Pitch markings (touch lines, halfway line, centre circle and spot, penalty
// areas) scaled into rect.
void DrawPitchLines(QPainter& p, const QRectF& rect, qreal penWidth, const QColor& colour)
{
    // save and restore bracket the pen and brush changes, so the caller's painter state is the
    // same afterwards.
    p.save();
    p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
    const QPointF centre = rect.center();
    p.drawLine(QPointF(centre.x(), rect.top()), QPointF(centre.x(), rect.bottom()));
    // The proportions are fixed fractions of rect: the circle's radius is 22% of its height and
    // each penalty area is 14% of its width and 50% of its height. On the 256 px icon the rect is
    // about 174x123, so the radius comes to about 27 px.
    const qreal radius = rect.height() * 0.22;
    p.drawEllipse(centre, radius, radius);
    const qreal areaW = rect.width() * 0.14;
    const qreal areaH = rect.height() * 0.5;
    p.drawRect(QRectF(rect.left(), centre.y() - areaH / 2, areaW, areaH));
    p.drawRect(QRectF(rect.right() - areaW, centre.y() - areaH / 2, areaW, areaH));
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // The centre spot is a filled disc of 1.2 pen widths, drawn with no pen so that no outline
    // makes it larger.
    p.drawEllipse(centre, penWidth * 1.2, penWidth * 1.2);
    p.restore();
}

// Mown stripes in two greens across rect.
void DrawGrass(QPainter& p, const QRectF& rect, int stripes)
{
    const qreal w = rect.width() / stripes;
    for (int i = 0; i < stripes; ++i) {
        // Each stripe is one pixel wider than its share so that rounding at fractional edges
        // leaves no gap between stripes; even stripes get the lighter green and odd stripes the
        // dark one.
        p.fillRect(QRectF(rect.left() + i * w, rect.top(), w + 1, rect.height()),
                   i % 2 ? kGrassDark : kGrassDark.lighter(112));
    }
}

// A rounded green tile with the pitch on it: the window icon.
QImage DrawIcon(int size)
{
    QImage image = Canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath tile;
    // The tile is inset by 3% on each side and its corner radius is 18% of the size; at 256 px
    // that is a square of about 240.6 px with 46 px corners.
    tile.addRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18, s * 0.18);
    // The clip keeps the grass and the shine inside the rounded corners. It is switched off before
    // the markings and the gold outline, which lies on the tile's edge.
    p.setClipPath(tile);
    DrawGrass(p, QRectF(0, 0, s, s), 6);
    QRadialGradient shine(QPointF(s * 0.3, s * 0.2), s * 0.9);
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(QRectF(0, 0, s, s), shine);
    p.setClipping(false);
    // qMax keeps the lines visible on small icons: the markings never get thinner than 1.5 px and
    // the border never thinner than 1 px. At 256 px they are about 9 px and 6.4 px.
    DrawPitchLines(p, QRectF(s * 0.16, s * 0.26, s * 0.68, s * 0.48), qMax(1.5, s * 0.035), kChalk);
    p.setPen(QPen(kGold, qMax(1.0, s * 0.025)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
    return image;
}

QFont Font(int pixelSize, QFont::Weight weight)
{
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// The icon with the name beside it, on a transparent ground.
QImage DrawLogo()
{
    // The canvas is a fixed 360x96: the 80 px icon sits at an 8 px margin and both text lines
    // start at x 100, to the right of it.
    QImage image = Canvas(360, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(QPointF(8, 8), DrawIcon(80));
    p.setPen(kGrassDark);
    p.setFont(Font(34, QFont::Bold));
    p.drawText(QRectF(100, 10, 260, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KORA"));
    p.setPen(QColor(60, 60, 60));
    p.setFont(Font(20, QFont::Normal));
    p.drawText(QRectF(100, 50, 260, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Manager 07"));
    return image;
}

// The splash: a dark pitch seen from above with the name over it.
QImage DrawSplash()
{
    const int w = 560;
    const int h = 320;
    // The splash canvas is not cleared to transparent, because the grass stripes cover every pixel
    // and make the picture opaque.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawGrass(p, QRectF(0, 0, w, h), 10);
    // The shade darkens towards the bottom, with alpha 30 at the top, 90 at 55% of the height and
    // 170 at the bottom, so the light text in the lower part stands out from the grass.
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, QColor(0, 0, 0, 30));
    shade.setColorAt(0.55, QColor(0, 0, 0, 90));
    shade.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(image.rect(), shade);
    DrawPitchLines(p, QRectF(28, 24, w - 56, h - 48), 3, QColor(255, 255, 255, 70));

    p.drawImage(QPointF(48, 70), DrawIcon(96));
    p.setPen(kChalk);
    p.setFont(Font(54, QFont::Bold));
    p.drawText(QRectF(164, 62, w - 180, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KORA"));
    p.setFont(Font(30, QFont::Normal));
    p.drawText(QRectF(166, 122, w - 180, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Manager 07"));

    p.fillRect(QRectF(48, 198, w - 96, 3), kGold);
    p.setFont(Font(18, QFont::DemiBold));
    p.drawText(QRectF(48, 210, w - 96, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Editor del database"));
    p.setPen(QColor(255, 255, 255, 170));
    p.setFont(Font(13, QFont::Normal));
    p.drawText(QRectF(48, 240, w - 96, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Caricamento in corso..."));
    p.setPen(QPen(QColor(0, 0, 0, 160), 2));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn one pixel in from the edge so that the image border does not clip half of
    // the 2 px pen.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return image;
}

// Prints each written file's path and size on standard output, or the path that failed on standard
// error, and returns whether the write succeeded.
bool Save(const QImage& image, const QDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // QFont and text drawing need a QGuiApplication, so it is created before anything is drawn.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kora-make-art <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // ok stands to the right of &&, so every Save still runs after an earlier one fails; the exit
    // status is 1 if any file failed and 2 for a wrong argument count.
    bool ok = Save(DrawIcon(256), dir, "icon.png");
    ok = Save(DrawLogo(), dir, "logo.png") && ok;
    ok = Save(DrawSplash(), dir, "splash.png") && ok;
    ok = Save(SharedBackground().toImage(), dir, "background.png") && ok;
    return ok ? 0 : 1;
}
