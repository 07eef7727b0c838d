/*
 * Describes every exported column of persons, clubs, referees, stadiums, countries and competition
 * nodes as a TExchangeField: a name, flags for key, text and staff columns, a range, and a getter
 * and setter that turn the field into text and back. CFieldList builds plain-record fields from
 * member pointers or accessor lambdas, while CCompFieldList reaches competition fields through
 * node accessors, and only on nodes of the right class, found by dynamic_cast. Each setter parses
 * and checks the text and writes only once it is accepted; otherwise it leaves the record
 * untouched and sets an error message, and checkRange chooses between the editor range and the
 * full range of the stored type. The public accessors at the end build each table once on first
 * use, so a table's column order is the call order in its Make function.
 */
#include "tools/ExchangeFields.h"

#include "common/CountrySlots.h"
#include "common/Date.h"
#include "common/Language.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "world/LeagueSystem.h"
#include "world/Club.h"
#include "world/Country.h"
#include "world/CountrySettings.h"
#include "world/ClubEditRules.h"
#include "world/Player.h"
#include "world/Referee.h"
#include "world/Stadium.h"
#include "world/Staff.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

// Accepts an optional leading '+', which std::from_chars does not, then requires the whole rest to
// be one base-10 integer that fits a long long: '+7' gives 7 and '-3' gives -3, while '', '+', '
// 12', '12a' and '1e3' are refused, and so is a number past the long long range, because
// from_chars then reports result_out_of_range.
bool ParseExchangeInteger(const std::string& text, long long& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    if (begin == end)
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

namespace {

template <class R>
class CFieldList {
public:
    // Filled by the helpers below in call order; each Make function moves the vector out when it
    // is done.
    std::vector<TExchangeField<R>> m_aFields;

    // A number member (or an element of a number array, through at).
    template <class Get>
    void Number(const std::string& name, Get at, long long lo, long long hi, bool key = false)
    {
        using T = std::remove_reference_t<decltype(at(std::declval<R&>()))>;
        // T is the member type as the accessor returns it. These bounds replace lo..hi when
        // checkRange is false, so even then a value the member cannot hold, such as 300 for a
        // uint8_t, is refused.
        static constexpr long long kTypeLo = static_cast<long long>(std::numeric_limits<T>::min());
        static constexpr long long kTypeHi = static_cast<long long>(std::numeric_limits<T>::max());
        TExchangeField<R> field;
        field.m_strName = name;
        field.m_bKey = key;
        field.m_iMin = lo;
        field.m_iMax = hi;
        // The const_cast lets one accessor serve both reading and writing, and the getter only
        // reads through it. std::to_string sees a uint8_t or int8_t promoted to int, so bytes come
        // out as numbers and not as characters.
        field.m_fnGet = [at](const R& r) { return std::to_string(at(const_cast<R&>(r))); };
        field.m_fnSet = [at, lo, hi](R& r, const std::string& text, bool checkRange, std::string& error) {
            long long value = 0;
            if (!ParseExchangeInteger(text, value)) {
                error = "'" + text + "' is not a whole number";
                return false;
            }
            // With checkRange the editor range applies, for example 0..99 for an ability, so 120
            // is refused. Without it only the type range applies, so 120 passes into a uint8_t but
            // 256 does not.
            const long long min = checkRange ? lo : kTypeLo;
            const long long max = checkRange ? hi : kTypeHi;
            if (value < min || value > max) {
                error = std::to_string(value) + " is out of range " + std::to_string(min) + ".." + std::to_string(max);
                return false;
            }
            // Reached only after the parse and the range check, so a refused value leaves the
            // record as it was.
            at(r) = static_cast<T>(value);
            return true;
        };
        m_aFields.push_back(std::move(field));
    }

    // Every element of a number array, named name[i].
    template <class T, size_t N>
    void Numbers(const std::string& name, T (R::*member)[N], long long lo, long long hi, bool key = false)
    {
        // Expands into N separate columns, name[0] to name[N-1], all with the same range and key
        // flag; a four-element array adds four fields.
        for (size_t i = 0; i < N; ++i)
            Number(name + "[" + std::to_string(i) + "]", [member, i](R& r) -> T& { return (r.*member)[i]; }, lo, hi,
                   key);
    }

    template <class T>
    void Scalar(const std::string& name, T R::*member, long long lo, long long hi, bool key = false)
    {
        // The lambda hands Number a reference to the member, so one accessor serves both the
        // getter and the setter.
        Number(name, [member](R& r) -> T& { return r.*member; }, lo, hi, key);
    }

    // A scalar that takes any value of its type.
    template <class T>
    void Any(const std::string& name, T R::*member)
    {
        // The type's own limits become the editor range, so checkRange makes no difference here:
        // an int8_t takes -128..127 either way.
        Scalar(name, member, static_cast<long long>(std::numeric_limits<T>::min()),
               static_cast<long long>(std::numeric_limits<T>::max()));
    }

    // A fixed text buffer: at most width - 1 bytes, no line breaks or tabs (a record
    // file holds it on one line), no double quote where the file quotes it.
    template <class Get>
    void FixedText(const std::string& name, Get buffer, size_t width, bool quoted)
    {
        // width is the whole buffer including its terminating zero, so a 20-byte buffer accepts at
        // most 19 bytes of text.
        TExchangeField<R> field;
        field.m_strName = name;
        field.m_bText = true;
        field.m_fnGet = [buffer, width](const R& r) {
            const char* text = buffer(const_cast<R&>(r));
            // strnlen stops at width, so a buffer filled to its end without a terminating zero
            // still reads as exactly width bytes and never past it.
            return std::string(text, strnlen(text, width));
        };
        field.m_fnSet = [buffer, width, quoted](R& r, const std::string& text, bool, std::string& error) {
            // Values are Windows-1252, one byte per character, so this byte limit is also the
            // character limit.
            if (text.size() >= width) {
                error = "text is " + std::to_string(text.size()) + " bytes long, at most " + std::to_string(width - 1) +
                        " fit";
                return false;
            }
            for (const char c : text) {
                // Bytes below 0x20 cover tabs, CR and LF. Bytes from 0x80 up are Windows-1252
                // letters and pass, which is why the test casts to unsigned char. The double quote
                // is refused only in fields declared quoted.
                if (static_cast<unsigned char>(c) < 0x20 || (quoted && c == '"')) {
                    error = quoted ? "text may not hold line breaks, tabs or double quotes"
                                   : "text may not hold line breaks or tabs";
                    return false;
                }
            }
            char* out = buffer(r);
            // Clearing the whole buffer first leaves no bytes of a longer old value behind the new
            // terminator, so the stored bytes depend only on the new text.
            std::memset(out, 0, width);
            std::memcpy(out, text.data(), text.size());
            return true;
        };
        m_aFields.push_back(std::move(field));
    }

    template <size_t W>
    void Text(const std::string& name, char (R::*member)[W], bool quoted = false)
    {
        // W is deduced from the member's array type, so the length limit always matches the
        // declaration.
        FixedText(name, [member](R& r) -> char* { return r.*member; }, W, quoted);
    }

    // Five texts of a name, one per language, named name[0] .. name[4].
    template <size_t L, size_t W>
    void Texts(const std::string& name, char (R::*member)[L][W])
    {
        // Each language slot becomes its own quoted column of width W, and the number of slots L
        // comes from the array type.
        for (size_t i = 0; i < L; ++i)
            FixedText(name + "[" + std::to_string(i) + "]", [member, i](R& r) -> char* { return (r.*member)[i]; }, W,
                      true);
    }

    // A growable text; only notes may hold line breaks (the file keeps them as tabs).
    template <class Get>
    void String(const std::string& name, Get at, bool multiLine = false)
    {
        // Growable text has no length limit here; only the character rule below applies.
        TExchangeField<R> field;
        field.m_strName = name;
        field.m_bText = true;
        field.m_fnGet = [at](const R& r) { return at(const_cast<R&>(r)); };
        field.m_fnSet = [at, multiLine](R& r, const std::string& text, bool, std::string& error) {
            for (const char c : text) {
                const bool lineBreak = c == '\r' || c == '\n';
                // A zero byte or a tab is refused in every mode, and CR or LF pass only when
                // multiLine is set.
                if (c == '\0' || (static_cast<unsigned char>(c) < 0x20 && !(multiLine && lineBreak))) {
                    error = multiLine ? "text may not hold tabs or control characters"
                                      : "text may not hold line breaks, tabs or control characters";
                    return false;
                }
            }
            // Assigned whole and only after every character has passed, so a refused text leaves
            // the old string in place.
            at(r) = text;
            return true;
        };
        m_aFields.push_back(std::move(field));
    }
};

// Numbers separated by commas, groups by semicolons: the career entries of a person.
std::string FormatHistory(const std::vector<TPlayerHistory>& history)
{
    // Each entry becomes seven numbers in the order kind, on loan, club, from, to, appearances,
    // goals, which is the order ParseHistory reads back: two entries give
    // '1,0,42,8000,8300,30,5;1,1,7,8300,8400,12,0', and an empty history gives ''.
    std::string out;
    for (const TPlayerHistory& h : history) {
        if (!out.empty())
            out += ';';
        out += std::to_string(h.m_u8Kind) + ',' + std::to_string(h.m_u8OnLoan) + ',' + std::to_string(h.m_iClub) +
               ',' + std::to_string(h.m_From) + ',' + std::to_string(h.m_To) + ',' +
               std::to_string(h.m_u16Appearances) + ',' + std::to_string(h.m_u16Goals);
    }
    return out;
}

// Rebuilds a career list from FormatHistory's text, or stops with error set at the first bad
// entry. history is cleared first, so after a failure it holds the entries read before the bad
// one.
bool ParseHistory(const std::string& text, std::vector<TPlayerHistory>& history, std::string& error)
{
    history.clear();
    // An empty text means an empty career, not one empty entry.
    if (text.empty())
        return true;
    size_t start = 0;
    // The loop runs while start has not passed the end of the text. A trailing ';' therefore
    // yields one more, empty entry, and that entry fails the seven-number test below.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = text.substr(start, end - start);
        long long v[7] = {};
        size_t pos = 0;
        for (int i = 0; i < 7; ++i) {
            size_t comma = entry.find(',', pos);
            // Exactly six commas are needed: each of the first six numbers must be followed by a
            // comma and the seventh must not, so both '1,2,3,4,5,6' and '1,2,3,4,5,6,7,8' fail
            // here.
            if ((comma == std::string::npos) != (i == 6)) {
                error = "a career entry has seven numbers: '" + entry + "'";
                return false;
            }
            if (comma == std::string::npos)
                comma = entry.size();
            // An empty number, as in '1,,3', or spaces around a number fail ParseExchangeInteger.
            if (!ParseExchangeInteger(entry.substr(pos, comma - pos), v[i])) {
                error = "a career entry has seven numbers: '" + entry + "'";
                return false;
            }
            pos = comma + 1;
        }
        // The bounds follow the stored types: bytes for kind and loan, an unsigned 32-bit club,
        // signed 32-bit from and to, and 16-bit appearances and goals, so no cast below changes a
        // value.
        const long long limits[7][2] = {{0, 255},
                                        {0, 255},
                                        {0, 0xFFFFFFFFLL},
                                        {INT32_MIN, INT32_MAX},
                                        {INT32_MIN, INT32_MAX},
                                        {0, 65535},
                                        {0, 65535}};
        for (int i = 0; i < 7; ++i) {
            if (v[i] < limits[i][0] || v[i] > limits[i][1]) {
                error = "a career entry number is out of range: '" + entry + "'";
                return false;
            }
        }
        TPlayerHistory h;
        h.m_u8Kind = static_cast<uint8_t>(v[0]);
        h.m_u8OnLoan = static_cast<uint8_t>(v[1]);
        h.m_iClub = static_cast<uint32_t>(v[2]);
        h.m_From = static_cast<int32_t>(v[3]);
        h.m_To = static_cast<int32_t>(v[4]);
        h.m_u16Appearances = static_cast<uint16_t>(v[5]);
        h.m_u16Goals = static_cast<uint16_t>(v[6]);
        history.push_back(h);
        // Steps past the ';'. After the last entry this puts start past the end of the text and
        // ends the loop.
        start = end + 1;
    }
    return true;
}

// Upper limits of the unsigned 8-, 16- and 32-bit types, used where a column takes any value its
// member can hold.
constexpr long long kU8 = 255, kU16 = 65535, kU32 = 0xFFFFFFFFLL;
// Date columns are day numbers, from 0 up to the day number DayNumber gives for the last day of
// 2100.
const long long kDateMin = 0, kDateMax = DayNumber(2100, 12, 31);

// Persons cover players and staff in one table. The columns follow the member order, and m_bStaff
// is set afterwards on the columns named in kStaffFields.
std::vector<TExchangeField<CPlayer>> MakePersonFields()
{
    CFieldList<CPlayer> f;
    // Person ids start at 1, and the id is flagged as a key column.
    f.Scalar("m_iId", &CPlayer::m_iId, 1, kU32, true);
    f.Any("m_iStarheadId", &CPlayer::m_iStarheadId);
    f.Any("m_iEmpicsId", &CPlayer::m_iEmpicsId);
    // A player becoming staff moves between sections of the club: not an import's work.
    f.Scalar("m_u8StaffKind", &CPlayer::m_u8StaffKind, 0, STAFF_KIND_MAX, true);
    f.Scalar("m_bReserve", &CPlayer::m_bReserve, 0, 1);
    f.Scalar("m_u8Nationality", &CPlayer::m_u8Nationality, 1, LAST_COUNTRY_SLOT);
    // Unlike the first nationality, the second may be 0.
    f.Scalar("m_u8Nationality2", &CPlayer::m_u8Nationality2, 0, LAST_COUNTRY_SLOT);
    f.Any("m_u8PersonFlags", &CPlayer::m_u8PersonFlags);
    f.Text("m_szFirstName", &CPlayer::m_szFirstName);
    f.Text("m_szLastName", &CPlayer::m_szLastName);
    f.Text("m_szNickname", &CPlayer::m_szNickname);
    f.Text("m_szPseudonym", &CPlayer::m_szPseudonym);
    f.Scalar("m_BirthDate", &CPlayer::m_BirthDate, kDateMin, kDateMax);
    f.Any("m_u8Profile", &CPlayer::m_u8Profile);
    f.Scalar("m_u8PlayingStyle", &CPlayer::m_u8PlayingStyle, 0, 20);
    f.Scalar("m_u8Potential", &CPlayer::m_u8Potential, 0, 100);
    f.Numbers("m_au8Ability", &CPlayer::m_au8Ability, 0, 99);
    f.Any("m_u32Characteristics", &CPlayer::m_u32Characteristics);
    f.Scalar("m_s8NationalExperience", &CPlayer::m_s8NationalExperience, 0, 6);
    f.Scalar("m_s8InternationalExperience", &CPlayer::m_s8InternationalExperience, 0, 4);
    f.Numbers("m_au8ShirtNumber", &CPlayer::m_au8ShirtNumber, 1, 99);
    f.Numbers("m_au8Position", &CPlayer::m_au8Position, 0, POSITION_MAX);
    f.Numbers("m_au8Look", &CPlayer::m_au8Look, 0, kU8);
    f.Scalar("m_u8Height", &CPlayer::m_u8Height, 150, 220);
    f.Scalar("m_u8Weight", &CPlayer::m_u8Weight, 50, 150);
    // The club holds the person in its member list: moving it is a transfer.
    f.Scalar("m_iClub", &CPlayer::m_iClub, 0, kU32, true);
    f.Any("m_iClub2", &CPlayer::m_iClub2);
    f.Scalar("m_u16JoinedYear", &CPlayer::m_u16JoinedYear, 1980, CURRENT_YEAR + 3);
    f.Scalar("m_u16ContractUntil", &CPlayer::m_u16ContractUntil, CURRENT_YEAR, 2015);
    f.Scalar("m_iSalary", &CPlayer::m_iSalary, 0, INT32_MAX);
    f.Scalar("m_iTransferFee", &CPlayer::m_iTransferFee, 0, INT32_MAX);
    f.Scalar("m_iMarketValue", &CPlayer::m_iMarketValue, 0, INT32_MAX);
    f.Any("m_u8InternationalCaps", &CPlayer::m_u8InternationalCaps);
    f.Any("m_u8InternationalGoals", &CPlayer::m_u8InternationalGoals);
    f.Numbers("m_au8Skill", &CPlayer::m_au8Skill, 0, 15);
    f.Numbers("m_au8Language", &CPlayer::m_au8Language, 0, kU8);
    f.Any("m_iFavouriteClub", &CPlayer::m_iFavouriteClub);
    f.Any("m_iAvoidClub", &CPlayer::m_iAvoidClub);
    f.Scalar("m_iFavouritePlayer", &CPlayer::m_iFavouritePlayer, 0, PERSON_ID_MAX);
    f.Any("m_u8FavouriteFormation", &CPlayer::m_u8FavouriteFormation);
    f.Any("m_u8Misc225", &CPlayer::m_u8Misc225);
    f.Any("m_u8Misc226", &CPlayer::m_u8Misc226);
    f.Any("m_u8Misc227", &CPlayer::m_u8Misc227);
    f.Any("m_u8Misc228", &CPlayer::m_u8Misc228);
    f.Scalar("m_u8Tactics", &CPlayer::m_u8Tactics, 0, 7);
    f.Any("m_u8NationalFlags", &CPlayer::m_u8NationalFlags);
    f.Any("m_u8Condition", &CPlayer::m_u8Condition);
    f.Any("m_iLoanClub", &CPlayer::m_iLoanClub);
    f.Scalar("m_ContractStart", &CPlayer::m_ContractStart, kDateMin, kDateMax);
    f.Scalar("m_ContractEnd", &CPlayer::m_ContractEnd, kDateMin, kDateMax);
    f.Any("m_u8Misc244", &CPlayer::m_u8Misc244);
    f.Any("m_u8ConditionDetail", &CPlayer::m_u8ConditionDetail);
    f.Scalar("m_ConditionStart", &CPlayer::m_ConditionStart, kDateMin, kDateMax);
    f.Scalar("m_ConditionEnd", &CPlayer::m_ConditionEnd, kDateMin, kDateMax);
    f.Scalar("m_iConditionMatches", &CPlayer::m_iConditionMatches, 0, INT32_MAX);
    f.Any("m_u8Misc264", &CPlayer::m_u8Misc264);
    f.Scalar("m_u8Shoes", &CPlayer::m_u8Shoes, 1, 9);
    f.Any("m_u8Sleeves", &CPlayer::m_u8Sleeves);
    f.Any("m_u8Misc267", &CPlayer::m_u8Misc267);
    f.Any("m_u8Misc268", &CPlayer::m_u8Misc268);
    {
        // The career list is a single column in FormatHistory's form. Its setter parses into a
        // local list and moves that in only on success, so a refused text keeps the person's
        // career even though ParseHistory leaves partial entries behind.
        TExchangeField<CPlayer> history;
        history.m_strName = "m_aHistory";
        history.m_fnGet = [](const CPlayer& p) { return FormatHistory(p.m_aHistory); };
        history.m_fnSet = [](CPlayer& p, const std::string& text, bool, std::string& error) {
            std::vector<TPlayerHistory> parsed;
            if (!ParseHistory(text, parsed, error))
                return false;
            p.m_aHistory = std::move(parsed);
            return true;
        };
        f.m_aFields.push_back(std::move(history));
    }
    // Notes are the only person column that may hold line breaks.
    f.String("m_strNotes", [](CPlayer& p) -> std::string& { return p.m_strNotes; }, true);
    // Array columns match by the part of their name before '[', so the name m_au8Skill covers
    // every m_au8Skill[i] column.
    static const char* const kStaffFields[] = {
        "m_iId", "m_iClub", "m_szFirstName", "m_szLastName", "m_u8StaffKind", "m_BirthDate", "m_u8Nationality",
        "m_u8Misc226", "m_u8Misc225", "m_au8Skill", "m_u32Characteristics", "m_au8Language",
        "m_u8FavouriteFormation", "m_u8Misc227", "m_u8Misc228"};
    for (TExchangeField<CPlayer>& field : f.m_aFields) {
        const std::string base = field.m_strName.substr(0, field.m_strName.find('['));
        for (const char* name : kStaffFields)
            field.m_bStaff = field.m_bStaff || base == name;
    }
    return std::move(f.m_aFields);
}

// Club columns in member order. Nested arrays and struct members are expanded here into one column
// per element, named with all their indexes and the member path.
std::vector<TExchangeField<CClub>> MakeClubFields()
{
    CFieldList<CClub> f;
    // Unlike a person id, a club id may be 0.
    f.Scalar("m_iId", &CClub::m_iId, 0, kU32, true);
    f.Any("m_iKoraId", &CClub::m_iKoraId);
    f.Texts("m_aszName", &CClub::m_aszName);
    f.Texts("m_aszName2", &CClub::m_aszName2);
    f.Texts("m_aszShortName", &CClub::m_aszShortName);
    f.Texts("m_aszShortName2", &CClub::m_aszShortName2);
    // Three article rows of five entries give fifteen columns, m_aau8Article[0][0] to
    // m_aau8Article[2][4].
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < 5; ++i)
            f.Number("m_aau8Article[" + std::to_string(k) + "][" + std::to_string(i) + "]",
                     [k, i](CClub& c) -> uint8_t& { return c.m_aau8Article[k][i]; }, 0, kU8);
    f.Numbers("m_au8NameForm", &CClub::m_au8NameForm, 0, kU8);
    f.Numbers("m_au8NameForm2", &CClub::m_au8NameForm2, 0, kU8);
    f.Texts("m_aszAbbreviation", &CClub::m_aszAbbreviation);
    f.Texts("m_aszTown", &CClub::m_aszTown);
    f.Text("m_szFanTerm", &CClub::m_szFanTerm);
    f.Text("m_szFanTerm2", &CClub::m_szFanTerm2);
    f.Text("m_szMascot", &CClub::m_szMascot);
    f.Any("m_iFriendClub", &CClub::m_iFriendClub);
    f.Numbers("m_aiRivalClub", &CClub::m_aiRivalClub, 0, kU32);
    f.Scalar("m_u16FoundingYear", &CClub::m_u16FoundingYear, CLUB_FOUNDING_YEAR_MIN, CLUB_FOUNDING_YEAR_MAX);
    f.Any("m_u16Flags", &CClub::m_u16Flags);
    f.Any("m_iCapital", &CClub::m_iCapital);
    f.Any("m_iCapital2", &CClub::m_iCapital2);
    f.Scalar("m_bNoITTournament", &CClub::m_bNoITTournament, 0, 1);
    f.Any("m_u8Misc721", &CClub::m_u8Misc721);
    f.Any("m_u8PointsFlags", &CClub::m_u8PointsFlags);
    f.Scalar("m_s8StartPoints", &CClub::m_s8StartPoints, CLUB_START_POINTS_MIN, 0);
    f.Text("m_szAddress", &CClub::m_szAddress);
    f.Text("m_szPhone", &CClub::m_szPhone);
    f.Text("m_szWeb", &CClub::m_szWeb);
    f.Text("m_szFanSites", &CClub::m_szFanSites);
    f.Text("m_szNewspaper", &CClub::m_szNewspaper);
    f.Scalar("m_iPotentialAttendance", &CClub::m_iPotentialAttendance, 0, INT32_MAX);
    f.Scalar("m_iAverageAttendance", &CClub::m_iAverageAttendance, 0, INT32_MAX);
    f.Scalar("m_iSeasonTickets", &CClub::m_iSeasonTickets, 0, INT32_MAX);
    f.Any("m_iLeaguePoints", &CClub::m_iLeaguePoints);
    f.Scalar("m_iWins", &CClub::m_iWins, 0, INT32_MAX);
    f.Scalar("m_iDraws", &CClub::m_iDraws, 0, INT32_MAX);
    f.Scalar("m_iLosses", &CClub::m_iLosses, 0, INT32_MAX);
    f.Scalar("m_iGoalsFor", &CClub::m_iGoalsFor, 0, INT32_MAX);
    f.Scalar("m_iGoalsAgainst", &CClub::m_iGoalsAgainst, 0, INT32_MAX);
    f.Any("m_iFirstPosition", &CClub::m_iFirstPosition);
    // Each honour is a separate single-line text column, with HONOUR_COUNT of them.
    for (size_t i = 0; i < HONOUR_COUNT; ++i)
        f.String("m_strHonours[" + std::to_string(i) + "]",
                 [i](CClub& c) -> std::string& { return c.m_strHonours[i]; });
    // Each club record becomes five columns under the prefix m_aRecord[i]. Goal counts are limited
    // to the non-negative half of int8_t when the range is checked.
    for (size_t i = 0; i < RECORD_COUNT; ++i) {
        const std::string base = "m_aRecord[" + std::to_string(i) + "].";
        f.Number(base + "m_s8OwnGoals", [i](CClub& c) -> int8_t& { return c.m_aRecord[i].m_s8OwnGoals; }, 0, 127);
        f.Number(base + "m_s8OpponentGoals", [i](CClub& c) -> int8_t& { return c.m_aRecord[i].m_s8OpponentGoals; }, 0,
                 127);
        f.Number(base + "m_iAttendance", [i](CClub& c) -> int32_t& { return c.m_aRecord[i].m_iAttendance; }, 0,
                 INT32_MAX);
        f.FixedText(base + "m_szOpponent", [i](CClub& c) -> char* { return c.m_aRecord[i].m_szOpponent; },
                    sizeof(TClubRecord::m_szOpponent), false);
        f.Number(base + "m_s16Year", [i](CClub& c) -> int16_t& { return c.m_aRecord[i].m_s16Year; }, INT16_MIN,
                 INT16_MAX);
    }
    f.Text("m_szBadge", &CClub::m_szBadge);
    // The badge settings have a range for each index: 0..23 for the first two, 0..4 for the third
    // and any byte for the last two.
    f.Number("m_au8BadgeSettings[0]", [](CClub& c) -> uint8_t& { return c.m_au8BadgeSettings[0]; }, 0, 23);
    f.Number("m_au8BadgeSettings[1]", [](CClub& c) -> uint8_t& { return c.m_au8BadgeSettings[1]; }, 0, 23);
    f.Number("m_au8BadgeSettings[2]", [](CClub& c) -> uint8_t& { return c.m_au8BadgeSettings[2]; }, 0, 4);
    f.Number("m_au8BadgeSettings[3]", [](CClub& c) -> uint8_t& { return c.m_au8BadgeSettings[3]; }, 0, kU8);
    f.Number("m_au8BadgeSettings[4]", [](CClub& c) -> uint8_t& { return c.m_au8BadgeSettings[4]; }, 0, kU8);
    f.Any("m_iStadiumLocation", &CClub::m_iStadiumLocation);
    f.Scalar("m_iCapacity", &CClub::m_iCapacity, 0, INT32_MAX);
    f.Texts("m_aszStadiumName", &CClub::m_aszStadiumName);
    f.Any("m_u8StadiumType", &CClub::m_u8StadiumType);
    f.Any("m_u8StadiumFlags", &CClub::m_u8StadiumFlags);
    f.Numbers("m_au8Facility", &CClub::m_au8Facility, 0, CLUB_FACILITY_MAX);
    // The squad: changed by transfers, never by an import.
    f.Scalar("m_iMemberCount", &CClub::m_iMemberCount, 0, CLUB_MAX_MEMBERS, true);
    // Each member slot is flagged as a key, like the member count above it.
    f.Numbers("m_aiMember", &CClub::m_aiMember, 0, kU32, true);
    f.Any("m_iLatitude", &CClub::m_iLatitude);
    f.Any("m_iLongitude", &CClub::m_iLongitude);
    // Design limits by index, shared by both kits: 0..42, 0..12 and 0..3.
    static const long long kDesignMax[3] = {42, 12, 3};
    // Two kits, each with three design values, twelve colours, a number colour and a badge
    // position, which makes 17 columns per kit.
    for (size_t k = 0; k < 2; ++k) {
        const std::string base = "m_Kit.m_aKit[" + std::to_string(k) + "].";
        for (size_t i = 0; i < 3; ++i)
            f.Number(base + "m_au8Design[" + std::to_string(i) + "]",
                     [k, i](CClub& c) -> uint8_t& { return c.m_Kit.m_aKit[k].m_au8Design[i]; }, 0, kDesignMax[i]);
        for (size_t i = 0; i < 12; ++i)
            f.Number(base + "m_au8Colour[" + std::to_string(i) + "]",
                     [k, i](CClub& c) -> uint8_t& { return c.m_Kit.m_aKit[k].m_au8Colour[i]; }, 0, kU8);
        f.Number(base + "m_u8NumberColour", [k](CClub& c) -> uint8_t& { return c.m_Kit.m_aKit[k].m_u8NumberColour; },
                 0, 6);
        f.Number(base + "m_u8BadgePosition",
                 [k](CClub& c) -> uint8_t& { return c.m_Kit.m_aKit[k].m_u8BadgePosition; }, 0, kU8);
    }
    f.Number("m_Kit.m_iBaseKit", [](CClub& c) -> int32_t& { return c.m_Kit.m_iBaseKit; }, INT32_MIN, INT32_MAX);
    f.Scalar("m_u8Prestige", &CClub::m_u8Prestige, 0, CLUB_PRESTIGE_MAX);
    f.Scalar("m_u8Prestige2", &CClub::m_u8Prestige2, 0, CLUB_PRESTIGE_MAX);
    f.String("m_strCityPicture", [](CClub& c) -> std::string& { return c.m_strCityPicture; });
    f.Numbers("m_au8PreferredCountry", &CClub::m_au8PreferredCountry, 0, LAST_COUNTRY_SLOT);
    f.Scalar("m_u8YouthCountry", &CClub::m_u8YouthCountry, 0, LAST_COUNTRY_SLOT);
    f.Numbers("m_aiMisc1908", &CClub::m_aiMisc1908, INT32_MIN, INT32_MAX);
    return std::move(f.m_aFields);
}

