#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/Club.h"
#include "world/Country.h"
#include "world/Player.h"
#include "world/Referee.h"
#include "world/Stadium.h"

class TCompleteWorld;
class CDBCompetition;

// The tables a database is exported as: one row per record, every field of the
// record, led by the columns that locate it.
enum class EExchangeTable { Players, Staff, FreeAgents, Clubs, Referees, Stadiums, Countries, Competitions };
bool ParseExchangeTable(const std::string& name, EExchangeTable& table);
const char* ExchangeTableName(EExchangeTable table);

// A table as text: the column names, which columns hold text (the rest numbers),
// and the rows, every value in Windows-1252 as the records hold it.
struct TExchangeTable {
    std::vector<std::string> m_aColumns;
    std::vector<bool> m_aText;
    std::vector<std::vector<std::string>> m_aRows;
};

// Fills out with the records of the table (of one country when country > 0).
// False with the reason when the table cannot be exported.
bool BuildExchangeTable(const TCompleteWorld& world, EExchangeTable table, int country, TExchangeTable& out,
                        std::string& error);

// The table as UTF-8 CSV (RFC 4180, CR LF, a header line) or as a UTF-8 JSON array of
// objects (numbers as numbers), both ending in CR LF.
std::string WriteExchangeCsv(const TExchangeTable& table);
std::string WriteExchangeJson(const TExchangeTable& table);

// One thing an import refuses: where (the line of a CSV file or the record number of
// a JSON file, and the column), and why.
struct TImportProblem {
    int m_iLine = 0;
    int m_iColumn = 0;  // 1-based; 0 when the whole line or file is meant
    std::string m_strColumn;
    std::string m_strMessage;
};

// One changed field, values in Windows-1252.
struct TImportChange {
    std::string m_strRecord;
    std::string m_strField;
    std::string m_strOld;
    std::string m_strNew;
};

// What an exported file would change. The records are kept whole with every
// change applied; nothing is stored in the world until ApplyImport.
struct TImportPlan {
    bool m_bJson = false;
    std::string m_strTable;
    std::vector<TImportProblem> m_aProblems;
    std::vector<TImportChange> m_aChanges;
    std::map<uint32_t, CPlayer> m_Persons;
    std::map<uint32_t, CClub> m_Clubs;
    std::map<std::pair<int, int>, CReferee> m_Referees;
    std::map<std::pair<int, int>, CStadium> m_Stadiums;
    std::map<int, CCountry> m_Countries;
    // Copies of the competition nodes, by id.
    std::map<uint32_t, std::shared_ptr<CDBCompetition>> m_Competitions;
};

// Reads an exported table (CSV or JSON, UTF-8, with or without a byte-order mark) and
// checks it against the world: every row must name an existing record, every
// column a field of the table, and every changed value must be one the editor
// allows and Windows-1252 can hold. Unchanged values are not checked again.
TImportPlan PlanImport(const TCompleteWorld& world, std::string_view bytes);

// Stores the planned records in the world (a plan with problems stores nothing).
void ApplyImport(TCompleteWorld& world, const TImportPlan& plan);

// The rows of a CSV or JSON export, values UTF-8; problems when the file does not
// parse. A JSON row lacks the columns its object does not name (no value).
struct TExchangeRows {
    bool m_bJson = false;
    std::vector<std::string> m_aColumns;
    std::vector<std::vector<std::pair<bool, std::string>>> m_aRows;  // (present, value)
    std::vector<int> m_aLines;
};
bool ReadExchangeRows(std::string_view bytes, TExchangeRows& rows, std::vector<TImportProblem>& problems);
