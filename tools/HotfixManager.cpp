/*
 * Owns the hotfixes, offers them as a menu, and runs one per command. Command may first have the
 * user choose a hotfix file, then runs the report window through the ReportRunner. The window
 * calls back into Run through CHotfixRun. m_pRunning, m_pFile and m_RunContext are set just for
 * the runner call and cleared after it. Run outside that window returns at once. Create mode,
 * toggled by its own menu item, makes Run write the header and call Create instead of reading the
 * header and calling Apply.
 */
#include "tools/HotfixManager.h"

#include "common/Text.h"
#include "common/UserPrompt.h"

#include <filesystem>
#include <string_view>

namespace {

// What the report window runs: the manager's run, which the manager outlives.
class CHotfixRun : public ICommonReportHandler {
public:
    explicit CHotfixRun(CHotfixManager& manager) : m_manager(manager) {}
    void Run(CReportModel& report) override { m_manager.Run(report); }

private:
    CHotfixManager& m_manager;
};

// A header line holds the key, two characters, the value and then a control
// character or the end of the line.
bool HeaderLineMatches(const std::string& line, std::string_view key, std::string_view value)
{
    if (line.compare(0, key.size(), key) != 0)
        return false;
    // The two characters after the key, ": " as WriteHeader writes them, are skipped unchecked.
    const size_t start = key.size() + 2;
    if (line.size() < start + value.size() || line.compare(start, value.size(), value) != 0)
        return false;
    const size_t end = start + value.size();
    // A trailing '\r' or other control character ends the value. "Version: 2\r" matches "2", but
    // "Version: 20" does not.
    return end == line.size() || static_cast<unsigned char>(line[end]) < 32;
}

struct THeaderLine {
    const char* key;
    std::string value;
};

// One list in a fixed order serves both writing and reading, so both sides see the same three
// lines.
std::vector<THeaderLine> HeaderLines(const CBaseHotfix& hotfix)
{
    return {{"HotfixManagerVersion", std::to_string(CHotfixManager::kFileFormatVersion)},
            {"Name", hotfix.Name()},
            {"Version", std::to_string(hotfix.Version())}};
}

// Does nothing when the context has no prompt; the qualified call reaches the global overload.
void TellCannotOpen(const TToolsContext& context, const std::string& path)
{
    if (context.m_pPrompt)
        ::TellCannotOpen(*context.m_pPrompt, path);
}

}  // namespace

CBaseHotfix& CHotfixManager::Register(std::unique_ptr<CBaseHotfix> hotfix)
{
    m_hotfixes.push_back(std::move(hotfix));
    // The returned reference outlives later registrations: the vector moves only the owning
    // pointers.
    return *m_hotfixes.back();
}

CBaseHotfix* CHotfixManager::Hotfix(size_t position) const
{
    return position < m_hotfixes.size() ? m_hotfixes[position].get() : nullptr;
}

bool CHotfixManager::IsListed(const CBaseHotfix& hotfix)
{
    // The menu is only built for the internal-tools mode, so HF_INTERNAL_ONLY
    // hides nothing; expert mode is never on.
    return !hotfix.Has(CBaseHotfix::HF_DISABLED) && !hotfix.Has(CBaseHotfix::HF_EXPERT);
}

std::optional<THotfixMenu> CHotfixManager::BuildMenu() const
{
    THotfixMenu menu;
    menu.m_strTitle = kMenuTitle;
    // Ids come from the position even where entries are skipped, so each hotfix keeps its id.
    for (size_t i = 0; i < m_hotfixes.size(); ++i) {
        if (IsListed(*m_hotfixes[i]))
            menu.m_items.push_back({kFirstCommandId + static_cast<int>(i), m_hotfixes[i]->Name(), false, false, false});
    }
    // With no listed hotfix not even the create item is offered.
    if (menu.m_items.empty())
        return std::nullopt;
    menu.m_items.push_back({0, std::string(), true, false, false});
    menu.m_items.push_back({CreateCommandId(), kCreateItem, false, true, m_bCreateMode});
    return menu;
}

void CHotfixManager::SetCurrent(int countryId, uint32_t clubId)
{
    m_iCurrentCountry = countryId;
    m_uCurrentClub = clubId;
}