// Four columns, none of them flagged as a key.
std::vector<TExchangeField<CReferee>> MakeRefereeFields()
{
    CFieldList<CReferee> f;
    f.Text("m_szFirstName", &CReferee::m_szFirstName);
    f.Text("m_szLastName", &CReferee::m_szLastName);
    f.Scalar("m_u8Peculiarity", &CReferee::m_u8Peculiarity, 0, REFEREE_PECULIARITY_COUNT - 1);
    f.Any("m_u8Misc", &CReferee::m_u8Misc);
    return std::move(f.m_aFields);
}

// Seats, standing places and VIP places each expand to one column per array element, each
// 0..INT32_MAX when checked.
std::vector<TExchangeField<CStadium>> MakeStadiumFields()
{
    CFieldList<CStadium> f;
    f.Text("m_szName", &CStadium::m_szName);
    f.Text("m_szTown", &CStadium::m_szTown);
    f.Any("m_u8RealStadium", &CStadium::m_u8RealStadium);
    f.Any("m_u8Misc", &CStadium::m_u8Misc);
    f.Numbers("m_aiSeats", &CStadium::m_aiSeats, 0, INT32_MAX);
    f.Numbers("m_aiStanding", &CStadium::m_aiStanding, 0, INT32_MAX);
    f.Numbers("m_aiVip", &CStadium::m_aiVip, 0, INT32_MAX);
    f.Any("m_u8SeasonTicketMask", &CStadium::m_u8SeasonTicketMask);
    f.Any("m_u8AwayFansMask", &CStadium::m_u8AwayFansMask);
    return std::move(f.m_aFields);
}

