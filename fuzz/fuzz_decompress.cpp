// Decompresses arbitrary bytes, both as they come and behind a forced header, and
// checks that a success produced exactly the announced size and a failure left the
// data alone.
#include "persistence/Decompress.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Check(const std::string& in)
{
    std::string data = in;
    if (Decompress(data)) {
        if (data.size() != UnpackedSize(in))
            __builtin_trap();
    } else if (data != in) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in(reinterpret_cast<const char*>(data), size);
    Check(in);
    if (!IsCompressed(in))
        Check("\x10\xFB" + in);
    return 0;
}
