// Reads arbitrary bytes as one of the id mapping tables; the first byte picks which
// (club, player or face table) and the answer to the question, the rest is the
// file. The table is looked up entry by entry, then the real "AdminTools" command
// maps a small world against it and writes its report.
#include "FuzzUtil.h"
#include "app/Paths.h"
#include "common/UserPrompt.h"
#include "persistence/TextLists.h"
#include "tests/ProblemTestWorld.h"
#include "tools/AdminTools.h"
#include "tools/KoraClubMapping.h"
#include "tools/KoraPlayerMapping.h"
#include "tools/MappingTools.h"
#include "tools/ToolsContext.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using fuzz::Check;
using fuzz::WriteFile;

namespace {

enum Table { kClubs, kPlayers, kFaces, kTableCount };

// Clubs and players whose names the seeds list, one of them not normalised.
struct TFuzzWorld : TProblemTestWorld {
    TFuzzWorld()
    {
        CCountry& alfa = AddCountry(5, "Alfa");
        CClub& aquile = AddClub(alfa, "Aquile", false);
        SetNames(aquile.m_aszName2, "AC Aquile");
        CClub& bisonti = AddClub(alfa, "Bisonti", false);
        SetNames(alfa.EnsureNationalTeam().m_aszName, "Alfa");
        AddPlayer(aquile, 1, "Mario", "Rossi").m_iStarheadId = 100;
        std::strcpy(AddPlayer(aquile, 2, "Luca", "Bianchi").m_szNickname, "Lucas");
        std::strcpy(AddPlayer(bisonti, 3, "Gino", "Verdi").m_szPseudonym, "Ginho");
        AddPlayer(bisonti, 4, "Anna  Maria", "Neri").m_iStarheadId = 7;
    }
};

const fs::path& ScratchDir() { return fuzz::ScratchDir("mapping"); }


// Every row a table took is found again by its name, a club name with the id of
// its first row.
void CheckClubTable(std::string_view bytes)
{
    CKoraClubMapping table;
    table.Parse(bytes);
    std::map<std::string, int32_t> first;
    for (const auto& fields : MappingFileRows(bytes)) {
        int32_t id = 0;
        if (fields.size() >= 2 && !fields[1].empty() && ParseMappingId(fields[0], id))
            first.try_emplace(std::string(fields[1]), id);
    }
    Check(first.size() == table.Count());
    for (const auto& [name, id] : first) {
        const auto found = table.Entries().find(name);
        Check(found != table.Entries().end() && found->second.m_iKoraId == id);
    }
}

void CheckPlayerTable(std::string_view bytes)
{
    CKoraPlayerMapping table;
    table.Parse(bytes, "fuzz");
    for (const auto& fields : MappingFileRows(bytes)) {
        int32_t id = 0;
        if (fields.size() < 3 || fields[2].empty() || !ParseMappingId(fields[0], id))
            continue;
        Check(table.FindName(std::string(fields[1]) + " " + std::string(fields[2])) != nullptr);
        if (fields.size() > 3 && !fields[3].empty())
            Check(table.FindNick(fields[3]) != nullptr);
    }
    (void)table.ReportText({});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::TPickedInput in;
    if (!fuzz::PickInput(data, size, kTableCount, in))
        return 0;

    fuzz::ClearScratch(ScratchDir());
    TFuzzWorld& w = fuzz::FreshWorld<TFuzzWorld>();
    const fs::path report = ScratchDir() / "report.txt";
    CRecordingPrompt prompt(in.yes ? PromptAnswer::Yes : PromptAnswer::No);
    CScriptedFileChooser files({report.string()});
    TToolsContext context;
    context.m_pWorld = &w.world;
    context.m_pPrompt = &prompt;
    context.m_pFiles = &files;
    context.m_strToolsDir = (ScratchDir() / "tools").string();
    context.m_strInstallDir = (ScratchDir() / "install").string();
    fs::create_directories(ScratchDir() / "install" / "database");

    int command = ADMIN_MAP_CLUB_IDS;
    switch (in.reader) {
    case kClubs:
        CheckClubTable(in.file);
        WriteFile(ScratchDir() / "tools" / CKoraClubMapping::SOURCE_FILE_NAME, in.file);
        break;
    case kPlayers:
        CheckPlayerTable(in.file);
        WriteFile(ScratchDir() / "tools" / CKoraPlayerMapping::SOURCE_FILE_NAME, in.file);
        command = ADMIN_MAP_PLAYER_IDS;
        break;
    default:
        WriteFile(ScratchDir() / "install" / "database" / LanguageFolderName(context.m_strInstallDir) /
                      TextListFileName(TEXTLIST_FACE),
                  in.file);
        command = ADMIN_MAP_FACE_IDS;
        break;
    }
    CAdminTools tools(true);
    Check(tools.Command(command, context));
    // The tool ran to its end: the report is there and the result was told.
    Check(fs::exists(report) && prompt.Messages().size() == 2);
    return 0;
}
