#include "app/LongtimeWriteDB.h"

CLongtimeWriteDB::CLongtimeWriteDB(const TMasterBuildSources& sources, const TMasterBuildOptions& options,
                                   IUserPrompt& prompt)
    : m_sources(sources), m_options(options), m_prompt(prompt)
{
    // The build shows the window itself once the countries are confirmed.
    Progress().ShowWindow(false);
}

int CLongtimeWriteDB::Run(IProgressSink& progress)
{
    m_report = BuildMasterFile(m_sources, m_options, m_prompt, progress);
    return static_cast<int>(m_report.m_eResult);
}
