/*
 * Generates persons for a club. GeneratePerson fills a CPlayer from a request and draws whatever
 * the request leaves open: name, age and birth date, talent, positions, shirt number, foot, a
 * characteristic, abilities, look and build, and last the potential. ApplyAbilityTemplate builds
 * raw abilities from age curves, style and position weights, leaves 26..34 at zero for
 * DeriveMentalAbilities to fill, and caps them. GeneratePerson then rescales every ability to the
 * requested rating. Shirt numbers, pool entry looks and birth dates have their own helpers, and
 * all randomness goes through R and r.
 */
#include "world/Generator.h"

#include "common/CountrySlots.h"
#include "common/Date.h"
#include "persistence/TextLists.h"
#include "world/GeneratorNames.h"
#include "world/GeneratorTables.h"
#include "world/NameLists.h"
#include "world/Player.h"
#include "world/PlayerPool.h"
#include "world/Random.h"
#include "world/YouthLook.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAbilityCap = 85;
constexpr int kCountryMax = LAST_COUNTRY_SLOT;

// R(n) and r(n) as the steps name them.
int R(int n) { return CombinedRandom().Next(n); }
// r goes through RandScaled instead of the combined generator; several callers bound its result
// with min, as in min(r(5), 4).
int r(int n) { return RandScaled(n); }

bool HasBit(const CPlayer& p, int bit) { return (p.m_u32Characteristics >> bit) & 1u; }

// A language byte with bit 7 set stands for no valid language.
int SignedLanguage(uint8_t value) { return static_cast<int8_t>(value); }

template <size_t N>
void CopyName(char (&dst)[N], const std::string& src)
{
    // Cuts to N - 1 bytes so the name always ends in a terminator.
    const size_t n = std::min(src.size(), N - 1);
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

// Clamps before the cast, so 300 is stored as 255 instead of wrapping.
uint8_t ToByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The limit every mental ability passes: at most 85, and at least a fresh 15..19.
int MentalLimit(int value)
{
    // A value of 10 against a draw of 17 returns a second, fresh draw; a value of 90 becomes 85,
    // which CapAbilities lowers later.
    const int d = R(5) + 15;
    const int m = std::min(value, kAbilityCap);
    return m < d ? R(5) + 15 : m;
}

// Every ability of 85 or more becomes 80..84 (85 only for the highest raw value).
void CapAbilities(CPlayer& p)
{
    for (uint8_t& a : p.m_au8Ability)
        if (a >= kAbilityCap)
            a = static_cast<uint8_t>(80 + r(5));
}

int DrawFurtherPosition(const CPlayer& p, int mainPosition, int filled)
{
    // The table always leaves a candidate; the bound only guards against a changed table.
    for (int tries = 0; tries < 10000; ++tries) {
        // The min keeps the column at most 4. A 0 from the table is skipped, and a position
        // already among the first filled entries is drawn again.
        const int candidate = FurtherPositionCandidate(mainPosition, std::min(r(5), 4));
        if (candidate == 0)
            continue;
        if (std::find(p.m_au8Position, p.m_au8Position + filled, candidate) == p.m_au8Position + filled)
            return candidate;
    }
    return 0;
}

// A birth date in the year that makes the person exactly the given age today.
int32_t DrawBirthDate(int age)
{
    const int month = std::min(1 + r(12), 12);
    int day = std::min(1 + r(30), 30);
    // Days stop at 30 and February at 28, so every drawn day exists in every year.
    if (day > 28 && month == 2)
        day = 28;
    // The year starts two too early and rises until the age today is no longer above the wanted
    // one. For age 20 and 10 September, 1984 gives 21, and 1985 gives 20 and is kept.
    int year = CURRENT_YEAR - age - 2;
    while (CurrentAge(DayNumber(year, month, day)) > age)
        ++year;
    return DayNumber(year, month, day);
}

}  // namespace

const CNameLists& IGeneratorWorld::Names() const { return ProgramNameLists(); }

// ---- shirt numbers ----------------------------------------------------------------------

TShirtNumberTable TakenShirtNumbers(const IGeneratorClub& club, IGeneratorWorld& world)
{
    TShirtNumberTable taken{};
    // Marking 0 as taken keeps it from ever being handed out. Reserves and numbers of 100 or more
    // are not counted.
    taken[0] = 1;
    for (int i = 0; i < club.MemberCount(); ++i) {
        const CPlayer* member = world.FindPerson(club.Member(i));
        if (member && member->m_bReserve == 0 && member->m_au8ShirtNumber[0] < 100)
            ++taken[member->m_au8ShirtNumber[0]];
    }
    return taken;
}

