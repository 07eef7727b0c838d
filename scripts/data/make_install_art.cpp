// Draws the art of an installation from its database and writes it in the game's
// formats: a badge for every club (a shield in its colours with its initials, in the
// four badge sizes; the first club of each country as loose files under "badges",
// the others only in "badges.big"), the 24 generic badges (in "badges.big"), the
// game archive "data/zdata_06.big", a city picture per club under "city", and
// photographs of a few players. The clubs' badge paths, city pictures and two
// players' agency picture ids are set to match, and the database is saved.
// Everything is drawn from the data, so the same database gives the same files:
//   scripts/data/make_install_art.sh            (builds and runs it on data/install)
#include "TestCompressor.h"  // the byte-code compressor the tests use
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "persistence/TextLists.h"
#include "renderer/Painters.h"
#include "world/Club.h"
#include "world/Country.h"
#include "world/Installation.h"
#include "world/KitDescription.h"
#include "world/Player.h"
#include "world/PlayerPicture.h"
#include "world/World.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kSizes[4] = {256, 128, 64, 32};

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Put16(std::string& out, int v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutBE32(std::string& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Bgra(std::string& out, QRgb p)
{
    out += static_cast<char>(qBlue(p));
    out += static_cast<char>(qGreen(p));
    out += static_cast<char>(qRed(p));
    out += static_cast<char>(qAlpha(p));
}

// A 32-bit TGA with alpha, top row first; run-length encoded when rle is set.
std::string Tga(const QImage& source, bool rle)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    std::string out(18, '\0');
    out[2] = static_cast<char>(rle ? 10 : 2);
    out[12] = static_cast<char>(image.width() & 0xFF);
    out[13] = static_cast<char>(image.width() >> 8);
    out[14] = static_cast<char>(image.height() & 0xFF);
    out[15] = static_cast<char>(image.height() >> 8);
    out[16] = 32;
    out[17] = 0x28;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const int w = image.width();
        if (!rle) {
            for (int x = 0; x < w; ++x)
                Bgra(out, row[x]);
            continue;
        }
        int x = 0;
        while (x < w) {
            int run = 1;
            while (x + run < w && run < 128 && row[x + run] == row[x])
                ++run;
            if (run >= 2) {
                out += static_cast<char>(0x80 | (run - 1));
                Bgra(out, row[x]);
                x += run;
                continue;
            }
            int raw = 1;
            while (x + raw < w && raw < 128 && !(x + raw + 1 < w && row[x + raw] == row[x + raw + 1]))
                ++raw;
            out += static_cast<char>(raw - 1);
            for (int i = 0; i < raw; ++i)
                Bgra(out, row[x + i]);
            x += raw;
        }
    }
    return out;
}

