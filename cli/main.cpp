#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintUsage(FILE* out)
{
    std::fputs("Usage: kora-db <command> [options]\n"
               "\n"
               "Commands:\n"
               "  version    print the program version\n"
               "\n"
               "Run 'kora-db <command> --help' for the options of a command.\n",
               out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        PrintUsage(stdout);
        return 0;
    }
    if (cmd == "version" || cmd == "--version") {
        std::printf("kora-db %s\n", KORA_VERSION_STRING);
        return 0;
    }
    std::fprintf(stderr, "kora-db: unknown command '%s'\n", cmd.c_str());
    PrintUsage(stderr);
    return 2;
}
