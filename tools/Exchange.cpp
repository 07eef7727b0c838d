/*
 * Converts the world's records to flat tables of text values and back. For export,
 * BuildExchangeTable puts key columns first and field columns after, taking the fields from the
 * TExchangeField lists, and WriteExchangeCsv or WriteExchangeJson turns the table into text. For
 * import, ReadExchangeRows picks JSON or CSV and yields header names plus cells marked present or
 * absent. CImportPlanner then tells the table from the column names, checks keys and columns, and
 * applies each row to copies of records kept in a TImportPlan with its change list and problems.
 * ApplyImport writes those copies back to the world, but only when the plan holds no problem.
 */
#include "tools/Exchange.h"

#include "common/CountrySlots.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCompetition.h"
#include "competitions/DBLeague.h"
#include "world/LeagueSystem.h"
#include "tools/ExchangeFields.h"
#include "world/Country.h"
#include "world/World.h"

#include <csv.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <type_traits>

namespace {

// Both ParseExchangeTable and ExchangeTableName scan this list linearly, so each name and each
// table must appear once.
const struct {
    EExchangeTable m_eTable;
    const char* m_szName;
} kTables[] = {
    {EExchangeTable::Players, "players"},   {EExchangeTable::Staff, "staff"},
    {EExchangeTable::FreeAgents, "free-agents"}, {EExchangeTable::Clubs, "clubs"},
    {EExchangeTable::Referees, "referees"}, {EExchangeTable::Stadiums, "stadiums"},
    {EExchangeTable::Countries, "countries"}, {EExchangeTable::Competitions, "competitions"},
};

// Keeps m_aColumns and m_aText in step: one flag per column, true for text that is converted
// between Windows-1252 and UTF-8 on output.
template <class R>
void AddFieldColumns(TExchangeTable& out, const std::vector<TExchangeField<R>>& fields)
{
    for (const TExchangeField<R>& field : fields) {
        out.m_aColumns.push_back(field.m_strName);
        out.m_aText.push_back(field.m_bText);
    }
}

// Values come in the same field order as AddFieldColumns, so each cell sits under its header.
template <class R>
void AddFieldValues(std::vector<std::string>& row, const std::vector<TExchangeField<R>>& fields, const R& record)
{
    for (const TExchangeField<R>& field : fields)
        row.push_back(field.m_fnGet(record));
}

// Key columns hold numbers and are never flagged as text.
void AddKeyColumns(TExchangeTable& out, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        out.m_aColumns.emplace_back(name);
        out.m_aText.push_back(false);
    }
}

// Each row starts with two key cells, country and club, so field i lands at row[2 + i]. That
// offset relies on person tables adding exactly these two key columns.
void AddPersonRow(TExchangeTable& out, const CPlayer& person)
{
    std::vector<std::string> row{std::to_string(ClubCountryOf(person.m_iClub)), std::to_string(person.m_iClub)};
    AddFieldValues(row, PersonFields(), person);
    // What the file does not keep for club staff is made up at every load: left empty.
    if (IsClubStaff(person)) {
        for (size_t i = 0; i < PersonFields().size(); ++i)
            if (!PersonFields()[i].m_bStaff)
                row[2 + i].clear();
    }
    out.m_aRows.push_back(std::move(row));
}

// A filter of zero or less keeps every country. Filter 5 keeps only country 5.
bool InCountry(int filter, int country) { return filter <= 0 || filter == country; }

}  // namespace

// On no match, table is left as it was and false is returned.
bool ParseExchangeTable(const std::string& name, EExchangeTable& table)
{
    for (const auto& entry : kTables) {
        if (name == entry.m_szName) {
            table = entry.m_eTable;
            return true;
        }
    }
    return false;
}

const char* ExchangeTableName(EExchangeTable table)
{
    for (const auto& entry : kTables)
        if (entry.m_eTable == table)
            return entry.m_szName;
    // Gives an empty name for a value not in the list.
    return "";
}