// An 8-bit bitmap with the run-length compression of the format: flat pictures
// stay a few kilobytes.
std::string Rle8Bmp(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QList<QRgb> palette = image.colorTable();
    std::string bits;
    for (int y = image.height() - 1; y >= 0; --y) {  // bottom row first
        const uchar* row = image.constScanLine(y);
        int x = 0;
        while (x < image.width()) {
            int run = 1;
            while (x + run < image.width() && run < 255 && row[x + run] == row[x])
                ++run;
            bits += static_cast<char>(run);
            bits += static_cast<char>(row[x]);
            x += run;
        }
        bits += '\0';
        bits += '\0';  // end of line
    }
    bits += '\0';
    bits += '\1';  // end of bitmap
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * 4;
    const uint32_t offset = 14 + 40 + paletteBytes;
    std::string out = "BM";
    Put32(out, offset + static_cast<uint32_t>(bits.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(image.width()));
    Put32(out, static_cast<uint32_t>(image.height()));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 1);  // BI_RLE8
    Put32(out, static_cast<uint32_t>(bits.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    for (QRgb c : palette) {
        out += static_cast<char>(qBlue(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qRed(c));
        out += '\0';
    }
    return out + bits;
}

// A "BIGF" archive: header, index (offset, size, name; big-endian numbers), data.
std::string BigArchive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    uint32_t indexSize = 16;
    for (const auto& e : entries)
        indexSize += 8 + static_cast<uint32_t>(e.first.size()) + 1;
    std::string index, data;
    for (const auto& e : entries) {
        PutBE32(index, indexSize + static_cast<uint32_t>(data.size()));
        PutBE32(index, static_cast<uint32_t>(e.second.size()));
        index += e.first;
        index += '\0';
        data += e.second;
    }
    std::string out = "BIGF";
    PutBE32(out, indexSize + static_cast<uint32_t>(data.size()));
    PutBE32(out, static_cast<uint32_t>(entries.size()));
    PutBE32(out, indexSize);
    return out + index + data;
}

QColor Colour(uint32_t rgb) { return QColor::fromRgb(rgb & 0xFFFFFF); }

// A shield: field in the first colour, a band in the second, the initials on top.
QImage Shield(int size, const QColor& first, const QColor& second, const QString& initials, int style)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Smooth edges where they show; the large sizes stay crisp without them, and
    // their flat rows pack far smaller.
    const bool smooth = size <= 64;
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
    p.scale(size / 256.0, size / 256.0);
    QPainterPath shield;
    shield.moveTo(40, 28);
    shield.lineTo(216, 28);
    shield.lineTo(216, 130);
    shield.cubicTo(216, 190, 170, 218, 128, 236);
    shield.cubicTo(86, 218, 40, 190, 40, 130);
    shield.closeSubpath();
    const QColor edge = first.lightness() > 200 && second.lightness() > 200 ? QColor(40, 40, 40) : QColor(30, 30, 30);
    p.fillPath(shield, first);
    p.save();
    p.setClipPath(shield);
    switch (style % 4) {
    case 0:  // band across
        p.fillRect(QRectF(40, 96, 176, 54), second);
        break;
    case 1:  // halves
        p.fillRect(QRectF(128, 28, 88, 210), second);
        break;
    case 2:  // stripes
        for (int i = 0; i < 5; i += 2)
            p.fillRect(QRectF(40 + 176.0 * (i + 1) / 6 - 176.0 / 12, 28, 176.0 / 6, 210), second);
        break;
    default:  // chief
        p.fillRect(QRectF(40, 28, 176, 62), second);
        break;
    }
    p.restore();
    p.setPen(QPen(edge, 10));
    p.drawPath(shield);
    // The initials on a round plate, so that they read on any field.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 240));
    p.drawEllipse(QPointF(128, 128), 62, 62);
    p.setPen(QPen(edge, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(128, 128), 62, 62);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(initials.size() > 2 ? 44 : 58);
    if (!smooth)
        font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(first.lightness() > 220 ? second : first);
    p.drawText(QRectF(66, 66, 124, 124), Qt::AlignCenter, initials);
    return image;
}

// Up to three initials of a club name, plain capitals.
QString Initials(const char* name)
{
    QString out;
    bool start = true;
    for (const char* c = name; *c && out.size() < 3; ++c) {
        const char ch = *c;
        if (ch == ' ' || ch == '-' || ch == '.') {
            start = true;
            continue;
        }
        if (start) {
            const std::string one = PlainPictureName(std::string(1, ch));
            if (!one.empty() && std::isalpha(static_cast<unsigned char>(one[0])))
                out += QChar::fromLatin1(static_cast<char>(std::toupper(static_cast<unsigned char>(one[0]))));
            start = false;
        }
    }
    return out.isEmpty() ? QStringLiteral("FC") : out;
}

// A town's skyline under its sky: houses, a tower, the stadium's roof.
QImage CityPicture(uint32_t seed, const QColor& roof)
{
    QImage image(160, 100, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(150, 190, 230));
    p.fillRect(QRect(0, 70, 160, 30), QColor(70, 130, 70));
    uint32_t s = seed * 2654435761u + 12345;
    const auto next = [&s](int n) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    };
    int x = 0;
    while (x < 160) {
        const int w = 10 + next(16), h = 14 + next(36);
        const QColor wall = QColor::fromHsv(20 + next(30), 40 + next(60), 150 + next(80));
        p.fillRect(QRect(x, 76 - h, w, h), wall);
        for (int wy = 76 - h + 5; wy < 66; wy += 10)
            p.fillRect(QRect(x + 3, wy, w - 6, 3), QColor(60, 70, 90));
        x += w + next(4);
    }
    const int tower = 20 + next(110);
    p.fillRect(QRect(tower, 14, 10, 62), QColor(170, 150, 120));
    p.fillRect(QRect(tower - 2, 10, 14, 6), roof);
    p.fillRect(QRect(0, 76, 160, 24), QColor(70, 130, 70));
    p.fillRect(QRect(100, 62, 56, 14), roof);
    return image;
}

// A head-and-shoulders photograph drawn with the renderer's face painter, on a
// round backdrop with transparent corners.
QImage Photo(const CPlayer& player)
{
    std::vector<uint32_t> pixels(160 * 160, 0xFF5A6E8Cu);
    kora_renderer::Canvas canvas(pixels.data(), 160, 160, 160);
    KoraFace face{};
    face.skin = player.m_au8Look[1];
    face.hair_colour = player.m_au8Look[0];
    face.hair_style = player.m_au8Look[2];
    face.beard = player.m_au8Look[3];
    kora_renderer::PaintFace(canvas, face);
    QImage image(160, 160, QImage::Format_ARGB32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            const double d = std::hypot(x - 79.5, y - 79.5);
            const int alpha = d < 76 ? 255 : d < 80 ? static_cast<int>(255 * (80 - d) / 4) : 0;
            const uint32_t c = pixels[static_cast<size_t>(y) * 160 + static_cast<size_t>(x)];
            image.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), alpha));
        }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kora-make-install-art INSTALL_DIR\n");
        return 2;
    }
    const fs::path install = argv[1];
    CTextList teamColours;
    if (!teamColours.Load((install / "database/ita/TeamColour.txt").string())) {
        std::fprintf(stderr, "cannot read the kit colours of %s\n", argv[1]);
        return 1;
    }
    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    if (!LoadInstallation(world, install.string())) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }

    std::vector<std::pair<std::string, std::string>> badgeEntries;
    int loose = 0, packed = 0, cities = 0;
    std::vector<CPlayer*> photographed;
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        CCountry& country = world.Country(c);
        bool first = true;
        for (const auto& [id, club] : country.Clubs()) {
            if (club->IsNationalTeam())
                continue;
            const uint32_t own = id & ~CLUB_RESERVE_FLAG;
            const TKit& home = club->m_Kit.m_aKit[0];
            QColor a = Colour(KitColour(teamColours, home.m_au8Colour[0]));
            QColor b = Colour(KitColour(teamColours, home.m_au8Colour[1]));
            if (a == b)
                b = a.lightness() > 128 ? QColor(20, 20, 20) : QColor(245, 245, 245);
            const QString initials = Initials(club->m_aszName[4][0] ? club->m_aszName[4] : club->m_aszName[1]);
            const std::string relative = StrFormat("club\\badge%%d\\%08x.tga", own);
            for (int size : kSizes) {
                const QImage badge = Shield(size, a, b, initials, static_cast<int>(own % 4));
                const std::string file = StrFormat("club\\badge%d\\%08x.tga", size, own);
                if (first) {
                    Write(install / "badges" / StrFormat("club/badge%d/%08x.tga", size, own), Tga(badge, true));
                    ++loose;
                } else {
                    badgeEntries.emplace_back("Badges\\" + file, Tga(badge, true));
                    ++packed;
                }
            }
            CopyFixedText(club->m_szBadge, relative);
            club->m_strCityPicture = StrFormat("%08x.bmp", own);
            Write(install / "city" / club->m_strCityPicture, Rle8Bmp(CityPicture(own, b)));
            ++cities;
            if (first && photographed.size() < 4) {
                for (int m = 0; m < club->MemberCount(); ++m)
                    if (CPlayer* p = world.Persons().Find(club->Member(m)); p && p->IsPlayer()) {
                        photographed.push_back(p);
                        break;
                    }
            }
            first = false;
        }
    }

    // The generic badges, drawn in their colours: "bl_sw" blue and black, ...
    const std::map<std::string, QColor> named = {
        {"bl", QColor(30, 70, 190)}, {"sw", QColor(20, 20, 20)},   {"gr", QColor(30, 140, 60)},
        {"ro", QColor(200, 30, 30)}, {"ws", QColor(245, 245, 245)}, {"ge", QColor(240, 200, 30)},
        {"dro", QColor(130, 20, 40)}, {"hbl", QColor(120, 180, 230)}, {"or", QColor(240, 130, 20)},
        {"li", QColor(120, 60, 160)}};
    std::vector<std::pair<std::string, std::string>> genericAt256;
    for (int g = 0; g < 24; ++g) {
        const std::string file = GenericBadgeFile(g);
        const size_t cut = file.find('_');
        const QColor a = named.at(file.substr(0, cut));
        const QColor b = named.at(file.substr(cut + 1, file.find('.') - cut - 1));
        for (int size : kSizes) {
            const std::string tga = Tga(Shield(size, a, b, QString(), g), false);
            badgeEntries.emplace_back(StrFormat("Badges\\color\\badge%d\\", size) + file, testpack::Compress(tga));
            if (size == 256)
                genericAt256.emplace_back("art\\badges\\" + file, tga);
        }
    }
    // The clubs' badges are alike from one club to the next, so the archive is
    // packed as a whole; the generic badges are packed one by one inside it.
    Write(install / "badges.big", testpack::Compress(BigArchive(badgeEntries)));
    // The game's 3D data archive of this installation: the generic badges it uses,
    // the whole archive packed.
    Write(install / "data" / "zdata_06.big", testpack::Compress(BigArchive(genericAt256)));

    // Photographs: under user/picture/ and art/picture/ by their picture names, and
    // two agency pictures, one of them packed.
    for (size_t i = 0; i < photographed.size(); ++i) {
        CPlayer& p = *photographed[i];
        const std::string tga = Tga(Photo(p), true);
        switch (i) {
        case 0:
            Write(install / "user" / "picture" / PlainPictureName(RawPlayerPictureName(p)), tga);
            break;
        case 1:
            Write(install / "art" / "picture" / PlainPictureName(RawPlayerPictureName(p)), tga);
            break;
        case 2:
            p.m_iEmpicsId = 1001;
            Write(install / "art" / "picture" / "emp-1001.tga", tga);
            break;
        default:
            p.m_iEmpicsId = 1002;
            Write(install / "art" / "picture" / "emp-1002.tpi", testpack::Compress(tga));
            break;
        }
        std::printf("photograph %zu: %s %s\n", i, p.m_szFirstName, p.m_szLastName);
    }

    if (!world.Save(nullptr, (install / "database").string())) {
        std::fprintf(stderr, "cannot save the database of %s\n", argv[1]);
        return 1;
    }
    std::printf("%d loose and %d packed club badges, 96 generic badges, %d city pictures, %zu photographs\n", loose,
                packed, cities, photographed.size());
    return 0;
}
