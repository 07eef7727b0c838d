// Cuts arbitrary bytes into the blocks of a report template and renders a report
// through them; the report's shape and the menu commands applied to it come from
// the first bytes of the input.
#include "report/ReportHtml.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t opCount = size < 24 ? size : 24;
    const std::string_view text(reinterpret_cast<const char*>(data) + opCount, size - opCount);

    CReportModel report;
    report.SetReportTitle("<&\">");
    std::vector<ReportHandle> items{0};
    for (size_t i = 0; i < opCount; ++i) {
        const uint8_t op = data[i];
        switch (op >> 6) {
        case 0:
        case 1: {
            const ReportHandle parent = items[(op >> 3) % items.size()];
            const ReportHandle h = report.AddEntry(parent, op % 6, std::string(1, static_cast<char>(op)),
                                                   "a\r\nb<" + std::to_string(op));
            if (h)
                items.push_back(h);
            break;
        }
        case 2:
            if (op & 1)
                report.SortByName();
            else
                report.SortByType();
            break;
        default:
            if (op & 1)
                report.RemoveEmptyCategories();
            else
                report.RemoveType(op % 6);
            break;
        }
    }
    const CReportTemplate tmpl = CReportTemplate::Parse(text);
    const std::string html = RenderReportHtml(report.Snapshot(), tmpl);
    if (html.size() > (size + 64) * 4096)
        __builtin_trap();  // output grows with the input, never without bound
    return 0;
}
