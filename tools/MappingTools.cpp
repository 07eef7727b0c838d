/*
 * Shared helpers of the mapping tools: reading a table file whole, splitting it into tab-separated
 * rows, parsing ids, checking name normalisation, and running one tool through its question,
 * report file dialog, run and report. Only RunMappingTool talks to the user; the other helpers
 * work on strings alone.
 */
#include "tools/MappingTools.h"

#include "common/FileUtil.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "tools/ToolsContext.h"
#include "world/Player.h"

#include <charconv>
#include <filesystem>

MappingFileState ReadMappingFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::error_code ec;
    // A failed check also counts as missing, giving an empty table rather than an error.
    if (!std::filesystem::exists(path, ec))
        return MappingFileState::Missing;
    // Any reader result other than Ok makes the file Unreadable.
    return ReadWholeFile(path, bytes, MAPPING_TABLE_MAX_SIZE) == ReadResult::Ok ? MappingFileState::Read
                                                                                 : MappingFileState::Unreadable;
}

std::vector<std::vector<std::string_view>> MappingFileRows(std::string_view bytes)
{
    // The views point into bytes, so the caller's buffer must outlive the rows.
    std::vector<std::vector<std::string_view>> rows;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a line end is still taken; the loop stops once nothing is left.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        // CR goes before the empty and '#' checks, so a line of only "\r" is skipped as empty.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        rows.push_back(SplitTabs(line));
    }
    return rows;
}

bool ParseMappingId(std::string_view field, int32_t& id)
{
    if (field.empty())
        return false;
    const char* end = field.data() + field.size();
    // from_chars takes a leading minus but no plus or blank, and fails on values out of int32
    // range; "12a" stops at 'a', so ptr != end rejects it.
    const auto [ptr, ec] = std::from_chars(field.data(), end, id);
    return ec == std::errc() && ptr == end;
}

std::string NormaliseMappingName(std::string_view text)
{
    // The same cleaning the person reader gives every name.
    std::string name(text);
    // Cleaning works in place and may shorten the text, so the string is cut at its first NUL
    // afterwards.
    CleanPersonName(name.data());
    name.resize(std::char_traits<char>::length(name.c_str()));
    return name;
}

bool IsNormalisedMappingName(std::string_view text) { return NormaliseMappingName(text) == text; }

bool RunMappingTool(TToolsContext& context, const std::string& question,
                    const std::function<TMappingOutcome(bool overwrite)>& run, bool writesReport)
{
    IUserPrompt& prompt = *context.m_pPrompt;
    const PromptAnswer answer = prompt.Ask(0, question, PromptButtons::YesNoCancel, PromptIcon::Question);
    // Cancel or any other answer ends the tool before the file dialog.
    if (answer != PromptAnswer::Yes && answer != PromptAnswer::No)
        return false;
    if (!context.m_pFiles)
        return false;
    const std::optional<std::string> path =
        context.m_pFiles->ChooseSaveFile(MAPPING_REPORT_DIALOG_TITLE, MAPPING_REPORT_FILTER, MAPPING_REPORT_EXTENSION);
    if (!path || path->empty())
        return false;

    CAtomicFile report;
    // Opened before the run so that an unwritable path stops the tool with the world unchanged.
    if (writesReport && !report.Open(*path)) {
        TellCannotOpen(prompt, *path);
        return false;
    }
    // Yes means ids of unmatched entries are overwritten with 0.
    const TMappingOutcome outcome = run(answer == PromptAnswer::Yes);
    if (writesReport) {
        if (!report.Write(outcome.m_strReport) || !report.Commit()) {
            TellCannotOpen(prompt, *path);
            // The run has already changed the world, so this still returns true, but the result
            // message is not shown.
            return true;
        }
    }
    prompt.Tell(0, outcome.m_strMessage, PromptIcon::Information);
    return true;
}
