/*
 * Holds a person's record: position and ability tables, ratings derived from them, reading and
 * writing of the PLAYER and STAFF sections through CKLFile, and a Repair pass that pulls stored
 * values back into range. The weight tables are built once, on first use, from the digit rows, and
 * are shared by PositionWeight, RatingAt and Rating. Write always emits the newest PLAYER layout,
 * while Read takes the file's version and converts older layouts (foot numbering, the 30-ability
 * order, condition bits) into that layout. IPersonContext supplies names and languages when
 * clearing, club-id translation when writing, and existence checks for Repair.
 */
#include "world/Player.h"

#include "common/CountrySlots.h"
#include "common/Date.h"
#include "common/Text.h"
#include "persistence/DateSection.h"
#include "persistence/KLFile.h"
#include "world/Random.h"
#include "world/RecordText.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Four times the weight of each ability (0..42) at each position (0..17).
constexpr const char* kPositionWeights[POSITION_MAX + 1] = {
    "0000000000000000000000000000000000000000001",
    "0000000000000000001001000000000011144344343",
    "0001200000120442224423121111212112100000000",
    "0001200000120442224423121111212112100000000",
    "0001000000120444203314041222212112100000000",
    "0002010000230444223423141202212110100000000",
    "0021300000221321244442221111212112100000000",
    "0021300000221321244442221111212112100000000",
    "1011010000440443203322021221211211100000000",
    "1011010000440443303342022221211212100000000",
    "1133422000332111334432111211111212100000000",
    "1133422000332111334432111211111212100000000",
    "2234141000442102333322212221111210100000000",
    "2233422000323101444421211100011110100000000",
    "2233422000323101444421211100011110100000000",
    "2244243000323101444421212101011210100000000",
    "4433114000110004424332221021111111100000000",
    "4333114000112002244423221012111111100000000",
};

// Indexed by position; entry 0 is empty, so PositionAbbreviation(0) gives "" like an out-of-range
// position.
constexpr const char* kPositionAbbreviation[POSITION_MAX + 1] = {
    "", "P", "TD", "TS", "DC", "MI", "MD", "MS", "L", "CI", "CD", "CS", "CC", "AD", "AS", "CO", "AT", "PC"};

// One label per ability index, in the order of m_au8Ability, returned by AbilityLabel.
constexpr const char* kAbilityLabel[PLAYER_ABILITY_COUNT] = {
    "Potenza tiro", "Tiri dalla distanza", "Dribbling", "Tecnica", "Cross", "Fantasia", "Finalizzazione",
    "Punizioni", "Calci d'angolo", "Rigori", "Passaggi", "Lanci lunghi", "Acume tattico", "Contrasti",
    "Marcatura a uomo", "Colpi di testa", "Tocco di palla", "Inserimenti", "Accelerazione",
    "Velocit\xE0", "Impegno", "Forza", "Agilit\xE0", "Elevazione", "Resistenza", "Anticipo",
    "Aggressivit\xE0", "Freddezza", "Concentrazione", "Decisione", "Determinazione", "Lavoro di squadra",
    "Costanza", "Intimidazione", "Carisma", "Cross", "Abilit\xE0 con le mani", "Calci di rinvio",
    "Uno contro uno", "Posizionamento", "Uscite di pugno", "Parata", "Rimesse"};

// Styles 0..20; PlayingStyleLabel gives "" beyond them, and Read turns a stored 21 into 0.
constexpr const char* kPlayingStyleLabel[21] = {
    "Nessuno", "DL offensivo", "DL Difensivo", "Sicuro di s\xE9", "Passaggi semplici", "Ruba palloni",
    "Duro", "Possesso palla", "Cen ruba palloni", "A tutto campo", "Faticatore", "Regista",
    "Dribblatore", "Ala", "Attaccante boa", "Area di rigore", "Sulle fasce", "Largo a sinistra",
    "Largo a destra", "Att dribblatore", "Difende la palla"};

// Playing-style candidate rows: a count, then the candidates.
struct TStyleRow {
    // How many leading entries of styles are candidates; the entries after them stay zero.
    int count;
    uint8_t styles[7];
};
// Rows are chosen through kOldStyleRow; for example main position 16 picks row 5, so Read draws
// one of styles 14..20.
constexpr TStyleRow kStyleRows[6] = {
    {1, {0}},
    {4, {1, 2, 4, 5}},
    {5, {1, 2, 3, 4, 5}},
    {5, {9, 10, 11, 12, 13}},
    {7, {6, 7, 9, 10, 11, 12, 5}},
    {7, {14, 15, 16, 17, 18, 20, 19}},
};
// Candidate row of each main position in files that had no playing style.
constexpr int kOldStyleRow[POSITION_MAX + 1] = {1, 1, 2, 2, 1, 1, 2, 2, 1, 4, 3, 3, 4, 5, 5, 4, 5, 5};

// Where the 28 used abilities of the older 30-ability order went.
constexpr int kOldAbilityTarget[28] = {10, 15, 0,  1,  18, 19, 13, 2,  3,  4,  16, 25, 20, 21,
                                       5,  14, 6,  7,  8,  9,  41, 35, 38, 37, 42, 36, 39, 40};
// Abilities with no source in the old order; ReadOldAbilities sets them to 30 first and then
// assigns each from the derivations that follow.
constexpr int kOldAbilityFilled[14] = {11, 12, 17, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33};

// Abilities that suffer from playing on the wrong side.
constexpr int kFootAbilities[6] = {ABILITY_SHOT_POWER, ABILITY_LONG_SHOTS, ABILITY_CROSSING,
                                   ABILITY_PASSING,    ABILITY_LONG_BALLS, ABILITY_TACKLING};

