#pragma once

#include "ProblemTestWorld.h"
#include "TestUtil.h"
#include "common/UserPrompt.h"
#include "report/ReportModel.h"
#include "tools/HotfixManager.h"
#include "tools/ToolsContext.h"

#include <memory>
#include <string>
#include <vector>

// Runs hotfix commands the way the main window does, with the report filled on the
// calling thread; keeps the report of the last run.
struct THotfixBench {
    TProblemTestWorld w;
    CRecordingPrompt prompt{PromptAnswer::Yes};
    CScriptedFileChooser files;
    CHotfixManager manager;
    std::unique_ptr<CReportModel> report;
    std::vector<std::string> titles;
    bool hidden = false;

    TToolsContext Context()
    {
        TToolsContext context;
        context.m_pWorld = &w.world;
        context.m_pPrompt = &prompt;
        context.m_pFiles = &files;
        return context;
    }

    // The command as the window gives it; true when the manager took it.
    bool Command(int commandId, int country = 0, uint32_t club = 0)
    {
        manager.SetCurrent(country, club);
        return manager.Command(commandId, Context(),
                               [this](std::unique_ptr<ICommonReportHandler> handler, const std::string& title,
                                      bool hide) {
                                   report = std::make_unique<CReportModel>();
                                   titles.push_back(title);
                                   hidden = hide;
                                   handler->Run(*report);
                               });
    }

    // The rating hotfix's file of the world as it is now, behind the given header.
    std::string RatingFile(const std::string& header) const
    {
        std::string data = header;
        for (int n = 0; n < COUNTRY_COUNT; ++n) {
            const CCountry::TRatingBlock block = w.world.Country(n).RatingBlock();
            data.append(reinterpret_cast<const char*>(block.data()), block.size());
        }
        return data;
    }

    // Runs the command with content written to path as the chosen file.
    bool RunWithFile(int commandId, const std::string& path, const std::string& content, int country = 0)
    {
        WriteBytes(path, content);
        files = CScriptedFileChooser({path});
        return Command(commandId, country);
    }
    // Runs the command in create mode with path as the chosen file.
    bool CreateInto(int commandId, const std::string& path, int country = 0)
    {
        if (!manager.CreateMode())
            Command(manager.CreateCommandId());
        files = CScriptedFileChooser({path});
        return Command(commandId, country);
    }

    // The entries (not categories) of the last report, in tree order.
    std::vector<ReportSnapshot::Item> Entries() const
    {
        std::vector<ReportSnapshot::Item> entries;
        if (report)
            for (const auto& item : report->Snapshot().items)
                if (item.item.m_iType != RITYPE_CATEGORY)
                    entries.push_back(item);
        return entries;
    }

    int Said(const std::string& text) const
    {
        int n = 0;
        for (const auto& m : prompt.Messages())
            n += m.text == text ? 1 : 0;
        return n;
    }
};