bool BuildExchangeTable(const TCompleteWorld& world, EExchangeTable table, int country, TExchangeTable& out,
                        std::string& error)
{
    // Reset first, so a failed build leaves an empty table.
    out = TExchangeTable();
    switch (table) {
    case EExchangeTable::Players:
    case EExchangeTable::Staff: {
        // Players and staff share one column layout. IsPlayer decides which of the two tables a
        // club member goes to.
        const bool players = table == EExchangeTable::Players;
        AddKeyColumns(out, {"country", "club"});
        AddFieldColumns(out, PersonFields());
        // Countries are numbered from 1 to COUNTRY_COUNT - 1; slot 0 is never listed.
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (!InCountry(country, c))
                continue;
            for (const auto& [id, club] : world.Country(c).Clubs()) {
                for (int i = 0; i < club->MemberCount(); ++i) {
                    // Member ids that Find does not resolve are skipped. A national team member
                    // whose club is 0, or is the team itself, stays listed under the national
                    // team.
                    const CPlayer* person = world.Persons().Find(club->Member(i));
                    // A national team's players are listed with their own clubs.
                    if (club->IsNationalTeam() && person && person->m_iClub != 0 && person->m_iClub != club->m_iId)
                        continue;
                    if (person && person->IsPlayer() == players)
                        AddPersonRow(out, *person);
                }
            }
        }
        return true;
    }
    case EExchangeTable::FreeAgents:
        AddKeyColumns(out, {"country", "club"});
        AddFieldColumns(out, PersonFields());
        // Persons without a club are filtered by nationality, not by club country. Their key cells
        // still come from ClubCountryOf(m_iClub).
        for (const uint32_t id : world.m_aWithoutClub) {
            const CPlayer* person = world.Persons().Find(id);
            if (person && InCountry(country, person->m_u8Nationality))
                AddPersonRow(out, *person);
        }
        return true;
    case EExchangeTable::Clubs:
        AddKeyColumns(out, {"country"});
        AddFieldColumns(out, ClubFields());
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (!InCountry(country, c))
                continue;
            for (const auto& [id, club] : world.Country(c).Clubs()) {
                std::vector<std::string> row{std::to_string(c)};
                AddFieldValues(row, ClubFields(), *club);
                out.m_aRows.push_back(std::move(row));
            }
        }
        return true;
    case EExchangeTable::Referees:
        AddKeyColumns(out, {"country", "referee"});
        AddFieldColumns(out, RefereeFields());
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (!InCountry(country, c))
                continue;
            const std::vector<CReferee>& referees = world.Country(c).Referees();
            for (size_t i = 0; i < referees.size(); ++i) {
                // A referee's key is its 1-based place in the country's list, and the import finds
                // it again by that place. Reordering the list changes which referee a key means.
                std::vector<std::string> row{std::to_string(c), std::to_string(i + 1)};
                AddFieldValues(row, RefereeFields(), referees[i]);
                out.m_aRows.push_back(std::move(row));
            }
        }
        return true;
    case EExchangeTable::Stadiums:
        AddKeyColumns(out, {"country", "stadium"});
        AddFieldColumns(out, StadiumFields());
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (!InCountry(country, c))
                continue;
            for (const auto& [number, stadium] : world.Country(c).Stadiums()) {
                // The stadium key is the map key, so rows come out in map order.
                std::vector<std::string> row{std::to_string(c), std::to_string(number)};
                AddFieldValues(row, StadiumFields(), stadium);
                out.m_aRows.push_back(std::move(row));
            }
        }
        return true;
    case EExchangeTable::Countries:
        AddKeyColumns(out, {"country"});
        AddFieldColumns(out, CountryFields());
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (!InCountry(country, c))
                continue;
            std::vector<std::string> row{std::to_string(c)};
            AddFieldValues(row, CountryFields(), world.Country(c));
            out.m_aRows.push_back(std::move(row));
        }
        return true;
    case EExchangeTable::Competitions:
        AddKeyColumns(out, {"country", "competition"});
        AddFieldColumns(out, CompetitionFields());
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            if (!InCountry(country, c))
                continue;
            // The nodes the country's file keeps, in its order.
            for (const CDBCompetition* node :
                 CountryCompetitionNodes(world.Competitions(), c, {COMP_LEAGUE, COMP_RELEGATION, COMP_POOL})) {
                std::vector<std::string> row{std::to_string(c), std::to_string(node->GetId())};
                AddFieldValues(row, CompetitionFields(), *node);
                out.m_aRows.push_back(std::move(row));
            }
        }
        return true;
    }
    // Reached only for a table value the switch does not handle; the name in the message may then
    // be empty.
    error = std::string("the table '") + ExchangeTableName(table) + "' cannot be exported";
    return false;
}

// ---- writing ------------------------------------------------------------------------------

namespace {

void AppendCsvField(std::string& out, const std::string& value)
{
    // Values without a comma, quote, CR or LF go out bare.
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        out += value;
        return;
    }
    // Worst case for the quoted form is every character a doubled quote plus two enclosing quotes,
    // hence 2n + 2. For example, a"b becomes "a""b", 6 bytes within 8. The string is then cut to
    // the length csv_write reports.
    std::string quoted(value.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), value.data(), value.size()));
    out += quoted;
}

}  // namespace

std::string WriteExchangeCsv(const TExchangeTable& table)
{
    std::string out;
    // The header is passed a null flag list, so column names are never converted. Data rows
    // convert their text cells from Windows-1252 to UTF-8. Each row must be as wide as m_aText.
    auto line = [&out](const std::vector<std::string>& values, const std::vector<bool>* text) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendCsvField(out, text && (*text)[i] ? Win1252ToUtf8(values[i]) : values[i]);
        }
        out += "\r\n";
    };
    line(table.m_aColumns, nullptr);
    for (const std::vector<std::string>& row : table.m_aRows)
        line(row, &table.m_aText);
    return out;
}