// Truncates to N-1 characters and always terminates; for example N = 4 and "Rossi" give "Ros".
template <size_t N>
void CopyText(char (&dst)[N], const std::string& src)
{
    const size_t n = std::min(src.size(), N - 1);
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

// The country sits in bits 16-23 of a club id, so 0x00050012 gives 5.
uint8_t CountryOf(uint32_t clubId) { return static_cast<uint8_t>((clubId >> 16) & 0xFF); }

// Without a context the id is written unchanged.
uint32_t Translate(const IPersonContext* context, uint32_t clubId)
{
    return context ? context->TranslateClubForSave(clubId) : clubId;
}

// Notes are one line in the file: CR dropped, LF as tab.
std::string NotesToLine(const std::string& notes)
{
    std::string line;
    line.reserve(notes.size());
    for (char c : notes) {
        if (c == '\r')
            continue;
        line += c == '\n' ? '\t' : c;
    }
    return line;
}

// The reverse of NotesToLine: "a\tb" becomes "a\r\nb", so a tab typed into the notes comes back as
// a line break.
std::string NotesFromLine(const std::string& line)
{
    std::string notes;
    notes.reserve(line.size());
    for (char c : line) {
        if (c == '\t')
            notes += "\r\n";
        else
            notes += c;
    }
    return notes;
}

// Only spaces are trimmed, not tabs; memmove is needed because source and target overlap. " ab "
// becomes "ab".
void TrimBlanks(char* text)
{
    size_t start = 0;
    while (text[start] == ' ')
        ++start;
    size_t len = std::strlen(text + start);
    while (len > 0 && text[start + len - 1] == ' ')
        --len;
    std::memmove(text, text + start, len);
    text[len] = '\0';
}

}  // namespace

// ---- tables ------------------------------------------------------------------------

int PositionGroup(int position)
{
    // Group 1 is positions 2..8, group 2 is 9..12 and 15, group 3 is 13, 14, 16 and 17; 0, 1 and
    // anything out of range give 0.
    if (position >= 2 && position <= 8)
        return 1;
    if ((position >= 9 && position <= 12) || position == 15)
        return 2;
    if (position == 13 || position == 14 || position == 16 || position == 17)
        return 3;
    return 0;
}

int PositionSide(int position)
{
    // +1 and -1 mark the two sides; RatingAt expects foot 0 on side +1 and foot 1 on side -1, and
    // halves the foot abilities otherwise.
    switch (position) {
    case 2: case 6: case 10: case 13: return 1;
    case 3: case 7: case 11: case 14: return -1;
    default: return 0;
    }
}

// Out-of-range indices give "" rather than reading past the table.
const char* PositionAbbreviation(int position)
{
    return position >= 0 && position <= POSITION_MAX ? kPositionAbbreviation[position] : "";
}

const char* AbilityLabel(int ability)
{
    return ability >= 0 && ability < PLAYER_ABILITY_COUNT ? kAbilityLabel[ability] : "";
}

const char* PlayingStyleLabel(int style)
{
    return style >= 0 && style <= 20 ? kPlayingStyleLabel[style] : "";
}

namespace {
// The weights as numbers, with each row's sum, built once from the digit rows.
struct TWeightTable {
    // weight is the digit divided by 4, so '4' is 1.0 and '1' is 0.25.
    double weight[POSITION_MAX + 1][PLAYER_ABILITY_COUNT];
    // The divisor of RatingAt; every row has a nonzero digit, so no row sums to 0.
    double sum[POSITION_MAX + 1];
    // Marks the kFootAbilities entries that RatingAt may halve.
    bool footAbility[PLAYER_ABILITY_COUNT];
};

const TWeightTable& WeightTable()
{
    // Built by the lambda on first call; initialising a function-local static happens once, even
    // with concurrent callers.
    static const TWeightTable table = [] {
        // The braces zero the table, so the sums start at 0.
        TWeightTable t{};
        for (int p = 0; p <= POSITION_MAX; ++p) {
            for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k) {
                t.weight[p][k] = (kPositionWeights[p][k] - '0') / 4.0;
                t.sum[p] += t.weight[p][k];
            }
        }
        for (int k : kFootAbilities)
            t.footAbility[k] = true;
        return t;
    }();
    return table;
}

// The same weights in quarters (the digits themselves) as 16-bit rows, one per
// position for the abilities that do not depend on the foot and one for those
// that do (the other ones 0 in each), padded to whole blocks of 8.
constexpr int kAbilityColumns = (PLAYER_ABILITY_COUNT + 7) / 8 * 8;
// Each digit lands in exactly one of plain or footed, so plain[p][k] + footed[p][k] is the digit;
// the padding columns past the last ability stay 0.
struct TQuarterTable {
    int16_t plain[POSITION_MAX + 1][kAbilityColumns];
    int16_t footed[POSITION_MAX + 1][kAbilityColumns];
    // The row's digit total, in quarters: four times WeightTable().sum.
    int32_t sum[POSITION_MAX + 1];
};

const TQuarterTable& QuarterTable()
{
    // Built once, on first call, like WeightTable.
    static const TQuarterTable table = [] {
        TQuarterTable t{};
        bool foot[PLAYER_ABILITY_COUNT] = {};
        for (int k : kFootAbilities)
            foot[k] = true;
        for (int p = 0; p <= POSITION_MAX; ++p) {
            for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k) {
                const int16_t digit = static_cast<int16_t>(kPositionWeights[p][k] - '0');
                (foot[k] ? t.footed : t.plain)[p][k] = digit;
                t.sum[p] += digit;
            }
        }
        return t;
    }();
    return table;
}

