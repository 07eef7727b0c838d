#pragma once

#include <cstdint>

// Build flags of the master-file build, set by command-line words.
enum BuildFlag : uint32_t {
    BUILDFLAG_PS2 = 0x1,
    BUILDFLAG_OUTPUT_BADGE = 0x4,
    BUILDFLAG_OUTPUT_KITS = 0x8,
    BUILDFLAG_OUTPUT_STADIUM = 0x10,
    BUILDFLAG_KILLDATA = 0x20,
    BUILDFLAG_LOG_PS2 = 0x40,
    BUILDFLAG_EXPORT_LEAGUES = 0x20000000,
    BUILDFLAG_EXPORT_TO_WORLDDB = 0x40000000,
    BUILDFLAG_EXPORT = 0x80000000,
};