namespace {

// A JSON string: quotes, backslashes and control characters escaped, the UTF-8 as it is.
void AppendJsonString(std::string& out, std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// A whole decimal number as JSON writes it; lists of numbers (careers, calendars) are not.
bool IsJsonNumber(const std::string& value)
{
    // Allows one leading minus, then at least one digit, digits only, and no leading zero unless
    // the zero stands alone. "0", "-7" and "120" pass; "007", "-", "" and "1 2" do not.
    const size_t digits = !value.empty() && value[0] == '-' ? 1 : 0;
    return value.size() > digits && value.find_first_not_of("0123456789", digits) == std::string::npos &&
           (value[digits] != '0' || value.size() == digits + 1);
}

}  // namespace

// One object per row in a single array. Each object holds the key names in column order, with
// cells matched to keys by position.
std::string WriteExchangeJson(const TExchangeTable& table)
{
    // The keys once, with their separator.
    std::vector<std::string> keys;
    for (size_t i = 0; i < table.m_aColumns.size(); ++i) {
        // Every key but the first carries the ", " separator, so the loop below only concatenates.
        std::string key = i > 0 ? ", " : "";
        AppendJsonString(key, table.m_aColumns[i]);
        keys.push_back(key + ": ");
    }
    std::string out = "[";
    for (size_t r = 0; r < table.m_aRows.size(); ++r) {
        out += r == 0 ? "\r\n  {" : ",\r\n  {";
        const std::vector<std::string>& row = table.m_aRows[r];
        for (size_t i = 0; i < row.size(); ++i) {
            // keys[i] needs each row to be no wider than the header, which BuildExchangeTable
            // keeps.
            out += keys[i];
            // Numbers as they are; texts, empty values and number lists (careers) as strings.
            if (table.m_aText[i])
                AppendJsonString(out, Win1252ToUtf8(row[i]));
            else if (!IsJsonNumber(row[i]))
                AppendJsonString(out, row[i]);
            else
                out += row[i];
        }
        out += "}";
    }
    // An empty table gives "[]" on one line; otherwise the closing bracket gets a line of its own.
    out += table.m_aRows.empty() ? "]\r\n" : "\r\n]\r\n";
    return out;
}

// ---- reading ------------------------------------------------------------------------------

namespace {

// State shared by the libcsv callbacks. m_iLine is the 1-based input line being fed.
struct TCsvState {
    TExchangeRows* m_pRows = nullptr;
    std::vector<std::string> m_aFields;
    int m_iLine = 1;
    // The line the row being read began on.
    int m_iRowLine = 0;
};

// A null data pointer is taken as an empty value.
void CsvField(void* data, size_t size, void* state)
{
    auto* s = static_cast<TCsvState*>(state);
    s->m_aFields.emplace_back(data ? static_cast<const char*>(data) : "", data ? size : 0);
}

// The first completed row becomes the header, and its line is the first entry of m_aLines. So
// m_aLines has one more entry than m_aRows until PlanImport drops it. Every CSV cell is marked
// present.
void CsvRowEnd(int, void* state)
{
    auto* s = static_cast<TCsvState*>(state);
    TExchangeRows& rows = *s->m_pRows;
    if (rows.m_aColumns.empty() && rows.m_aRows.empty() && rows.m_aLines.empty()) {
        rows.m_aColumns = std::move(s->m_aFields);
        rows.m_aLines.push_back(s->m_iRowLine);
    } else {
        std::vector<std::pair<bool, std::string>> row;
        for (std::string& value : s->m_aFields)
            row.emplace_back(true, std::move(value));
        rows.m_aRows.push_back(std::move(row));
        rows.m_aLines.push_back(s->m_iRowLine);
    }
    s->m_aFields.clear();
}

int NeverSpace(unsigned char) { return 0; }

bool ReadCsv(std::string_view bytes, TExchangeRows& rows, std::vector<TImportProblem>& problems)
{
    csv_parser parser;
    // The strict flags make malformed quoting an error, and make csv_fini report a quote left
    // open.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        problems.push_back({0, 0, "", "out of memory"});
        return false;
    }
    // Blanks are part of a value (names end in one: "Stadio di ").
    csv_set_space_func(&parser, NeverSpace);
    TCsvState state;
    state.m_pRows = &rows;
    bool ok = true;
    size_t start = 0;
    // Fed line by line, so that a row knows the line it starts on.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A line runs past its newline; a last line without one ends at the end of the input.
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        // Between rows (nothing of a row read yet), a row begins on this line at
        // the earliest; blank lines move it on.
        constexpr int kRowNotBegun = 0;
        if (parser.pstate == kRowNotBegun && state.m_aFields.empty())
            state.m_iRowLine = state.m_iLine;
        // csv_parse returns the bytes it consumed. Fewer than given means a parse error on the
        // line just fed, which is the line reported.
        if (csv_parse(&parser, bytes.data() + start, end - start, CsvField, CsvRowEnd, &state) != end - start) {
            problems.push_back({state.m_iLine, 0, "", std::string("not CSV: ") + csv_strerror(csv_error(&parser))});
            ok = false;
            break;
        }
        ++state.m_iLine;
        start = end;
    }
    // csv_fini flushes a last row that has no line end. A failure here is blamed on the line where
    // that row began.
    if (ok && csv_fini(&parser, CsvField, CsvRowEnd, &state) != 0) {
        problems.push_back({state.m_iRowLine, 0, "", "not CSV: a quoted value is not closed"});
        ok = false;
    }
    csv_free(&parser);
    // Empty or all-blank input yields no header and is refused.
    if (ok && rows.m_aColumns.empty()) {
        problems.push_back({1, 0, "", "the file has no header line"});
        ok = false;
    }
    return ok;
}