// The sum of abilities[k] * row[k] (abilities up to 255, digits up to 9: no sum
// comes near 2^31).
int32_t DotAbilities(const int16_t* abilities, const int16_t* row)
{
#if defined(__SSE2__)
    // Each _mm_madd_epi16 multiplies eight 16-bit pairs and adds neighbouring products into four
    // 32-bit lanes; unaligned loads place no alignment demand on the rows.
    __m128i acc = _mm_setzero_si128();
    for (int k = 0; k < kAbilityColumns; k += 8)
        acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(abilities + k)),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k))));
    // The two shuffles fold the four lane totals into lane 0, which is then returned.
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, _MM_SHUFFLE(1, 0, 3, 2)));
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(acc);
#else
    // Without SSE2, the same sum over every column, padding included.
    int32_t sum = 0;
    for (int k = 0; k < kAbilityColumns; ++k)
        sum += abilities[k] * row[k];
    return sum;
#endif
}
}  // namespace

// Out-of-range position or ability gives 0.0.
double PositionWeight(int position, int ability)
{
    if (position < 0 || position > POSITION_MAX || ability < 0 || ability >= PLAYER_ABILITY_COUNT)
        return 0.0;
    return WeightTable().weight[position][ability];
}

double PositionWeightSum(int position)
{
    return position >= 0 && position <= POSITION_MAX ? WeightTable().sum[position] : 0.0;
}

// Unknown rows have no candidates; PlayingStyleCandidate likewise gives 0 (no style) for any bad
// row or index.
int PlayingStyleCandidateCount(int row)
{
    return row >= 0 && row < 6 ? kStyleRows[row].count : 0;
}

int PlayingStyleCandidate(int row, int index)
{
    if (row < 0 || row >= 6 || index < 0 || index >= kStyleRows[row].count)
        return 0;
    return kStyleRows[row].styles[index];
}

// Works in place, since out never passes in: tabs and line breaks become spaces, runs of spaces
// shrink to one, and leading and trailing spaces go, so "  Ann\t\tMarie " becomes "Ann Marie".
void CleanPersonName(char* name)
{
    size_t out = 0;
    for (size_t in = 0; name[in] != '\0'; ++in) {
        char c = name[in];
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
        if (c == ' ' && (out == 0 || name[out - 1] == ' '))
            continue;
        name[out++] = c;
    }
    while (out > 0 && name[out - 1] == ' ')
        --out;
    name[out] = '\0';
}

// ---- clearing ------------------------------------------------------------------------

void CPlayer::Clear(uint8_t staffKind, uint8_t country, IPersonContext* context)
{
    // Only the id survives; every other field is reset from a CPlayer built with the NoClear tag
    // and then given the defaults below.
    const uint32_t id = m_iId;
    *this = CPlayer(NoClear{});
    m_iId = id;
    m_u8StaffKind = staffKind;
    m_u8Nationality = country;
    // Without a context the language is 0 and the names keep their reset values.
    const uint8_t language = context ? context->CountryFirstLanguage(country) : 0;
    if (context) {
        CopyText(m_szFirstName, context->RandomFirstName(language));
        CopyText(m_szLastName, context->RandomLastName(language));
    }
    m_BirthDate = DayNumber(1980, 1, 1);
    m_u8Profile = 2;
    m_u8Potential = 100;
    std::fill(std::begin(m_au8Ability), std::end(m_au8Ability), uint8_t{40});
    const uint8_t look[4] = {2, 1, 5, 1};
    std::copy(std::begin(look), std::end(look), m_au8Look);
    m_u8Height = 180;
    m_u8Weight = 75;
    m_u16JoinedYear = 2005;
    m_u16ContractUntil = 2007;
    m_au8Language[0] = language;
    m_u8Misc228 = 2;
    m_u8Tactics = 3;
    m_ContractStart = DayNumber(2006, 7, 1);
    m_ContractEnd = DayNumber(2007, 6, 30);
    m_u8Shoes = 2;
}

// Staff differ from a cleared player only in having main position 1.
void CPlayer::ClearAsStaff(uint8_t staffKind, uint8_t country, IPersonContext* context)
{
    Clear(staffKind, country, context);
    m_au8Position[0] = 1;
}

// Talent is bits 0-2 of m_u8Profile, clamped to 0..4; talent 7 on profile 0x0A gives 0x0C.
void CPlayer::SetTalent(int talent)
{
    talent = std::clamp(talent, 0, 4);
    m_u8Profile = static_cast<uint8_t>((m_u8Profile & ~7) | talent);
}

// The foot is bits 3-5, clamped to 0..3; foot 2 on profile 0x02 gives 0x12.
void CPlayer::SetPreferredFoot(int foot)
{
    foot = std::clamp(foot, 0, 3);
    m_u8Profile = static_cast<uint8_t>((m_u8Profile & ~0x38) | (foot << 3));
}

// The lowest set bit, counted from 1: condition 0x0C gives 3, and 0 when no bit is set.
int CPlayer::ConditionChoice() const
{
    for (int bit = 0; bit < 8; ++bit) {
        if (m_u8Condition & (1u << bit))
            return bit + 1;
    }
    return 0;
}

void CPlayer::SetConditionChoice(int choice)
{
    // Choices outside 1..8 clear the condition.
    m_u8Condition = choice >= 1 && choice <= 8 ? static_cast<uint8_t>(1u << (choice - 1)) : 0;
}

// A language already placed at an earlier index becomes 0, so {5,7,5,0} is stored as {5,7,0,0}.
void CPlayer::SetLanguages(const uint8_t (&languages)[4])
{
    for (int i = 0; i < 4; ++i) {
        const uint8_t language = languages[i];
        m_au8Language[i] = std::find(m_au8Language, m_au8Language + i, language) != m_au8Language + i ? 0 : language;
    }
}