int FreeShirtNumber(const TShirtNumberTable& taken, int position)
{
    const int group = PositionGroup(position);
    for (int i = 0; i < 100; ++i) {
        if (taken[static_cast<size_t>(i)] != 0)
            continue;
        bool suits = false;
        // Each group has its own low numbers, and 12 and 13 go only to group 0. A group 1 player
        // with 2..5 taken therefore gets 14.
        switch (group) {
        case 0: suits = i == 1 || i >= 12; break;
        case 1: suits = (i >= 2 && i <= 5) || i >= 14; break;
        case 2: suits = (i >= 6 && i <= 8) || i == 10 || i >= 14; break;
        default: suits = i == 9 || i == 11 || i >= 14; break;
        }
        if (suits)
            return i;
    }
    // 99 when nothing suits, even if 99 is taken.
    return 99;
}

// ---- look -------------------------------------------------------------------------------

std::vector<uint8_t> ShoeNumbers(const CTextList* shoes)
{
    std::vector<uint8_t> numbers;
    // A null list gives no numbers; each number is clamped into a byte.
    if (shoes)
        for (size_t i = 0; i < shoes->Count(); ++i)
            numbers.push_back(ToByte(shoes->Number(i)));
    return numbers;
}

void CompletePoolEntry(CPoolEntry& entry, const TGeneratorCountry& country, const CTextList* shoes)
{
    CPlayer temporary;
    // A scratch player of the clamped country carries the drawn look, which is then handed to the
    // entry.
    temporary.Clear(0, static_cast<uint8_t>(std::clamp(country.m_iIndex, 0, kCountryMax)));
    DrawYouthLook(temporary, country.m_aYouthLookMasks, ShoeNumbers(shoes));
    entry.Complete(temporary.m_au8Look);
}

// ---- abilities --------------------------------------------------------------------------

void ApplyAbilityTemplate(CPlayer& p, int position, double scale)
{
    const bool keeper = position == 1;
    // Keepers read the age curve four years younger and draw no playing style.
    const int age = p.Age() - (keeper ? 4 : 0);

    int style = 0;
    if (!keeper) {
        const int row = GeneratorStyleRow(position);
        style = PlayingStyleCandidate(row, R(PlayingStyleCandidateCount(row)));
    }
    p.m_u8PlayingStyle = static_cast<uint8_t>(style);

    const double g1 = keeper ? 0.4 : 1.0;
    const double g2 = keeper ? 1.0 : 0.3;
    for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k) {
        // Abilities 26..34 are zeroed here because DeriveMentalAbilities fills only abilities that
        // are 0.
        if (k >= 26 && k <= 34) {
            p.m_au8Ability[k] = 0;
            continue;
        }
        int base = AgeCurveValue(k, age);
        if ((!keeper && k >= 35) || (keeper && k <= 17))
            base /= 2;
        double value = base;
        if (!keeper) {
            switch (StyleClass(k, style)) {
            case 1: value *= (R(20) + 40) / 100.0; break;
            case 2: value *= (R(20) + 80) / 100.0; break;
            case 3: value *= (R(20) + 100) / 100.0; break;
            default: break;
            }
        }
        const double w = PositionWeight(position, k);
        // A heavier position weight raises the floor of the factor: w = 0.6 gives o = 75, so the
        // factor is (R(10) + 75) / 100.
        const int o = w >= 1.0 ? 95 : w >= 0.75 ? 85 : w >= 0.5 ? 75 : w >= 0.25 ? 65 : 55;
        value *= (R(10) + o) / 100.0;
        // Keepers are scaled by 0.4 on abilities 0..17 other than 9 and by 0.95 on 9. Outfield
        // players are scaled by 0.3 from 35 up.
        if (k <= 17 && k != 9)
            value *= g1;
        else if (k == 9 && keeper)
            value *= 0.95;
        else if (k >= 35)
            value *= g2;
        if (keeper && k >= 18 && k <= 20)
            value *= 0.8;
        value *= scale;
        const double m = std::min(value, static_cast<double>(kAbilityCap));
        const int low = R(10) + 7;
        // A value at or below a fresh floor draw is replaced by another draw.
        const int result = m > low ? static_cast<int>(m) : R(10) + 7;
        p.m_au8Ability[k] = ToByte(result);
    }
    // Mental abilities are derived after the loop because their formulas read other finished
    // abilities. CapAbilities runs last so that a derived 85 is capped too.
    DeriveMentalAbilities(p, position);
    CapAbilities(p);
}

