#pragma once

#include "app/LongtimeOperation.h"

#include <string>

class TCompleteWorld;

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