void CPlayer::SetPersonFlags(uint8_t mask, bool on)
{
    m_u8PersonFlags = static_cast<uint8_t>(on ? m_u8PersonFlags | mask : m_u8PersonFlags & ~mask);
}

void CPlayer::SetNationalFlags(uint8_t mask, bool on)
{
    m_u8NationalFlags = static_cast<uint8_t>(on ? m_u8NationalFlags | mask : m_u8NationalFlags & ~mask);
}

// ---- derived values ------------------------------------------------------------------

uint8_t CPlayer::NormalizedConditionDetail() const
{
    // With bit 0 of the condition set, the result always comes from the condition's length: over
    // 120 days gives 19, over 60 gives 21, otherwise 20, so 90 days gives 21. Without bit 0 the
    // result is always 0.
    uint8_t detail = m_u8ConditionDetail;
    if (detail > 41 || (m_u8Condition & 1)) {
        const int64_t days = int64_t(m_ConditionEnd) - m_ConditionStart;
        detail = days > 120 ? 19 : days > 60 ? 21 : 20;
    }
    if (detail != 0 && !(m_u8Condition & 1))
        detail = 0;
    return detail;
}

int CPlayer::RatingAt(int position) const
{
    if (position < 0 || position > POSITION_MAX)
        return 0;
    // Feet 2 and 3 never match the halving test, so those players keep full foot abilities
    // everywhere.
    const int foot = PreferredFoot();
    const int side = PositionSide(position);
    double footFactor = 1.0;
    if (foot <= 1 && side != 0 && foot != (side > 0 ? 0 : 1))
        footFactor = 0.5;
    const TWeightTable& table = WeightTable();
    double sum = 0.0;
    for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k) {
        const double value = m_au8Ability[k] * table.weight[position][k];
        sum += table.footAbility[k] ? value * footFactor : value;
    }
    // The weighted mean, truncated and clamped to 0..99; with every ability at 40 and no halving
    // it is 40.
    const int rating = static_cast<int>(sum / table.sum[position]);
    return std::clamp(rating, 0, 99);
}

int CPlayer::Rating() const
{
    // The best RatingAt of the positions, in whole numbers: a weight is a digit
    // divided by 4, so a position's sums in quarters are whole, and its rating is
    // the whole part of their quotient. (RatingAt's double division gives the same:
    // it could only round a quotient up to a whole number from within 2^-47 of it,
    // and a quotient of these sums that is not whole is at least 1/800 away.)
    const TQuarterTable& table = QuarterTable();
    const int foot = PreferredFoot();
    // The padding columns must be zero, because DotAbilities reads every column; alignas lets the
    // loads start on a 16-byte boundary.
    alignas(16) int16_t abilities[kAbilityColumns] = {};
    for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k)
        abilities[k] = m_au8Ability[k];
    int best = 0;
    // Position 0 is left out, so its rating never becomes the best.
    for (int p = 1; p <= POSITION_MAX; ++p) {
        const int side = PositionSide(p);
        const bool halved = foot <= 1 && side != 0 && foot != (side > 0 ? 0 : 1);
        const int32_t plain = DotAbilities(abilities, table.plain[p]);
        const int32_t footed = DotAbilities(abilities, table.footed[p]);
        // In eighths, so that a halved foot ability stays whole.
        const int32_t total = 2 * plain + (halved ? footed : 2 * footed);
        // Example: every ability 40 and no halving gives total = 80 * sum, divided by 2 * sum,
        // which is 40.
        const int32_t rating = table.sum[p] > 0 ? total / (2 * table.sum[p]) : 0;
        best = std::max(best, std::min(rating, 99));
    }
    return best;
}

int CPlayer::Age() const { return CurrentAge(m_BirthDate); }

// 180 cm: feet = int(5.905) = 5, inches = int((180 - 152.4) * 0.3937) = 10, giving "5' 10''".
std::string CPlayer::HeightText() const
{
    const int h = m_u8Height;
    const int feet = static_cast<int>(static_cast<float>(h) * 0.0328084f);
    const int inches = static_cast<int>((static_cast<float>(h) - static_cast<float>(feet) * 30.48f) * 0.3937008f);
    return StrFormat("%i' %i''", feet, inches);
}

// 75 kg: stones = int(11.81) = 11, pounds = int((75 - 69.83) * 2.2046) = 11, giving "11st 11lbs";
// with no pounds left only the stones are shown.
std::string CPlayer::WeightText() const
{
    const int w = m_u8Weight;
    const int stones = static_cast<int>(static_cast<float>(w) * 0.1575299f);
    const int pounds = static_cast<int>((static_cast<float>(w) - static_cast<float>(stones) * 6.348f) * 2.2046227f);
    if (pounds <= 0)
        return StrFormat("%ist", stones);
    return StrFormat("%ist %ilbs", stones, pounds);
}

// A pseudonym replaces the full name; with no first name, the last name stands alone.
std::string CPlayer::DisplayName() const
{
    if (m_szPseudonym[0])
        return m_szPseudonym;
    if (!m_szFirstName[0])
        return m_szLastName;
    return std::string(m_szFirstName) + " " + m_szLastName;
}

// ---- PLAYER section ------------------------------------------------------------------

