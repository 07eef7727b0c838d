#pragma once

#include "common/LongOperationLock.h"
#include "common/Progress.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// The elapsed/estimated time line of a progress window (string 824), or nothing
// while there is no estimate yet: no progress beyond the low end, or not more
// than 4999 ms elapsed.
std::optional<std::string> FormatTimeEstimate(int64_t elapsedMs, int low, int high, int position);

// Told by a CLongtimeProgress when something changed; a window implements it and
// moves the news to its own thread. Called on the worker's thread.
class IProgressListener {
public:
    virtual ~IProgressListener() = default;
    virtual void OnTextsChanged() {}
    virtual void OnProgress() {}  // only when range or position really changed
    virtual void OnDone() {}
};

// The state a worker shares with its progress window, guarded by a mutex that
// every call waits for at most 2500 ms (an update that cannot get it is dropped).
class CLongtimeProgress : public IProgressSink {
public:
    struct State {
        bool windowExists = false;
        bool cancelRequested = false;
        bool showTime = true;
        bool cancelEnabled = false;
        bool visible = true;
        std::string title;        // at most 127 characters
        std::string step;         // at most 255
        std::string description;  // at most 255
        int low = 0;
        int high = 100;
        int position = 0;
    };

    void SetTitle(const std::string& text) override;
    void SetDescription(const std::string& text) override;
    void SetStep(const std::string& text) override;
    void SetRange(int low, int high) override;
    void SetPosition(int position) override;
    void EnableCancel(bool on) override;
    void ShowTime(bool on) override;
    void ShowWindow(bool on) override;
    bool CancelRequested() const override;

    // Window side.
    void SetListener(IProgressListener* listener);
    void SetWindowExists(bool exists);
    // Cancel button or Escape: honoured only while cancelling is enabled.
    bool RequestCancel();
    State Snapshot() const;
    // Called when the window handles a progress message: starts the time
    // measurement at the first position above the low end and returns the time
    // line once an estimate is due.
    std::optional<std::string> UpdateTimeText(std::chrono::steady_clock::time_point now);

    // Worker side, at the very end of the work.
    void NotifyDone();

private:
    bool Lock(std::unique_lock<std::timed_mutex>& lock) const;
    template <class F>
    void Update(F&& change, void (IProgressListener::*notify)());

    mutable std::timed_mutex m_mutex;
    State m_state;
    IProgressListener* m_listener = nullptr;
    std::optional<std::chrono::steady_clock::time_point> m_started;
};

// A long job (save, master build). Run holds the work; the result is the job's own.
class CLongtimeOperation {
public:
    virtual ~CLongtimeOperation();

    CLongtimeProgress& Progress() { return m_progress; }
    bool Done() const { return m_done.load(); }
    int Result() const { return m_result.load(); }

    // Runs the work on the calling thread without any window: every update is
    // stored and nothing is shown.
    int RunHere();

    // Starts the worker thread. It waits up to 5 s (50 x 100 ms) for the window to
    // exist and ends with result -1 without running the work when it does not; in
    // either case it enables cancel at the end, so the window can always be closed,
    // and tells the listener it is done.
    void StartWorker();
    // Waits up to timeout for the worker to end; true when it has (or never ran).
    bool JoinWorker(std::chrono::milliseconds timeout);

protected:
    virtual int Run(IProgressSink& progress) = 0;

private:
    void WorkerMain();

    CLongtimeProgress m_progress;
    std::atomic<bool> m_done{false};
    std::atomic<int> m_result{0};
    std::thread m_worker;
    std::mutex m_finishMutex;
    std::condition_variable m_finished;
};
