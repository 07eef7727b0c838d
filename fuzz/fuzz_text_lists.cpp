// Reads arbitrary bytes as a list of lines, as a counted-pairs list and as a
// stadium list, and checks that each list saved reads back to the same bytes.
#include "persistence/TextLists.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto layout : {TextListLayout::Lines, TextListLayout::CountedPairs}) {
        CTextList list(layout);
        if (!list.LoadMemory(bytes))
            continue;
        int64_t sink = 0;
        for (size_t i = 0; i <= list.Count(); ++i) {
            sink += static_cast<int64_t>(list.Name(i).size() + list.Value(i, 0).size());
            sink += list.Number(i) + list.Colour(i, 0) + list.Colour(i, 1);
            if (i < list.Count() && list.FindNumber(list.Number(i)) > static_cast<int>(i))
                __builtin_trap();
        }
        (void)sink;
        const std::string first = list.Serialize();
        CTextList again(layout);
        if (!again.LoadMemory(first) || again.Serialize() != first)
            __builtin_trap();
    }
    CStadiumList stadiums;
    if (stadiums.LoadMemory(bytes)) {
        size_t names = 0;
        for (const auto& e : stadiums.Entries())
            names += e.m_strName.size();
        (void)names;
    }
    return 0;
}