bool CPlayer::Write(CKLFile& f, const IPersonContext* context) const
{
    // Each write still runs after an earlier one has failed, and ok only records the failure. The
    // order of the writes is the file layout that Read follows field by field.
    bool ok = f.WriteIndex("PLAYER");
    ok = WriteRecordText(f, m_szFirstName) && ok;
    ok = WriteRecordText(f, m_szLastName) && ok;
    ok = WriteRecordText(f, m_szNickname) && ok;
    ok = WriteRecordText(f, m_szPseudonym) && ok;
    ok = f.WriteS8(m_u8StaffKind) && ok;
    ok = f.WriteS8(m_bReserve) && ok;
    ok = f.WriteU8(m_u8Nationality) && ok;
    ok = f.WriteU8(m_u8Nationality2) && ok;
    ok = f.WriteU8(m_u8PersonFlags) && ok;
    ok = WriteDate(f, m_BirthDate) && ok;
    ok = f.WriteU8(m_u8Profile) && ok;
    ok = f.WriteU8(m_u8Misc267) && ok;
    ok = f.WriteByteLines(m_au8Position, PLAYER_POSITION_COUNT) && ok;
    ok = f.WriteByteLines(m_au8Ability, PLAYER_ABILITY_COUNT) && ok;
    ok = f.WriteU8(m_u8PlayingStyle) && ok;
    ok = f.WriteU8(m_u8Potential) && ok;
    ok = f.WriteInt(static_cast<int32_t>(m_u32Characteristics)) && ok;
    for (uint8_t look : m_au8Look)
        ok = f.WriteU8(look) && ok;
    ok = f.WriteU8(m_u8Height) && ok;
    ok = f.WriteU8(m_u8Weight) && ok;
    ok = f.WriteS8(m_s8NationalExperience) && ok;
    ok = f.WriteS8(m_s8InternationalExperience) && ok;
    ok = f.WriteByteLines(m_au8ShirtNumber, 2) && ok;
    ok = f.WriteInt(m_iStarheadId) && ok;
    ok = f.WriteInt(m_iEmpicsId) && ok;
    // Each club is written as its country byte, then the id as Translate gives it.
    for (uint32_t club : {m_iClub, m_iClub2}) {
        ok = f.WriteInt(CountryOf(club)) && ok;
        ok = f.WriteInt(static_cast<int32_t>(Translate(context, club))) && ok;
    }
    ok = f.WriteU16(m_u16JoinedYear) && ok;
    ok = f.WriteU16(m_u16ContractUntil) && ok;
    ok = f.WriteInt(m_iSalary) && ok;
    ok = f.WriteInt(m_iTransferFee) && ok;
    ok = f.WriteInt(m_iMarketValue) && ok;
    ok = f.WriteU8(m_u8InternationalCaps) && ok;
    ok = f.WriteU8(m_u8InternationalGoals) && ok;
    ok = f.WriteByteLines(m_au8Skill, 4) && ok;
    ok = f.WriteByteLines(m_au8Language, 4) && ok;
    for (uint32_t club : {m_iFavouriteClub, m_iAvoidClub}) {
        ok = f.WriteInt(CountryOf(club)) && ok;
        ok = f.WriteInt(static_cast<int32_t>(Translate(context, club))) && ok;
    }
    ok = f.WriteInt(static_cast<int32_t>(m_iFavouritePlayer)) && ok;
    ok = f.WriteU8(m_u8FavouriteFormation) && ok;
    ok = f.WriteU8(m_u8Misc228) && ok;
    ok = f.WriteU8(m_u8Tactics) && ok;
    ok = f.WriteU8(m_u8NationalFlags) && ok;
    ok = f.WriteU8(m_u8Condition) && ok;
    // Unlike the other clubs, the loan club's country is written as a byte, and Read reads it the
    // same way.
    ok = f.WriteU8(CountryOf(m_iLoanClub)) && ok;
    ok = f.WriteInt(static_cast<int32_t>(Translate(context, m_iLoanClub))) && ok;
    ok = WriteDate(f, m_ContractStart) && ok;
    ok = WriteDate(f, m_ContractEnd) && ok;
    ok = f.WriteU8(m_u8Misc244) && ok;
    // The detail is written normalised, not as stored.
    ok = f.WriteU8(NormalizedConditionDetail()) && ok;
    ok = WriteDate(f, m_ConditionStart) && ok;
    ok = WriteDate(f, m_ConditionEnd) && ok;
    ok = f.WriteInt(m_iConditionMatches) && ok;
    ok = f.WriteU8(m_u8Shoes) && ok;
    ok = f.WriteU8(m_u8Sleeves) && ok;
    // The HIST section nests inside PLAYER, before the notes, where Read expects it when v8197
    // holds.
    ok = WriteHistory(f, context) && ok;
    ok = WriteRecordText(f, NotesToLine(m_strNotes)) && ok;
    ok = f.WriteU8(m_u8Misc268) && ok;
    return f.WriteIndexEnd("PLAYER") && ok;
}

// A count, then one entry per history item, with each club written the same way as in Write.
bool CPlayer::WriteHistory(CKLFile& f, const IPersonContext* context) const
{
    bool ok = f.WriteIndex("HIST");
    ok = f.WriteInt(static_cast<int32_t>(m_aHistory.size())) && ok;
    for (const TPlayerHistory& h : m_aHistory) {
        ok = f.WriteU8(h.m_u8Kind) && ok;
        ok = f.WriteInt(CountryOf(h.m_iClub)) && ok;
        ok = f.WriteInt(static_cast<int32_t>(Translate(context, h.m_iClub))) && ok;
        ok = WriteDate(f, h.m_From) && ok;
        ok = WriteDate(f, h.m_To) && ok;
        ok = f.WriteU16(h.m_u16Appearances) && ok;
        ok = f.WriteU16(h.m_u16Goals) && ok;
        ok = f.WriteU8(h.m_u8OnLoan) && ok;
    }
    return f.WriteIndexEnd("HIST") && ok;
}

