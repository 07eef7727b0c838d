#pragma once

#include "app/LongtimeOperation.h"

#include <string>

class CDocument;

// Saves the document's world into its database directory, with a restore point
// before the first save. Result 0 when every file was written, 1 when the restore
// point or at least one file failed (the prompt has been told).
class CLongtimeExportSave : public CLongtimeOperation {
public:
    // path is only shown in the description.
    CLongtimeExportSave(CDocument& document, const std::string& path);
    bool Succeeded() const { return m_bSucceeded; }

protected:
    int Run(IProgressSink& progress) override;

private:
    CDocument& m_Document;
    bool m_bSucceeded = false;
};