bool ReadJson(std::string_view bytes, TExchangeRows& rows, std::vector<TImportProblem>& problems)
{
    // Set before parsing, so the caller knows the format even when parsing fails.
    rows.m_bJson = true;
    // With exceptions off, invalid input gives a discarded value instead of throwing.
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        problems.push_back({0, 0, "", doc.is_discarded() ? "not JSON" : "the JSON file is not an array of records"});
        return false;
    }
    std::map<std::string, size_t> index;
    bool ok = true;
    int number = 0;
    // number is the 1-based record index. It stands in for a line number in m_aLines and in
    // problems.
    for (const nlohmann::json& record : doc) {
        ++number;
        if (!record.is_object()) {
            problems.push_back({number, 0, "", "the record is not an object"});
            ok = false;
            // A non-object record adds no row and no line entry, so rows and lines stay parallel.
            continue;
        }
        // Columns are made in the order keys first appear across records. A row starts as wide as
        // the columns known so far.
        std::vector<std::pair<bool, std::string>> row(rows.m_aColumns.size());
        for (const auto& [key, value] : record.items()) {
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(key, rows.m_aColumns.size()).first;
                rows.m_aColumns.push_back(key);
            }
            if (row.size() <= it->second)
                row.resize(it->second + 1);
            // Keys a record lacks stay as {false, ""}, which the planner skips as not given.
            // Floats, booleans, nulls, arrays and objects are refused, with a 1-based column
            // number.
            if (value.is_string())
                row[it->second] = {true, value.get<std::string>()};
            else if (value.is_number_integer())
                row[it->second] = {true, value.dump()};
            else {
                problems.push_back({number, static_cast<int>(it->second + 1), key, "the value is neither text nor a whole number"});
                ok = false;
            }
        }
        rows.m_aRows.push_back(std::move(row));
        rows.m_aLines.push_back(number);
    }
    // Earlier rows are padded with absent cells to the final column count, so every JSON row
    // matches the header width.
    for (auto& row : rows.m_aRows)
        row.resize(rows.m_aColumns.size());
    return ok;
}

}  // namespace

bool ReadExchangeRows(std::string_view bytes, TExchangeRows& rows, std::vector<TImportProblem>& problems)
{
    // Resets rows, then drops a UTF-8 byte order mark. The format is chosen by the first non-blank
    // character: [ or { means JSON, anything else CSV.
    rows = TExchangeRows();
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && (bytes[first] == '[' || bytes[first] == '{'))
        return ReadJson(bytes, rows, problems);
    return ReadCsv(bytes, rows, problems);
}

// ---- import ---------------------------------------------------------------------------------

namespace {

enum class EImportKind { Persons, Clubs, Referees, Stadiums, Countries, Competitions };

bool HasColumn(const TExchangeRows& rows, const char* name)
{
    return std::find(rows.m_aColumns.begin(), rows.m_aColumns.end(), name) != rows.m_aColumns.end();
}

std::string DescribeValue(const std::string& value) { return "'" + value + "'"; }

// Works on references to the world, the rows and the plan, and changes only the plan. Records are
// copied into the plan maps the first time a row names them. Later rows for the same record edit
// the same copy.
class CImportPlanner {
public:
    CImportPlanner(const TCompleteWorld& world, const TExchangeRows& rows, TImportPlan& plan)
        : m_World(world), m_Rows(rows), m_Plan(plan)
    {
    }

    void Problem(size_t row, int column, const std::string& message)
    {
        // row indexes m_aRows, and its line comes from m_aLines, which PlanImport has aligned with
        // it. A column of -1 stands for the whole row and is reported as column 0 with no name.
        const int line = row < m_Rows.m_aLines.size() ? m_Rows.m_aLines[row] : 0;
        m_Plan.m_aProblems.push_back({line, column + 1, column >= 0 ? m_Rows.m_aColumns[static_cast<size_t>(column)] : "",
                                      message});
    }