std::vector<TExchangeField<CCountry>> MakeCountryFields()
{
    CFieldList<CCountry> f;
    // Turns an editor value range into a (low, high) pair that Scalar and Numbers can take.
    auto range = [](const TValueRange& r) { return std::make_pair<long long, long long>(r.m_iLow, r.m_iHigh); };
    f.Texts("m_aszName", &CCountry::m_aszName);
    f.Texts("m_aszAbbreviation", &CCountry::m_aszAbbreviation);
    f.Numbers("m_au8NameAttribute", &CCountry::m_au8NameAttribute, 0, kU8);
    // The country index is flagged as a key column.
    f.Scalar("m_iIndex", &CCountry::m_iIndex, 0, LAST_COUNTRY_SLOT, true);
    // Languages and their shares are normalised together by the editor: kept as they are.
    f.Numbers("m_au8Language", &CCountry::m_au8Language, 0, kU8, true);
    f.Scalar("m_u8MainLanguage", &CCountry::m_u8MainLanguage, 0, kU8, true);
    // Shares are percentages, 0..100 each when the range is checked.
    f.Numbers("m_au8LanguageShare", &CCountry::m_au8LanguageShare, 0, 100, true);
    f.Any("m_u8FirstReserveLevel", &CCountry::m_u8FirstReserveLevel);
    f.Any("m_u8Misc198", &CCountry::m_u8Misc198);
    f.Any("m_s16Misc200", &CCountry::m_s16Misc200);
    f.Any("m_u8NaturalisationYears", &CCountry::m_u8NaturalisationYears);
    f.Numbers("m_au8Misc203", &CCountry::m_au8Misc203, 0, kU8);
    f.Numbers("m_au8Misc205", &CCountry::m_au8Misc205, 0, kU8);
    f.Text("m_szAssociation", &CCountry::m_szAssociation);
    // The official name buffers take their size from the TOfficial declaration and are not quoted,
    // unlike the language names of the country.
    f.FixedText("m_President.m_szFirstName", [](CCountry& c) -> char* { return c.m_President.m_szFirstName; },
                sizeof(TOfficial::m_szFirstName), false);
    f.FixedText("m_President.m_szLastName", [](CCountry& c) -> char* { return c.m_President.m_szLastName; },
                sizeof(TOfficial::m_szLastName), false);
    f.Number("m_President.m_BirthDate", [](CCountry& c) -> int32_t& { return c.m_President.m_BirthDate; }, kDateMin,
             kDateMax);
    // Three journalists with two name columns each, six columns in all.
    for (size_t i = 0; i < 3; ++i) {
        const std::string base = "m_aJournalist[" + std::to_string(i) + "].";
        f.FixedText(base + "m_szFirstName", [i](CCountry& c) -> char* { return c.m_aJournalist[i].m_szFirstName; },
                    sizeof(TOfficial::m_szFirstName), false);
        f.FixedText(base + "m_szLastName", [i](CCountry& c) -> char* { return c.m_aJournalist[i].m_szLastName; },
                    sizeof(TOfficial::m_szLastName), false);
    }
    f.Any("m_u8Climate", &CCountry::m_u8Climate);
    f.Numbers("m_au8TieBreakRule", &CCountry::m_au8TieBreakRule, 0, kU8);
    f.Numbers("m_au8ForeignerRule", &CCountry::m_au8ForeignerRule, 0, kU8);
    const auto rating = range(kLeagueRatingRange);
    f.Numbers("m_au8AveragePlayerRating", &CCountry::m_au8AveragePlayerRating, rating.first, rating.second);
    f.Scalar("m_u8Continent", &CCountry::m_u8Continent, 0, 5);
    f.Numbers("m_u8Relegation", &CCountry::m_u8Relegation, 0, kU8);
    const auto yellow = range(kYellowCardsRange);
    f.Scalar("m_uBanYellowCard", &CCountry::m_uBanYellowCard, yellow.first, yellow.second);
    f.Scalar("m_uBanYellowCardCup", &CCountry::m_uBanYellowCardCup, yellow.first, yellow.second);
    f.Any("m_uRedMode", &CCountry::m_uRedMode);
    f.Any("m_uRedRule", &CCountry::m_uRedRule);
    f.Any("m_uCardsAllCompetition", &CCountry::m_uCardsAllCompetition);
    f.Any("m_uBanAfterYR", &CCountry::m_uBanAfterYR);
    f.Any("m_u8CountryFlags", &CCountry::m_u8CountryFlags);
    f.Any("m_u8StartSeason", &CCountry::m_u8StartSeason);
    f.Any("m_u8FACupMisc", &CCountry::m_u8FACupMisc);
    const auto transfer = range(kTransferProbabilityRange);
    f.Scalar("m_u8ProbTransfer", &CCountry::m_u8ProbTransfer, transfer.first, transfer.second);
    f.Scalar("m_iCupFinalStadium", &CCountry::m_iCupFinalStadium, 0, STADIUM_MAX_PER_COUNTRY);
    f.Numbers("m_au16Assessment", &CCountry::m_au16Assessment, 0, kU16);
    // Twenty-five level names, five by five, each a quoted 29-byte buffer, so each holds at most
    // 28 bytes of text.
    for (size_t k = 0; k < 5; ++k)
        for (size_t l = 0; l < 5; ++l)
            f.FixedText("m_aaszLevelName[" + std::to_string(k) + "][" + std::to_string(l) + "]",
                        [k, l](CCountry& c) -> char* { return c.m_aaszLevelName[k][l]; }, 29, true);
    // Choosing a cup type makes a new cup: the editor's work, not an import's.
    f.Scalar("m_iFACupType", &CCountry::m_iFACupType, INT32_MIN, INT32_MAX, true);
    f.Scalar("m_u32LeagueCupTypes", &CCountry::m_u32LeagueCupTypes, 0, kU32, true);
    f.Scalar("m_iSuperCupType", &CCountry::m_iSuperCupType, INT32_MIN, INT32_MAX, true);
    f.Any("m_u8ReserveMoveRule", &CCountry::m_u8ReserveMoveRule);
    f.Numbers("m_aiTransferWindow", &CCountry::m_aiTransferWindow, INT32_MIN, INT32_MAX);
    f.FixedText("m_NationalCoach.m_szFirstName", [](CCountry& c) -> char* { return c.m_NationalCoach.m_szFirstName; },
                sizeof(CNationalCoach::m_szFirstName), false);
    f.FixedText("m_NationalCoach.m_szLastName", [](CCountry& c) -> char* { return c.m_NationalCoach.m_szLastName; },
                sizeof(CNationalCoach::m_szLastName), false);
    f.FixedText("m_NationalCoach.m_szNickname", [](CCountry& c) -> char* { return c.m_NationalCoach.m_szNickname; },
                sizeof(CNationalCoach::m_szNickname), false);
    // The coach's nationality may be 0 or any country slot.
    f.Number("m_NationalCoach.m_iNationality", [](CCountry& c) -> int32_t& { return c.m_NationalCoach.m_iNationality; },
             0, LAST_COUNTRY_SLOT);
    f.Number("m_NationalCoach.m_BirthDate", [](CCountry& c) -> int32_t& { return c.m_NationalCoach.m_BirthDate; },
             kDateMin, kDateMax);
    for (size_t i = 0; i < 4; ++i)
        f.Number("m_NationalCoach.m_au8Skill[" + std::to_string(i) + "]",
                 [i](CCountry& c) -> uint8_t& { return c.m_NationalCoach.m_au8Skill[i]; }, 0, 15);
    for (size_t i = 0; i < 4; ++i)
        f.Number("m_NationalCoach.m_au8Language[" + std::to_string(i) + "]",
                 [i](CCountry& c) -> uint8_t& { return c.m_NationalCoach.m_au8Language[i]; }, 0, kU8);
    f.Number("m_NationalCoach.m_u8NationalExperience",
             [](CCountry& c) -> uint8_t& { return c.m_NationalCoach.m_u8NationalExperience; }, 0, 6);
    f.Number("m_NationalCoach.m_u8InternationalExperience",
             [](CCountry& c) -> uint8_t& { return c.m_NationalCoach.m_u8InternationalExperience; }, 0, 4);
    f.Scalar("m_u8GeneratedRating", &CCountry::m_u8GeneratedRating, 0, 99);
    f.Text("m_szMagazine", &CCountry::m_szMagazine);
    f.String("m_strNotes", [](CCountry& c) -> std::string& { return c.m_strNotes; }, true);
    f.Numbers("m_au16Titles", &CCountry::m_au16Titles, 0, kU16);
    f.Numbers("m_aYouthLookMasks", &CCountry::m_aYouthLookMasks, 0, kU32);
    const auto height = range(kYouthHeightRange), weight = range(kYouthWeightRange);
    f.Scalar("m_u8YouthHeight", &CCountry::m_u8YouthHeight, height.first, height.second);
    f.Scalar("m_u8YouthWeight", &CCountry::m_u8YouthWeight, weight.first, weight.second);
    f.Scalar("m_iCompleteFlag", &CCountry::m_iCompleteFlag, INT32_MIN, INT32_MAX, true);
    f.Scalar("m_iLevelCount", &CCountry::m_iLevelCount, INT32_MIN, INT32_MAX, true);
    return std::move(f.m_aFields);
}