void DeriveMentalAbilities(CPlayer& p, int position)
{
    uint8_t* a = p.m_au8Ability;
    const int t = p.Talent();
    const int height = p.m_u8Height;
    const int weight = p.m_u8Weight;
    const bool nervous = HasBit(p, 3);
    // Abilities that are already nonzero keep their value.
    auto set = [&](int k, auto formula) {
        if (a[k] == 0)
            a[k] = ToByte(MentalLimit(formula()));
    };

    set(29, [&] {
        int v = R(21) + 5 * t + 20;
        if (HasBit(p, 7))
            v += 10;
        else if (HasBit(p, 8))
            v -= 10;
        return v;
    });
    set(25, [&] {
        int v = a[29] / 2 + R(31) + 5 * t + 20;
        if (PositionGroup(position) == 1)
            v += 15;
        return v;
    });
    set(33, [&] {
        int v = R(21) + 10;
        if (HasBit(p, 5))
            v += 20;
        if (HasBit(p, 11))
            v += 10;
        if (nervous)
            v -= 10;
        v += a[13] / 4;
        if (weight > 150)
            v += 18;
        else if (weight >= 76)
            v += (weight - 75) / 4;
        if (height > 220)
            v += 74;
        else if (height >= 186)
            v += 2 * height - 366;
        return v;
    });
    set(26, [&] { return R(25) + 15 + (HasBit(p, 5) ? 30 : 0) + a[13] / 3 + a[33] / 8; });
    set(30, [&] { return R(25) + 15 + (HasBit(p, 5) ? 30 : 0) + a[33] / 10 + a[13] / 4; });
    set(27, [&] {
        int v = nervous ? R(41) - 5 : R(41) + 15;
        if (HasBit(p, 2))
            v += 20;
        if (HasBit(p, 1))
            v += 30;
        v += a[9] / 4;
        if (HasBit(p, 16))
            v += 10;
        if (weight > 150)
            v += 15;
        else if (weight >= 76)
            v += (weight - 75) / 5;
        if (height > 220)
            v += 35;
        else if (height >= 186)
            v += height - 185;
        return v;
    });
    set(28, [&] {
        int v = nervous ? R(41) - 10 : R(41) + 10;
        if (HasBit(p, 2))
            v += 20;
        return v + 5 * t + a[9] / 10;
    });
    set(34, [&] {
        int v = nervous ? R(21) + 10 : R(21) + 20;
        if (HasBit(p, 2))
            v += 10;
        if (HasBit(p, 20))
            v += 10;
        if (HasBit(p, 7))
            v += 10;
        return v + a[26] / 6 + 6 * t;
    });
    set(31, [&] {
        int v = R(21) + 10;
        if (HasBit(p, 7))
            v += 10;
        if (HasBit(p, 8))
            v -= 10;
        return v + a[10] / 4 + a[11] / 8 + a[20] / 5;
    });
    set(32, [&] {
        int v = R(31) + a[28] / 5 + 5 * t + a[20] / 10 + 10;
        if (HasBit(p, 20))
            v += 10;
        return v;
    });
}

int ComputePotential(const CPlayer& p)
{
    const int y = p.Age();
    int growth = 0;
    // Growth shrinks with age and joins at the bounds: 21 gives 18, 22 gives 14, 26 gives 6, and
    // 32 or more gives 0. At 19 with talent 2 and rating 60: 26 * 1.4 = 36.4, and 60 + 36.4 + 0.5
    // truncates to 96.
    if (y < 22)
        growth = (22 - y) * 4 + 14;
    else if (y < 26)
        growth = (26 - y) * 2 + 6;
    else if (y < 32)
        growth = 32 - y;
    const int value = static_cast<int>(p.Rating() + growth * (1.0 + 0.2 * p.Talent()) + 0.5);
    return std::clamp(value, 0, 100);
}

// ---- a person ---------------------------------------------------------------------------

int PersonNameLanguage(const TGeneratorCountry* country)
{
    // Negative when the country's first language byte has bit 7 set; 0 without a country.
    return country ? SignedLanguage(country->m_au8Language[0]) : 0;
}

