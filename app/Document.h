#pragma once

#include "world/WorldSnapshot.h"

#include <cstddef>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class IProgressSink;
class IUserPrompt;
class TCompleteWorld;

// One named, undoable edit.
struct TEditStep {
    std::string m_strName;
    TWorldChange m_Change;
    size_t m_iBytes = 0;
};

// The loaded world with its edit history: every change made through the editor
// is one named step that can be undone and redone, and the document knows whether
// the world differs from what was last saved.
class CDocument {
public:
    static constexpr size_t kDefaultStepLimit = 100;
    static constexpr size_t kDefaultByteLimit = size_t{512} << 20;

    explicit CDocument(IUserPrompt* prompt = nullptr);
    ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    TCompleteWorld& World() { return *m_pWorld; }
    const TCompleteWorld& World() const { return *m_pWorld; }

    // The world as it is now is the saved state; the history starts empty. Called
    // after loading.
    void Reset();

    // Runs edit on the world and keeps what it changed as one step named name.
    // Returns whether anything changed (no step is kept otherwise).
    bool Edit(const std::string& name, const std::function<void(TCompleteWorld&)>& edit);
    // Keeps what changed in the world since the last step as one step named name:
    // for work that changes the world by itself (a tool, a write for the game).
    bool Commit(const std::string& name);
    // Takes back what changed in the world since the last step without keeping a
    // step: for an editor that changes the world as the user works and is cancelled.
    void Revert();

    bool CanUndo() const { return m_iCurrent > 0; }
    bool CanRedo() const { return m_iCurrent < m_Steps.size(); }
    // Names of the step Undo and Redo would take back or do again ("" when none).
    std::string UndoName() const;
    std::string RedoName() const;
    bool Undo();
    bool Redo();

    // The world differs from what was last saved (or loaded).
    bool IsModified() const;
    void MarkSaved();

    // Saves the world into its database directory (into dir when given). Before the
    // first save of this document replaces files there, they are copied into a
    // restore point; when that fails nothing is written and the prompt is told why.
    // A successful save into the database directory marks the document saved.
    bool Save(IProgressSink* progress = nullptr, const std::string& dir = std::string());
    // Whether a save in place may replace the files the load did not read as they
    // stood with what it made of them. Unset, the first such save asks (default No);
    // No keeps those files as they are on disk and saves the rest.
    void SetReplaceDamaged(bool replace) { m_oReplaceDamaged = replace; }
    // Asks now what the next save in place would ask (whether to replace the
    // damaged files, and each unread file whose country was changed), so that a
    // window can ask on its own thread before the save runs on another.
    void AskBeforeSave() { DecideDamagedFiles(true); }
    // What the load could not take as it stood, as the user is shown it (at most
    // maxLines lines); empty after a clean load.
    std::string LoadReportText(size_t maxLines = 25) const;
    // Countries changed since the load.
    const std::set<int>& ChangedCountries() const { return m_setChangedCountries; }
    // Restore points are made (on by default; the command line can turn them off).
    void SetRestorePoints(bool make) { m_bRestorePoints = make; }
    // The restore point the first save made; empty before it, or when there was
    // nothing to copy.
    const std::string& RestorePoint() const { return m_strRestorePoint; }
    // The clock the restore point is stamped with (tests set their own).
    void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

    // The history keeps at most this many steps and about this much memory; the
    // oldest go first.
    void SetHistoryLimits(size_t steps, size_t bytes);
    size_t StepCount() const { return m_Steps.size(); }
    // About how much memory the kept steps hold (parts shared by two steps counted twice).
    size_t HistoryBytes() const { return m_iBytes; }
    // About how much memory the copy of the world the steps are found with holds.
    size_t SnapshotBytes() const { return m_Snapshot.MemoryBytes(); }

private:
    void Trim();
    void DecideDamagedFiles(bool inPlace);

    std::unique_ptr<TCompleteWorld> m_pWorld;
    IUserPrompt* m_pPrompt = nullptr;
    CWorldSnapshot m_Snapshot;
    std::deque<TEditStep> m_Steps;
    // Steps before this index are done, the rest undone.
    size_t m_iCurrent = 0;
    size_t m_iBytes = 0;
    // History position of the saved state; -1 once it cannot be reached any more.
    long long m_iSavedAt = 0;
    size_t m_iStepLimit = kDefaultStepLimit;
    size_t m_iByteLimit = kDefaultByteLimit;
    bool m_bRestorePoints = true;
    // Which folders already have their restore point in this session.
    std::vector<std::string> m_aBackedUp;
    std::string m_strRestorePoint;
    std::function<std::time_t()> m_clock;
    std::set<int> m_setChangedCountries;
    std::optional<bool> m_oReplaceDamaged;
    std::set<int> m_setAskedUnread;
};