// ---- competitions ---------------------------------------------------------------------------

using TCompField = TExchangeField<CDBCompetition>;

// Returns the node as class N, or null when the node is of another class. For the base class no
// cast is needed and every node qualifies.
template <class N>
const N* AsNode(const CDBCompetition& c)
{
    if constexpr (std::is_same_v<N, CDBCompetition>)
        return &c;
    else
        return dynamic_cast<const N*>(&c);
}

template <class N>
N* AsNode(CDBCompetition& c)
{
    // Goes through the const lookup. The node was passed by non-const reference, so the pointer it
    // returns may be written through.
    return const_cast<N*>(AsNode<N>(static_cast<const CDBCompetition&>(c)));
}

// Fields of a competition node go through its accessors (a league's size also
// reshapes its fixture list), and exist only on nodes of the class they belong to.
class CCompFieldList {
public:
    std::vector<TCompField> m_aFields;

    // A number of type T on nodes of class N. allowed, when given, narrows the range
    // further (values made of a count and flag bits).
    template <class N, class T>
    void Number(const std::string& name, std::function<T(const N&)> get, std::function<void(N&, T)> set, long long lo,
                long long hi, std::function<bool(long long)> allowed = {})
    {
        // As in CFieldList::Number, these type limits replace lo..hi when checkRange is false, and
        // allowed is then skipped as well.
        static constexpr long long kTypeLo = static_cast<long long>(std::numeric_limits<T>::min());
        static constexpr long long kTypeHi = static_cast<long long>(std::numeric_limits<T>::max());
        TCompField field;
        field.m_strName = name;
        field.m_iMin = lo;
        field.m_iMax = hi;
        field.m_fnApplies = Applies<N>();
        field.m_fnGet = [get](const CDBCompetition& c) {
            const N* node = AsNode<N>(c);
            // A node of another class reads as an empty string instead of a number.
            return node ? std::to_string(get(*node)) : std::string();
        };
        field.m_fnSet = [set, lo, hi, allowed](CDBCompetition& c, const std::string& text, bool checkRange,
                                               std::string& error) {
            N* node = AsNode<N>(c);
            long long value = 0;
            // Tested before parsing, so a column that belongs to another node class gets this
            // message whatever its text is.
            if (!node) {
                error = "the competition has no such field";
                return false;
            }
            if (!ParseExchangeInteger(text, value)) {
                error = "'" + text + "' is not a whole number";
                return false;
            }
            const long long min = checkRange ? lo : kTypeLo;
            const long long max = checkRange ? hi : kTypeHi;
            if (value < min || value > max) {
                error = std::to_string(value) + " is out of range " + std::to_string(min) + ".." + std::to_string(max);
                return false;
            }
            // allowed runs only after the range check has passed, and only when a test was given.
            if (checkRange && allowed && !allowed(value)) {
                error = std::to_string(value) + " is not an allowed value";
                return false;
            }
            set(*node, static_cast<T>(value));
            return true;
        };
        m_aFields.push_back(std::move(field));
    }

