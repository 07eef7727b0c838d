/*
 * Checks the owner-drawn static controls by rendering them into images and reading pixels: the
 * label's text, the group box's etched frame in its enabled and disabled colours, the bitmap view
 * that keeps its own copy of a picture and switches between its modes, drawing that skips a key
 * colour, and a spin control whose position is also read as 16 bits.
 */
#include "UiTest.h"

#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MySpin.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/controls/ShowBitmap.h"

#include <QTest>

class TestStaticControls : public QObject {
    Q_OBJECT
private slots:
    void StaticTextOverridesTheLabel()
    {
        CMyStaticControl label(QStringLiteral("prima"));
        QCOMPARE(label.ShownText(), QStringLiteral("prima"));
        // The ampersand is shown as it stands and is not taken as a mnemonic.
        label.SetText(QStringLiteral("R&D"));
        QCOMPARE(label.ShownText(), QStringLiteral("R&D"));
        label.resize(120, 30);
        // Painted text: the label is no longer only background.
        QImage image(label.size(), QImage::Format_RGB32);
        label.render(&image);
        bool dark = false;
        for (int y = 0; y < image.height() && !dark; ++y)
            for (int x = 0; x < image.width() && !dark; ++x)
                dark = qGray(image.pixel(x, y)) < 80;
        QVERIFY(dark);
    }

    void GroupBoxFrameColours()
    {
        CMyGroupBox box(QStringLiteral("Dati"));
        box.resize(200, 100);
        const auto pixelAt = [&](int x, int y) {
            QImage image(box.size(), QImage::Format_RGB32);
            box.render(&image);
            return QColor(image.pixel(x, y));
        };
        // The etched frame: dark line at y = 4, light line at y = 5; the caption gap
        // runs from x = 6 to the caption's end.
        QCOMPARE(pixelAt(150, 4), QColor(132, 130, 132));
        QCOMPARE(pixelAt(150, 5), QColor(255, 255, 255));
        QCOMPARE(pixelAt(3, 4), QColor(132, 130, 132));
        QVERIFY(box.CaptionEnd() < 150);
        // x = 7 lies inside the gap, so the frame line is not drawn there.
        QVERIFY(pixelAt(7, 4) != QColor(132, 130, 132));  // the gap before the caption
        box.setEnabled(false);
        // Disabled, both frame lines turn darker: (66, 66, 66) and (128, 128, 128).
        QCOMPARE(pixelAt(150, 4), QColor(66, 66, 66));
        QCOMPARE(pixelAt(150, 5), QColor(128, 128, 128));
    }

    void ShowBitmapKeepsItsOwnCopy()
    {
        CShowBitmap view;
        view.resize(20, 20);
        QCOMPARE(view.CurrentMode(), CShowBitmap::Mode::Empty);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        view.ShowBitmap(picture);
        // Filling the caller's image after ShowBitmap must not change what the view holds.
        picture.fill(Qt::black);
        QCOMPARE(view.CurrentMode(), CShowBitmap::Mode::Bitmap);
        QCOMPARE(QColor(view.Bitmap().pixel(1, 1)), QColor(10, 200, 30));
        QImage shot(view.size(), QImage::Format_RGB32);
        view.render(&shot);
        QCOMPARE(QColor(shot.pixel(2, 2)), QColor(10, 200, 30));

        view.ShowColour(QColor(1, 2, 3));
        view.render(&shot);
        // In colour mode the whole 20 x 20 view is filled, so the far pixel (15, 15) has the
        // colour too.
        QCOMPARE(QColor(shot.pixel(15, 15)), QColor(1, 2, 3));
        view.Clear();
        QCOMPARE(view.CurrentMode(), CShowBitmap::Mode::Empty);
    }

    void TransparentDrawSkipsTheKeyColour()
    {
        QImage dst(3, 1, QImage::Format_RGB32);
        dst.fill(QColor(200, 200, 200));
        QImage src(2, 1, QImage::Format_RGB32);
        src.setPixel(0, 0, qRgb(8, 8, 8));
        src.setPixel(1, 0, qRgb(9, 8, 8));
        CShowBitmap::DrawTransparent(dst, src, QPoint(1, 0));
        QCOMPARE(QColor(dst.pixel(0, 0)), QColor(200, 200, 200));
        // The source pixel (8, 8, 8) is not drawn, while (9, 8, 8), one step off in red, is drawn
        // at x = 1 + 1 = 2.
        QCOMPARE(QColor(dst.pixel(1, 0)), QColor(200, 200, 200));
        QCOMPARE(QColor(dst.pixel(2, 0)), QColor(9, 8, 8));
        // An offset past the destination's edge must write nothing and not fail.
        CShowBitmap::DrawTransparent(dst, src, QPoint(5, 5));  // wholly outside: nothing
    }

    void SpinPositionAsSixteenBits()
    {
        CMySpin spin;
        spin.SetRange(-5, 70000);
        spin.SetPos(65537);
        QCOMPARE(spin.Pos(), 65537);
        // 65537 is within the range and its low 16 bits give 1.
        QCOMPARE(spin.GetPos16(), uint16_t(1));
        spin.SetPos(-9);
        // -9 is below the range and is clamped to -5, whose 16-bit form is 65536 - 5 = 65531.
        QCOMPARE(spin.Pos(), -5);
        QCOMPARE(spin.GetPos16(), uint16_t(65531));
    }
};

KORA_UI_TEST(TestStaticControls);
#include "test_static_controls.moc"
