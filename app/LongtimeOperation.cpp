/*
 * Keeps the progress state a long job shares with its window, and runs the job either on the
 * calling thread or on a worker thread. Every setter goes through Update, which changes State
 * under a timed mutex and calls the listener after releasing it; the window side reads with
 * Snapshot and UpdateTimeText. The worker waits until the window side reports that it exists, runs
 * Run, then wakes JoinWorker through a condition variable and tells the listener through
 * NotifyDone.
 */
#include "app/LongtimeOperation.h"

#include "common/StringTable.h"
#include "common/Text.h"

#include <utility>

namespace {

// Every Lock call gives up after this long; the caller then drops its update or reads defaults.
constexpr auto kLockWait = std::chrono::milliseconds(2500);
constexpr int kStringTimeFormat = 824;

std::string Cut(const std::string& text, size_t max)
{
    // Keeps the first max bytes; shorter text comes back unchanged.
    return text.size() <= max ? text : text.substr(0, max);
}

}  // namespace

std::optional<std::string> FormatTimeEstimate(int64_t elapsedMs, int low, int high, int position)
{
    // The position check also keeps the divisor below positive.
    if (position <= low || elapsedMs <= 4999)
        return std::nullopt;
    // The total time at the current rate: low 0, high 100 and position 25 after 60000 ms give
    // 240000 ms.
    const int64_t estimated =
        static_cast<int64_t>(high - low) * elapsedMs / static_cast<int64_t>(position - low);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    // String 824 gets four ints: elapsed minutes and seconds, then estimated minutes and seconds
    // (1, 0, 4, 0 for the example above).
    return StrFormat(LoadString(kStringTimeFormat), static_cast<int>(elapsedMs / 60000),
                     static_cast<int>((elapsedMs / 1000) % 60), static_cast<int>(estimated / 60000),
                     static_cast<int>((estimated / 1000) % 60));
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

// ---- CLongtimeProgress -------------------------------------------------------------------

bool CLongtimeProgress::Lock(std::unique_lock<std::timed_mutex>& lock) const
{
    // Rebinds the caller's lock to the mutex unlocked, then waits up to kLockWait; the caller's
    // lock releases it on leaving scope.
    lock = std::unique_lock(m_mutex, std::defer_lock);
    return lock.try_lock_for(kLockWait);
}

template <class F>
void CLongtimeProgress::Update(F&& change, void (IProgressListener::*notify)())
{
    IProgressListener* listener = nullptr;
    {
        std::unique_lock<std::timed_mutex> lock;
        // A missed lock, or a change that reports nothing new, ends here without telling the
        // listener.
        if (!Lock(lock) || !change(m_state))
            return;
        // Read under the lock so that a concurrent SetListener cannot change it halfway.
        listener = m_listener;
    }
    // Outside the lock, so that the listener may take a snapshot.
    if (listener)
        (listener->*notify)();
}

void CLongtimeProgress::SetTitle(const std::string& text)
{
    Update([&](State& s) { return s.title = Cut(text, 127), true; }, &IProgressListener::OnTextsChanged);
}

void CLongtimeProgress::SetDescription(const std::string& text)
{
    Update([&](State& s) { return s.description = Cut(text, 255), true; }, &IProgressListener::OnTextsChanged);
}

void CLongtimeProgress::SetStep(const std::string& text)
{
    Update([&](State& s) { return s.step = Cut(text, 255), true; }, &IProgressListener::OnTextsChanged);
}

void CLongtimeProgress::SetRange(int low, int high)
{
    Update(
        [&](State& s) {
            s.low = low;
            s.high = high;
            return true;
        },
        &IProgressListener::OnProgress);
}

void CLongtimeProgress::SetPosition(int position)
{
    // A loop that reports the same position again costs nothing.
    Update(
        [&](State& s) {
            if (s.position == position)
                return false;
            s.position = position;
            return true;
        },
        &IProgressListener::OnProgress);
}

void CLongtimeProgress::EnableCancel(bool on)
{
    Update([&](State& s) { return s.cancelEnabled = on, true; }, &IProgressListener::OnTextsChanged);
}

void CLongtimeProgress::ShowTime(bool on)
{
    Update([&](State& s) { return s.showTime = on, true; }, &IProgressListener::OnTextsChanged);
}

void CLongtimeProgress::ShowWindow(bool on)
{
    Update([&](State& s) { return s.visible = on, true; }, &IProgressListener::OnTextsChanged);
}

void CLongtimeProgress::NotifyDone()
{
    // Changes nothing but notifies, unless the lock is missed.
    Update([](State&) { return true; }, &IProgressListener::OnDone);
}

bool CLongtimeProgress::CancelRequested() const
{
    std::unique_lock<std::timed_mutex> lock;
    // A missed lock reads as no cancel.
    return Lock(lock) && m_state.cancelRequested;
}

void CLongtimeProgress::SetListener(IProgressListener* listener)
{
    std::unique_lock<std::timed_mutex> lock;
    if (Lock(lock))
        m_listener = listener;
}

void CLongtimeProgress::SetWindowExists(bool exists)
{
    std::unique_lock<std::timed_mutex> lock;
    if (Lock(lock))
        m_state.windowExists = exists;
}

bool CLongtimeProgress::RequestCancel()
{
    std::unique_lock<std::timed_mutex> lock;
    if (!Lock(lock) || !m_state.cancelEnabled)
        return false;
    m_state.cancelRequested = true;
    return true;
}

CLongtimeProgress::State CLongtimeProgress::Snapshot() const
{
    std::unique_lock<std::timed_mutex> lock;
    // A missed lock yields a default State, whose windowExists is false.
    return Lock(lock) ? m_state : State();
}

std::optional<std::string> CLongtimeProgress::UpdateTimeText(std::chrono::steady_clock::time_point now)
{
    std::unique_lock<std::timed_mutex> lock;
    if (!Lock(lock))
        return std::nullopt;
    const State& s = m_state;
    // Timing waits until the window exists, is visible, shows time and the position is above low.
    if (!s.windowExists || !s.showTime || !s.visible || s.low >= s.position)
        return std::nullopt;
    // The first call that qualifies only records the start.
    if (!m_started) {
        m_started = now;
        return std::nullopt;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - *m_started).count();
    return FormatTimeEstimate(elapsed, s.low, s.high, s.position);
}

// ---- CLongtimeOperation ------------------------------------------------------------------

CLongtimeOperation::~CLongtimeOperation()
{
    // The work touches objects owned by the caller: never leave it running.
    if (m_worker.joinable())
        m_worker.join();
}

int CLongtimeOperation::RunHere()
{
    // Reset first, so that Done reads false while the work runs.
    m_done = false;
    const int result = Run(m_progress);
    m_result = result;
    m_done = true;
    return result;
}

void CLongtimeOperation::StartWorker()
{
    // Assigning over a joinable std::thread would terminate the process, so an earlier worker is
    // joined first.
    if (m_worker.joinable())
        m_worker.join();
    m_done = false;
    m_worker = std::thread([this] { WorkerMain(); });
}

void CLongtimeOperation::WorkerMain()
{
    bool windowUp = false;
    // Polls up to 50 times at 100 ms for the window side's SetWindowExists(true).
    for (int i = 0; i < 50 && !windowUp; ++i) {
        windowUp = m_progress.Snapshot().windowExists;
        if (!windowUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // -1 marks that the window never appeared and Run was skipped.
    m_result = windowUp ? Run(m_progress) : -1;
    m_progress.EnableCancel(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        // Set under m_finishMutex so that JoinWorker's check of the predicate and its wait cannot
        // miss the notification.
        std::lock_guard lock(m_finishMutex);
        m_done = true;
    }
    m_finished.notify_all();
    m_progress.NotifyDone();
}

bool CLongtimeOperation::JoinWorker(std::chrono::milliseconds timeout)
{
    // A worker that was never started, or is already joined, counts as finished.
    if (!m_worker.joinable())
        return true;
    std::unique_lock lock(m_finishMutex);
    // On timeout the thread stays joinable; the destructor joins it later.
    if (!m_finished.wait_for(lock, timeout, [this] { return m_done.load(); }))
        return false;
    lock.unlock();
    // The join still waits for the last steps of WorkerMain, such as NotifyDone.
    m_worker.join();
    return true;
}
