// Reads arbitrary bytes as a names file of each kind, looks up a few names the way
// persons do, normalises, and checks that the two passes of the writer agree and that
// the tables take the bytes their size says.
#include "master/MasterNames.h"
#include "persistence/MasterWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto tables = std::make_unique<CMasterNameTables>();
    tables->Clear();
    for (MasterNameKind kind : {MASTER_NAME_FIRST, MASTER_NAME_FEMALE, MASTER_NAME_SURNAME})
        tables->Parse(kind, bytes);
    const std::string_view probe = bytes.substr(0, bytes.size() < 40 ? bytes.size() : 40);
    for (int group : {-1, 0, 1, 62, 63, 127, 128})
        for (int kind = -1; kind <= MASTER_NAME_KINDS; ++kind)
            if (tables->Index(group, kind, probe) != 0 && probe.empty())
                __builtin_trap();
    tables->Normalise();
    for (int group = 0; group < MASTER_NAME_NORMALISED_GROUPS; ++group) {
        for (int kind = 0; kind < MASTER_NAME_KINDS; ++kind) {
            uint64_t sum = 0;
            const auto& entries = tables->List(group, kind).Entries();
            for (size_t i = 1; i < entries.size(); ++i)
                sum += entries[i].m_u32Weight;
            if (entries.size() > 1 && sum != 0 && sum < MASTER_NAME_WEIGHT_TOTAL)
                __builtin_trap();
        }
    }
    CMasterWriter writer;
    tables->Write(writer);
    if (writer.Size() != tables->Size() || !writer.BeginWriting())
        __builtin_trap();
    tables->Write(writer);
    if (writer.Failed() || writer.Size() != tables->Size())
        __builtin_trap();
    return 0;
}