    // The value of a key column of a row, or false (reported) when absent or not a number.
    bool Key(size_t r, const char* name, long long& value)
    {
        // The column is not checked here: Run refuses any file lacking a key column before it
        // reaches the rows.
        const auto it = std::find(m_Rows.m_aColumns.begin(), m_Rows.m_aColumns.end(), name);
        const int column = static_cast<int>(it - m_Rows.m_aColumns.begin());
        const auto& cell = m_Rows.m_aRows[r][static_cast<size_t>(column)];
        // Only JSON rows can have an absent cell.
        if (!cell.first) {
            Problem(r, column, std::string("the key '") + name + "' is missing");
            return false;
        }
        if (!ParseExchangeInteger(cell.second, value)) {
            Problem(r, column, "the key " + DescribeValue(cell.second) + " is not a whole number");
            return false;
        }
        return true;
    }

    // A key that only repeats what the record says: it may not differ.
    void CheckDerivedKey(size_t r, const char* name, long long expected)
    {
        // A Key failure is reported by Key itself; a mismatch adds a second, specific problem.
        long long value = 0;
        if (Key(r, name, value) && value != expected) {
            const auto it = std::find(m_Rows.m_aColumns.begin(), m_Rows.m_aColumns.end(), name);
            Problem(r, static_cast<int>(it - m_Rows.m_aColumns.begin()),
                    std::string("the key '") + name + "' is " + std::to_string(expected) +
                        " for this record; an import cannot move records");
        }
    }

    // For each column that names a field and has a present cell, the checks run in this order:
    // Windows-1252 conversion, unchanged value, field applies to the record, staff rule, key
    // field, then the setter. Each accepted edit is stored as label, field, old value and new
    // value.
    template <class R>
    void ApplyFields(size_t r, const std::vector<TExchangeField<R>>& fields, R& record, const std::string& label)
    {
        for (size_t c = 0; c < m_Rows.m_aColumns.size(); ++c) {
            const TExchangeField<R>* field = FindExchangeField(fields, m_Rows.m_aColumns[c]);
            const auto& cell = m_Rows.m_aRows[r][c];
            if (!field || !cell.first)
                continue;
            std::string value = cell.second;
            if (field->m_bText && !Utf8ToWin1252(cell.second, value)) {
                Problem(r, static_cast<int>(c), "the text " + DescribeValue(cell.second) +
                                                    " holds characters Windows-1252 cannot hold");
                continue;
            }
            const std::string old = field->m_fnGet(record);
            // Unchanged values are dropped before any other check. So re-importing an unedited
            // export reports nothing, even for key or inapplicable fields.
            if (value == old)
                continue;
            if (field->m_fnApplies && !field->m_fnApplies(record)) {
                Problem(r, static_cast<int>(c), "this record has no field '" + field->m_strName + "'");
                continue;
            }
            if constexpr (std::is_same_v<R, CPlayer>) {
                if (IsClubStaff(record) && !field->m_bStaff) {
                    // An empty cell is what the export writes for a staff member's unkept field,
                    // so it is accepted silently.
                    if (cell.second.empty())
                        continue;
                    Problem(r, static_cast<int>(c), "'" + field->m_strName +
                                                        "' is not kept for a member of a club's staff");
                    continue;
                }
            }
            if (field->m_bKey) {
                Problem(r, static_cast<int>(c), "'" + field->m_strName + "' cannot be changed by an import (it is " +
                                                    old + ")");
                continue;
            }
            std::string error;
            // The setter may refuse the value; its message becomes the problem and the record
            // keeps the old value.
            if (!field->m_fnSet(record, value, true, error)) {
                Problem(r, static_cast<int>(c), error);
                continue;
            }
            m_Plan.m_aChanges.push_back({label, field->m_strName, old, value});
        }
    }

