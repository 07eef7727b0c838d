// Reads arbitrary bytes as a names file and as the choices of a person generation
// (request numbers, the country's languages, look masks and youth values), generates the
// person and checks that every value lands in its range.
#include "persistence/TextLists.h"
#include "world/Generator.h"
#include "world/NameLists.h"
#include "world/Player.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A generator world with two countries, a shoe list and name lists, all filled from the input. It
// finds no existing person and creates none, so the generator must manage with the person it is
// handed.
class CFuzzWorld : public IGeneratorWorld {
public:
    const TGeneratorCountry* Country(int index) const override
    {
        // If both indexes were equal, home would win. With 5 and 6 as set below, index 5 gives
        // home, 6 gives the other country, and anything else gives null.
        return index == m_country.m_iIndex || index == m_home.m_iIndex ? (index == m_home.m_iIndex ? &m_home : &m_country)
                                                                       : nullptr;
    }
    CPlayer* FindPerson(uint32_t) override { return nullptr; }
    CPlayer* CreatePerson(uint8_t, uint8_t) override { return nullptr; }
    const CTextList* Shoes() const override { return &m_shoes; }
    const CNameLists& Names() const override { return m_names; }

    TGeneratorCountry m_country;
    TGeneratorCountry m_home;
    // Filled from the tail of the input, read as counted pairs.
    CTextList m_shoes{TextListLayout::CountedPairs};
    CNameLists m_names;
};

class CFuzzClub : public IGeneratorClub {
public:
    // (5 << 16) | 1 is 327681; its upper half matches the home country index 5 set below.
    uint32_t Id() const override { return (5u << 16) | 1; }
    int MemberCount() const override { return 0; }
    uint32_t Member(int) const override { return 0; }
    bool AddMember(uint32_t) override { return false; }
    bool RemoveMember(uint32_t) override { return false; }
};

// Splits the input into 32-bit values in the order the request and world fields are filled.
struct TReader {
    std::string_view rest;
    int32_t Int()
    {
        int32_t v = 0;
        // With fewer than four bytes left, only those are copied and the rest of v stays zero. Two
        // bytes left give a value built from those two, and an empty rest gives 0.
        const size_t n = rest.size() < 4 ? rest.size() : 4;
        std::memcpy(&v, rest.data(), n);
        rest.remove_prefix(n);
        return v;
    }
};

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A name is clean if it has at most 254 characters, no tab or line end, no double space, and no
// space at either end. A non-empty name may also not begin with '%'.
bool CleanName(const std::string& name)
{
    return name.size() <= 254 && name.find_first_of("\t\r\n") == std::string::npos && name.find("  ") == std::string::npos &&
           (name.empty() || (name.front() != ' ' && name.back() != ' ' && name.front() != '%'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TReader in{std::string_view(reinterpret_cast<const char*>(data), size)};
    TGeneratePerson request;
    request.m_iAge = in.Int();
    request.m_iPosition = in.Int();
    request.m_iShirtNumber = in.Int();
    request.m_iTargetRating = in.Int();
    request.m_iTalent = in.Int();
    // Int can be negative, so this keeps the nationality within -7..7, not 0..7.
    request.m_iNationality = in.Int() % 8;

    CFuzzWorld world;
    world.m_home.m_iIndex = 5;
    world.m_country.m_iIndex = 6;
    const int32_t languages = in.Int();
    // Low byte is the home country's first language, the next byte the other country's.
    world.m_home.m_au8Language[0] = static_cast<uint8_t>(languages);
    world.m_country.m_au8Language[0] = static_cast<uint8_t>(languages >> 8);
    for (uint32_t& mask : world.m_country.m_aYouthLookMasks)
        mask = static_cast<uint32_t>(in.Int());
    const int32_t body = in.Int();
    world.m_country.m_u8YouthHeight = static_cast<uint8_t>(body);
    world.m_country.m_u8YouthWeight = static_cast<uint8_t>(body >> 8);
    // The same remaining bytes serve as the shoe list, the male names and the surnames.
    world.m_shoes.LoadMemory(in.rest);
    world.m_names.Parse(CNameLists::MALE, std::string(in.rest));
    world.m_names.Parse(CNameLists::SURNAME, std::string(in.rest));

    // Languages 0 and 1, the home language byte, and -1.
    for (int language : {0, 1, languages & 0xFF, -1})
        for (const std::string& name : world.m_names.Names(CNameLists::MALE, language))
            Check(CleanName(name));

    CFuzzClub club;
    CPlayer p;
    // Generation must succeed for any input; the checks below then bound each generated value.
    Check(GeneratePerson(p, &club, request, world));
    Check(p.m_au8Position[0] >= 1 && p.m_au8Position[0] <= POSITION_MAX);
    Check(p.m_au8ShirtNumber[0] >= 1 && p.m_au8ShirtNumber[0] <= 99);
    Check(p.Talent() <= 4 && p.PreferredFoot() <= 3);
    Check(p.m_u8Potential <= 100 && p.m_u8PlayingStyle <= 20);
    for (uint8_t a : p.m_au8Ability)
        Check(a >= 1 && a <= 85);
    Check(std::strlen(p.m_szFirstName) < sizeof p.m_szFirstName && std::strlen(p.m_szLastName) < sizeof p.m_szLastName);
    return 0;
}