bool CHotfixManager::OpenHotfixFile(const TToolsContext& context, CHotfixFile& file)
{
    if (!context.m_pFiles)
        return false;
    // Starts the dialog in the folder of the last chosen file, or in an empty path at first.
    context.m_pFiles->SetDirectory(m_strLastDirectory);
    const std::optional<std::string> path =
        m_bCreateMode ? context.m_pFiles->ChooseSaveFile(kSaveTitle, kFileFilter, kDefaultExtension)
                      : context.m_pFiles->ChooseOpenFile(kOpenTitle, kFileFilter);
    if (!path || path->empty())
        return false;
    // Remembered even if opening then fails.
    m_strLastDirectory = std::filesystem::path(*path).parent_path().string();
    if (!(m_bCreateMode ? file.OpenWrite(*path) : file.OpenRead(*path))) {
        TellCannotOpen(context, *path);
        return false;
    }
    return true;
}

bool CHotfixManager::Command(int commandId, const TToolsContext& context, const ReportRunner& runReport)
{
    if (!m_bEnabled || m_hotfixes.empty())
        return false;
    // Checked before the range test because the create id is one past the last hotfix id.
    if (commandId == CreateCommandId()) {
        m_bCreateMode = !m_bCreateMode;
        return true;
    }
    // With nine hotfixes, 56789 to 56797 are hotfixes and 56798 toggles create mode. An unlisted
    // hotfix still runs if its id arrives.
    if (commandId < kFirstCommandId || commandId >= CreateCommandId())
        return false;
    CBaseHotfix& hotfix = *m_hotfixes[static_cast<size_t>(commandId - kFirstCommandId)];

    CHotfixFile file;
    const bool needsFile = hotfix.Has(CBaseHotfix::HF_NEEDS_FILE);
    // A cancelled dialog still returns true: the id was the manager's.
    if (needsFile && !OpenHotfixFile(context, file))
        return true;

    // file is local, so m_pFile is only valid while the modal runner has not returned.
    m_pRunning = &hotfix;
    m_pFile = needsFile ? &file : nullptr;
    m_RunContext = context;
    // The run sees the selection handed over by SetCurrent before this command.
    m_RunContext.m_iCurrentCountry = m_iCurrentCountry;
    m_RunContext.m_uCurrentClub = m_uCurrentClub;
    // Without a runner nothing runs, but the state below is still cleared.
    if (runReport)
        runReport(std::make_unique<CHotfixRun>(*this), hotfix.Name(), hotfix.Has(CBaseHotfix::HF_HIDE_REPORT));
    m_pRunning = nullptr;
    m_pFile = nullptr;
    m_RunContext = TToolsContext();

    // A written file replaces the chosen one only now, complete; a run that wrote
    // nothing leaves it as it was.
    if (needsFile && file.GetMode() == CHotfixFile::Mode::Write && !file.HasWritten())
        file.Discard();
    else if (needsFile && !file.Close())
        TellCannotOpen(context, file.Path());
    return true;
}

bool CHotfixManager::WriteHeader(CHotfixFile& file, const CBaseHotfix& hotfix)
{
    // Every line is written even after a failure; the result is false if any line failed.
    bool ok = true;
    for (const THeaderLine& line : HeaderLines(hotfix))
        ok = file.Write(StrFormat("%s: %s\r\n", line.key, line.value.c_str())) && ok;
    return ok;
}

bool CHotfixManager::ReadHeader(CHotfixFile& file, const CBaseHotfix& hotfix)
{
    // All three lines are read even after a mismatch, so the file always stands after the header.
    bool matches = true;
    std::string text;
    for (const THeaderLine& line : HeaderLines(hotfix)) {
        if (!file.ReadLine(text) || !HeaderLineMatches(text, line.key, line.value))
            matches = false;
    }
    return matches;
}

void CHotfixManager::Run(CReportModel& report)
{
    // Guards calls outside a Command, when no hotfix is running.
    if (!m_bEnabled || m_hotfixes.empty() || !m_pRunning || !m_RunContext.m_pWorld)
        return;
    report.SetReportTitle(m_pRunning->Name());
    // No header for hotfixes without a file or with HF_NO_HEADER.
    if (m_pFile && !m_pRunning->Has(CBaseHotfix::HF_NO_HEADER)) {
        if (m_bCreateMode) {
            // A failed header write is not reported here.
            WriteHeader(*m_pFile, *m_pRunning);
        } else if (!ReadHeader(*m_pFile, *m_pRunning) && m_RunContext.m_pPrompt) {
            // Told, and applied all the same: the data may still fit.
            m_RunContext.m_pPrompt->Tell(0, kInvalidHeader, PromptIcon::Warning);
        }
    }
    // The hotfix gets a null file when it does not need one.
    if (m_bCreateMode)
        m_pRunning->Create(m_RunContext, m_pFile, report);
    else
        m_pRunning->Apply(m_RunContext, m_pFile, report);
}
