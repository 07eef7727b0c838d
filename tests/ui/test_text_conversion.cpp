/*
 * Tests the conversion between QString and Windows-1252 bytes, the validator and the edit field
 * that refuse characters the code page cannot store, and the parsing and formatting of typed whole
 * numbers and scaled decimals. Conversion must round-trip every defined byte and leave its output
 * untouched on failure. Typed numbers are read from their leading text, stop at the first
 * character they cannot use, and are clamped to the int range.
 */
#include "UiTest.h"

#include "ui/common/NumberText.h"
#include "ui/common/UiText.h"
#include "ui/common/Win1252Validator.h"
#include "ui/controls/MyEdit.h"

#include <QTest>

#include <climits>

class TestTextConversion : public QObject {
    Q_OBJECT
private slots:
    void RoundTripsEveryDefinedByte()
    {
        // Every byte Windows-1252 defines comes back as itself.
        for (int b = 1; b < 256; ++b) {
            // These five bytes have no character in Windows-1252, so they cannot round-trip.
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                continue;
            const std::string byte(1, static_cast<char>(b));
            std::string back;
            // On failure the message gives the byte in hexadecimal.
            QVERIFY2(ToWin1252(FromWin1252(byte), back), qPrintable(QString::number(b, 16)));
            QCOMPARE(back, byte);
        }
        QCOMPARE(FromWin1252("\x80 \x8C \xE9"), QStringLiteral(u"\u20AC \u0152 \u00E9"));
    }

    void RefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("cjk") << QStringLiteral(u"Tokyo \u6771\u4EAC");
        QTest::newRow("emoji") << QString::fromUtf8("Goal \xF0\x9F\x8E\x89");
        QTest::newRow("cyrillic") << QStringLiteral(u"\u041C\u043E\u0441\u043A\u0432\u0430");
    }
    void RefusesWhatCannotBeStored()
    {
        QFETCH(QString, text);
        std::string out = "unchanged";
        QVERIFY(!ToWin1252(text, out));
        // A refused conversion leaves the output string as it was.
        QCOMPARE(out, std::string("unchanged"));
        QVERIFY(!IsWin1252Encodable(text));
        CWin1252Validator validator;
        int pos = 0;
        QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
    }

    void EditTakesOnlyStorableCharacters()
    {
        CMyEdit edit;
        // The CJK character is dropped as typed; à and the euro sign are kept and stored as the
        // bytes E0 and 80.
        TypeText(&edit, QStringLiteral(u"Citt\u00E0 \u6771\u20AC"));
        QCOMPARE(edit.text(), QStringLiteral(u"Citt\u00E0 \u20AC"));
        QCOMPARE(edit.Win1252Text(), std::string("Citt\xE0 \x80"));

        edit.SetBlockTyping(true);
        QTest::keyClicks(&edit, QStringLiteral("xyz"));
        QCOMPARE(edit.text(), QStringLiteral(u"Citt\u00E0 \u20AC"));
        // Moving the caret is not typing.
        QTest::keyClick(&edit, Qt::Key_Home);
        QCOMPARE(edit.cursorPosition(), 0);
    }

    void ParsesTypedIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << 42;
        // Reading stops at the first non-digit, so "12abc" gives 12.
        QTest::newRow("trailing junk") << "12abc" << 12;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("blanks and sign") << "  -7" << -7;
        QTest::newRow("empty") << "" << 0;
        // Values past the int range are clamped to INT_MAX or INT_MIN.
        QTest::newRow("too large") << "99999999999" << INT_MAX;
        QTest::newRow("too small") << "-99999999999" << INT_MIN;
    }
    void ParsesTypedIntegers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(ParseEditInt(text), value);
    }

    void ParsesTypedDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("value");
        // A comma counts as the decimal point: 0.5 at scale 100 gives 50.
        QTest::newRow("comma") << "0,5" << 100 << 50;
        QTest::newRow("not exactly representable") << "12.05" << 100 << 1205;
        // Digits beyond the scale are cut, not rounded: 12.059 gives 1205.
        QTest::newRow("further decimals cut") << "12.059" << 100 << 1205;
        QTest::newRow("negative") << "-1.5" << 100 << -150;
        // The exponent is not read, so "1e5" is read as 1 and gives 1 x 10 = 10.
        QTest::newRow("exponent is not read") << "1e5" << 10 << 10;
        QTest::newRow("garbage") << "x1" << 100 << 0;
        QTest::newRow("huge") << "1e400" << 100 << 100;
        QTest::newRow("beyond int") << "99999999999" << 100 << INT_MAX;
    }
    void ParsesTypedDecimals()
    {
        QFETCH(QString, text);
        QFETCH(int, scale);
        QFETCH(int, value);
        QCOMPARE(ParseEditScaled(text, scale), value);
    }

    void FormatsScaledValues_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << 1205 << 2 << "12.05";
        // The minus sign is kept when the whole part is zero.
        QTest::newRow("small negative") << -5 << 2 << "-0.05";
        QTest::newRow("integer") << 7 << 0 << "7";
        // INT_MIN at two decimals gives -21474836.48 with no overflow from its sign.
        QTest::newRow("int min") << INT_MIN << 2 << "-21474836.48";
    }
    void FormatsScaledValues()
    {
        QFETCH(int, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(FormatScaled(value, decimals), text);
    }
};

KORA_UI_TEST(TestTextConversion);
#include "test_text_conversion.moc"
