#pragma once

#include <QString>

#include <string>
#include <string_view>

// The core keeps every text as Windows-1252 bytes; the widgets show QStrings.
// These are the only crossings between the two.

QString FromWin1252(std::string_view text);
// False (and out untouched) when a character has no Windows-1252 byte.
bool ToWin1252(const QString& text, std::string& out);
// The same, for callers that already checked the text: characters that cannot be
// encoded are dropped rather than mangled.
std::string ToWin1252Lossy(const QString& text);
bool IsWin1252Encodable(const QString& text);

// A string-table text (Windows-1252) as a QString.
QString UiString(int stringId);
// The caption every message box of the editor carries (string 899).
QString EditorCaption();
