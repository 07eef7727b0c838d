#pragma once

#include <string>
#include <string_view>

// Case-insensitive, accent-aware ordering of Windows-1252 texts, the way a user
// expects names to be listed: letters are compared first by their base letter
// (case and accents folded, so "Álvaro" sits among the a's and "Œ" reads "oe",
// "ß" reads "ss"); only texts equal at that level are told apart by their accents,
// never by case. Digits come before letters; other characters keep their byte order.

// Sort key: comparing two keys bytewise gives the order of CompareCollated.
std::string CollationKey(std::string_view text);

// <0, 0 or >0; 0 for texts that differ in case only.
int CompareCollated(std::string_view a, std::string_view b);