    // Part of the node's identity or of the structure around it: shown, never set here.
    template <class N>
    void Key(const std::string& name, std::function<std::string(const N&)> get)
    {
        // A key column reports its value, but every attempt to set it fails with the message
        // below, even when the text equals the current value, because the setter never reads the
        // text.
        TCompField field;
        field.m_strName = name;
        field.m_bKey = true;
        field.m_fnApplies = Applies<N>();
        field.m_fnGet = [get](const CDBCompetition& c) {
            const N* node = AsNode<N>(c);
            return node ? get(*node) : std::string();
        };
        field.m_fnSet = [](CDBCompetition&, const std::string&, bool, std::string& error) {
            error = "the field locates the competition or links it to others";
            return false;
        };
        m_aFields.push_back(std::move(field));
    }

private:
    template <class N>
    static std::function<bool(const CDBCompetition&)> Applies()
    {
        // There is no test for the base class. For a subclass, a dynamic_cast decides whether the
        // column belongs to a node.
        if constexpr (std::is_same_v<N, CDBCompetition>)
            return {};
        else
            return [](const CDBCompetition& c) { return dynamic_cast<const N*>(&c) != nullptr; };
    }
};

template <class T>
std::string JoinNumbers(const T* values, int count)
{
    // Values joined by commas without spaces; a count of 0 gives an empty string.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i > 0 ? "," : "") + std::to_string(values[i]);
    return out;
}