    void Run()
    {
        // The first match in this order decides the table. For example, a file with both
        // m_iStarheadId and m_aszName[0] is read as persons.
        EImportKind kind;
        if (HasColumn(m_Rows, "competition")) {
            kind = EImportKind::Competitions;
            m_Plan.m_strTable = "competitions";
        } else if (HasColumn(m_Rows, "m_iStarheadId")) {
            kind = EImportKind::Persons;
            m_Plan.m_strTable = "persons";
        } else if (HasColumn(m_Rows, "m_aaszLevelName[0][0]")) {
            kind = EImportKind::Countries;
            m_Plan.m_strTable = "countries";
        } else if (HasColumn(m_Rows, "m_aszName[0]")) {
            kind = EImportKind::Clubs;
            m_Plan.m_strTable = "clubs";
        } else if (HasColumn(m_Rows, "referee")) {
            kind = EImportKind::Referees;
            m_Plan.m_strTable = "referees";
        } else if (HasColumn(m_Rows, "stadium")) {
            kind = EImportKind::Stadiums;
            m_Plan.m_strTable = "stadiums";
        } else {
            m_Plan.m_aProblems.push_back({m_Rows.m_bJson ? 0 : 1, 0, "",
                                          "cannot tell the table: no column names its records (m_iStarheadId, "
                                          "m_aaszLevelName[0][0], m_aszName[0], referee, stadium or competition)"});
            return;
        }
        const std::vector<const char*> keys = KeysOf(kind);
        for (const char* key : keys) {
            if (!HasColumn(m_Rows, key))
                m_Plan.m_aProblems.push_back({m_Rows.m_bJson ? 0 : 1, 0, key,
                                              std::string("the key column '") + key + "' is missing"});
        }
        // Each column must be a key of the table or one of its fields. A duplicate is reported at
        // every occurrence after the first.
        for (size_t c = 0; c < m_Rows.m_aColumns.size(); ++c) {
            const std::string& name = m_Rows.m_aColumns[c];
            const bool known = std::find_if(keys.begin(), keys.end(), [&](const char* k) { return name == k; }) !=
                                   keys.end() ||
                               IsField(kind, name);
            if (!known)
                m_Plan.m_aProblems.push_back({m_Rows.m_bJson ? 0 : 1, static_cast<int>(c + 1), name,
                                              "unknown column '" + name + "'"});
            if (std::count(m_Rows.m_aColumns.begin(), m_Rows.m_aColumns.end(), name) > 1 &&
                std::find(m_Rows.m_aColumns.begin(), m_Rows.m_aColumns.end(), name) !=
                    m_Rows.m_aColumns.begin() + static_cast<long>(c))
                m_Plan.m_aProblems.push_back({m_Rows.m_bJson ? 0 : 1, static_cast<int>(c + 1), name,
                                              "the column '" + name + "' appears twice"});
        }
        // Any header problem stops the planning before rows are read, so the row code can rely on
        // the key columns being there.
        if (!m_Plan.m_aProblems.empty())
            return;
        for (size_t r = 0; r < m_Rows.m_aRows.size(); ++r) {
            // Only CSV rows can differ in width; JSON rows were padded to the header.
            if (m_Rows.m_aRows[r].size() != m_Rows.m_aColumns.size()) {
                Problem(r, -1, "the line has " + std::to_string(m_Rows.m_aRows[r].size()) + " values, the header " +
                                            std::to_string(m_Rows.m_aColumns.size()));
                continue;
            }
            switch (kind) {
            case EImportKind::Persons: PlanPerson(r); break;
            case EImportKind::Clubs: PlanClub(r); break;
            case EImportKind::Referees: PlanReferee(r); break;
            case EImportKind::Stadiums: PlanStadium(r); break;
            case EImportKind::Countries: PlanCountry(r); break;
            case EImportKind::Competitions: PlanCompetition(r); break;
            }
        }
    }

private:
    static std::vector<const char*> KeysOf(EImportKind kind)
    {
        switch (kind) {
        case EImportKind::Persons: return {"country", "club", "m_iId"};
        case EImportKind::Clubs: return {"country", "m_iId"};
        case EImportKind::Referees: return {"country", "referee"};
        case EImportKind::Stadiums: return {"country", "stadium"};
        case EImportKind::Countries: return {"country"};
        case EImportKind::Competitions: return {"country", "competition"};
        }
        return {};
    }

    static bool IsField(EImportKind kind, const std::string& name)
    {
        switch (kind) {
        case EImportKind::Persons: return FindExchangeField(PersonFields(), name) != nullptr;
        case EImportKind::Clubs: return FindExchangeField(ClubFields(), name) != nullptr;
        case EImportKind::Referees: return FindExchangeField(RefereeFields(), name) != nullptr;
        case EImportKind::Stadiums: return FindExchangeField(StadiumFields(), name) != nullptr;
        case EImportKind::Countries: return FindExchangeField(CountryFields(), name) != nullptr;
        case EImportKind::Competitions: return FindExchangeField(CompetitionFields(), name) != nullptr;
        }
        return false;
    }

    // Gives the column count when the name is absent; it is only used for key columns, which Run
    // has checked.
    int ColumnOf(const char* name) const
    {
        return static_cast<int>(std::find(m_Rows.m_aColumns.begin(), m_Rows.m_aColumns.end(), name) -
                                m_Rows.m_aColumns.begin());
    }

    bool CountryKey(size_t r, long long& country)
    {
        if (!Key(r, "country", country))
            return false;
        // Country numbers from 1 to LAST_COUNTRY_SLOT are accepted.
        if (country < 1 || country > LAST_COUNTRY_SLOT) {
            Problem(r, ColumnOf("country"), "no country " + std::to_string(country));
            return false;
        }
        return true;
    }

