// Reads arbitrary bytes as a country file into a world, repairs it and writes it
// back; then the same bytes as a club file.
#include "persistence/KLFile.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const std::string& ScratchDir()
{
    static const std::string dir = [] {
        char templ[] = "/tmp/kora-fuzz-world-XXXXXX";
        const char* made = mkdtemp(templ);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TCompleteWorld world;
    CCountry& country = world.Country(1);
    CKLFile in;
    if (!in.OpenReadMemory(bytes, "fuzz"))
        return 0;
    const TClubContext ctx = world.ClubContext();
    country.Read(in, ctx);
    country.RepairClubs(&world.Persons(), &world);
    country.CompleteLevelNames();
    country.BuildRenumbering();
    CKLFile out;
    if (out.OpenWrite(ScratchDir() + "/c.sav")) {
        country.Write(out, ctx);
        out.Close();
    }

    CKLFile clubFile;
    if (clubFile.OpenReadMemory(bytes, "fuzz")) {
        CClub club;
        club.m_iId = MakeClubId(1, 1);
        club.Read(clubFile, 0, ctx);
        club.Repair(3, &world.Persons(), &world);
    }
    return 0;
}
