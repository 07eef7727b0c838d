#pragma once

#include "report/ReportModel.h"
#include "tools/HotfixSupport.h"

#include <cstdint>
#include <memory>
#include <string>

class CClub;
class CCountry;
class CPlayer;
class TCompleteWorld;
struct TToolsContext;

// What an enumeration script is run over: the whole world once, or each country,
// each club or each player in turn.
enum class EnumScope { Once, Country, Club, Player };

// Where a step of a script is: its country, club and player (those of its scope)
// and the category its findings go to.
struct TEnumPlace {
    CCountry* country = nullptr;
    CClub* club = nullptr;
    CPlayer* player = nullptr;
    CLazyCategory* category = nullptr;
    // Adds a finding to the step's category (the top level for once-scripts).
    void Add(CReportModel& report, int type, const std::string& title, const std::string& text) const;
};

// One script of "Various Lists/Fixes". Begin prepares (false: an input it needs is
// missing, so it does nothing), Step runs once per element of its scope, End writes
// what the steps gathered; End is left out when the run was cancelled.
class CEnumScript {
public:
    virtual ~CEnumScript() = default;
    virtual bool Begin(TToolsContext&, CReportModel&) { return true; }
    virtual void Step(TToolsContext& context, CReportModel& report, const TEnumPlace& place) = 0;
    virtual void End(TToolsContext&, CReportModel&) {}
};

struct TEnumScriptInfo {
    const char* m_szName;
    EnumScope m_eScope;
    // Bit 4 (16): only offered in expert mode, so never offered.
    uint32_t m_uFlags;
};

constexpr int ENUM_SCRIPT_COUNT = 13;
constexpr uint32_t ENUM_SCRIPT_EXPERT = 16;

// The scripts by number; null outside 0..12.
const TEnumScriptInfo* EnumScriptInfo(int number);

// A fresh script object by number; null outside 0..12. Each file makes its own.
std::unique_ptr<CEnumScript> MakeEnumScript(int number);
std::unique_ptr<CEnumScript> MakeListScript(int number);
std::unique_ptr<CEnumScript> MakeLegalScript(int number);
std::unique_ptr<CEnumScript> MakeFixScript(int number);
