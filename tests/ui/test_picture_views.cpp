/*
 * Exercises the kit and player picture views against a real renderer plug-in loaded by
 * CRenderManager. Each test builds its own temporary installation and manager, with options that
 * collect load errors instead of showing them, and then drives CKitCtrl or CPlayerImageCtrl on
 * that manager. Rendered frames are read back with RenderedFrame and judged by a colour census
 * that counts pixels near named colours and averages their rows, so most checks are about where a
 * part lies rather than exact pixels. Views are declared after their manager, so C++ destroys them
 * before it. Whichever view last took the manager's one render window holds it until it is handed
 * back.
 */
#include "UiTest.h"

#include "TestCompressor.h"
#include "TestUtil.h"
#include "TgaTestUtil.h"
#include "common/Date.h"
#include "ui/pictures/Dib.h"
#include "ui/pictures/KitCtrl.h"
#include "ui/pictures/PlayerImageCtrl.h"
#include "ui/pictures/RenderManager.h"
#include "world/Player.h"

#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;

// An installation folder with the game's archive (the plug-in loads only with it).
struct PictureInstall {
    TempDir dir;
    PictureInstall()
    {
        // The data folder is made before the archive is written into it, as Write does for any
        // nested path.
        fs::create_directories(dir.Path() / "data");
        // Only the archive's presence is tested; the load test deletes this file to see the
        // plug-in refused.
        WriteBytes(dir.File("data/zdata_06.big"), "BIGF");
    }
    std::string Path() const { return dir.Path().string(); }
    // Writes bytes at a path relative to the installation, creating missing folders first, so
    // tests can drop pictures into nested folders such as art/picture.
    void Write(const std::string& relative, const std::string& bytes) const
    {
        fs::create_directories((dir.Path() / relative).parent_path());
        WriteBytes(dir.File(relative), bytes);
    }
};

// Records each load-error report as a caption/text pair. The callback captures this, so a
// LoadErrors must outlive any manager built from its options, which every test keeps by declaring
// it first.
struct LoadErrors {
    std::vector<std::pair<std::string, std::string>> said;
    TRenderManagerOptions Options(const std::string& install, std::vector<std::string> libraries)
    {
        TRenderManagerOptions o;
        o.m_strInstallDir = install;
        o.m_aLibraryPaths = std::move(libraries);
        o.m_onLoadError = [this](const std::string& caption, const std::string& text) {
            said.emplace_back(caption, text);
        };
        return o;
    }
};

// Takes one 8-bit channel of a 0xRRGGBB value: Channel(0xD01818, 16) is 0xD0 = 208, and shifts 8
// and 0 give green and blue.
int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Which of the named colours a pixel is (a shaded copy counts: it lies between the
// colour and black), or "" for none.
std::string Classify(uint32_t pixel, const std::map<std::string, uint32_t>& colours)
{
    // Colours are tried in map order, which is by name, and the first within tolerance wins. The
    // distance is the largest of the three channel differences.
    for (const auto& [name, rgb] : colours) {
        int diff = 0;
        for (int s : {16, 8, 0})
            diff = std::max(diff, std::abs(Channel(pixel, s) - Channel(rgb, s)));
        // With a tolerance of 48, 0xA01818 still counts as 0xD01818 (red differs by 208 - 160 =
        // 48) but 0x9F1818 does not (49).
        if (diff <= 48)
            return name;
    }
    return "";
}

struct ColourStats {
    int count = 0;
    double meanY = 0;
};

// Classifies every pixel, counting matches per name and keeping their mean row, so tests can ask
// how much of a part shows and which part lies higher. A name with no matching pixel is absent
// from the result: operator[] then inserts a zero entry, while at() needs a count() check first.
std::map<std::string, ColourStats> Census(const QImage& frame, const std::map<std::string, uint32_t>& colours)
{
    std::map<std::string, ColourStats> out;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const std::string name = Classify(frame.pixel(x, y), colours);
            if (name.empty())
                continue;
            ColourStats& s = out[name];
            // Running mean without a sum: pixels in rows 10 and 20 give meanY 0 + (10 - 0) / 1 =
            // 10, then 10 + (20 - 10) / 2 = 15.
            s.meanY += (y - s.meanY) / ++s.count;
        }
    return out;
}

