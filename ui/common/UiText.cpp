/*
 * Converts between the core's Windows-1252 byte strings and QString by way of UTF-8, and loads
 * string-table texts for display.
 */
#include "ui/common/UiText.h"

#include "common/StringTable.h"
#include "common/Text.h"

QString FromWin1252(std::string_view text)
{
    const std::string utf8 = Win1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool ToWin1252(const QString& text, std::string& out)
{
    const QByteArray utf8 = text.toUtf8();
    std::string encoded;
    if (!Utf8ToWin1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), encoded))
        return false;
    // out is assigned only after the whole text has encoded, so a failure leaves it untouched.
    out = std::move(encoded);
    return true;
}

std::string ToWin1252Lossy(const QString& text)
{
    std::string out;
    std::string one;
    for (const QChar ch : text) {
        // Each UTF-16 unit is encoded alone, so a character that cannot be encoded drops only
        // itself.
        if (ToWin1252(QString(ch), one))
            out += one;
    }
    return out;
}

bool IsWin1252Encodable(const QString& text)
{
    std::string ignored;
    return ToWin1252(text, ignored);
}

QString UiString(int stringId)
{
    return FromWin1252(LoadString(stringId));
}

QString EditorCaption()
{
    return UiString(IDS_APP_TITLE);
}
