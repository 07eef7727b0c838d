#pragma once

#include "report/ReportModel.h"

#include <string>
#include <string_view>

class IUserPrompt;

// The five blocks of "ReportTemplate.html", each the text between its markers
// ("<%HEAD%>" ... "<%/HEAD%>" and so on, in this order).
struct CReportTemplate {
    std::string m_strHead;
    std::string m_strCategoryStart;
    std::string m_strEntry;
    std::string m_strCategoryEnd;
    std::string m_strFoot;

    // Each block is searched from where the previous one ended; a missing block
    // leaves it and all later ones empty.
    static CReportTemplate Parse(std::string_view text);
};

enum class TemplateLoad { Ok, CannotOpen, Empty };

// Templates are small; anything larger than this is refused as unreadable.
constexpr size_t kMaxReportTemplateBytes = 1 << 20;

// "<dataDir>/ReportTemplate.html", found case-insensitively.
std::string ReportTemplatePath(const std::string& dataDir);
TemplateLoad LoadReportTemplate(const std::string& path, CReportTemplate& out);

// The exported page of a snapshot. Texts are HTML-escaped; a description's line
// breaks become "<br />" lines. Every CATEGORYSTART gets a CATEGORYEND of the same
// level, so the blocks may open and close elements.
std::string RenderReportHtml(const ReportSnapshot& report, const CReportTemplate& tmpl);

// Exports the report through the template to outPath. A template that cannot be
// read gives message 234 with its path, an empty one ends silently, and a file that
// cannot be written gives message 215; in each case the result is false and a file
// already at outPath stays as it was.
bool ExportHtml(const CReportModel& report, const std::string& templatePath,
                const std::string& outPath, IUserPrompt& prompt);
// The same for a snapshot already taken (and perhaps annotated by the caller).
bool ExportHtml(const ReportSnapshot& report, const std::string& templatePath,
                const std::string& outPath, IUserPrompt& prompt);