// All three shirt slots get the shirt colour and all three shorts slots the shorts colour, so a
// design using a second slot shows no second colour unless a test overwrites that slot. Every
// other value starts at zero through value-initialisation.
KoraKitDescription Kit(uint32_t shirt, uint32_t shorts, uint32_t socks, uint32_t design = 0)
{
    KoraKitDescription kit{};
    kit.values[KORA_KIT_SHIRT_DESIGN] = design;
    for (int i = 0; i < 3; ++i) {
        kit.values[KORA_KIT_SHIRT_COLOUR + i] = shirt;
        kit.values[KORA_KIT_SHORTS_COLOUR + i] = shorts;
    }
    kit.values[KORA_KIT_SOCKS_COLOUR] = kit.values[KORA_KIT_SOCKS_COLOUR + 1] = socks;
    kit.values[KORA_KIT_BADGE_POSITION] = 3;
    return kit;
}

// Copying at most size - 1 bytes cuts long names and leaves the field's last byte as the new
// CPlayer had it. DayNumber takes year, month, day, the reverse of this helper's order.
CPlayer Player(const char* first, const char* last, int day, int month, int year)
{
    CPlayer p;
    std::strncpy(p.m_szFirstName, first, sizeof p.m_szFirstName - 1);
    std::strncpy(p.m_szLastName, last, sizeof p.m_szLastName - 1);
    p.m_BirthDate = DayNumber(year, month, day);
    return p;
}

// A 4 x 4 picture whose colour says where it came from; alpha 128 in the top row.
std::string Tga(uint32_t rgb, bool rle = false)
{
    // The top row gets alpha 0x80 and every other row 0xFF, OR-ed with the 24-bit colour. The
    // photo test relies on row 0 being half transparent and row 2 opaque.
    return testtga::Make(4, 4, testtga::Pixels(4, 4, [rgb](int, int y) { return (y == 0 ? 0x80000000u : 0xFF000000u) | rgb; }),
                         rle);
}

}  // namespace

// Each private slot is a separate test case for the Qt test runner, and each builds its own
// installation and manager, so no renderer state passes between them.
class TestPictureViews : public QObject {
    Q_OBJECT
private slots:
    // Each case starts from a complete installation and takes one condition away. None of these
    // refusals, not even a missing library file, may call the error callback.
    void LoadsOnlyWithTheArchiveOutsideExternalModeAndAReadableLibrary()
    {
        struct Case {
            const char* name;
            bool archive;
            bool external;
            std::string library;
            bool loaded;
        };
        const std::string missing = "/nonexistent/Renderer.so";
        const Case cases[] = {
            {"all there", true, false, KORA_RENDERER_PATH, true},
            {"no archive", false, false, KORA_RENDERER_PATH, false},
            {"external mode", true, true, KORA_RENDERER_PATH, false},
            {"no library", true, false, missing, false},
        };
        for (const Case& c : cases) {
            PictureInstall install;
            if (!c.archive)
                fs::remove(install.dir.File("data/zdata_06.big"));
            LoadErrors errors;
            TRenderManagerOptions options = errors.Options(install.Path(), {c.library});
            options.m_bExternal = c.external;
            CRenderManager manager(options);
            QVERIFY2(manager.IsLoaded() == c.loaded, c.name);
            QVERIFY2(errors.said.empty(), c.name);
        }
    }