    void PlanPerson(size_t r)
    {
        long long id = 0;
        if (!Key(r, "m_iId", id))
            return;
        // Only ids from 1 to 0xFFFFFFFF are looked up; any other id counts as not found.
        const CPlayer* person = id > 0 && id <= 0xFFFFFFFFLL ? m_World.Persons().Find(static_cast<uint32_t>(id)) : nullptr;
        if (!person) {
            Problem(r, ColumnOf("m_iId"), "no person with the id " + std::to_string(id));
            return;
        }
        // The country and club cells must match where the person is now.
        CheckDerivedKey(r, "country", ClubCountryOf(person->m_iClub));
        CheckDerivedKey(r, "club", person->m_iClub);
        // try_emplace copies the person only on its first row.
        auto it = m_Plan.m_Persons.try_emplace(person->m_iId, *person).first;
        ApplyFields(r, PersonFields(), it->second, "person " + std::to_string(id));
    }

    void PlanClub(size_t r)
    {
        long long country = 0, id = 0;
        if (!CountryKey(r, country) || !Key(r, "m_iId", id))
            return;
        // The found club must also carry exactly the id asked for, or the row is refused.
        const CClub* club = id >= 0 && id <= 0xFFFFFFFFLL
                                ? m_World.Country(static_cast<int>(country)).FindClub(static_cast<uint32_t>(id))
                                : nullptr;
        if (!club || club->m_iId != static_cast<uint32_t>(id)) {
            Problem(r, ColumnOf("m_iId"), "no club with the id " + std::to_string(id) + " in country " +
                                              std::to_string(country));
            return;
        }
        auto it = m_Plan.m_Clubs.try_emplace(club->m_iId, *club).first;
        ApplyFields(r, ClubFields(), it->second, "club " + std::to_string(id));
    }

    void PlanReferee(size_t r)
    {
        long long country = 0, index = 0;
        if (!CountryKey(r, country) || !Key(r, "referee", index))
            return;
        const std::vector<CReferee>& referees = m_World.Country(static_cast<int>(country)).Referees();
        // Referee keys are 1-based places, as BuildExchangeTable writes them.
        if (index < 1 || index > static_cast<long long>(referees.size())) {
            Problem(r, ColumnOf("referee"), "country " + std::to_string(country) + " has no referee " +
                                                std::to_string(index));
            return;
        }
        const auto key = std::make_pair(static_cast<int>(country), static_cast<int>(index));
        auto it = m_Plan.m_Referees.try_emplace(key, referees[static_cast<size_t>(index - 1)]).first;
        ApplyFields(r, RefereeFields(), it->second,
                    "referee " + std::to_string(index) + " of country " + std::to_string(country));
    }

    void PlanStadium(size_t r)
    {
        long long country = 0, number = 0;
        if (!CountryKey(r, country) || !Key(r, "stadium", number))
            return;
        const auto& stadiums = m_World.Country(static_cast<int>(country)).Stadiums();
        // The range check comes before narrowing to int, so a huge number counts as not found
        // instead of wrapping.
        const auto found = number >= INT32_MIN && number <= INT32_MAX ? stadiums.find(static_cast<int>(number))
                                                                      : stadiums.end();
        if (found == stadiums.end()) {
            Problem(r, ColumnOf("stadium"), "country " + std::to_string(country) + " has no stadium " +
                                                std::to_string(number));
            return;
        }
        const auto key = std::make_pair(static_cast<int>(country), static_cast<int>(number));
        auto it = m_Plan.m_Stadiums.try_emplace(key, found->second).first;
        ApplyFields(r, StadiumFields(), it->second,
                    "stadium " + std::to_string(number) + " of country " + std::to_string(country));
    }

    void PlanCountry(size_t r)
    {
        long long country = 0;
        if (!CountryKey(r, country))
            return;
        // The country is copied into the plan on its first row only.
        auto it = m_Plan.m_Countries.find(static_cast<int>(country));
        if (it == m_Plan.m_Countries.end())
            it = m_Plan.m_Countries.emplace(static_cast<int>(country), m_World.Country(static_cast<int>(country))).first;
        ApplyFields(r, CountryFields(), it->second, "country " + std::to_string(country));
    }

