/*
 * Turns a report snapshot into an HTML page by filling a five-block template read from disk.
 * LoadReportTemplate reads the file and Parse cuts out the blocks. RenderReportHtml then walks the
 * snapshot's pre-order items, writing HEAD, a CATEGORYSTART/CATEGORYEND pair per category with an
 * ENTRY for each other item between them, and FOOT. AppendBlock puts escaped values in place of
 * the markers, and ExportHtml reports failures through the prompt.
 */
#include "report/ReportHtml.h"

#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Items nested deeper than this are left out of the page; no report of the editor
// goes near it, and it bounds the nesting of the written elements.
constexpr int kMaxExportDepth = 62;

struct Marker {
    std::string_view name;
    std::string_view value;
};

// Copies the block, putting each marker's value in place of the marker.
void AppendBlock(std::string& out, std::string_view block, std::initializer_list<Marker> markers)
{
    // Markers are tried in list order and the first whose whole name starts at the found "<%=" is
    // replaced. An unknown marker copies only its "<" and scanning resumes one character on, so
    // "a<%=X%>b" passes through unchanged while "a<%=LEVEL%>b" with LEVEL "3" gives "a3b".
    size_t i = 0;
    while (i < block.size()) {
        const size_t next = block.find("<%=", i);
        if (next == std::string_view::npos) {
            out.append(block.substr(i));
            return;
        }
        out.append(block.substr(i, next - i));
        i = next;
        bool replaced = false;
        for (const Marker& m : markers) {
            if (block.substr(i, m.name.size()) == m.name) {
                out.append(m.value);
                i += m.name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += block[i];
            ++i;
        }
    }
}

// Texts come from the database and from users; they must not become markup.
std::string Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string EscapeDescription(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Escaping first keeps the inserted "<br />" from being escaped in turn; CRs are dropped and
    // each LF becomes a break, so "a\r\nb" gives "a<br />\r\nb".
    for (const char c : Escape(text)) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += "<br />\r\n";
        else
            out += c;
    }
    return out;
}

}  // namespace

CReportTemplate CReportTemplate::Parse(std::string_view text)
{
    CReportTemplate t;
    const std::pair<std::string_view, std::string*> blocks[] = {
        {"HEAD", &t.m_strHead},
        {"CATEGORYSTART", &t.m_strCategoryStart},
        {"ENTRY", &t.m_strEntry},
        {"CATEGORYEND", &t.m_strCategoryEnd},
        {"FOOT", &t.m_strFoot},
    };
    // Each search starts past the previous closing marker, so blocks out of order are lost: with
    // ENTRY placed before CATEGORYSTART, the ENTRY search starts beyond it and ENTRY, CATEGORYEND
    // and FOOT stay empty.
    size_t pos = 0;
    for (const auto& [name, target] : blocks) {
        const std::string begin = "<%" + std::string(name) + "%>";
        const std::string end = "<%/" + std::string(name) + "%>";
        const size_t b = text.find(begin, pos);
        if (b == std::string_view::npos)
            break;
        const size_t contentStart = b + begin.size();
        const size_t e = text.find(end, contentStart);
        if (e == std::string_view::npos)
            break;
        *target = std::string(text.substr(contentStart, e - contentStart));
        pos = e + end.size();
    }
    return t;
}

std::string ReportTemplatePath(const std::string& dataDir)
{
    return ResolvePathNoCase(dataDir + "/ReportTemplate.html");
}

TemplateLoad LoadReportTemplate(const std::string& path, CReportTemplate& out)
{
    // Reset first so that every failure leaves an all-empty template in out.
    out = CReportTemplate();
    std::string text;
    if (ReadWholeFile(path, text, kMaxReportTemplateBytes) != ReadResult::Ok)
        return TemplateLoad::CannotOpen;
    if (text.empty())
        return TemplateLoad::Empty;
    out = CReportTemplate::Parse(text);
    return TemplateLoad::Ok;
}

std::string RenderReportHtml(const ReportSnapshot& report, const CReportTemplate& tmpl)
{
    std::string out;
    const std::string title = Escape(report.title);
    AppendBlock(out, tmpl.m_strHead, {{"<%=REPORT%>", title}});

    // Levels of the categories still open; a category's children are one deeper.
    std::vector<int> open;
    // Writes CATEGORYEND for each open level above depth, innermost first. A category at depth d
    // opens level d+1; its children at depth d+1 leave it open, and the next item at depth d or
    // less closes it.
    const auto closeDownTo = [&](int depth) {
        while (!open.empty() && open.back() > depth) {
            const std::string level = std::to_string(open.back());
            AppendBlock(out, tmpl.m_strCategoryEnd, {{"<%=LEVEL%>", level}});
            open.pop_back();
        }
    };
    for (const ReportSnapshot::Item& it : report.items) {
        // These items sit below a category at kMaxExportDepth, which is closed right after its
        // start, so skipping them keeps starts and ends matched.
        if (it.depth > kMaxExportDepth)
            continue;
        closeDownTo(it.depth);
        if (it.item.m_iType == RITYPE_CATEGORY) {
            // A category's LEVEL is depth+1 while an entry's is its own depth, so a top-level
            // category and the entries directly inside it both get "1".
            const std::string level = std::to_string(it.depth + 1);
            AppendBlock(out, tmpl.m_strCategoryStart,
                        {{"<%=TITLE%>", Escape(it.label)}, {"<%=LEVEL%>", level}});
            if (it.childCount > 0 && it.depth < kMaxExportDepth)
                open.push_back(it.depth + 1);
            else
                AppendBlock(out, tmpl.m_strCategoryEnd, {{"<%=LEVEL%>", level}});
        } else {
            AppendBlock(out, tmpl.m_strEntry,
                        {{"<%=TYPE%>", ReportTypeKeyword(it.item.m_iType)},
                         {"<%=TITLE%>", Escape(it.item.m_strTitle)},
                         {"<%=DESCRIPTION%>", EscapeDescription(it.item.m_strDescription)},
                         {"<%=LEVEL%>", std::to_string(it.depth)}});
        }
    }
    // -1 is below every open level (the smallest is 1), so all remaining categories close before
    // FOOT.
    closeDownTo(-1);

    AppendBlock(out, tmpl.m_strFoot, {{"<%=REPORT%>", title}});
    return out;
}

bool ExportHtml(const CReportModel& report, const std::string& templatePath,
                const std::string& outPath, IUserPrompt& prompt)
{
    // The snapshot is taken under the model's lock; rendering and writing then work on the copy
    // without holding it.
    return ExportHtml(report.Snapshot(), templatePath, outPath, prompt);
}

bool ExportHtml(const ReportSnapshot& report, const std::string& templatePath,
                const std::string& outPath, IUserPrompt& prompt)
{
    CReportTemplate tmpl;
    switch (LoadReportTemplate(templatePath, tmpl)) {
    case TemplateLoad::CannotOpen:
        prompt.Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, templatePath.c_str()));
        return false;
    // An empty template file ends the export without any message.
    case TemplateLoad::Empty:
        return false;
    case TemplateLoad::Ok:
        break;
    }
    const std::string html = RenderReportHtml(report, tmpl);
    if (!WriteWholeFile(outPath, html)) {
        prompt.Tell(IDS_REPORT_EXPORT_ERROR, LoadString(IDS_REPORT_EXPORT_ERROR));
        return false;
    }
    return true;
}
