/*
 * Saves each country's rating block to a hotfix file and restores it from one. Create appends
 * every country's LoadedRatingBlock in CountrySlots() order. Apply compares the file's bytes with
 * each country's current block and writes the differing ones back. Apply reads the byte for slot
 * n, field i at offset n * kBlockSize + i. Every changed byte is reported under its country.
 */
#include "tools/HotfixAverageCountryRating.h"

#include "common/Text.h"
#include "tools/HotfixSupport.h"
#include "tools/ToolsContext.h"
#include "world/World.h"

namespace {

// Bytes per country, taken from the block type, so the name table below must have exactly this
// many entries.
constexpr size_t kBlockSize = std::tuple_size_v<CCountry::TRatingBlock>;
// Payload length in both directions: one block per country.
constexpr size_t kFileSize = kBlockSize * COUNTRY_COUNT;

}  // namespace

const char* CHotfixAverageCountryRating::FieldName(int index)
{
    static const char* const kNames[kBlockSize] = {
        "m_au8AveragePlayerRating[0]", "m_au8AveragePlayerRating[1]", "m_au8AveragePlayerRating[2]",
        "m_au8AveragePlayerRating[3]", "m_au8AveragePlayerRating[4]", "m_u8Continent",
        "m_u8Relegation[0]",           "m_u8Relegation[1]",           "m_u8Relegation[2]",
        "m_u8Relegation[3]",           "m_u8Relegation[4]",           "m_uBanYellowCard",
        "m_uBanYellowCardCup",         "m_uRedMode",                  "m_uRedRule",
        "m_uCardsAllCompetition",      "m_uBanAfterYR",               "m_u8CountryFlags",
        "m_u8StartSeason",             "m_u8FACupMisc",               "m_u8ProbTransfer",
    };
    // Out-of-range indices give an empty name instead of reading past the table.
    return index >= 0 && static_cast<size_t>(index) < kBlockSize ? kNames[index] : "";
}

void CHotfixAverageCountryRating::Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report)
{
    // Without a file or a world, nothing is done and nothing is reported.
    if (!file || !context.m_pWorld)
        return;
    std::string data(kFileSize, '\0');
    const size_t got = file->Read(data.data(), kFileSize);
    // Short input restores nothing; bytes beyond kFileSize are never read.
    if (got < kFileSize) {
        // A cut file would restore some countries from nothing: change none.
        report.AddEntry(0, RITYPE_ERROR, "Hotfix file too short",
                        StrFormat("The file holds %zu of the %zu bytes of the country blocks; nothing was restored.",
                                  got, kFileSize));
        return;
    }
    TCompleteWorld& world = *context.m_pWorld;
    for (int n : CountrySlots()) {
        CCountry& country = world.Country(n);
        // Works on a copy that is written back once per country.
        CCountry::TRatingBlock block = country.RatingBlock();
        // Lazy, so countries without differences add no category.
        CLazyCategory category(report, nullptr, CountryName(country));
        for (size_t i = 0; i < kBlockSize; ++i) {
            // Read as unsigned so that a byte 0xC8 compares as 200 against the block, not as a
            // negative char.
            const auto stored = static_cast<uint8_t>(data[static_cast<size_t>(n) * kBlockSize + i]);
            if (stored == block[i])
                continue;
            const std::string text = StrFormat("Restored %s - Changed value from %d to %d",
                                               FieldName(static_cast<int>(i)), block[i], stored);
            category.Add(RITYPE_SUCCESS, text, text);
            block[i] = stored;
        }
        // Written back even when no byte differed.
        country.SetRatingBlock(block);
    }
}

void CHotfixAverageCountryRating::Create(TToolsContext& context, CHotfixFile* file, CReportModel& report)
{
    if (!file || !context.m_pWorld)
        return;
    std::string data;
    data.reserve(kFileSize);
    for (int n : CountrySlots()) {
        // The loaded block, not the current one, so the file keeps the values from before any
        // overwrite.
        const CCountry::TRatingBlock& block = context.m_pWorld->Country(n).LoadedRatingBlock();
        data.append(reinterpret_cast<const char*>(block.data()), block.size());
    }
    // The whole payload goes out in one Write; its result alone decides the report entry.
    if (file->Write(data))
        report.AddEntry(0, RITYPE_SUCCESS, "Countries written", "All countries have been written");
    else
        report.AddEntry(0, RITYPE_ERROR, "Countries not written", "The hotfix file could not be written.");
}
