/*
 * Prints the program name and built-in version string; any argument is refused with usage exit
 * code 2.
 */
#include "cli/Command.h"

#include <cstdio>

int RunVersion(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        std::fprintf(stderr, "kora-db version: unexpected argument '%s'\n", args[0].c_str());
        return kExitUsage;
    }
    std::printf("kora-db %s\n", KORA_VERSION_STRING);
    return kExitOk;
}