std::string FormatCalendar(const MatchdayCalendar& calendar)
{
    // Lists only the days with a non-zero entry, as day:value pairs: entry 5 on day 3 and entry 2
    // on day 10 give '3:5,10:2', and an empty calendar gives ''.
    std::string out;
    for (int day = 0; day < MATCHDAY_DAYS; ++day)
        if (calendar.m_aiDay[day] != 0)
            out += (out.empty() ? "" : ",") + std::to_string(day) + ":" + std::to_string(calendar.m_aiDay[day]);
    return out;
}

std::string FormatInstructions(std::span<const CompInstruction> entries)
{
    // Writes opcode,ref,params triples joined by ';' and stops at the first OP_END_OF_ENTRY, which
    // is itself left out; a list without one is written whole.
    std::string out;
    for (const CompInstruction& e : entries) {
        if (e.m_iOpcode == OP_END_OF_ENTRY)
            break;
        out += (out.empty() ? "" : ";") + std::to_string(e.m_iOpcode) + "," + std::to_string(e.m_u32Ref) + "," +
               std::to_string(e.m_u32Params);
    }
    return out;
}

std::string FormatFixture(const CDBFixturelist& fixture)
{
    // Rows are joined by ';' and columns by ',', with each match written as home-away: two rows of
    // two matches give '1-2,3-4;2-1,4-3'.
    std::string out;
    for (int row = 0; row < fixture.Rows(); ++row) {
        if (row > 0)
            out += ';';
        for (int column = 0; column < fixture.Columns(); ++column) {
            uint8_t home = 0, away = 0;
            fixture.Get(row, column, home, away);
            out += (column > 0 ? "," : "") + std::to_string(home) + "-" + std::to_string(away);
        }
    }
    return out;
}

