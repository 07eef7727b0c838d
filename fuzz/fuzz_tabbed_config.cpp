// Reads arbitrary bytes as a table, walks every lookup, and checks that a saved
// table reads back to the very same bytes.
#include "persistence/TabbedConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The loop runs to Count() inclusive, so EntryAt one past the end is also asked for; the first
// null ends the walk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CTabbedConfig table;
    if (!table.LoadMemory(bytes, "fuzz"))
        return 0;

    int64_t sink = 0;
    for (size_t i = 0; i <= table.Count(); ++i) {
        const CTabbedEntry* entry = table.EntryAt(i);
        if (entry == nullptr)
            break;
        // Each entry must be exactly what a lookup by its own key returns.
        if (table.EntryByKey(entry->Key()) != entry)
            __builtin_trap();
        // Index -1 is included in both loops, so negative indices are exercised too.
        for (int lang = -1; lang <= 5; ++lang)
            sink += static_cast<int64_t>(entry->Text(lang).size());
        sink += static_cast<int64_t>(entry->Text().size());
        for (int column = -1; column <= 16; ++column) {
            sink += static_cast<int64_t>(entry->Value(column).size());
            sink += entry->ValueInt(column, 16) + entry->ValueInt(column, 0);
        }
    }
    (void)sink;

    // The saved text must load, keep the entry count and save again to identical bytes, so
    // Serialize is a fixed point after one round.
    const std::string first = table.Serialize();
    CTabbedConfig again;
    if (!again.LoadMemory(first) || again.Count() != table.Count() || again.Serialize() != first)
        __builtin_trap();
    return 0;
}
