#pragma once

// Helpers of the fuzz targets that run the internal tools on files in a scratch
// folder and on a world that is built once.
#include "world/World.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fuzz {

inline void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A folder of the process's own under /tmp; name tells the targets apart. libFuzzer
// leaves without running exit handlers, so the folder stays behind.
inline const std::filesystem::path& ScratchDir(const char* name)
{
    static const std::filesystem::path dir = [name] {
        std::string templ = std::string("/tmp/kora-fuzz-") + name + "-XXXXXX";
        Check(mkdtemp(templ.data()) != nullptr);
        return std::filesystem::path(templ);
    }();
    return dir;
}

// Empties the scratch folder, so that no file of an earlier input is read.
inline void ClearScratch(const std::filesystem::path& dir)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr);
    if (!bytes.empty())
        Check(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    std::fclose(f);
}

// An input whose first byte picks one of count readers and a yes/no choice; the rest
// is the file the reader gets.
struct TPickedInput {
    int reader = 0;
    bool yes = false;
    std::string_view file;
};
inline bool PickInput(const uint8_t* data, size_t size, int count, TPickedInput& picked)
{
    if (size == 0)
        return false;
    picked.reader = data[0] % count;
    picked.yes = (data[0] / count) % 2 != 0;
    picked.file = std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
    return true;
}

// Copies of every club, person and rating block of a world, put back after each
// input: the tools change those in place, and an input must find the world as it
// was built for its finding to be reproducible on its own.
class CWorldSnapshot {
public:
    explicit CWorldSnapshot(TCompleteWorld& world) : m_world(world)
    {
        for (int c = 0; c < COUNTRY_COUNT; ++c) {
            m_ratings[static_cast<size_t>(c)] = world.Country(c).RatingBlock();
            for (const auto& [id, club] : world.Country(c).Clubs())
                m_clubs.emplace_back(club.get(), *club);
        }
        world.Persons().ForEach([this](CPlayer& p) { m_persons.emplace_back(&p, p); });
    }

    void Restore()
    {
        for (int c = 0; c < COUNTRY_COUNT; ++c)
            m_world.Country(c).SetRatingBlock(m_ratings[static_cast<size_t>(c)]);
        for (auto& [club, copy] : m_clubs)
            *club = copy;
        for (auto& [person, copy] : m_persons)
            *person = copy;
    }

private:
    TCompleteWorld& m_world;
    std::array<CCountry::TRatingBlock, COUNTRY_COUNT> m_ratings{};
    std::vector<std::pair<CClub*, CClub>> m_clubs;
    std::vector<std::pair<CPlayer*, CPlayer>> m_persons;
};

// The world of a target (a type with a TCompleteWorld member "world"), built on first
// use and put back as it was built on every call.
template <class TWorld>
TWorld& FreshWorld()
{
    static TWorld built;
    static CWorldSnapshot snapshot(built.world);
    snapshot.Restore();
    return built;
}

}  // namespace fuzz
