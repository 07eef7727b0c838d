#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class IUserPrompt;
struct TToolsContext;

// ---- the table files ------------------------------------------------------------------------

// A mapping table file larger than this is not read.
constexpr size_t MAPPING_TABLE_MAX_SIZE = 64u << 20;

enum class MappingFileState { Read, Missing, Unreadable };

// Reads a table file whole.
MappingFileState ReadMappingFile(const std::string& path, std::string& bytes);
// The tab-separated fields of each line that is not empty and does not start with '#'
// (CR LF or LF line ends).
std::vector<std::vector<std::string_view>> MappingFileRows(std::string_view bytes);
// A decimal id, the whole field; false for anything else.
bool ParseMappingId(std::string_view field, int32_t& id);

// The name normalisation of the mapping report: tabs, CR and LF become blanks, leading,
// doubled and trailing blanks go.
std::string NormaliseMappingName(std::string_view text);
bool IsNormalisedMappingName(std::string_view text);

// ---- the run of one tool --------------------------------------------------------------------

constexpr const char* MAPPING_REPORT_DIALOG_TITLE = "Select report outputfile";
constexpr const char* MAPPING_REPORT_FILTER = "Text files|*.txt|All files|*.*||";
constexpr const char* MAPPING_REPORT_EXTENSION = "txt";

// What a tool's run produced: the report text and the result message.
struct TMappingOutcome {
    std::string m_strReport;
    std::string m_strMessage;
};

// The common course of a mapping tool: the question (Yes/No/Cancel; Yes: overwrite
// unrecognised ids with 0), the report file dialog, the run, the report and the result
// message. The report file is created before the run, so that a file that cannot be
// written (message 234 with its path) ends the tool before anything changed. Cancel in
// the question or the dialog ends it without change. Returns whether the tool ran. A
// tool that writes no report still asks for the file but leaves it alone.
bool RunMappingTool(TToolsContext& context, const std::string& question,
                    const std::function<TMappingOutcome(bool overwrite)>& run, bool writesReport = true);