bool GeneratePerson(CPlayer& p, const IGeneratorClub* club, const TGeneratePerson& request, IGeneratorWorld& world)
{
    if (!club)
        return false;
    const int clubCountry = GeneratorClubCountry(club->Id());

    // A nationality that names no country is chosen like a missing one.
    int nationality = request.m_iNationality;
    // Falls back to the club's country, or to 0 when that is out of range too.
    if (nationality < 1 || nationality > kCountryMax)
        nationality = clubCountry >= 1 && clubCountry <= kCountryMax ? clubCountry : 0;
    p.Clear(0, static_cast<uint8_t>(nationality));

    int language = 0;
    if (const TGeneratorCountry* country = world.Country(nationality)) {
        language = PersonNameLanguage(country);
        if (language >= 0)
            p.m_au8Language[0] = static_cast<uint8_t>(language);
        if (const TGeneratorCountry* home = world.Country(clubCountry)) {
            const int second = SignedLanguage(home->m_au8Language[0]);
            // The club country's language becomes the second language only when it is positive and
            // differs from the first.
            if (second != language && second > 0 && p.m_au8Language[0] != second)
                p.m_au8Language[1] = static_cast<uint8_t>(second);
        }
    }

    CopyName(p.m_szFirstName, request.m_strFirstName.empty() ? world.Names().Pick(CNameLists::MALE, language)
                                                             : request.m_strFirstName);
    CopyName(p.m_szLastName, request.m_strLastName.empty() ? world.Names().Pick(CNameLists::SURNAME, language)
                                                           : request.m_strLastName);

    // Ages far outside a career would only push the year arithmetic out of range.
    const int age = request.m_iAge == -1 ? 22 + r(6) : std::clamp(request.m_iAge, 0, 150);
    p.m_BirthDate = DrawBirthDate(age);
    p.m_s8NationalExperience = static_cast<int8_t>(NationalExperienceForAge(age));

    int talent = request.m_iTalent;
    if (talent < 0) {
        const int v = r(1000);
        // Thresholds on r(1000): above 995 gives 4, above 925 gives 3, above 444 gives 2, above
        // 100 gives 1, and the rest 0.
        talent = v > 995 ? 4 : v > 925 ? 3 : v > 444 ? 2 : v > 100 ? 1 : 0;
    }
    p.SetTalent(talent);

    int position = request.m_iPosition;
    if (position < 1 || position > POSITION_MAX)
        position = 1 + std::min(r(16), 16);

    // -1 asks for the lowest suitable free number; any other value is clamped to 1..99.
    p.m_au8ShirtNumber[0] = static_cast<uint8_t>(request.m_iShirtNumber == -1
        ? FreeShirtNumber(TakenShirtNumbers(*club, world), position)
        : std::clamp(request.m_iShirtNumber, 1, 99));

    p.m_au8Position[0] = static_cast<uint8_t>(position);
    const int further = std::min(r(4), 3);
    for (int i = 1; i < PLAYER_POSITION_COUNT; ++i) {
        p.m_au8Position[i] = 0;
        // Slot i is filled only when i is below the drawn count, so a count of 1 adds no further
        // position. Each draw checks the slots before i.
        if (i < further && FurtherPositionCandidate(position, i) != 0)
            p.m_au8Position[i] = static_cast<uint8_t>(DrawFurtherPosition(p, position, i));
    }

    const int u = r(100);
    const int side = PositionSide(position);
    int foot;
    // Sided positions take their side's foot unless u reaches 90; central ones split at 60 and 80.
    if (side > 0)
        foot = u >= 90 ? 2 : 0;
    else if (side < 0)
        foot = u >= 90 ? 3 : 1;
    else
        foot = u < 60 ? 0 : u < 80 ? 1 : 2;
    p.SetPreferredFoot(foot);

    p.m_u32Characteristics |= 1u << r(24);

    ApplyAbilityTemplate(p, position, 1.0);

    const int target = std::clamp(request.m_iTargetRating, 1, 99);
    // The template leaves every ability at 7 or more, so the rating is never 0; the
    // guard keeps a changed table from dividing by it.
    const int rating = std::max(p.RatingAt(position), 1);
    // Scales every ability toward the requested rating. Target 60 against rating 48 gives 1.25,
    // which turns 42 into 53 (52.5 + 0.5). Results of 85 or more become 80 + r(5), and nonpositive
    // ones become 1.
    const float factor = static_cast<float>(target) / static_cast<float>(rating);
    for (uint8_t& a : p.m_au8Ability) {
        const int v = static_cast<int>(a * factor + 0.5f);
        a = v <= 0 ? 1 : v >= kAbilityCap ? static_cast<uint8_t>(80 + r(5)) : static_cast<uint8_t>(v);
    }

    if (const TGeneratorCountry* country = world.Country(nationality)) {
        DrawYouthLook(p, country->m_aYouthLookMasks, ShoeNumbers(world.Shoes()));
        const double q1 = Rand();
        const double q2 = Rand();
        // The youth values go up to 255; 3 % and 6 % more must not wrap round.
        p.m_u8Height = ToByte(static_cast<int>(country->m_u8YouthHeight * (1 + 0.06 * q1 / 32767 - 0.03)));
        p.m_u8Weight = ToByte(static_cast<int>(country->m_u8YouthWeight * (1 + 0.12 * q2 / 32767 - 0.06)));
    }

    if (r(25) == 0)
        p.m_u8Misc267 = static_cast<uint8_t>(r(10));
    // Potential comes last because it reads the age, the talent and the rating of the final
    // abilities.
    p.SetPotential(ComputePotential(p));
    return true;
}
