/*
 * Walks the country files of a database directory one at a time and skips any that cannot be
 * opened or have no COUNTRY index. Each remaining file is moved past its competition part and
 * handed to the competition reader.
 */
#include "persistence/MasterSources.h"

#include "common/FileUtil.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "persistence/KLFile.h"

int LoadMasterCompetitionTrees(const std::string& databaseDir, CCompetitionRegistry& registry)
{
    int read = 0;
    for (int country = 1; country <= 206; ++country) {
        CKLFile file;
        if (!file.OpenRead(ResolvePathNoCase(StrFormat("%s/Country%d.sav", databaseDir.c_str(), country))))
            continue;
        if (!file.FindIndex("COUNTRY"))
            continue;
        file.ReadVersion();
        // A search does not step over a section: pass the one before the tree.
        if (file.FindIndex("COMPETITIONPART"))
            file.FindIndexEnd("COMPETITIONPART");
        // A country counts toward the returned number only when its section was read successfully.
        if (ReadCompetitionSection(file, registry, country))
            ++read;
    }
    return read;
}