// Upper limit for league and cup money values when the range is checked.
constexpr long long kLeagueMoneyMax = 2000000000;

// Base-class columns come first and apply to every node. Then come the league, round, cup and pool
// columns, each of which exists only on nodes of its class.
std::vector<TCompField> MakeCompetitionFields()
{
    using C = CDBCompetition;
    CCompFieldList f;
    f.Key<C>("m_u32Id", [](const C& c) { return std::to_string(c.GetId()); });
    f.Key<C>("m_iKind", [](const C& c) { return std::to_string(c.GetKind()); });
    for (int i = 0; i < LANG_COUNT; ++i) {
        TCompField name;
        name.m_strName = "m_aszName[" + std::to_string(i) + "]";
        name.m_bText = true;
        // Reads the name through GetName, so a name column is text on every node.
        name.m_fnGet = [i](const C& c) { return std::string(c.GetName(i)); };
        name.m_fnSet = [i](C& c, const std::string& text, bool, std::string& error) {
            // Uses the same length and character checks as a quoted fixed buffer of
            // COMP_NAME_WIDTH bytes, but stores through SetName instead of writing the buffer
            // directly.
            if (text.size() >= COMP_NAME_WIDTH) {
                error = "text is " + std::to_string(text.size()) + " bytes long, at most " +
                        std::to_string(COMP_NAME_WIDTH - 1) + " fit";
                return false;
            }
            for (const char ch : text) {
                if (static_cast<unsigned char>(ch) < 0x20 || ch == '"') {
                    error = "text may not hold line breaks, tabs or double quotes";
                    return false;
                }
            }
            c.SetName(i, text);
            return true;
        };
        f.m_aFields.push_back(std::move(name));
    }
    // The index of the first instruction is shown but cannot be set, like the calendars that
    // follow.
    f.Key<C>("m_iFirstInstruction", [](const C& c) { return std::to_string(c.GetFirstInstruction()); });
    f.Key<C>("m_aCalendar[0]", [](const C& c) { return FormatCalendar(c.Calendar(0)); });
    f.Key<C>("m_aCalendar[1]", [](const C& c) { return FormatCalendar(c.Calendar(1)); });
    f.Number<C, int8_t>(
        "m_s8RoundCode", [](const C& c) { return c.GetRoundCode(); }, [](C& c, int8_t v) { c.SetRoundCode(v); }, 0, 15);
    f.Number<C, uint8_t>(
        "m_u8Substitutions", [](const C& c) { return c.GetSubstitutions(); },
        [](C& c, uint8_t v) { c.SetSubstitutions(v); }, 0, 11);
    f.Key<C>("m_u32Parent", [](const C& c) { return std::to_string(c.GetParent()); });
    f.Key<C>("m_u32Previous", [](const C& c) { return std::to_string(c.GetPrevious()); });
    f.Key<C>("m_u32Next", [](const C& c) { return std::to_string(c.GetNext()); });
    // Each feeder slot is its own column, and a slot past the end of the node's links reads as 0.
    for (int i = 0; i < COMP_LINKS; ++i)
        f.Key<C>("m_au32Feeder[" + std::to_string(i) + "]", [i](const C& c) {
            const auto links = c.Feeders();
            return std::to_string(static_cast<size_t>(i) < links.size() ? links[static_cast<size_t>(i)] : 0u);
        });
    for (int i = 0; i < COMP_LINKS; ++i)
        f.Key<C>("m_au32Following[" + std::to_string(i) + "]", [i](const C& c) {
            const auto links = c.Following();
            return std::to_string(static_cast<size_t>(i) < links.size() ? links[static_cast<size_t>(i)] : 0u);
        });
    // Money 0 is not one the league editor shows: any value is kept.
    for (int i = 0; i < COMP_MONEY_VALUES; ++i)
        f.Number<C, int32_t>(
            "m_aiMoney[" + std::to_string(i) + "]", [i](const C& c) { return c.GetMoneyValue(i); },
            [i](C& c, int32_t v) { c.SetMoneyValue(i, v); }, i == 0 ? INT32_MIN : 0, i == 0 ? INT32_MAX : kLeagueMoneyMax);
    // The level places the node in the pyramid its pools are built from.
    f.Key<C>("m_u8Level", [](const C& c) { return std::to_string(c.GetLevel()); });
    // The instruction list is shown in FormatInstructions's form and cannot be set here.
    f.Key<C>("m_aInstructions", [](const C& c) { return FormatInstructions(c.Instructions()); });

    using LB = CDBLeagueBase;
    // Leagues and pools hold their teams under the same name.
    f.Key<C>("m_au32Team", [](const C& c) {
        // A league base and a pool each contribute their teams. A node that is neither gives an
        // empty string.
        std::vector<uint32_t> teams;
        if (const auto* league = dynamic_cast<const CDBLeagueBase*>(&c))
            for (int i = 0; i < league->GetTeamCount(); ++i)
                teams.push_back(league->GetTeam(i));
        if (const auto* pool = dynamic_cast<const CDBPool*>(&c))
            for (int i = 0; i < pool->GetTeamCount(); ++i)
                teams.push_back(pool->GetTeam(i));
        return JoinNumbers(teams.data(), static_cast<int>(teams.size()));
    });
    // The team count of a league base is shown but never set.
    f.Key<LB>("m_iTeamCount", [](const LB& l) { return std::to_string(l.GetTeamCount()); });
    using L = CDBLeague;
    // Before size and rounds, which empty it: an import compares it with the league
    // as it was.
    f.Key<L>("m_Fixture", [](const L& l) { return FormatFixture(l.Fixture()); });
    // Size is the only league-structure value that can be set, within
    // LEAGUE_MIN_SIZE..LEAGUE_MAX_SIZE when checked.
    f.Number<LB, int32_t>(
        "m_iSize", [](const LB& l) { return l.GetSize(); }, [](LB& l, int32_t v) { l.SetSize(v); }, LEAGUE_MIN_SIZE,
        LEAGUE_MAX_SIZE);
    // League flags take 0..7 when the range is checked.
    f.Number<LB, uint8_t>(
        "m_u8Flags", [](const LB& l) { return l.GetFlags(); }, [](LB& l, uint8_t v) { l.SetFlags(v); }, 0, 7);
    f.Number<LB, uint32_t>(
        "m_u32LoanRulesA", [](const LB& l) { return l.GetLoanRulesA(); },
        [](LB& l, uint32_t v) { l.SetLoanRulesA(v); }, 0, kU32);
    f.Number<LB, uint32_t>(
        "m_u32LoanRulesB", [](const LB& l) { return l.GetLoanRulesB(); },
        [](LB& l, uint32_t v) { l.SetLoanRulesB(v); }, 0, kU32);

    f.Number<L, int8_t>(
        "m_s8Rounds", [](const L& l) { return l.GetRounds(); },
        [](L& l, int8_t v) {
            // An unchanged round count returns before SetRounds, so writing the same value again
            // keeps the fixture list.
            if (v == l.GetRounds())
                return;
            l.SetRounds(v);
            // As in the league editor: the fixture list takes the new matchdays, empty.
            l.ResetFixture();
        },
        2, 4);
    f.Number<L, uint8_t>(
        "m_u8RelegationRule", [](const L& l) { return l.GetRelegationRule(); },
        [](L& l, uint8_t v) { l.SetRelegationRule(v); }, 0, kU8,
        [](long long v) { return (v & ~(REL_RULE_INDOOR | REL_RULE_TAKE_POINTS)) <= LEAGUE_MAX_RELEGATION; });
    f.Number<L, uint8_t>(
        "m_u8LeagueByte", [](const L& l) { return l.GetLeagueByte(); }, [](L& l, uint8_t v) { l.SetLeagueByte(v); },
        0, kU8);
    f.Number<L, uint8_t>(
        "m_u8AttendanceMultiplier", [](const L& l) { return l.GetAttendanceMultiplier(); },
        [](L& l, uint8_t v) { l.SetAttendanceMultiplier(v); }, 0, LEAGUE_MAX_MULTIPLIER);
    f.Number<L, uint8_t>(
        "m_u8TransferMultiplier", [](const L& l) { return l.GetTransferMultiplier(); },
        [](L& l, uint8_t v) { l.SetTransferMultiplier(v); }, 0, LEAGUE_MAX_MULTIPLIER);

    using R = CDBRound;
    // A round's value and both flag words take any value of their type.
    f.Number<R, int32_t>(
        "m_iValue", [](const R& r) { return r.GetValue(); }, [](R& r, int32_t v) { r.SetValue(v); }, INT32_MIN,
        INT32_MAX);
    f.Number<R, uint32_t>(
        "m_u32Flags1", [](const R& r) { return r.GetFlags1(); }, [](R& r, uint32_t v) { r.SetFlags1(v); }, 0, kU32);
    f.Number<R, uint32_t>(
        "m_u32Flags2", [](const R& r) { return r.GetFlags2(); }, [](R& r, uint32_t v) { r.SetFlags2(v); }, 0, kU32);

    using K = CDBCup;
    // The allocation brings the cup's rounds and instruction list with it.
    f.Key<K>("m_u16CupAlloc", [](const K& k) { return std::to_string(k.GetCupAllocation()); });
    f.Number<K, uint16_t>(
        "m_u16Second", [](const K& k) { return k.GetSecondValue(); }, [](K& k, uint16_t v) { k.SetSecondValue(v); },
        0, kU16);
    f.Number<K, int32_t>(
        "m_iIntValue", [](const K& k) { return k.GetIntValue(); }, [](K& k, int32_t v) { k.SetIntValue(v); },
        INT32_MIN, INT32_MAX);
    // One column per category and slot, m_aaiRoundMoney[cat][slot], each 0..kLeagueMoneyMax when
    // checked.
    for (int cat = 0; cat < CUP_MONEY_CATEGORIES; ++cat)
        for (int slot = 0; slot < CUP_MONEY_SLOTS; ++slot)
            f.Number<K, int32_t>(
                "m_aaiRoundMoney[" + std::to_string(cat) + "][" + std::to_string(slot) + "]",
                [cat, slot](const K& k) { return k.GetRoundMoney(cat, slot); },
                [cat, slot](K& k, int32_t v) { k.SetRoundMoney(cat, slot, v); }, 0, kLeagueMoneyMax);

    using P = CDBPool;
    // The pool's team count, total, check count and checks are shown only, and only the sort mode
    // can be set.
    f.Key<P>("m_s16TeamCount", [](const P& p) { return std::to_string(p.GetTeamCount()); });
    // The sum of the sizes of the leagues that draw from the pool.
    f.Key<P>("m_s16Total", [](const P& p) { return std::to_string(p.GetTotal()); });
    f.Number<P, uint16_t>(
        "m_u16SortMode", [](const P& p) { return p.GetSortMode(); }, [](P& p, uint16_t v) { p.SetSortMode(v); }, 0,
        kU16, [](long long v) { return (v & ~static_cast<long long>(POOL_RESERVE_TEAMS)) <= POOL_SORT_NORTH_SOUTH; });
    f.Key<P>("m_s16CheckCount", [](const P& p) { return std::to_string(p.GetCheckCount()); });
    // One key column per check slot, POOL_MAX_CHECKS in all.
    for (int i = 0; i < POOL_MAX_CHECKS; ++i)
        f.Key<P>("m_au32Check[" + std::to_string(i) + "]", [i](const P& p) { return std::to_string(p.GetCheck(i)); });
    return std::move(f.m_aFields);
}

}  // namespace

