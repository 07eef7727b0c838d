/*
 * Test fixture for the internal tools. TToolsTestWorld adds an empty install folder and a tools
 * folder to the problem world, and points a TToolsContext at the world and at both folders.
 * ToolsTest builds England with two clubs on that world, next to an empty report. ReportLines and
 * CategoryTitles walk a report through Visit and turn it into plain strings, so a test can compare
 * a whole report with EXPECT_EQ.
 */
#pragma once

#include "ProblemTestWorld.h"
#include "TestUtil.h"
#include "report/ReportModel.h"
#include "tools/ToolsContext.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A small world for the internal tools with an empty installation and tools folder
// of its own.
struct TToolsTestWorld : TProblemTestWorld {
    TempDir install;
    TempDir tools;
    TToolsContext context;

    TToolsTestWorld()
    {
        context.m_pWorld = &world;
        context.m_strInstallDir = install.Path().string();
        // The output folder is a subfolder the constructor does not create. A tool starts without
        // it, and only WriteToolsInput makes it.
        context.m_strToolsDir = (tools.Path() / "out").string();
    }

    std::string ToolsFile(const std::string& name) const { return context.m_strToolsDir + "/" + name; }
    void WriteToolsInput(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(context.m_strToolsDir);
        WriteBytes(ToolsFile(name), bytes);
    }
    void WriteInstallFile(const std::string& relative, const std::string& bytes) const
    {
        // Parent folders are created first, so a relative path such as "a/b/file" works in the
        // empty install folder.
        const std::filesystem::path path = install.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path.string(), bytes);
    }
};

// Two English clubs and the report a tool fills.
class ToolsTest : public ::testing::Test {
protected:
    // The references rely on w being declared before them. Members are built in declaration order,
    // so moving w below them would call AddCountry on an unbuilt world.
    ToolsTest()
        : england(w.AddCountry(14, "England")),
          alpha(w.AddClub(england, "Alpha", false)),
          beta(w.AddClub(england, "Beta", false))
    {
    }

    TToolsTestWorld w;
    CCountry& england;
    CClub& alpha;
    CClub& beta;
    CReportModel report;
};

// One report entry as "<type>|<title>|<description>" with the titles of the
// categories above it, for comparing whole reports.
inline std::vector<std::string> ReportLines(const CReportModel& report)
{
    std::vector<std::string> lines;
    std::vector<std::string> path;
    report.Visit([&](const ReportSnapshot::Item& it) {
        // Cutting the path to the entry's depth drops categories that have closed. Example:
        // categories "A" (depth 0) and "B" (depth 1), then an item at depth 1 gives "A >
        // <type>|...".
        path.resize(static_cast<size_t>(it.depth));
        // A category only extends the path for the entries below it; it never becomes a line of
        // its own.
        if (it.item.m_iType == RITYPE_CATEGORY) {
            path.push_back(it.item.m_strTitle);
            return;
        }
        std::string line;
        for (const std::string& category : path)
            line += category + " > ";
        line += std::to_string(it.item.m_iType) + "|" + it.item.m_strTitle + "|" + it.item.m_strDescription;
        lines.push_back(line);
    });
    return lines;
}

inline std::vector<std::string> CategoryTitles(const CReportModel& report)
{
    std::vector<std::string> titles;
    report.Visit([&](const ReportSnapshot::Item& it) {
        if (it.item.m_iType == RITYPE_CATEGORY)
            titles.push_back(it.item.m_strTitle);
    });
    return titles;
}