// Returns false only when there is no PLAYER section; the results of the field reads themselves
// are not checked.
bool CPlayer::Read(CKLFile& f)
{
    if (!f.FindIndex("PLAYER"))
        return false;
    // These flags decide which fields are present and in which layout they are read.
    const bool v8196 = f.MajorAtLeast(0x2004);
    const bool v8197 = f.MajorAtLeast(0x2005);
    const bool v8198 = f.MajorAtLeast(0x2006);

    f.ReadText(m_szFirstName, sizeof m_szFirstName);
    f.ReadText(m_szLastName, sizeof m_szLastName);
    f.ReadText(m_szNickname, sizeof m_szNickname);
    f.ReadText(m_szPseudonym, sizeof m_szPseudonym);
    // Tabs, line breaks and repeated spaces in the names are tidied here.
    CleanPersonName(m_szFirstName);
    CleanPersonName(m_szLastName);
    CleanPersonName(m_szNickname);
    CleanPersonName(m_szPseudonym);
    f.ReadU8(m_u8StaffKind);
    f.ReadU8(m_bReserve);
    f.ReadU8(m_u8Nationality);
    f.ReadU8(m_u8Nationality2);
    f.ReadU8(m_u8PersonFlags);
    ReadDate(f, m_BirthDate);

    f.ReadU8(m_u8Profile);
    if (!v8198) {
        // Older files numbered the foot 1 right, 2 left, anything else both.
        const int oldFoot = PreferredFoot();
        // Example: old foot 2 on profile 0x10 becomes foot 1, giving 0x08.
        const int foot = oldFoot == 1 ? 0 : oldFoot == 2 ? 1 : 2;
        m_u8Profile = static_cast<uint8_t>((m_u8Profile & ~0x38) | (foot << 3));
    }
    if (PreferredFoot() > 3 || Talent() > 4)
        m_u8Profile = static_cast<uint8_t>((m_u8Profile & 0xC0) | 3);

    f.ReadU8(m_u8Misc267);
    f.ReadByteLines(m_au8Position, PLAYER_POSITION_COUNT);
    if (v8198) {
        f.ReadByteLines(m_au8Ability, PLAYER_ABILITY_COUNT);
        f.ReadU8(m_u8PlayingStyle);
        f.ReadU8(m_u8Potential);
    } else {
        // Old files have no playing style or potential field; the style is drawn further down.
        ReadOldAbilities(f);
    }
    f.ReadInt(m_u32Characteristics);
    f.ReadU8(m_au8Look[0]);
    // Old files carry one extra byte after the first look value; it is read and discarded.
    if (!v8198) {
        uint8_t dropped = 0;
        f.ReadU8(dropped);
    }
    for (int i = 1; i < 4; ++i)
        f.ReadU8(m_au8Look[i]);
    f.ReadU8(m_u8Height);
    f.ReadU8(m_u8Weight);
    f.ReadU8(m_s8NationalExperience);
    f.ReadU8(m_s8InternationalExperience);
    f.ReadByteLines(m_au8ShirtNumber, 2);
    f.ReadInt(m_iStarheadId);
    if (v8198) {
        f.ReadInt(m_iEmpicsId);
    } else {
        // The main position is clamped so it can index the table; main position 9 uses row 4 and
        // draws one of its seven styles.
        const int row = kOldStyleRow[std::min<int>(m_au8Position[0], POSITION_MAX)];
        m_u8PlayingStyle = kStyleRows[row].styles[Rand() % kStyleRows[row].count];
    }
    // The country values before each club are read and discarded; m_iClub and m_iClub2 keep the
    // ids as stored.
    int32_t countryIndex = 0;
    f.ReadInt(countryIndex);
    f.ReadInt(m_iClub);
    f.ReadInt(countryIndex);
    f.ReadInt(m_iClub2);
    f.ReadS16(m_u16JoinedYear);
    f.ReadS16(m_u16ContractUntil);
    f.ReadInt(m_iSalary);
    f.ReadInt(m_iTransferFee);
    f.ReadInt(m_iMarketValue);
    f.ReadU8(m_u8InternationalCaps);
    f.ReadU8(m_u8InternationalGoals);
    f.ReadByteLines(m_au8Skill, 4);
    f.ReadByteLines(m_au8Language, 4);
    for (uint32_t* club : {&m_iFavouriteClub, &m_iAvoidClub}) {
        uint32_t country = 0;
        f.ReadInt(country);
        f.ReadInt(*club);
        *club = (*club & ~0x00FF0000u) | ((country & 0xFF) << 16);
    }
    f.ReadInt(m_iFavouritePlayer);
    f.ReadU8(m_u8FavouriteFormation);
    f.ReadU8(m_u8Misc228);
    f.ReadU8(m_u8Tactics);
    if (m_u8Tactics > 7)
        m_u8Tactics = 7;
    f.ReadU8(m_u8NationalFlags);
    if (f.VersionAtLeast(0x2007, 1)) {
        f.ReadU8(m_u8Condition);
    } else {
        // The condition used to live in bits 2-5 of the national flags.
        m_u8Condition = static_cast<uint8_t>((m_u8NationalFlags >> 2) & 0x0F);
        m_u8NationalFlags &= static_cast<uint8_t>(~0x3C);
    }
    // The loan country byte is read past; m_iLoanClub keeps the id as stored.
    uint8_t loanCountry = 0;
    f.ReadU8(loanCountry);
    f.ReadInt(m_iLoanClub);
    ReadDate(f, m_ContractStart);
    ReadDate(f, m_ContractEnd);
    f.ReadU8(m_u8Misc244);
    f.ReadU8(m_u8ConditionDetail);
    // A stored detail marks bit 0 of the condition, which NormalizedConditionDetail then relies
    // on.
    if (m_u8ConditionDetail != 0)
        m_u8Condition |= 1;
    ReadDate(f, m_ConditionStart);
    ReadDate(f, m_ConditionEnd);
    if (f.VersionAtLeast(0x2007, 0))
        f.ReadInt(m_iConditionMatches);
    f.ReadU8(m_u8Shoes);
    // A zero shoe value is replaced by the default that Clear also uses.
    if (m_u8Shoes == 0)
        m_u8Shoes = 2;
    f.ReadU8(m_u8Sleeves);
    if (v8197)
        ReadHistory(f);
    if (v8196) {
        std::string line;
        if (f.ReadText(line))
            m_strNotes = NotesFromLine(line);
    }
    if (v8198)
        f.ReadU8(m_u8Misc268);
    f.FindIndexEnd("PLAYER");
    if (m_u8PlayingStyle == 21)
        m_u8PlayingStyle = 0;
    return true;
}

