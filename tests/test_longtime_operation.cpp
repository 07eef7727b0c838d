/*
 * Tests the long-running operation support: the elapsed and estimated time text, the progress
 * object that stores title, range, position and step and notifies a listener only on change,
 * cancellation that works only once enabled, running a job either on the calling thread or on a
 * worker that waits for the progress window, and a lock that only one long operation can hold at a
 * time.
 */
#include "app/LongtimeOperation.h"

#include <gtest/gtest.h>

#include <future>

using namespace std::chrono_literals;

namespace {

// Each callback only bumps a counter; the counters are atomic because a worker thread notifies
// while the test thread reads them.
struct CountingListener : IProgressListener {
    std::atomic<int> texts{0}, progress{0}, done{0};
    void OnTextsChanged() override { ++texts; }
    void OnProgress() override { ++progress; }
    void OnDone() override { ++done; }
};

// Records which thread ran it, sets a 200-character title and steps through 1..207 of 0..207 so
// the stored snapshot can be checked, and returns 7 for the tests to compare with RunHere and
// Result.
class CountingJob : public CLongtimeOperation {
public:
    std::atomic<int> runs{0};
    std::thread::id ranOn;

protected:
    int Run(IProgressSink& progress) override
    {
        ranOn = std::this_thread::get_id();
        ++runs;
        progress.SetTitle(std::string(200, 't'));
        progress.SetRange(0, 207);
        for (int i = 1; i <= 207; ++i)
            progress.SetPosition(i);
        return 7;
    }
};

}  // namespace

// Elapsed is in milliseconds, and the estimate scales it by range over progress with fractions
// dropped: 65000 ms at 100 of 0..207 gives 65 * 207 / 100 = 134.55 s, shown as 2:14. Below 5000
// ms, or with the position still at the range's low end, there is no text.
TEST(LongtimeOperation, TimeEstimate)
{
    struct Case {
        int64_t elapsed;
        int low, high, position;
        const char* text;  // nullptr: no estimate yet
    };
    const Case cases[] = {
        {10000, 0, 100, 25, "Trascorso: 0:10 / Stimato: 0:40"},
        {65000, 0, 207, 100, "Trascorso: 1:05 / Stimato: 2:14"},
        {4999, 0, 100, 50, nullptr},
        {5000, 0, 100, 50, "Trascorso: 0:05 / Stimato: 0:10"},
        {10000, 10, 100, 10, nullptr},
        {10000, 0, 207, 0, nullptr},
    };
    for (const Case& c : cases) {
        const auto text = FormatTimeEstimate(c.elapsed, c.low, c.high, c.position);
        if (c.text) {
            ASSERT_TRUE(text.has_value()) << c.elapsed;
            EXPECT_EQ(*text, c.text);
        } else {
            EXPECT_FALSE(text.has_value()) << c.elapsed;
        }
    }
}

// Timing starts at the first call that sees the position past the low end, not at SetRange. From
// t0+1s to t0+11s is 10 s, and 10 of 207 projects 207 s, shown as 3:27. Hiding the time then
// suppresses the text.
TEST(LongtimeOperation, TimeMeasurementStartsAtTheFirstProgress)
{
    CLongtimeProgress p;
    p.SetWindowExists(true);
    p.SetRange(0, 207);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(p.UpdateTimeText(t0));  // position 0: nothing
    p.SetPosition(10);
    EXPECT_FALSE(p.UpdateTimeText(t0 + 1s));  // starts the measurement
    EXPECT_FALSE(p.UpdateTimeText(t0 + 5s));  // 4 s elapsed: no estimate yet
    const auto text = p.UpdateTimeText(t0 + 11s);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "Trascorso: 0:10 / Stimato: 3:27");
    p.ShowTime(false);
    EXPECT_FALSE(p.UpdateTimeText(t0 + 20s));
}

// Setting position 5 a second time notifies nothing, so three calls give two progress
// notifications.
TEST(LongtimeOperation, ProgressIsReportedOnlyWhenItChanges)
{
    CLongtimeProgress p;
    CountingListener listener;
    p.SetListener(&listener);
    p.SetPosition(5);
    p.SetPosition(5);
    p.SetPosition(6);
    EXPECT_EQ(listener.progress, 2);
    p.SetStep("Fase 1");
    EXPECT_EQ(listener.texts, 1);
    EXPECT_EQ(p.Snapshot().step, "Fase 1");
}

TEST(LongtimeOperation, CancelOnlyWhileEnabled)
{
    CLongtimeProgress p;
    EXPECT_FALSE(p.RequestCancel());
    EXPECT_FALSE(p.CancelRequested());
    p.EnableCancel(true);
    EXPECT_TRUE(p.RequestCancel());
    EXPECT_TRUE(p.CancelRequested());
}

// RunHere runs synchronously and returns Run's value. The 200-character title comes back cut to
// 127 characters, and the window is never marked as existing.
TEST(LongtimeOperation, RunHereUsesTheCallingThreadAndStoresEverything)
{
    CountingJob job;
    EXPECT_EQ(job.RunHere(), 7);
    EXPECT_TRUE(job.Done());
    EXPECT_EQ(job.ranOn, std::this_thread::get_id());
    const auto s = job.Progress().Snapshot();
    EXPECT_EQ(s.title.size(), 127u);
    EXPECT_EQ(s.high, 207);
    EXPECT_EQ(s.position, 207);
    EXPECT_FALSE(s.windowExists);
}

// The worker waits until the window is marked as existing before it calls Run. Afterwards cancel
// is enabled and the listener gets exactly one OnDone.
TEST(LongtimeOperation, WorkerRunsOnceTheWindowExists)
{
    CountingJob job;
    CountingListener listener;
    job.Progress().SetListener(&listener);
    job.StartWorker();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(job.runs, 0);  // still waiting for the window
    job.Progress().SetWindowExists(true);
    ASSERT_TRUE(job.JoinWorker(10s));
    EXPECT_EQ(job.runs, 1);
    EXPECT_EQ(job.Result(), 7);
    EXPECT_NE(job.ranOn, std::this_thread::get_id());
    EXPECT_TRUE(job.Progress().Snapshot().cancelEnabled);  // the window can be closed
    EXPECT_EQ(listener.done, 1);
}

// With no window, the worker stops waiting on its own within 20 s. It never calls Run and leaves
// -1 as the result.
TEST(LongtimeOperation, WorkerGivesUpWhenNoWindowAppears)
{
    CountingJob job;
    job.StartWorker();
    ASSERT_TRUE(job.JoinWorker(20s));
    EXPECT_EQ(job.runs, 0);
    EXPECT_EQ(job.Result(), -1);
    EXPECT_TRUE(job.Progress().Snapshot().cancelEnabled);
}

// Each attempt runs on another thread with a 10 ms wait and reports whether it got the lock. It is
// refused while the first lock is held and granted once that lock is released at the end of its
// scope.
TEST(LongtimeOperation, LongOperationLockKeepsASecondJobOut)
{
    auto tryFromOtherThread = [] {
        return std::async(std::launch::async, [] { return CLongOperationLock(10ms).Owns(); }).get();
    };
    {
        CLongOperationLock first;
        ASSERT_TRUE(first.Owns());
        EXPECT_FALSE(tryFromOtherThread());
    }
    EXPECT_TRUE(tryFromOtherThread());
}
