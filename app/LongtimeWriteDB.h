#pragma once

#include "app/LongtimeOperation.h"
#include "master/MasterBuild.h"

class IUserPrompt;

// Writing the world for the game: the master-file build as a long job. An interactive
// one runs on the worker thread under the progress window; a console one runs on the
// calling thread through RunHere, its window never created, so its progress is only
// stored.
class CLongtimeWriteDB : public CLongtimeOperation {
public:
    CLongtimeWriteDB(const TMasterBuildSources& sources, const TMasterBuildOptions& options, IUserPrompt& prompt);

    int Language() const { return m_options.m_iLanguage; }
    uint32_t Flags() const { return m_options.m_u32Flags; }
    bool Interactive() const { return m_options.m_bInteractive; }
    // What the build did (Busy until it has run).
    const TMasterBuildReport& Report() const { return m_report; }

protected:
    // The result is the build's MasterBuildResult as a number.
    int Run(IProgressSink& progress) override;

private:
    TMasterBuildSources m_sources;  // a few references: cheap to keep, and never left dangling
    TMasterBuildOptions m_options;
    IUserPrompt& m_prompt;
    TMasterBuildReport m_report;
};
