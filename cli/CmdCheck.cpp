/*
 * Implements the check command, which parses its arguments, loads an installation, runs the
 * database problem tool into a report model and prints the report snapshot as indented text on
 * stdout, optionally also writing it to an HTML or JSON file. The snapshot is a flat list of items
 * in tree order, each with a depth, and the helpers rebuild the nesting from those depths.
 * EntryPlaces computes one place string per item from the categories above it and the country's
 * file. PrintText and ReportJson show that string beside each entry, and WithPlaces folds it into
 * the descriptions for the HTML. The exit code is usage on bad arguments or a failed export,
 * failure when the report holds errors, and otherwise the code of the load.
 */
#include "cli/Command.h"

#include "cli/StderrPrompt.h"
#include "common/FileUtil.h"
#include "common/CountrySlots.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "report/ReportHtml.h"
#include "report/ReportModel.h"
#include "tools/DatabaseProblemTool.h"
#include "world/Installation.h"
#include "world/World.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Report texts on stdout keep their line breaks visible, as the messages on stderr do.
std::string OneLine(const std::string& text)
{
    return CStderrPrompt::OneLine(text, CStderrPrompt::Breaks::Slash);
}

// Indexed by report item type, so the order of these words must follow the RITYPE values.
const char* const kTypeWords[RITYPE_COUNT] = {"category", "info", "success", "warning", "error"};

// Matching ignores case and starts at RITYPE_INFO, so "category" is never accepted as a severity;
// an unknown word gives -1, which the caller treats as a usage error.
int TypeFromWord(const std::string& word)
{
    for (int t = RITYPE_INFO; t < RITYPE_COUNT; ++t) {
        if (EqualsNoCase(word, kTypeWords[t]))
            return t;
    }
    return -1;
}

std::string JsonString(const std::string& win1252)
{
    std::string out = "\"";
    // The text is converted from Windows-1252 to UTF-8 before escaping, so bytes of 0x80 and above
    // pass through as UTF-8 sequences.
    for (unsigned char c : Win1252ToUtf8(win1252)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20)
                out += StrFormat("\\u%04x", c);
            else
                out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The tree as nested objects: categories with their counts and children, entries
// with type, title, description and place.
std::string ReportJson(const ReportSnapshot& snap, const std::vector<std::string>& places)
{
    std::string out = "{\n  \"title\": " + JsonString(snap.title) + ",\n  \"totals\": {";
    for (int t = RITYPE_INFO; t < RITYPE_COUNT; ++t)
        out += StrFormat("%s\"%s\": %d", t == RITYPE_INFO ? "" : ", ", kTypeWords[t], snap.totals[t]);
    out += "},\n  \"items\": [";
    // depth counts the category arrays still open, and first says whether the next object is the
    // first in its array, so that it gets no leading comma.
    int depth = 0;
    bool first = true;
    // Top-level items sit 4 spaces in, and each open category adds 2 more.
    auto indent = [](int d) { return std::string(static_cast<size_t>(4 + 2 * d), ' '); };
    for (size_t i = 0; i < snap.items.size(); ++i) {
        const ReportSnapshot::Item& it = snap.items[i];
        // An item shallower than the open nesting closes each open category in turn, with "]}"
        // ending its items array and its object; for example, open depth 2 followed by an item at
        // depth 0 writes two closers.
        for (; depth > it.depth; --depth)
            out += "\n" + indent(depth) + "]}";
        out += first ? "\n" : ",\n";
        first = false;
        out += indent(depth) + "{\"type\": \"" + kTypeWords[it.item.m_iType] + "\", \"title\": " +
               JsonString(it.item.m_strTitle);
        if (it.item.m_iType == RITYPE_CATEGORY) {
            for (int t = RITYPE_INFO; t < RITYPE_COUNT; ++t)
                out += StrFormat(", \"%s\": %d", kTypeWords[t], it.item.m_aiCount[t]);
            // A category with children leaves its object and array open and descends, so the
            // following items are written as its children until the depth drops again.
            if (it.childCount > 0) {
                out += ", \"items\": [";
                ++depth;
                first = true;
                continue;
            }
            out += ", \"items\": []}";
        } else {
            out += ", \"description\": " + JsonString(it.item.m_strDescription);
            if (!places[i].empty())
                out += ", \"place\": " + JsonString(places[i]);
            out += "}";
        }
    }
    // Closes any categories still open after the last item, so the document stays balanced.
    for (; depth > 0; --depth)
        out += "\n" + indent(depth) + "]}";
    return out + "\n  ]\n}\n";
}

// The country file of the country named name in the database language ("" for the
// international level or an unknown name).
std::string CountryFileNamed(const TCompleteWorld& world, const std::string& name)
{
    const int language = GetDatabaseLanguage();
    // Slot 0 is skipped, and a name is compared with the country's name in the current database
    // language.
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        if (name == world.Country(i).m_aszName[language])
            return world.SavedFileOfCountry(i);
    }
    return std::string();
}