const std::vector<TExchangeField<CDBCompetition>>& CompetitionFields()
{
    // Built on the first call, once even with concurrent callers, since function-local statics are
    // initialised only once, and then shared by every later call.
    static const std::vector<TExchangeField<CDBCompetition>> fields = MakeCompetitionFields();
    return fields;
}

const std::vector<TExchangeField<CCountry>>& CountryFields()
{
    static const std::vector<TExchangeField<CCountry>> fields = MakeCountryFields();
    return fields;
}

bool IsClubStaff(const CPlayer& person)
{
    // A person counts as club staff when they are not a player and their club id is non-zero.
    return !person.IsPlayer() && person.m_iClub != 0;
}

const std::vector<TExchangeField<CPlayer>>& PersonFields()
{
    // Built once on the first call, with m_bStaff already set on the columns that kStaffFields
    // names.
    static const std::vector<TExchangeField<CPlayer>> fields = MakePersonFields();
    return fields;
}

const std::vector<TExchangeField<CClub>>& ClubFields()
{
    static const std::vector<TExchangeField<CClub>> fields = MakeClubFields();
    return fields;
}

const std::vector<TExchangeField<CReferee>>& RefereeFields()
{
    static const std::vector<TExchangeField<CReferee>> fields = MakeRefereeFields();
    return fields;
}

const std::vector<TExchangeField<CStadium>>& StadiumFields()
{
    static const std::vector<TExchangeField<CStadium>> fields = MakeStadiumFields();
    return fields;
}
