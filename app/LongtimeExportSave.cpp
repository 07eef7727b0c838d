#include "app/LongtimeExportSave.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "world/World.h"

CLongtimeExportSave::CLongtimeExportSave(TCompleteWorld& world, const std::string& path) : m_World(world)
{
    Progress().SetTitle(LoadString(829));
    Progress().SetDescription(FormatMessage(830, path.c_str()));
    Progress().SetStep(LoadString(831));
}

int CLongtimeExportSave::Run(IProgressSink& progress)
{
    m_bSucceeded = m_World.Save(&progress);
    return m_bSucceeded ? 0 : 1;
}