// Where each entry belongs ("" for categories and top-level entries): the
// categories above it below the top one (country, club) and the country's file, so
// that an entry read alone, in any output, still leads to the record.
std::vector<std::string> EntryPlaces(const ReportSnapshot& snap, const TCompleteWorld& world)
{
    // places runs parallel to snap.items, so index i of each vector describes the same item.
    std::vector<std::string> places(snap.items.size());
    std::vector<std::string> path;
    for (size_t i = 0; i < snap.items.size(); ++i) {
        const ReportSnapshot::Item& it = snap.items[i];
        // path holds the titles of the categories enclosing this item: truncating it to the item's
        // depth drops those of the branch just left, and a category then appends its own title for
        // its children; negative depths count as 0.
        path.resize(static_cast<size_t>(std::max(it.depth, 0)));
        if (it.item.m_iType == RITYPE_CATEGORY) {
            path.push_back(it.item.m_strTitle);
            continue;
        }
        if (it.depth < 1)
            continue;
        std::string& where = places[i];
        // path[0] is the top category and is skipped, and path[1] is the country. An entry at
        // depth 1 has no country above it, so its own title is looked up instead. For example, an
        // entry under Top > Italy > Club X gets "Italy, Club X" followed by Italy's country file.
        const std::string& country = it.depth == 1 ? it.item.m_strTitle : path[1];
        for (size_t d = 1; d < path.size(); ++d)
            where += (where.empty() ? "" : ", ") + path[d];
        const std::string file = CountryFileNamed(world, country);
        if (!file.empty())
            where += (where.empty() ? "" : ", ") + file;
    }
    return places;
}

// The snapshot as the HTML export shows it: each entry's place on a line of its own
// below the description.
ReportSnapshot WithPlaces(ReportSnapshot snap, const std::vector<std::string>& places)
{
    for (size_t i = 0; i < snap.items.size(); ++i) {
        // Categories and top-level entries have an empty place and keep their description
        // unchanged.
        if (places[i].empty())
            continue;
        std::string& description = snap.items[i].item.m_strDescription;
        // The place is put in braces on its own line after a CRLF break, or stands alone when the
        // description is empty.
        description += (description.empty() ? "{" : "\r\n{") + places[i] + "}";
    }
    return snap;
}