    // A candidate that does not exist is skipped silently and the next one loads.
    // LibraryCandidates lists the install folder before the program folder, appending the
    // library's file name to each.
    void TheFirstReadableCandidateIsLoaded()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {install.dir.File("Renderer.so"), KORA_RENDERER_PATH}));
        QVERIFY(manager.IsLoaded());
        QCOMPARE(manager.LibraryPath(), std::string(KORA_RENDERER_PATH));
        const auto candidates = CRenderManager::LibraryCandidates("/inst", "/bin");
        QCOMPARE(candidates.size(), size_t{2});
        QCOMPARE(candidates[0], std::string("/inst/Renderer.so"));
        QCOMPARE(candidates[1], std::string("/bin/Renderer.so"));
    }

    // A file that exists but is not a loadable library is reported exactly once. The text is built
    // from the path, an error number and the system's message, with CR LF between the parts.
    void AFileThatIsNoLibraryGivesTheLoadErrorMessage()
    {
        PictureInstall install;
        install.Write("Renderer.so", "this is not a shared library\n");
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {install.dir.File("Renderer.so")}));
        QVERIFY(!manager.IsLoaded());
        QCOMPARE(errors.said.size(), size_t{1});
        QCOMPARE(errors.said[0].first, std::string("Error Loading DLL"));
        const std::string& text = errors.said[0].second;
        const std::string head = "Could not load the DLL \"" + install.dir.File("Renderer.so") + "\".\r\nError Number\"";
        // rfind with position 0 is a starts-with test: it only matches at the very beginning.
        QVERIFY2(text.rfind(head, 0) == 0, text.c_str());
        // "Error Message \"" is 15 characters long, so the length check after this one needs at
        // least two characters of system text after the quote.
        QVERIFY(text.find("\"\r\nError Message \"") != std::string::npos);
        // The system's own words follow: not empty.
        QVERIFY(text.size() > text.find("Error Message \"") + 16);
    }

    // The library loads but lacks the expected entry point, so the manager stays unloaded with no
    // report. A kit view on it then neither attaches the render window nor renders.
    void ALibraryWithoutTheEntryGivesNothingAndSaysNothing()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_WITHOUT_ENTRY_PATH}));
        QVERIFY(!manager.IsLoaded());
        QVERIFY(errors.said.empty());
        CKitCtrl view(nullptr, &manager);
        view.ShowKit(Kit(0xD01818, 0x1830D0, 0x18A018), 0, true);
        QVERIFY(!manager.IsAttached());
        QVERIFY(!view.TryRender());
    }

    // The checks are about layout: each part covers over 150 pixels, and the background covers
    // over a quarter of 180 x 220 (9900 pixels). The mean rows must go down the frame from shirt
    // to shorts to socks.
    void AKitRendersItsColoursWhereShirtShortsAndSocksAre()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_RENDERER_PATH}));
        QVERIFY(manager.IsLoaded());
        CKitCtrl view(nullptr, &manager);
        // The frame is rendered at the view's size, which is what the 180 x 220 comparison below
        // relies on.
        view.resize(180, 220);
        const std::map<std::string, uint32_t> colours = {
            {"shirt", 0xD01818}, {"shorts", 0x1830D0}, {"socks", 0x18A018}, {"background", 0xC0C0C0}};

        // The third argument picks the option set: true gives the full kit and false, further
        // down, the kit without socks.
        view.ShowKit(Kit(0xD01818, 0x1830D0, 0x18A018), 0, true);
        QCOMPARE(view.Options(), KORA_KIT_OPTION_FULL);
        QVERIFY(view.HasRenderWindow());
        QVERIFY(view.TryRender());
        // Reads back the last frame the manager rendered, so it must follow a successful
        // TryRender.
        QImage frame = RenderedFrame(manager);
        QCOMPARE(frame.size(), QSize(180, 220));
        auto census = Census(frame, colours);
        for (const char* part : {"shirt", "shorts", "socks"})
            QVERIFY2(census[part].count > 150, part);
        QVERIFY(census["background"].count > 180 * 220 / 4);
        QVERIFY(census["shirt"].meanY < census["shorts"].meanY);
        QVERIFY(census["shorts"].meanY < census["socks"].meanY);
        // The plain-coloured middle of the shirt is exactly the colour asked for.
        QCOMPARE(frame.pixel(90, 70) & 0xFFFFFFu, 0xD01818u);

        // Without the flag the socks are left out.
        view.ShowKit(Kit(0xD01818, 0x1830D0, 0x18A018), 0, false);
        QCOMPARE(view.Options(), KORA_KIT_OPTION_NO_SOCKS);
        QVERIFY(view.TryRender());
        census = Census(RenderedFrame(manager), colours);
        QCOMPARE(census["socks"].count, 0);
        QVERIFY(census["shirt"].count > 150 && census["shorts"].count > 150);
    }

    // Shirt slots are set to white, blue, white, so blue can only come from the design's use of
    // the second slot. The 100 x 60 crop holds 6000 pixels: a plain shirt must show fewer than 60
    // blue pixels and every patterned design more than 600.
    void ShirtDesignsDrawTheirSecondColour()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_RENDERER_PATH}));
        CKitCtrl view(nullptr, &manager);
        view.resize(180, 220);
        const std::map<std::string, uint32_t> colours = {{"main", 0xFFFFFF}, {"second", 0x1830D0}};
        // Plain shows none of the second colour; stripes, hoops, halves and a sash
        // show a good deal of it.
        for (uint32_t design : {0u, 2u, 6u, 9u, 11u, 40u}) {
            KoraKitDescription kit = Kit(0xF0F0F0, 0x202020, 0x202020, design);
            kit.values[KORA_KIT_SHIRT_COLOUR] = 0xFFFFFF;
            kit.values[KORA_KIT_SHIRT_COLOUR + 1] = 0x1830D0;
            kit.values[KORA_KIT_SHIRT_COLOUR + 2] = 0xFFFFFF;
            view.ShowKit(kit, 0, false);
            QVERIFY(view.TryRender());
            const QImage frame = RenderedFrame(manager);
            // Only the upper body: the shorts are dark too.
            const auto census = Census(frame.copy(40, 40, 100, 60), colours);
            // The count() guard is needed because at() throws when no pixel matched the name.
            const int second = census.count("second") ? census.at("second").count : 0;
            if (design == 0)
                QVERIFY2(second < 60, qPrintable(QString::number(second)));  // only the outline
            else
                QVERIFY2(second > 600, qPrintable(QStringLiteral("design %1: %2").arg(design).arg(second)));
        }
    }

    // Once a kit is shown, the view's timer renders by itself. While the test holds the view's
    // lock, ticks are counted as skipped and the rendered count stays frozen. Releasing the lock
    // lets rendering resume. Each QTRY macro polls with events running for up to 2000 ms.
    void TheTimerRendersAndSkipsWhileTheViewIsLocked()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_RENDERER_PATH}));
        CKitCtrl view(nullptr, &manager);
        view.resize(120, 150);
        view.ShowKit(Kit(0xD01818, 0x1830D0, 0x18A018), 7, true);
        QTRY_VERIFY_WITH_TIMEOUT(view.FramesRendered() >= 3, 2000);

        // Held elsewhere (as a slow frame would): ticks wait at most 2 ms, then skip.
        std::unique_lock held(view.Lock());
        // Both counts are sampled after the lock is taken, so any change from here on happened
        // while it was held.
        const int skipped = view.FramesSkipped();
        const int rendered = view.FramesRendered();
        QTRY_VERIFY_WITH_TIMEOUT(view.FramesSkipped() >= skipped + 2, 2000);
        QCOMPARE(view.FramesRendered(), rendered);
        held.unlock();
        QTRY_VERIFY_WITH_TIMEOUT(view.FramesRendered() > rendered, 2000);
    }

    // The manager owns one render window. It is reparented into whichever view last called
    // ShowKit, resized to that view and shown. The dialog is shown and exposed first so the views
    // have real sizes.
    void TwoKitViewsPassTheRenderWindowBetweenThem()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_RENDERER_PATH}));
        QDialog dialog;
        // The layout and both views are children of the dialog and are deleted with it. Deleting
        // away by hand is the case under test.
        auto* layout = new QHBoxLayout(&dialog);
        auto* home = new CKitCtrl(&dialog, &manager);
        auto* away = new CKitCtrl(&dialog, &manager);
        layout->addWidget(home);
        layout->addWidget(away);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        home->ShowKit(Kit(0xD01818, 0xFFFFFF, 0xD01818), 0, true);
        QVERIFY(home->HasRenderWindow() && !away->HasRenderWindow());
        QCOMPARE(manager.RenderWnd()->parentWidget(), home);
        away->ShowKit(Kit(0x1830D0, 0x1830D0, 0xFFFFFF), 0, true);
        QVERIFY(away->HasRenderWindow() && !home->HasRenderWindow());
        QCOMPARE(manager.RenderWnd()->parentWidget(), away);
        QCOMPARE(manager.RenderWnd()->size(), away->size());
        QVERIFY(manager.RenderWnd()->isVisible());
        QVERIFY(away->TryRender());
        // The away kit's shirt is blue, and a point at half the width and a third of the height
        // lies on the shirt.
        QCOMPARE(RenderedFrame(manager).pixel(away->width() / 2, away->height() / 3) & 0xFFFFFFu, 0x1830D0u);
        // Handing a view its kit alone leaves the render window where it is.
        home->SetKitDescription(Kit(0x18A018, 0x18A018, 0x18A018));
        QVERIFY(away->HasRenderWindow() && !home->HasRenderWindow());

        // Closing the view that has it hands it back; the other view stays usable.
        delete away;
        // The window outlives the view that held it: it is only detached, so home can take it
        // again with the next ShowKit.
        QVERIFY(!manager.IsAttached());
        QVERIFY(manager.RenderWnd() != nullptr);
        home->ShowKit(Kit(0xD01818, 0xFFFFFF, 0xD01818), 0, true);
        QVERIFY(home->HasRenderWindow());
    }

    // MODE_FACE attaches the render window, and RenderForPaint renders one frame directly. The
    // frame is 194 x 176 = 34144 pixels. Background and skin must each cover over 2000 of them and
    // hair over 300, with hair lying higher on average than skin.
    void AFaceRendersOverItsBackground()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_RENDERER_PATH}));
        CPlayerImageCtrl view(nullptr, &manager);
        view.resize(194, 176);
        CPlayer p = Player("Jo", "Rossi", 1, 2, 1985);
        p.m_au8Look[0] = 0;  // black hair
        p.m_au8Look[1] = 0;  // light skin
        p.m_au8Look[2] = 2;  // short hair
        p.m_au8Look[3] = 0;
        view.SetPlayer(p);
        view.SetMode(CPlayerImageCtrl::MODE_FACE);
        QVERIFY(view.HasRenderWindow());
        // Without a face id the generic face is built from the look bytes, so hair_style comes
        // from look byte 2.
        QCOMPARE(view.Face().face_id, 0);
        QCOMPARE(view.Face().hair_style, uint8_t{2});
        view.RenderForPaint();
        const QImage frame = RenderedFrame(manager);
        const auto census = Census(frame, {{"background", 0x2020C0}, {"skin", 0xF3D5C0}, {"hair", 0x1A1410}});
        QVERIFY(census.count("background") && census.at("background").count > 2000);
        QVERIFY(census.count("skin") && census.at("skin").count > 2000);
        QVERIFY(census.count("hair") && census.at("hair").count > 300);
        QVERIFY(census.at("hair").meanY < census.at("skin").meanY);

        // A face id is passed on its own, the generic values zero.
        p.m_iStarheadId = 4711;
        // A nonzero id wins outright: face_id becomes 4711 and the generic values are all zero,
        // even though look byte 2 still holds 2.
        const KoraFace face = CPlayerImageCtrl::FaceOf(p);
        QCOMPARE(face.face_id, 4711);
        QVERIFY(face.skin == 0 && face.hair_colour == 0 && face.hair_style == 0 && face.beard == 0);
        view.SetPlayer(p);
        view.RenderForPaint();
        // A different face must give a different frame.
        QVERIFY(RenderedFrame(manager) != frame);

        // Leaving the face mode hands the render window back.
        view.SetMode(CPlayerImageCtrl::MODE_NONE);
        QVERIFY(!manager.IsAttached());
    }

    // Photos are searched in a fixed priority order. All four candidates are written with distinct
    // colours, and each round the winner is deleted, so the next round must find the next file in
    // line. For 5 March 1980 the name-based files are last name, first name, then 05031980. The
    // user folder keeps the accented last name while the art folder uses the plain spelling.
    void PhotographsAreFoundInOrderAndDrawnPremultiplied()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_RENDERER_PATH}));
        CPlayer p = Player("Jo", "M\xFCller", 5, 3, 1980);
        p.m_iEmpicsId = 31;
        CPlayerImageCtrl view(nullptr, &manager);
        view.resize(194, 176);
        view.SetPlayer(p);
        view.SetMode(CPlayerImageCtrl::MODE_PHOTO);
        // No files exist yet, so the lookup finds nothing.
        QVERIFY(view.Photo().isNull());  // nothing there yet

        // Found last to first: packed agency picture, plain one, art folder, user folder.
        std::string tpi = testpack::Compress(Tga(0x0000C8));
        install.Write("art/picture/emp-31.tpi", tpi);
        install.Write("art/picture/emp-31.tga", Tga(0x00C800, true));
        install.Write("art/picture/MullerJo05031980.tga", Tga(0xC80000));
        install.Write("user/picture/M\xFCllerJo05031980.tga", Tga(0xC8C800));
        struct Step {
            const char* file;
            uint32_t rgb;
        };
        const Step steps[] = {
            {"user/picture/M\xFCllerJo05031980.tga", 0xC8C800},
            {"art/picture/MullerJo05031980.tga", 0xC80000},
            {"art/picture/emp-31.tga", 0x00C800},
            {"art/picture/emp-31.tpi", 0x0000C8},
        };
        for (const Step& s : steps) {
            // SetMode is called every round so the lookup runs against the files present now.
            view.SetMode(CPlayerImageCtrl::MODE_PHOTO);
            QVERIFY2(!view.Photo().isNull(), s.file);
            QCOMPARE(view.PhotoPath(), install.dir.File(s.file));
            const QImage& photo = view.Photo();
            QCOMPARE(photo.format(), QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(photo.size(), QSize(4, 4));
            // Opaque rows keep their colour; the half-transparent top row is
            // multiplied by 128 / 255.
            QCOMPARE(photo.pixel(1, 2) & 0xFFFFFFu, s.rgb);  // pixel() un-premultiplies opaque alike
            // Reading the scan line directly sees the stored premultiplied values. For the first
            // file's 0xC8 channels this gives 200 * 128 / 255 = 100 after integer division.
            const uint32_t top = reinterpret_cast<const uint32_t*>(photo.constScanLine(0))[1];
            QCOMPARE(top >> 24, 0x80u);
            for (int shift : {16, 8, 0})
                QCOMPARE((top >> shift) & 0xFF, ((s.rgb >> shift) & 0xFF) * 128 / 255);
            // Removing the file just found makes the next candidate the first match.
            fs::remove(install.dir.File(s.file));
        }
        view.SetMode(CPlayerImageCtrl::MODE_PHOTO);
        // With every candidate removed, the photo is null again.
        QVERIFY(view.Photo().isNull());

        // Painted at (17, 8), 160 x 160, blended over what is below.
        install.Write("art/picture/emp-31.tga", Tga(0xC80000));
        view.SetMode(CPlayerImageCtrl::MODE_PHOTO);
        // A white canvas makes both the photo's edges and its half-transparent row visible.
        QImage canvas(view.size(), QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        view.render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
        // Column 16 is just left of the photo at x 17, and column 177 is just past its 160-pixel
        // width. Each of the 4 source rows covers 40 target rows, so y 8 + 5 falls in the
        // half-transparent top row.
        QCOMPARE(canvas.pixel(16, 100) & 0xFFFFFFu, 0xFFFFFFu);
        QCOMPARE(canvas.pixel(17 + 80, 8 + 100) & 0xFFFFFFu, 0xC80000u);
        QCOMPARE(canvas.pixel(17 + 160, 100) & 0xFFFFFFu, 0xFFFFFFu);
        const QRgb blended = canvas.pixel(17 + 80, 8 + 5);  // the half-transparent top row
        // Roughly half 0xC80000 over half white gives red near 227 and green near 127, hence the
        // ranges.
        QVERIFY(qRed(blended) > 200 && qGreen(blended) > 100 && qGreen(blended) < 160);

        // Without the plug-in nothing is loaded.
        CRenderManager none(errors.Options(install.Path(), {"/nonexistent/Renderer.so"}));
        CPlayerImageCtrl empty(nullptr, &none);
        empty.SetPlayer(p);
        empty.SetMode(CPlayerImageCtrl::MODE_PHOTO);
        QVERIFY(empty.Photo().isNull());
    }

    // LoadPictureThroughPlugin must return a null image for raw garbage, packed garbage, a packed
    // picture cut short by its last 4 bytes, and a missing file.
    void ImageObjectRefusesWhatItCannotRead()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_RENDERER_PATH}));
        KoraPlugin* plugin = manager.Plugin();
        install.Write("bad.tga", "not a picture at all");
        install.Write("bad.tpi", testpack::Compress("still not a picture"));
        std::string broken = testpack::Compress(Tga(0x123456));
        broken.resize(broken.size() - 4);
        install.Write("cut.tpi", broken);
        for (const char* name : {"bad.tga", "bad.tpi", "cut.tpi", "absent.tga"})
            QVERIFY2(LoadPictureThroughPlugin(plugin, install.dir.File(name)).isNull(), name);

        // A plain picture has no decoder; a packed one does not convert; the decoder
        // takes only the values it defines.
        install.Write("ok.tga", Tga(0x123456));
        install.Write("ok.tpi", testpack::Compress(Tga(0x123456)));
        // Drives the plug-in's image object directly. A TGA loads but has no decoder. A TPI loads
        // and reports 4 x 4, but its convert into a 32-bit ARGB format fails and it must be
        // decoded instead. The decoder is freed before the image it was created from is released.
        KoraImage* image = plugin->ops->create_image(plugin);
        QVERIFY(image->ops->load(image, install.dir.File("ok.tga").c_str()));
        QCOMPARE(std::string(image->ops->format_name(image)), std::string("TGA"));
        QVERIFY(plugin->ops->create_decoder(plugin, image) == nullptr);
        QVERIFY(image->ops->load(image, install.dir.File("ok.tpi").c_str()));
        QCOMPARE(std::string(image->ops->format_name(image)), std::string("TPI"));
        uint16_t w = 0, h = 0;
        image->ops->size(image, &w, &h);
        QVERIFY(w == 4 && h == 4);
        std::vector<uint32_t> pixels(16);
        const KoraPixelFormat format{0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u, 32};
        QVERIFY(!image->ops->convert(image, pixels.data(), &format));
        KoraPackedDecoder* decoder = plugin->ops->create_decoder(plugin, image);
        QVERIFY(decoder);
        KoraDecodedPicture out{};
        // Of the two values tried, only 125 is accepted.
        QVERIFY(!plugin->ops->decode(plugin, decoder, 100, 1, &out));
        QVERIFY(plugin->ops->decode(plugin, decoder, 125, 1, &out));
        // Index 5 is row 1, column 1 of the 4-wide picture. That row is opaque, so the value is
        // alpha 0xFF over the colour 0x123456.
        QCOMPARE(out.pixels[5], 0xFF123456u);
        plugin->ops->free_decoder(plugin, decoder);
        image->ops->release(image);
    }

    // Every design draws a kit of its own; with KORA_PICTURE_SHOTS set to a folder
    // the kits and faces are also laid out in a window and saved there, to be looked at.
    void EveryDesignDrawsAKitOfItsOwn()
    {
        PictureInstall install;
        LoadErrors errors;
        CRenderManager manager(errors.Options(install.Path(), {KORA_RENDERER_PATH}));
        CKitCtrl view(nullptr, &manager);
        view.resize(100, 125);
        // The base kit is all white. Shirt slots get red, white, blue, and shorts slots the same
        // palette rotated by (i + 2) % 3 to blue, red, white. Badge position and the number shown
        // both follow the shirt design modulo 43, so they only change in the shirt series.
        const auto frame = [&](uint32_t shirt, uint32_t shorts, uint32_t socks) {
            KoraKitDescription kit = Kit(0xF4F4F4, 0xF4F4F4, 0xF4F4F4);
            kit.values[KORA_KIT_SHIRT_DESIGN] = shirt;
            kit.values[KORA_KIT_SHORTS_DESIGN] = shorts;
            kit.values[KORA_KIT_SOCKS_DESIGN] = socks;
            const uint32_t palette[3] = {0xC81E1E, 0xF4F4F4, 0x1E2A78};
            for (int i = 0; i < 3; ++i) {
                kit.values[KORA_KIT_SHIRT_COLOUR + i] = palette[i];
                kit.values[KORA_KIT_SHORTS_COLOUR + i] = palette[(i + 2) % 3];
            }
            kit.values[KORA_KIT_SOCKS_COLOUR] = palette[0];
            kit.values[KORA_KIT_SOCKS_COLOUR + 1] = palette[1];
            kit.values[KORA_KIT_BADGE_POSITION] = (shirt % 43) % 3;
            kit.values[KORA_KIT_NUMBER_COLOUR] = 0xF4F4F4;
            view.ShowKit(kit, shirt % 43 + 1, true);
            view.TryRender();
            return RenderedFrame(manager);
        };
        struct Part {
            const char* name;
            uint32_t count;
            int which;
        };
        std::vector<QImage> sheet;
        // There are 43 shirt, 13 shorts and 4 socks designs. Each frame is compared with every
        // earlier one of the same part, which is 43 * 42 / 2 = 903 comparisons for shirts.
        for (const Part& part : {Part{"shirt", 43, 0}, Part{"shorts", 13, 1}, Part{"socks", 4, 2}}) {
            std::vector<QImage> frames;
            for (uint32_t d = 0; d < part.count; ++d) {
                frames.push_back(frame(part.which == 0 ? d : 0, part.which == 1 ? d : 0, part.which == 2 ? d : 0));
                for (uint32_t e = 0; e < d; ++e)
                    QVERIFY2(frames[d] != frames[e], qPrintable(QStringLiteral("%1 designs %2 and %3 look alike")
                                                                     .arg(QLatin1String(part.name)).arg(e).arg(d)));
            }
            sheet.insert(sheet.end(), frames.begin(), frames.end());
        }
        // A design number past the last wraps around instead of reading past a table.
        QCOMPARE(frame(43, 0, 0), frame(0, 0, 0));

        // Everything below only runs when this variable names an output folder.
        const char* shots = std::getenv("KORA_PICTURE_SHOTS");
        if (!shots)
            return;
        view.resize(240, 300);
        QVERIFY(frame(11, 1, 1).save(QString::fromLocal8Bit(shots) + QStringLiteral("/kit-large.png")));
        CPlayerImageCtrl face(nullptr, &manager);
        face.resize(194, 176);
        CPlayer p = Player("Jo", "Rossi", 1, 2, 1985);
        // Twelve faces with varied looks. Look byte 2 is i up to 5 and i + 4 after that, so styles
        // 0 to 5 and then 10 to 15.
        for (int i = 0; i < 12; ++i) {
            p.m_au8Look[0] = static_cast<uint8_t>(i % 8);
            p.m_au8Look[1] = static_cast<uint8_t>((i * 3) % 8);
            p.m_au8Look[2] = static_cast<uint8_t>(i + (i > 5 ? 4 : 0));
            p.m_au8Look[3] = static_cast<uint8_t>(i % 8);
            face.SetPlayer(p);
            face.SetMode(CPlayerImageCtrl::MODE_FACE);
            face.RenderForPaint();
            // Faces are shrunk to 100 x 91 to sit in the same 102 x 127 grid cells as the 100 x
            // 125 kit frames.
            sheet.push_back(RenderedFrame(manager).scaled(100, 91, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // The sheet holds 43 + 13 + 4 + 12 = 72 images, which fill six rows of 12, so the seventh
        // row stays white.
        QImage all(12 * 102, 7 * 127, QImage::Format_ARGB32);
        all.fill(Qt::white);
        QPainter painter(&all);
        for (size_t i = 0; i < sheet.size(); ++i)
            painter.drawImage(static_cast<int>(i % 12) * 102, static_cast<int>(i / 12) * 127, sheet[i]);
        painter.end();
        QLabel window;
        window.setPixmap(QPixmap::fromImage(all));
        window.move(0, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(all.save(QString::fromLocal8Bit(shots) + QStringLiteral("/kits-and-faces.png")));
        // The window stays on screen for 3 s only when the second variable is set as well.
        QTest::qWait(std::getenv("KORA_PICTURE_SHOTS_WAIT") ? 3000 : 0);
    }

    // The bundled installation's badges, loose and packed (in "badges.big" of the
    // working folder, as the editor runs), through the plug-in.
    void BadgesLoadLooseAndFromTheArchive()
    {
        // Uses the installation bundled in the source tree rather than a temporary one.
        const std::string install = std::string(KORA_SOURCE_DIR) + "/data/install";
        LoadErrors errors;
        CRenderManager manager(errors.Options(install, {KORA_RENDERER_PATH}));
        QVERIFY(manager.IsLoaded());
        const QString before = QDir::currentPath();
        // The archive is read relative to the working folder, so that folder is switched to the
        // installation for each load.
        QDir::setCurrent(QString::fromStdString(install));
        struct Case {
            const char* path;
            int size;
            bool found;
        };
        const Case cases[] = {
            {"club\\badge%d\\000e0001.tga", 256, true},  // loose
            {"club\\badge%d\\000e0001.tga", 32, true},
            {"club\\badge%d\\000e0005.tga", 128, true},  // only in the archive
            {"color\\badge%d\\ro_ws.tga", 64, true},     // a generic one, packed entry
            {"club\\badge%d\\00ff0001.tga", 64, false},
        };
        for (const Case& c : cases) {
            const QImage badge = LoadBadgePicture(manager.Plugin(), install + "/badges", c.path, c.size);
            // The folder is restored before each check, because a failing QVERIFY returns from the
            // test and would otherwise leave the process in the installation folder.
            QDir::setCurrent(before);
            QVERIFY2(badge.isNull() != c.found, c.path);
            QDir::setCurrent(QString::fromStdString(install));
            if (!c.found)
                continue;
            QCOMPARE(badge.size(), QSize(c.size, c.size));
            // The corner lies outside the badge and must be fully transparent. The point at half
            // the width and a third of the height, (128, 85) for size 256, must be opaque.
            QCOMPARE(qAlpha(badge.pixel(0, 0)), 0);                       // outside the shield
            QCOMPARE(qAlpha(badge.pixel(c.size / 2, c.size / 3)), 255);  // inside
        }
        QDir::setCurrent(before);
    }

    void CityPicturesLoadAsBitmaps()
    {
        PictureInstall install;
        // Every pixel uses palette index 1, so the whole bitmap is qRgb(200, 100, 50).
        QImage bmp(8, 6, QImage::Format_Indexed8);
        bmp.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
        bmp.fill(1);
        fs::create_directories(install.dir.Path() / "city");
        QVERIFY(bmp.save(QString::fromStdString(install.dir.File("city/Roma.bmp")), "BMP"));
        // The name is matched regardless of case, and the result is the path as it exists on disk.
        const std::string path = CityPicturePath(install.Path(), "roma.BMP");
        QCOMPARE(path, install.dir.File("city/Roma.bmp"));
        CDib dib;
        QVERIFY(dib.Load(path));
        QCOMPARE(QSize(dib.Width(), dib.Height()), QSize(8, 6));
        QVERIFY(dib.Palette().contains(qRgb(200, 100, 50)));
        QCOMPARE(dib.Image().pixel(3, 3), qRgb(200, 100, 50));
        // Empty names, names leading out of the folder and absolute paths all give an empty path.
        for (const char* bad : {"", "../secret.bmp", "/etc/passwd"})
            QVERIFY2(CityPicturePath(install.Path(), bad).empty(), bad);
        QVERIFY(!dib.Load(install.dir.File("city/absent.bmp")));
        // A failed Load leaves the picture invalid even though an earlier Load succeeded.
        QVERIFY(!dib.IsValid());
    }
};

KORA_UI_TEST(TestPictureViews);
#include "test_picture_views.moc"
