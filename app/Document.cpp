/*
 * Keeps the edited world together with a linear undo history and a marker for the saved state.
 * Each change is found by diffing the world against a CWorldSnapshot. Commit stores that
 * difference as a step, Undo and Redo apply steps backwards or forwards, and Revert takes back a
 * difference that was never stored. m_iCurrent divides steps into done and undone, m_iSavedAt says
 * where the saved state sits, and Trim drops the oldest steps to stay within the limits. Save
 * settles the questions about damaged and unread files, makes one restore point per folder, then
 * writes.
 */
#include "app/Document.h"

#include "app/RestorePoint.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "world/World.h"

#include <algorithm>
#include <filesystem>

namespace {

bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code error;
    // Identical strings match without touching the disk; otherwise equivalent compares the actual
    // files, and any error, such as a missing folder, counts as different.
    return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

CDocument::CDocument(IUserPrompt* prompt)
    : m_pWorld(std::make_unique<TCompleteWorld>(prompt)), m_pPrompt(prompt)
{
    Reset();
}

CDocument::~CDocument() = default;

void CDocument::Reset()
{
    // Taking the snapshot of the current world means the next Update reports only edits made after
    // this point.
    m_Snapshot.Take(*m_pWorld);
    m_Steps.clear();
    m_iCurrent = 0;
    m_iBytes = 0;
    m_iSavedAt = 0;
    m_setChangedCountries.clear();
    m_oReplaceDamaged.reset();
    m_setAskedUnread.clear();
}

bool CDocument::Edit(const std::string& name, const std::function<void(TCompleteWorld&)>& edit)
{
    edit(*m_pWorld);
    return Commit(name);
}

void CDocument::Revert()
{
    // Applying the difference with false, the direction Undo uses, takes back the edits without
    // storing a step.
    const TWorldChange change = m_Snapshot.Update(*m_pWorld);
    if (!change.Empty())
        m_Snapshot.Apply(*m_pWorld, change, false);
}

bool CDocument::Commit(const std::string& name)
{
    TWorldChange change = m_Snapshot.Update(*m_pWorld);
    if (change.Empty())
        return false;
    // A new step drops the undone ones; a save among them can no longer be reached.
    if (m_iSavedAt > static_cast<long long>(m_iCurrent))
        m_iSavedAt = -1;
    // Undone steps are removed from the back, with their bytes subtracted, so the new step lands
    // at index m_iCurrent.
    while (m_Steps.size() > m_iCurrent) {
        m_iBytes -= m_Steps.back().m_iBytes;
        m_Steps.pop_back();
    }
    // Countries are collected for the whole session; undoing a step does not remove them.
    for (const auto& [country, part] : change.m_Countries)
        m_setChangedCountries.insert(country);
    // The size estimate of a step includes its name.
    const size_t bytes = change.MemoryBytes() + name.size();
    m_Steps.push_back({name, std::move(change), bytes});
    m_iBytes += bytes;
    ++m_iCurrent;
    // Trim may lower m_iCurrent and m_iSavedAt when it drops old steps.
    Trim();
    return true;
}

std::string CDocument::UndoName() const
{
    // The step just before m_iCurrent is the last one done.
    return CanUndo() ? m_Steps[m_iCurrent - 1].m_strName : std::string();
}

std::string CDocument::RedoName() const
{
    return CanRedo() ? m_Steps[m_iCurrent].m_strName : std::string();
}

bool CDocument::Undo()
{
    if (!CanUndo())
        return false;
    --m_iCurrent;
    // m_iCurrent is lowered first, because the step to take back is the one just before it.
    m_Snapshot.Apply(*m_pWorld, m_Steps[m_iCurrent].m_Change, false);
    return true;
}

bool CDocument::Redo()
{
    if (!CanRedo())
        return false;
    // The step at m_iCurrent is applied forwards before the index moves past it.
    m_Snapshot.Apply(*m_pWorld, m_Steps[m_iCurrent].m_Change, true);
    ++m_iCurrent;
    return true;
}

bool CDocument::IsModified() const
{
    // Undoing back to the saved position makes the document unmodified again; -1 never matches any
    // position.
    return m_iSavedAt != static_cast<long long>(m_iCurrent);
}

void CDocument::MarkSaved()
{
    m_iSavedAt = static_cast<long long>(m_iCurrent);
}

std::string CDocument::LoadReportText(size_t maxLines) const
{
    const auto& issues = m_pWorld->LoadReport().Issues();
    if (issues.empty())
        return std::string();
    std::string list;
    // For example, 30 issues with maxLines 25 give 25 lines followed by (+5).
    for (size_t i = 0; i < issues.size() && i < maxLines; ++i)
        list += CLoadReport::Format(issues[i]) + "\r\n";
    if (issues.size() > maxLines)
        list += StrFormat("(+%zu)\r\n", issues.size() - maxLines);
    return FormatMessage(IDS_LOAD_REPORT, list.c_str());
}

void CDocument::DecideDamagedFiles(bool inPlace)
{
    TCompleteWorld& world = *m_pWorld;
    // Only a save into the database folder itself asks anything; a save elsewhere leaves the save
    // consent as it was.
    if (!inPlace)
        return;
    // The damaged-files question is asked at most once until Reset clears the answer. Without a
    // prompt the answer is No.
    if (!m_oReplaceDamaged) {
        const std::vector<std::string> damaged = world.DamagedFiles();
        if (!damaged.empty()) {
            std::string list;
            // At most 12 file names are listed; the rest appear only as a count.
            for (size_t i = 0; i < damaged.size() && i < 12; ++i)
                list += damaged[i] + "\r\n";
            if (damaged.size() > 12)
                list += StrFormat("(+%zu)\r\n", damaged.size() - 12);
            m_oReplaceDamaged = m_pPrompt && m_pPrompt->ConfirmDestructive(
                                                 IDS_REPLACE_DAMAGED, FormatMessage(IDS_REPLACE_DAMAGED, list.c_str()));
        }
    }
    world.m_SaveConsent.m_bReplaceDamaged = m_oReplaceDamaged.value_or(false);
    // A file that could not be read is replaced only by a country changed since,
    // and only when asked.
    for (int country : m_setChangedCountries) {
        // Each unread country is asked about at most once. A No leaves it out of m_setWriteUnread,
        // so its file is not written.
        if (!world.CountryUnread(country) || m_setAskedUnread.count(country))
            continue;
        m_setAskedUnread.insert(country);
        const std::string path = world.SavedFileOfCountry(country);
        if (m_pPrompt && m_pPrompt->ConfirmDestructive(IDS_WRITE_UNREAD, FormatMessage(IDS_WRITE_UNREAD, path.c_str())))
            world.m_SaveConsent.m_setWriteUnread.insert(country);
    }
}

bool CDocument::Save(IProgressSink* progress, const std::string& dirIn)
{
    TCompleteWorld& world = *m_pWorld;
    const std::string dir = dirIn.empty() ? world.m_strDatabaseDir : dirIn;
    DecideDamagedFiles(SameFolder(dir, world.m_strDatabaseDir));
    // Restore points are remembered per folder, so a later save into the same folder, even spelled
    // differently, copies nothing again.
    const bool backedUp =
        std::any_of(m_aBackedUp.begin(), m_aBackedUp.end(), [&](const std::string& d) { return SameFolder(d, dir); });
    if (m_bRestorePoints && !backedUp) {
        const TRestorePointResult point =
            MakeRestorePoint(dir, world.SavedFiles(dir), m_clock ? m_clock() : std::time(nullptr));
        if (!point.m_bOk) {
            if (m_pPrompt)
                m_pPrompt->Tell(IDS_RESTORE_POINT_FAILED,
                                FormatMessage(IDS_RESTORE_POINT_FAILED, point.m_strWhere.c_str(), point.m_strReason.c_str()));
            // A failed restore point stops the save before any file is written.
            return false;
        }
        m_aBackedUp.push_back(dir);
        m_strRestorePoint = point.m_strFolder;
    }
    if (!world.Save(progress, dir))
        return false;
    // Only a save in place moves the saved marker; saving to another folder leaves IsModified
    // unchanged.
    if (SameFolder(dir, world.m_strDatabaseDir))
        MarkSaved();
    return true;
}

void CDocument::SetHistoryLimits(size_t steps, size_t bytes)
{
    // At least one step is always allowed, even when steps is 0.
    m_iStepLimit = std::max<size_t>(steps, 1);
    m_iByteLimit = bytes;
    Trim();
}

void CDocument::Trim()
{
    // Only done steps are dropped, the oldest first; the newest stays even when it
    // alone is over the memory limit.
    while (m_Steps.size() > 1 && m_iCurrent > 0 && (m_Steps.size() > m_iStepLimit || m_iBytes > m_iByteLimit)) {
        m_iBytes -= m_Steps.front().m_iBytes;
        m_Steps.pop_front();
        --m_iCurrent;
        // If the save was at 0, dropping the first step makes it unreachable, so the marker
        // becomes -1; a save at 3 becomes 2.
        m_iSavedAt = m_iSavedAt > 0 ? m_iSavedAt - 1 : -1;
    }
}