void PrintText(const ReportSnapshot& snap, const std::vector<std::string>& places, int minType)
{
    std::printf("%s\n", OneLine(snap.title).c_str());
    for (size_t i = 0; i < snap.items.size(); ++i) {
        const ReportSnapshot::Item& it = snap.items[i];
        const std::string pad(static_cast<size_t>(2 * it.depth), ' ');
        if (it.item.m_iType == RITYPE_CATEGORY) {
            // A category line is shown only when it counts at least one entry at or above minType;
            // with --severity warning, a category holding only info entries is hidden.
            int shown = 0;
            for (int t = minType; t < RITYPE_COUNT; ++t)
                shown += it.item.m_aiCount[t];
            if (shown > 0)
                std::printf("%s[category] %s\n", pad.c_str(), OneLine(it.label).c_str());
        } else if (it.item.m_iType >= minType) {
            std::printf("%s[%s] %s: %s%s\n", pad.c_str(), kTypeWords[it.item.m_iType],
                        OneLine(it.item.m_strTitle).c_str(), OneLine(it.item.m_strDescription).c_str(),
                        places[i].empty() ? "" : OneLine(" {" + places[i] + "}").c_str());
        }
    }
    // The totals always cover every entry, whatever --severity filters out of the listing.
    std::printf("errors: %d\nwarnings: %d\nsuccesses: %d\ninfos: %d\n", snap.totals[RITYPE_ERROR],
                snap.totals[RITYPE_WARNING], snap.totals[RITYPE_SUCCESS], snap.totals[RITYPE_INFO]);
}

}  // namespace

int RunCheck(const std::vector<std::string>& args)
{
    std::string install, htmlPath, jsonPath;
    int minType = RITYPE_INFO;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--html" || a == "--json" || a == "--severity") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "kora-db check: %s needs a value\n", a.c_str());
                return kExitUsage;
            }
            // The three options take the following argument as their value, and the loop index
            // skips past it.
            const std::string& value = args[++i];
            if (a == "--html") {
                htmlPath = value;
            } else if (a == "--json") {
                jsonPath = value;
            } else if ((minType = TypeFromWord(value)) < 0) {
                std::fprintf(stderr, "kora-db check: unknown severity '%s' (info, success, warning, error)\n",
                             value.c_str());
                return kExitUsage;
            }
        } else if (install.empty() && !a.starts_with("--")) {
            install = a;
        } else {
            std::fprintf(stderr, "kora-db check: unexpected argument '%s'\n", a.c_str());
            return kExitUsage;
        }
    }
    if (install.empty()) {
        std::fputs("kora-db check: expected an installation folder\n", stderr);
        return kExitUsage;
    }
    const std::string dir = ResolvePathNoCase(install + "/database");
    std::error_code ec;
    // The database folder is checked before loading, so a wrong path gets its own message instead
    // of a load failure.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "kora-db check: no database folder in '%s'\n", install.c_str());
        return kExitUsage;
    }

    CStderrPrompt prompt(CStderrPrompt::Breaks::Slash);
    TCompleteWorld world(&prompt);
    if (!LoadInstallation(world, install)) {
        std::fprintf(stderr, "kora-db check: the database in '%s' cannot be loaded\n", install.c_str());
        return kExitUsage;
    }
    // When the load is usable, its code becomes the result unless the report holds errors or an
    // export fails.
    const int loaded = ReportLoad("check", world);
    if (loaded == kExitNotLoaded)
        return loaded;

    CDatabaseProblemTool tool(world, &world.Competitions());
    CReportModel report;
    tool.Run(report);
    const ReportSnapshot snap = report.Snapshot();
    const std::vector<std::string> places = EntryPlaces(snap, world);
    PrintText(snap, places, minType);

    bool exported = true;
    if (!htmlPath.empty())
        exported = ExportHtml(WithPlaces(snap, places), ReportTemplatePath(install), htmlPath, prompt) && exported;
    if (!jsonPath.empty() && !WriteWholeFile(jsonPath, ReportJson(snap, places))) {
        prompt.Tell(IDS_REPORT_EXPORT_ERROR, LoadString(IDS_REPORT_EXPORT_ERROR));
        exported = false;
    }
    if (!exported)
        return kExitUsage;
    // Errors in the report outrank the load's own exit code.
    return snap.totals[RITYPE_ERROR] > 0 ? kExitFailure : loaded;
}