// Four values are skipped, then 30 old values are read; the first 28 are copied through
// kOldAbilityTarget. The derivations run in order, because some use values set just before them:
// a[29] reads the a[27] assigned on the line above.
void CPlayer::ReadOldAbilities(CKLFile& f)
{
    uint8_t dropped[4] = {};
    f.ReadByteList(dropped, 4);
    uint8_t old[30] = {};
    f.ReadByteList(old, 30);
    uint8_t* a = m_au8Ability;
    for (int i = 0; i < 28; ++i)
        a[kOldAbilityTarget[i]] = old[i];
    for (int k : kOldAbilityFilled)
        a[k] = 30;
    a[11] = a[10];
    a[12] = static_cast<uint8_t>((a[2] + a[5]) / 2);
    a[17] = std::max(a[1], a[4]);
    a[23] = a[15];
    a[22] = a[2];
    a[26] = static_cast<uint8_t>((a[13] + a[20]) / 2);
    a[24] = a[20];
    a[27] = std::max(a[6], a[10]);
    a[28] = a[14];
    a[30] = a[20];
    a[31] = a[20];
    a[29] = std::max(a[13], a[27]);
    a[32] = 75;
    // An unknown or odd birth date must not wrap the byte.
    a[34] = static_cast<uint8_t>(std::clamp(2 * (Age() + 5), 0, 99));
    a[33] = a[26];
    // Old files have no such field.
    m_u8Misc268 = 0;
}

// Without a HIST section the history is left untouched. The entries are read into a temporary
// list, stable-sorted by m_From, and then appended. An entry with the same club, kind and loan
// state as the last kept one, including one already present, is merged into it: m_To is extended
// and appearances and goals are added in 16 bits.
void CPlayer::ReadHistory(CKLFile& f)
{
    if (!f.FindIndex("HIST"))
        return;
    int32_t count = 0;
    f.ReadInt(count);
    std::vector<TPlayerHistory> entries;
    for (int32_t i = 0; i < count; ++i) {
        // A count larger than the entries present stops at the section's end.
        if (f.AtEnd())
            break;
        TPlayerHistory h;
        // A failed read of the kind ends the list early.
        if (!f.ReadU8(h.m_u8Kind))
            break;
        // The club's country value is read past; the id keeps its stored country bits.
        int32_t dropped = 0;
        f.ReadInt(dropped);
        f.ReadInt(h.m_iClub);
        ReadDateUnchecked(f, h.m_From);
        ReadDateUnchecked(f, h.m_To);
        f.ReadS16(h.m_u16Appearances);
        f.ReadS16(h.m_u16Goals);
        f.ReadU8(h.m_u8OnLoan);
        entries.push_back(h);
    }
    f.FindIndexEnd("HIST");
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TPlayerHistory& a, const TPlayerHistory& b) { return a.m_From < b.m_From; });
    for (const TPlayerHistory& h : entries) {
        if (!m_aHistory.empty()) {
            TPlayerHistory& last = m_aHistory.back();
            if (last.m_iClub == h.m_iClub && last.m_u8Kind == h.m_u8Kind &&
                (last.m_u8OnLoan != 0) == (h.m_u8OnLoan != 0)) {
                last.m_To = h.m_To;
                last.m_u16Appearances = static_cast<uint16_t>(last.m_u16Appearances + h.m_u16Appearances);
                last.m_u16Goals = static_cast<uint16_t>(last.m_u16Goals + h.m_u16Goals);
                continue;
            }
        }
        m_aHistory.push_back(h);
    }
}

// ---- STAFF section -------------------------------------------------------------------

bool CPlayer::WriteStaff(CKLFile& f) const
{
    // The STAFF layout is a smaller field set; ReadStaff reads the same fields in the same order.
    bool ok = f.WriteIndex("STAFF");
    ok = WriteRecordText(f, m_szFirstName) && ok;
    ok = WriteRecordText(f, m_szLastName) && ok;
    ok = f.WriteU8(m_u8StaffKind) && ok;
    ok = WriteDate(f, m_BirthDate) && ok;
    ok = f.WriteU8(m_u8Nationality) && ok;
    ok = f.WriteU8(m_u8Misc226) && ok;
    ok = f.WriteU8(m_u8Misc225) && ok;
    ok = f.WriteByteLines(m_au8Skill, 4) && ok;
    ok = f.WriteInt(static_cast<int32_t>(m_u32Characteristics)) && ok;
    ok = f.WriteByteLines(m_au8Language, 4) && ok;
    ok = f.WriteU8(m_u8FavouriteFormation) && ok;
    ok = f.WriteU8(m_u8Misc227) && ok;
    ok = f.WriteU8(m_u8Misc228) && ok;
    return f.WriteIndexEnd("STAFF") && ok;
}

