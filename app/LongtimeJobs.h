#pragma once

#include "app/LongtimeOperation.h"
#include "persistence/MasterBuild.h"

#include <string>

class TCompleteWorld;
class IUserPrompt;

// Saves the world into its database directory. Result 0 when every file was
// written, 1 when at least one failed (the world has told its prompt).
class CLongtimeExportSave : public CLongtimeOperation {
public:
    // path is only shown in the description.
    CLongtimeExportSave(TCompleteWorld& world, const std::string& path);
    bool Succeeded() const { return m_bSucceeded; }

protected:
    int Run(IProgressSink& progress) override;

private:
    TCompleteWorld& m_World;
    bool m_bSucceeded = false;
};

// Builds the game's master file. Interactive runs go through a progress window;
// the build keeps the window hidden until it has asked its questions.
class CLongtimeWriteDB : public CLongtimeOperation {
public:
    CLongtimeWriteDB(const TMasterBuildSources& sources, const TMasterBuildOptions& options, IUserPrompt& prompt);
    const TMasterBuildReport& Report() const { return m_Report; }

protected:
    int Run(IProgressSink& progress) override;

private:
    TMasterBuildSources m_Sources;
    TMasterBuildOptions m_Options;
    IUserPrompt& m_Prompt;
    TMasterBuildReport m_Report;
};
