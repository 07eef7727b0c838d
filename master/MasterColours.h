#pragma once

#include <cstdint>

class CMasterWriter;
class CTabbedConfig;
class CTextList;

// Rows of the club interface colour table that the game receives.
constexpr int MASTER_GUI_COLOUR_ROWS = 64;
// What a missing or short row of the colour table stands for (white).
constexpr const char* MASTER_DEFAULT_COLOUR_TEXT = "FFFFFF";

// The colour block of the master file: the kit colour list twice (first and second
// colours), the merchandise colour list, then 64 rows of the interface colour table.
// Entry 0 of a list is "no colour" and written as 0; every real colour gets the top
// byte set. The table may be null (not loaded): every row then uses the default.
void WriteMasterColours(CMasterWriter& writer, const CTextList& teamColours, const CTextList& merchandiseColours,
                        const CTabbedConfig* guiColours);
