// Opens arbitrary bytes as an art archive from a real file, reads every entry
// packed and unpacked, and checks that no temporary file outlives Close.
#include "persistence/QuillonBig.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A fresh folder per input, so that nothing is left behind when the run ends;
    // in memory where possible, since creating and deleting files on disk is what
    // would bound the speed.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string templ = (base / "kora-fuzz-big-XXXXXX").string();
    if (!::mkdtemp(templ.data()))
        std::abort();
    const fs::path dir = templ;
    const fs::path path = dir / "in.big";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        CQuillonBig big;
        big.SetSilent(true);
        if (big.Open(path.string())) {
            std::string bytes;
            for (int i = 0; i < big.Count(); ++i) {
                const TQuillonBigEntry e = big.Entry(i);
                if (static_cast<uint64_t>(e.m_uOffset) + e.m_uSize > big.FileLength())
                    __builtin_trap();
                if (big.Read(i, false, bytes) && bytes.size() != e.m_uSize)
                    __builtin_trap();
                big.Read(i, true, bytes);
                if (big.Find(e.m_szName) > i)
                    __builtin_trap();
            }
            big.Find("missing");
            big.Read(big.Count(), true, bytes);
        }
    }
    // Only the input file may remain.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        (void)entry;
        ++files;
    }
    fs::remove_all(dir, ec);
    if (files != 1)
        __builtin_trap();
    return 0;
}
