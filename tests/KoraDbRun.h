#pragma once

#include "TestUtil.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

// What one run of the kora-db program gave.
struct TRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs "kora-db <args>" (args already quoted as the shell needs), with its output
// caught in files of dir.
inline TRun KoraDb(const TempDir& dir, const std::string& args)
{
    const std::string out = dir.File(".out"), err = dir.File(".err");
    const std::string cmd = std::string(KORA_DB_EXE) + " " + args + " >" + out + " 2>" + err + " </dev/null";
    TRun r;
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    r.out = ReadBytes(out);
    r.err = ReadBytes(err);
    return r;
}
