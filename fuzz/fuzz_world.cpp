// Reads arbitrary bytes as a country file into a world, repairs it and writes it
// back; whatever the damaged input gave, the file written must load again with no
// fewer records. Then the same bytes as a club file.
#include "persistence/KLFile.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

struct TRecords {
    size_t clubs = 0, persons = 0, referees = 0, sponsors = 0, stadiums = 0;
};

TRecords RecordsOf(TCompleteWorld& world)
{
    CCountry& country = world.Country(1);
    TRecords r;
    r.clubs = country.Clubs().size();
    r.referees = country.Referees().size();
    r.sponsors = country.Sponsors().size();
    r.stadiums = country.Stadiums().size();
    world.Persons().ForEach([&](CPlayer&) { ++r.persons; });
    return r;
}

bool Fewer(const TRecords& after, const TRecords& before)
{
    return after.clubs < before.clubs || after.persons < before.persons || after.referees < before.referees ||
           after.sponsors < before.sponsors || after.stadiums < before.stadiums;
}

void LoadCountry(TCompleteWorld& world, CKLFile& in)
{
    CCountry& country = world.Country(1);
    const TClubContext ctx = world.ClubContext();
    country.Read(in, ctx);
    country.RepairClubs(&world.Persons(), &world);
    country.CompleteLevelNames();
}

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
    LoadCountry(world, in);
    const TRecords loaded = RecordsOf(world);
    country.BuildRenumbering();
    CKLFile out;
    const std::string path = ScratchDir() + "/c.sav";
    if (out.OpenWrite(path) && country.Write(out, ctx) && out.Close()) {
        TCompleteWorld again;
        CKLFile back;
        if (!back.OpenRead(path))
            std::abort();
        LoadCountry(again, back);
        // A save never holds less than the load it was made from.
        if (Fewer(RecordsOf(again), loaded))
            std::abort();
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
