/*
 * Fills the progress texts from string-table entries on construction, and saves the document
 * through the given sink, giving result 0 on success.
 */
#include "app/LongtimeExportSave.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "app/Document.h"

CLongtimeExportSave::CLongtimeExportSave(CDocument& document, const std::string& path) : m_Document(document)
{
    Progress().SetTitle(LoadString(829));
    Progress().SetDescription(FormatMessage(830, path.c_str()));
    Progress().SetStep(LoadString(831));
}

int CLongtimeExportSave::Run(IProgressSink& progress)
{
    m_bSucceeded = m_Document.Save(&progress);
    return m_bSucceeded ? 0 : 1;
}
