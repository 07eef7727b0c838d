// Reads arbitrary bytes as one of the outside files of the hotfixes and of the
// enumeration scripts; the first byte picks which (and the current country or the
// answer to the question), the rest is the file. Each runs the real menu command,
// as the main window gives it, against a small world with a recording prompt, a
// scripted file chooser and a temporary tools folder.
#include "FuzzUtil.h"
#include "common/UserPrompt.h"
#include "persistence/TextLists.h"
#include "report/ReportModel.h"
#include "tests/ProblemTestWorld.h"
#include "tools/FixVariousDataEnum.h"
#include "tools/HotfixManager.h"
#include "tools/HotfixRegistry.h"
#include "tools/ToolsContext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using fuzz::Check;
using fuzz::WriteFile;

namespace {

enum Reader {
    kBadgeList,     // "Fix badge filenames": header and badge list
    kEmpicsList,    // "Fix empics ids"
    kRatingBlocks,  // "Fix average rating buffer overflow": header and 207 x 21 bytes
    kClubReview,    // script 7, "C:\AllClubs_Review.txt"
    kStadiumReview, // script 8, "C:\StadiumNames_Review.txt"
    kStarHeads,     // "Fix original Shirt name files" with "C:\Fix-Starheads.txt"
    kKits,          // the same with "C:\Fix-Kora2Team.txt"
    kReaderCount
};

constexpr int kFirst = CHotfixManager::kFirstCommandId;

// Two countries, three clubs (one of them a national team) and players with star
// heads, empics ids, badges and stadiums the seeds name.
struct TFuzzWorld : TProblemTestWorld {
    TFuzzWorld()
    {
        CCountry& alfa = AddCountry(1, "Alfa");
        CCountry& england = AddCountry(14, "England");
        CClub& aquile = AddClub(alfa, "Aquile", false);
        CClub& lions = AddClub(england, "Lions", false);
        SetNames(england.EnsureNationalTeam().m_aszName, "England");
        std::strcpy(aquile.m_szBadge, "color\\Badge256\\aquile.tga");
        std::strcpy(lions.m_szBadge, "color\\Badge256\\lions.tga");
        SetNames(lions.m_aszStadiumName, "Old Ground");
        SetNames(lions.m_aszTown, "Leeds");
        lions.m_Kit.m_iBaseKit = 7;
        CPlayer& rossi = AddPlayer(aquile, 1, "Mario", "Rossi");
        rossi.m_iStarheadId = 100;
        rossi.m_iEmpicsId = 5;
        CPlayer& smith = AddPlayer(lions, 2, "John", "Smith");
        smith.m_iStarheadId = 101;
        std::strcpy(smith.m_szNickname, "Smithy");
        AddPlayer(lions, 3, "Bob", "Smith").m_iStarheadId = 101;
    }
};

const fs::path& ScratchDir() { return fuzz::ScratchDir("hotfix"); }


// One command as the window gives it, with the report filled on this thread.
struct TBench {
    TFuzzWorld& w = fuzz::FreshWorld<TFuzzWorld>();
    CRecordingPrompt prompt;
    CScriptedFileChooser files;
    CHotfixManager manager;
    std::unique_ptr<CReportModel> report;
    TToolsContext context;

    explicit TBench(PromptAnswer answer) : prompt(answer)
    {
        RegisterStandardHotfixes(manager);
        context.m_pWorld = &w.world;
        context.m_pPrompt = &prompt;
        context.m_pFiles = &files;
        context.m_strInstallDir = (ScratchDir() / "install").string();
        context.m_strToolsDir = (ScratchDir() / "tools").string();
    }

