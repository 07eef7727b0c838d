#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// Entry types of a report; the value is also the icon index.
enum ReportItemType : int32_t {
    RITYPE_CATEGORY = 0,
    RITYPE_INFO = 1,
    RITYPE_SUCCESS = 2,
    RITYPE_WARNING = 3,
    RITYPE_ERROR = 4,
    RITYPE_COUNT = 5,
};

// "RITYPE_WARNING" and so on; empty for values outside the table.
const char* ReportTypeKeyword(int type);

// One node of the report tree. m_aiCount[t] counts the items of type t anywhere
// below the node (kept for categories and the root).
struct ReportItem {
    int32_t m_iType = RITYPE_CATEGORY;
    std::array<int32_t, RITYPE_COUNT> m_aiCount{};
    std::string m_strTitle;
    std::string m_strDescription;
};

// A category's label: "<title> (s successi, w avvertimenti, e errori, i informazioni)".
std::string ReportCategoryLabel(const std::string& title, const std::array<int32_t, RITYPE_COUNT>& counts);

// Items are named by handles; 0 is the root (top level) and the "nothing" result.
using ReportHandle = uint32_t;

// A copy of the whole report for a reader, in pre-order.
struct ReportSnapshot {
    struct Item {
        ReportHandle handle = 0;
        ReportHandle parent = 0;
        int depth = 0;  // 0 for top-level items
        int childCount = 0;
        ReportItem item;
        std::string label;  // what the tree shows: the title, or the category label
    };
    std::string title;
    int progressLow = 0;
    int progressHigh = 100;
    int progressPos = 0;
    bool closeRequested = false;
    uint64_t revision = 0;
    std::array<int32_t, RITYPE_COUNT> totals{};  // over all items
    std::vector<Item> items;
};

class CReportModel;

// A producer: something that fills a report, normally on a worker thread.
class ICommonReportHandler {
public:
    virtual void Run(CReportModel& report) = 0;
    virtual ~ICommonReportHandler() = default;
};

// Told after the report changed, on the thread that changed it and outside the
// lock; a window moves the news to its own thread.
class IReportListener {
public:
    virtual ~IReportListener() = default;
    virtual void OnReportChanged() = 0;
};

// The tree of a report with its title and progress values. Every operation takes
// one mutex, so a producer may fill it on a worker thread while a reader takes
// snapshots or visits it. Producer calls wait at most ProducerWait for the mutex
// and are dropped if they cannot get it, and are ignored once close was requested.
class CReportModel {
public:
    static constexpr std::chrono::milliseconds ProducerWait{5000};
    // Deeper levels keep their order; nothing the editor makes nests that far.
    static constexpr int kMaxSortDepth = 30;

    CReportModel() = default;
    CReportModel(const CReportModel&) = delete;
    CReportModel& operator=(const CReportModel&) = delete;

    // Producer side.
    void SetReportTitle(const std::string& title);
    void SetProgressRange(int low, int high);
    void SetProgressPos(int pos);
    void StepProgress(int delta);
    // Adds an item at the end of parent's children (0: top level) and counts it in
    // every category above it. Returns 0 and adds nothing once close was requested,
    // for a parent that does not exist and for a type outside the table.
    ReportHandle AddEntry(ReportHandle parent, int type, const std::string& title,
                          const std::string& description);
    ReportHandle AddCategory(ReportHandle parent, const std::string& title);
    // Long producers look at this to stop early.
    bool IsCloseRequested() const;

    // Window side. Never waits for the lock, so a busy producer cannot hold up
    // the window's close.
    void RequestClose();
    void SetListener(IReportListener* listener);

    // Both sides: the menu commands. Removal returns the number of items removed.
    int RemoveEmptyCategories();
    int RemoveType(int type);  // RITYPE_INFO .. RITYPE_ERROR; categories stay
    void SortByName();
    void SortByType();

    // Readers.
    ReportSnapshot Snapshot() const;
    // Calls visit for each item in pre-order while holding the lock; visit must not
    // call back into the model.
    void Visit(const std::function<void(const ReportSnapshot::Item&)>& visit) const;
    std::array<int32_t, RITYPE_COUNT> Totals() const;
    // Text 212 with an empty title and the counts over all items, for the status line.
    std::string StatusText() const;
    std::string Title() const;
    uint64_t Revision() const;
    size_t ItemCount() const;

private:
    struct Node {
        ReportItem item;
        ReportHandle parent = 0;
        std::vector<ReportHandle> children;
    };

    bool LockForProducer(std::unique_lock<std::timed_mutex>& lock) const;
    void Changed(std::unique_lock<std::timed_mutex>& lock);
    int RemoveWhere(const std::function<bool(const Node&)>& doomed);
    void RecountAll();
    template <class Less>
    void SortChildren(Less less);
    void Walk(const std::function<void(ReportHandle, const Node&, int)>& visit) const;
    ReportSnapshot::Item MakeItem(ReportHandle handle, const Node& node, int depth) const;

    mutable std::timed_mutex m_mutex;
    std::unordered_map<ReportHandle, Node> m_nodes{{0, Node{}}};  // 0 is the root
    ReportHandle m_nextHandle = 1;
    std::string m_title;
    int m_progressLow = 0;
    int m_progressHigh = 100;
    int m_progressPos = 0;
    std::atomic<bool> m_closeRequested{false};
    uint64_t m_revision = 0;
    IReportListener* m_listener = nullptr;
};