    void PlanCompetition(size_t r)
    {
        long long country = 0, id = 0;
        if (!CountryKey(r, country) || !Key(r, "competition", id))
            return;
        const CDBCompetition* node =
            id > 0 && id <= 0xFFFFFFFFLL ? m_World.Competitions().Find(static_cast<CompetitionId>(id)) : nullptr;
        // Only what the country's file keeps can be changed (roots and international
        // stages are made again at every load).
        const auto kept = CountryCompetitionNodes(m_World.Competitions(), static_cast<int>(country),
                                                  {COMP_LEAGUE, COMP_RELEGATION, COMP_POOL});
        if (!node || std::find(kept.begin(), kept.end(), node) == kept.end()) {
            Problem(r, ColumnOf("competition"), "no competition with the id " + std::to_string(id) + " in country " +
                                                    std::to_string(country));
            return;
        }
        auto it = m_Plan.m_Competitions.find(node->GetId());
        if (it == m_Plan.m_Competitions.end())
            it = m_Plan.m_Competitions.emplace(node->GetId(), std::shared_ptr<CDBCompetition>(node->Clone())).first;
        CDBCompetition& copy = *it->second;
        // The problem count is taken before the fields are applied, so the matchday check below
        // runs only when this row added no problem.
        const size_t problems = m_Plan.m_aProblems.size();
        ApplyFields(r, CompetitionFields(), copy, "competition " + std::to_string(id));
        // Size and rounds are checked one by one; together they may not give more
        // matchdays than a season holds.
        const auto* league = dynamic_cast<const CDBLeague*>(&copy);
        // A league that already held more matchdays than the limit may keep or lower that count.
        // For example, if the original gives 40 and the limit is lower, an edit giving 40 passes
        // but 42 is refused.
        if (league && m_Plan.m_aProblems.size() == problems && league->GetMatchdayCount() > LEAGUE_MAX_MATCHDAYS &&
            league->GetMatchdayCount() > static_cast<const CDBLeague*>(node)->GetMatchdayCount())
            Problem(r, -1, "size " + std::to_string(league->GetSize()) + " and " +
                               std::to_string(league->GetRounds()) + " rounds give " +
                               std::to_string(league->GetMatchdayCount()) + " matchdays, at most " +
                               std::to_string(LEAGUE_MAX_MATCHDAYS) + " fit");
    }

    const TCompleteWorld& m_World;
    const TExchangeRows& m_Rows;
    TImportPlan& m_Plan;
};

}  // namespace

// Reads the bytes, then plans. A read failure returns the plan with only the read problems and the
// format flag.
TImportPlan PlanImport(const TCompleteWorld& world, std::string_view bytes)
{
    TImportPlan plan;
    TExchangeRows rows;
    if (!ReadExchangeRows(bytes, rows, plan.m_aProblems)) {
        plan.m_bJson = rows.m_bJson;
        return plan;
    }
    plan.m_bJson = rows.m_bJson;
    // The rows are numbered from the first data row; Problem() maps them to lines.
    if (!rows.m_bJson && !rows.m_aLines.empty())
        rows.m_aLines.erase(rows.m_aLines.begin());
    CImportPlanner planner(world, rows, plan);
    planner.Run();
    return plan;
}

// Does nothing when the plan holds any problem. Otherwise each planned copy replaces its record
// wholesale, and records no longer found are skipped.
void ApplyImport(TCompleteWorld& world, const TImportPlan& plan)
{
    if (!plan.m_aProblems.empty())
        return;
    for (const auto& [id, person] : plan.m_Persons)
        if (CPlayer* target = world.Persons().Find(id))
            *target = person;
    // A club is found again through the country of its id.
    for (const auto& [id, club] : plan.m_Clubs)
        if (CClub* target = world.Country(ClubCountryOf(id)).FindClub(id))
            *target = club;
    for (const auto& [key, referee] : plan.m_Referees) {
        std::vector<CReferee>& referees = world.Country(key.first).Referees();
        // The referee's place is checked again against the current list before it is overwritten.
        if (key.second >= 1 && static_cast<size_t>(key.second) <= referees.size())
            referees[static_cast<size_t>(key.second - 1)] = referee;
    }
    for (const auto& [index, country] : plan.m_Countries)
        world.Country(index) = country;
    // The changed fields are set on the registered node, which keeps its place in
    // the registry and its instruction list.
    for (const auto& [id, copy] : plan.m_Competitions) {
        CDBCompetition* target = world.Competitions().Find(id);
        if (!target)
            continue;
        // Competitions are updated field by field instead of being replaced. Key fields, fields
        // that do not apply to the node and unchanged values are skipped. The setter's error text
        // is not used.
        for (const TExchangeField<CDBCompetition>& field : CompetitionFields()) {
            if (field.m_bKey || (field.m_fnApplies && !field.m_fnApplies(*target)))
                continue;
            const std::string value = field.m_fnGet(*copy);
            std::string error;
            if (value != field.m_fnGet(*target))
                field.m_fnSet(*target, value, false, error);
        }
    }
    for (const auto& [key, stadium] : plan.m_Stadiums) {
        auto& stadiums = world.Country(key.first).Stadiums();
        // Stadiums no longer in the map are skipped.
        const auto it = stadiums.find(key.second);
        if (it != stadiums.end())
            it->second = stadium;
    }
}
