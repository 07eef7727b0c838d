/*
 * Writes the master file's colour block. It starts with the list count 3, followed by team colours
 * in two variants and merchandise colours, each as a count byte and opaque 32-bit values. A table
 * of GUI colours follows, four per row, taken from hex fields or from a shared fallback.
 */
#include "master/MasterColours.h"

#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"

#include <algorithm>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

void WriteList(CMasterWriter& writer, const CTextList& list, int which)
{
    // The count is written as one byte, so a list longer than 255 is cut off.
    const size_t n = std::min<size_t>(list.Count(), 255);
    writer.Byte(static_cast<uint32_t>(n));
    for (size_t j = 0; j < n; ++j)
        writer.U32(j == 0 ? 0 : (list.Colour(j, which) | kOpaque));
}

}  // namespace

void WriteMasterColours(CMasterWriter& writer, const CTextList& teamColours, const CTextList& merchandiseColours,
                        const CTabbedConfig* guiColours)
{
    writer.Byte(3);
    WriteList(writer, teamColours, 0);
    WriteList(writer, teamColours, 1);
    WriteList(writer, merchandiseColours, 0);

    writer.Byte(MASTER_GUI_COLOUR_ROWS);
    const uint32_t fallback = HexValue(MASTER_DEFAULT_COLOUR_TEXT) | kOpaque;
    for (int row = 0; row < MASTER_GUI_COLOUR_ROWS; ++row) {
        const CTabbedEntry* entry = guiColours ? guiColours->EntryByKey(row) : nullptr;
        // A row with fewer than four values, or with any empty one, takes the fallback in all four
        // columns; a null config does the same for every row.
        bool complete = entry != nullptr && entry->ValueCount() >= 4;
        for (int column = 0; complete && column < 4; ++column)
            complete = !entry->Value(column).empty();
        for (int column = 0; column < 4; ++column)
            writer.U32(complete ? (static_cast<uint32_t>(entry->ValueInt(column, 16)) | kOpaque) : fallback);
    }
}