    void Command(int commandId, int country = 0)
    {
        manager.SetCurrent(country, 0);
        manager.Command(commandId, context,
                        [this](std::unique_ptr<ICommonReportHandler> handler, const std::string&, bool) {
                            report = std::make_unique<CReportModel>();
                            handler->Run(*report);
                        });
    }
    void CommandWithFile(int commandId, const fs::path& file, int country = 0)
    {
        files = CScriptedFileChooser({file.string()});
        Command(commandId, country);
    }
    // Whether the last report changed anything.
    bool ReportedChanges() const
    {
        bool changed = false;
        report->Visit([&](const ReportSnapshot::Item& it) { changed = changed || it.item.m_iType == RITYPE_SUCCESS; });
        return changed;
    }
};

// The badges the world was left with, written in create mode, apply to it again
// without a change.
void CheckBadgeRoundTrip(TBench& b, int country)
{
    const fs::path out = ScratchDir() / "badges-out.txt";
    b.Command(b.manager.CreateCommandId());
    b.CommandWithFile(kFirst + 1, out, country);
    b.Command(b.manager.CreateCommandId());
    b.CommandWithFile(kFirst + 1, out, country);
    Check(!b.ReportedChanges());
}

// After the star-head and kit fix no id is held twice, and each list written for the
// game reads back as counted pairs (the count matches the pairs that follow).
void CheckShirtNameFiles(TBench& b)
{
    // The world starts with a star head held twice; only a fix that ran mends it.
    std::set<int32_t> heads;
    const bool headsFixed = fs::exists(ScratchDir() / "tools" / "Output - Starheads.txt");
    b.w.world.Persons().ForEach([&](const CPlayer& p) {
        Check(!headsFixed || !p.IsPlayer() || p.m_iStarheadId == 0 || heads.insert(p.m_iStarheadId).second);
    });
    std::set<int32_t> kits;
    for (int c = 0; c < COUNTRY_COUNT; ++c) {
        for (const auto& [id, club] : b.w.world.Country(c).Clubs())
            Check(club->m_Kit.m_iBaseKit == 0 || kits.insert(club->m_Kit.m_iBaseKit).second);
    }
    for (const auto& entry : fs::directory_iterator(ScratchDir() / "tools")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Output - Starheads", 0) != 0 && name.rfind("Output - Kits", 0) != 0)
            continue;
        CTextList list(TextListLayout::CountedPairs);
        Check(list.Load(entry.path().string()));
    }
}

int ScriptChoice(int script)
{
    const std::vector<int> offered = OfferedEnumScripts();
    return static_cast<int>(std::find(offered.begin(), offered.end(), script) - offered.begin());
}

void RunScript(TBench& b, int script)
{
    b.files = CScriptedFileChooser({}, {ScriptChoice(script)});
    b.Command(kFirst + 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::TPickedInput in;
    if (!fuzz::PickInput(data, size, kReaderCount, in))
        return 0;

    fuzz::ClearScratch(ScratchDir());
    TBench b(in.yes ? PromptAnswer::Yes : PromptAnswer::No);
    const fs::path input = ScratchDir() / "in.txt";
    const int country = in.yes ? 1 : 0;

    switch (in.reader) {
    case kBadgeList:
        WriteFile(input, in.file);
        b.CommandWithFile(kFirst + 1, input, country);
        CheckBadgeRoundTrip(b, country);
        break;
    case kEmpicsList:
        WriteFile(input, in.file);
        b.CommandWithFile(kFirst + 2, input);
        break;
    case kRatingBlocks:
        WriteFile(input, in.file);
        b.CommandWithFile(kFirst + 0, input);
        break;
    case kClubReview:
        WriteFile(ScratchDir() / "tools" / "AllClubs_Review.txt", in.file);
        RunScript(b, 7);
        break;
    case kStadiumReview:
        WriteFile(ScratchDir() / "tools" / "StadiumNames_Review.txt", in.file);
        RunScript(b, 8);
        break;
    case kStarHeads:
        WriteFile(ScratchDir() / "tools" / "Fix-Starheads.txt", in.file);
        b.Command(kFirst + 5);
        CheckShirtNameFiles(b);
        break;
    case kKits:
        WriteFile(ScratchDir() / "tools" / "Fix-Kora2Team.txt", in.file);
        b.Command(kFirst + 5);
        CheckShirtNameFiles(b);
        break;
    default:
        break;
    }
    Check(b.report != nullptr);
    return 0;
}