bool CPlayer::ReadStaff(CKLFile& f)
{
    if (!f.FindIndex("STAFF"))
        return false;
    f.ReadText(m_szFirstName, sizeof m_szFirstName);
    // Staff names lose only leading and trailing spaces, unlike the fuller clean-up of PLAYER
    // names.
    TrimBlanks(m_szFirstName);
    f.ReadText(m_szLastName, sizeof m_szLastName);
    TrimBlanks(m_szLastName);
    f.ReadU8(m_u8StaffKind);
    ReadDate(f, m_BirthDate);
    f.ReadU8(m_u8Nationality);
    f.ReadU8(m_u8Misc226);
    f.ReadU8(m_u8Misc225);
    f.ReadByteLines(m_au8Skill, 4);
    // Files before 0x2007 revision 5 have no characteristics here, so the existing value stays.
    if (f.VersionAtLeast(0x2007, 5))
        f.ReadInt(m_u32Characteristics);
    f.ReadByteLines(m_au8Language, 4);
    f.ReadU8(m_u8FavouriteFormation);
    f.ReadU8(m_u8Misc227);
    f.ReadU8(m_u8Misc228);
    // Bit 7 of m_u8Misc228 only ever sets PERSON_FLAG_REAL here; it never clears it.
    if (m_u8Misc228 & 0x80)
        m_u8PersonFlags |= PERSON_FLAG_REAL;
    f.FindIndexEnd("STAFF");
    return true;
}

// ---- repair ----------------------------------------------------------------------------

void CPlayer::Repair(uint8_t clubCountry, IPersonContext& context)
{
    // A pseudonym starting with '?' is emptied, so DisplayName falls back to the real name.
    if (m_szPseudonym[0] == '?')
        m_szPseudonym[0] = '\0';

    if (m_au8ShirtNumber[0] == 0)
        m_au8ShirtNumber[0] = static_cast<uint8_t>(2 + Rand() % 45);
    for (uint8_t& number : m_au8ShirtNumber)
        number = number == 0 ? 1 : std::min<uint8_t>(number, 99);

    // This runs before the language fix-up below, which reads the nationality.
    if (m_u8Nationality == 0 || m_u8Nationality > LAST_COUNTRY_SLOT)
        m_u8Nationality = clubCountry;

    // One condition at a time, by precedence.
    uint8_t kept = 0;
    // Only the first set bit in this order survives: condition 0x06 keeps 2, and bits 64 and 128
    // are always dropped.
    for (uint8_t bit : {8, 2, 1, 4, 16, 32}) {
        if (m_u8Condition & bit) {
            kept = bit;
            break;
        }
    }
    // Bit 0 is cleared, then set again only when a detail exists and the condition ends on or
    // after the date checked below.
    m_u8Condition = static_cast<uint8_t>(kept & ~1);
    if (m_u8ConditionDetail != 0 && m_ConditionEnd >= DayNumber(2006, 7, 1))
        m_u8Condition |= 1;

    if (m_au8Position[0] == 0)
        m_au8Position[0] = 1;
    for (uint8_t& p : m_au8Position)
        p = std::min<uint8_t>(p, POSITION_MAX);
    // Positions form two triples, 0-2 and 3-5. Each later entry that repeats an earlier one in its
    // triple becomes 0, and [2] is checked before [1] is cleared, so {4,4,4} becomes {4,0,0}.
    if (m_au8Position[2] == m_au8Position[1] || m_au8Position[2] == m_au8Position[0])
        m_au8Position[2] = 0;
    if (m_au8Position[1] == m_au8Position[0])
        m_au8Position[1] = 0;
    if (m_au8Position[5] == m_au8Position[4] || m_au8Position[5] == m_au8Position[3])
        m_au8Position[5] = 0;
    if (m_au8Position[4] == m_au8Position[3])
        m_au8Position[4] = 0;

    for (uint8_t& a : m_au8Ability)
        a = std::min<uint8_t>(a, 99);

    m_u8Shoes = std::min<uint8_t>(m_u8Shoes, 9);
    if (m_u8Height < 100)
        m_u8Height = 180;
    if (m_u8Weight < 40)
        m_u8Weight = 75;
    m_s8NationalExperience = std::clamp<int8_t>(m_s8NationalExperience, 0, 6);
    m_s8InternationalExperience = std::clamp<int8_t>(m_s8InternationalExperience, 0, 4);

    // A club whose country byte lies outside 1..LAST_COUNTRY_SLOT, or which the context does not
    // know, becomes 0.
    auto checkClub = [&context](uint32_t& club) {
        const uint8_t country = CountryOf(club);
        if (country == 0 || country > LAST_COUNTRY_SLOT || !context.ClubExists(club))
            club = 0;
    };
    checkClub(m_iClub);
    checkClub(m_iClub2);
    checkClub(m_iFavouriteClub);
    checkClub(m_iAvoidClub);

    // A joined year more than three years ahead becomes the current year; any year before 1980 is
    // raised to 1980.
    if (m_u16JoinedYear > CURRENT_YEAR + 3)
        m_u16JoinedYear = CURRENT_YEAR;
    m_u16JoinedYear = std::max<uint16_t>(m_u16JoinedYear, 1980);
    m_u16ContractUntil = std::clamp<uint16_t>(m_u16ContractUntil, CURRENT_YEAR, 2015);

    for (uint8_t& s : m_au8Skill)
        s = std::min<uint8_t>(s, 15);
    // An empty first language is taken from the nationality, which was corrected above.
    if (m_au8Language[0] == 0)
        m_au8Language[0] = context.CountryFirstLanguage(m_u8Nationality);

    // Ids above PERSON_ID_MAX, and ids the context does not know, are cleared.
    if (m_iFavouritePlayer > PERSON_ID_MAX ||
        (m_iFavouritePlayer != 0 && !context.PersonExists(m_iFavouritePlayer)))
        m_iFavouritePlayer = 0;

    // A third look value of 255 is replaced by 5, the value Clear uses.
    if (m_au8Look[2] == 255)
        m_au8Look[2] = 5;
}
