// Reads arbitrary bytes as the person and country records of a country file, as data
// of a version the input chooses, then repairs and rates what was read.
#include "persistence/KLFile.h"
#include "world/Player.h"
#include "world/PlayerPool.h"
#include "world/Referee.h"
#include "world/Sponsor.h"
#include "world/Stadium.h"
#include "world/Staff.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
// Read versions the first input byte picks from; nine entries.
constexpr uint32_t kVersions[] = {1,
                                  0x2003FFFFu,
                                  0x20040003u,
                                  0x2004FFFFu,
                                  0x2005FFFFu,
                                  0x2006FFFFu,
                                  0x20070000u,
                                  0x20070004u,
                                  0x2007000Cu};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte modulo 9, e.g. byte 10 picks entry 1.
    const uint32_t version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
    CKLFile f;
    if (!f.OpenReadMemory(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), "fuzz"))
        return 0;
    f.SetReadVersion(version);

    // One default context, shared by every round's Repair.
    IPersonContext context;
    // At most four rounds, ending early once the file is used up, so each input does bounded work.
    for (int round = 0; round < 4 && !f.AtEnd(); ++round) {
        // Each record below reads on from where the previous one stopped, in this fixed order, so
        // damage in one shifts all that follow.
        CPlayer player;
        player.Read(f);
        player.ReadStaff(f);
        // The round number, 0 to 3, goes in as Repair's first argument.
        player.Repair(static_cast<uint8_t>(round), context);
        (void)player.Rating();
        (void)player.HeightText();
        (void)player.WeightText();
        (void)player.NormalizedConditionDetail();
        CNationalCoach coach;
        coach.Read(f);
        CFreeStaff free;
        free.Read(f);
        CReferee referee;
        referee.Read(f);
        CSponsor sponsor;
        sponsor.Read(f);
        CStadium stadium;
        stadium.Read(f);
        (void)stadium.TotalCapacity();
        CPoolEntry entry;
        entry.Read(f);
        (void)entry.NeedsCompletion();
    }
    return 0;
}
