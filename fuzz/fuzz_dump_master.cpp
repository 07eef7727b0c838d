// Reads arbitrary bytes as a master file, once as they are and once with the header
// made to agree with the body, so that the checks behind the checksum get bytes to
// work on as well. Whatever the bytes, the reader must answer without reading outside
// them, and a refusal must say why.
#include "persistence/MasterReader.h"
#include "persistence/MasterWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Check(std::string_view bytes)
{
    const TMasterReadResult result = ReadMasterFile(bytes);
    if (result.m_bOk == !result.m_strError.empty())
        __builtin_trap();
    if (result.m_bOk && result.m_summary.m_aCountries.size() != 206)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (size < MASTER_HEADER_SIZE)
        return 0;
    std::string fixed(bytes);
    const uint32_t values[2] = {static_cast<uint32_t>(size - MASTER_HEADER_SIZE),
                                MasterChecksum(bytes.substr(MASTER_HEADER_SIZE))};
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            fixed[static_cast<size_t>(8 + 4 * i + b)] = static_cast<char>(values[i] >> (8 * b));
    Check(fixed);
    return 0;
}
