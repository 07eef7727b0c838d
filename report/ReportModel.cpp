/*
 * Keeps a report's item tree in a hash map from handle to node, with handle 0 as the root, behind
 * one timed mutex. Producer calls go through LockForProducer, which gives up after ProducerWait or
 * once close was requested. Every mutation ends in Changed, which bumps the revision and notifies
 * the listener after unlocking. Walk is the pre-order traversal shared by snapshots, visits,
 * recounts, removals and sorts, and it and the other private helpers expect the caller to hold the
 * mutex.
 */
#include "report/ReportModel.h"

#include "common/Collate.h"
#include "common/StringTable.h"
#include "common/Text.h"

#include <algorithm>
#include <utility>

const char* ReportTypeKeyword(int type)
{
    static const char* const kKeywords[RITYPE_COUNT] = {
        "RITYPE_CATEGORY", "RITYPE_INFO", "RITYPE_SUCCESS", "RITYPE_WARNING", "RITYPE_ERROR"};
    return type >= 0 && type < RITYPE_COUNT ? kKeywords[type] : "";
}

std::string ReportCategoryLabel(const std::string& title, const std::array<int32_t, RITYPE_COUNT>& counts)
{
    // The counts go to the text as success, warning, error, info, not in the enum's order.
    return FormatMessage(IDS_REPORT_CATEGORY_LABEL, title.c_str(), counts[RITYPE_SUCCESS],
                         counts[RITYPE_WARNING], counts[RITYPE_ERROR], counts[RITYPE_INFO]);
}

bool CReportModel::LockForProducer(std::unique_lock<std::timed_mutex>& lock) const
{
    // Checking before waiting spares a producer the ProducerWait once close was requested; the
    // check after locking catches a request made during the wait, and then the mutex stays held by
    // lock until the caller returns.
    if (m_closeRequested.load())
        return false;
    lock = std::unique_lock<std::timed_mutex>(m_mutex, std::defer_lock);
    return lock.try_lock_for(ProducerWait) && !m_closeRequested.load();
}

void CReportModel::Changed(std::unique_lock<std::timed_mutex>& lock)
{
    ++m_revision;
    // The listener is read under the lock and called after unlocking, so OnReportChanged may call
    // back into the model, such as Snapshot, without deadlocking on the non-recursive mutex.
    IReportListener* listener = m_listener;
    lock.unlock();
    if (listener)
        listener->OnReportChanged();
}

void CReportModel::SetReportTitle(const std::string& title)
{
    std::unique_lock<std::timed_mutex> lock;
    if (!LockForProducer(lock))
        return;
    m_title = title;
    Changed(lock);
}

void CReportModel::SetProgressRange(int low, int high)
{
    std::unique_lock<std::timed_mutex> lock;
    if (!LockForProducer(lock))
        return;
    m_progressLow = low;
    m_progressHigh = high;
    Changed(lock);
}

void CReportModel::SetProgressPos(int pos)
{
    std::unique_lock<std::timed_mutex> lock;
    if (!LockForProducer(lock))
        return;
    m_progressPos = pos;
    Changed(lock);
}

void CReportModel::StepProgress(int delta)
{
    std::unique_lock<std::timed_mutex> lock;
    if (!LockForProducer(lock))
        return;
    // Saturate rather than overflow on absurd deltas.
    const int64_t pos = static_cast<int64_t>(m_progressPos) + delta;
    m_progressPos = static_cast<int>(std::clamp<int64_t>(pos, INT32_MIN, INT32_MAX));
    Changed(lock);
}

ReportHandle CReportModel::AddEntry(ReportHandle parent, int type, const std::string& title,
                                    const std::string& description)
{
    if (type < 0 || type >= RITYPE_COUNT)
        return 0;
    std::unique_lock<std::timed_mutex> lock;
    if (!LockForProducer(lock))
        return 0;
    auto parentIt = m_nodes.find(parent);
    // m_nextHandle reaches 0 only by wrapping after the last handle was given out; refusing then
    // keeps 0 for the root.
    if (parentIt == m_nodes.end() || m_nextHandle == 0)
        return 0;
    const ReportHandle handle = m_nextHandle++;
    Node node;
    node.item.m_iType = type;
    node.item.m_strTitle = title;
    node.item.m_strDescription = description;
    node.parent = parent;
    // The child is linked before emplace, which may rehash and invalidate parentIt; the references
    // from at() below stay valid.
    parentIt->second.children.push_back(handle);
    m_nodes.emplace(handle, std::move(node));
    // The root keeps the totals, like every category the counts below it.
    for (ReportHandle up = parent;;) {
        Node& ancestor = m_nodes.at(up);
        ++ancestor.item.m_aiCount[static_cast<size_t>(type)];
        if (up == 0)
            break;
        up = ancestor.parent;
    }
    Changed(lock);
    return handle;
}

ReportHandle CReportModel::AddCategory(ReportHandle parent, const std::string& title)
{
    return AddEntry(parent, RITYPE_CATEGORY, title, std::string());
}

bool CReportModel::IsCloseRequested() const
{
    return m_closeRequested.load();
}

void CReportModel::RequestClose()
{
    m_closeRequested.store(true);
}

void CReportModel::SetListener(IReportListener* listener)
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    m_listener = listener;
}

void CReportModel::Walk(const std::function<void(ReportHandle, const Node&, int)>& visit) const
{
    // Iterative, so that no nesting depth can exhaust the stack.
    std::vector<std::pair<ReportHandle, int>> stack;
    const Node& root = m_nodes.at(0);
    // Pushed in reverse so the first child pops first; the root's children get depth 0 and the
    // root itself is not visited.
    for (auto it = root.children.rbegin(); it != root.children.rend(); ++it)
        stack.emplace_back(*it, 0);
    while (!stack.empty()) {
        const auto [handle, depth] = stack.back();
        stack.pop_back();
        const Node& node = m_nodes.at(handle);
        visit(handle, node, depth);
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            stack.emplace_back(*it, depth + 1);
    }
}

void CReportModel::RecountAll()
{
    std::vector<ReportHandle> order{0};
    Walk([&](ReportHandle handle, const Node&, int) { order.push_back(handle); });
    // Reverse pre-order puts each node after all its descendants, so a child's counts are final
    // before its parent sums them and adds one for each child's own type; entries end at all
    // zeros.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node& node = m_nodes.at(*it);
        node.item.m_aiCount.fill(0);
        for (const ReportHandle child : node.children) {
            const Node& c = m_nodes.at(child);
            for (size_t t = 0; t < RITYPE_COUNT; ++t)
                node.item.m_aiCount[t] += c.item.m_aiCount[t];
            ++node.item.m_aiCount[static_cast<size_t>(c.item.m_iType)];
        }
    }
}

int CReportModel::RemoveWhere(const std::function<bool(const Node&)>& doomed)
{
    // Children before their parents, so a category emptied on the way goes too.
    std::vector<ReportHandle> order{0};
    Walk([&](ReportHandle handle, const Node&, int) { order.push_back(handle); });
    int removed = 0;
    std::vector<ReportHandle> subtree;
    // Each node's children are handled before its parent judges it, so one call clears chains:
    // empty B inside A goes when A's children are checked, and A, now empty, goes with its
    // parent's.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node& node = m_nodes.at(*it);
        auto keepEnd = std::stable_partition(node.children.begin(), node.children.end(),
                                             [&](ReportHandle c) { return !doomed(m_nodes.at(c)); });
        for (auto c = keepEnd; c != node.children.end(); ++c) {
            // An item goes with everything below it.
            subtree.assign(1, *c);
            while (!subtree.empty()) {
                const ReportHandle h = subtree.back();
                subtree.pop_back();
                auto found = m_nodes.find(h);
                subtree.insert(subtree.end(), found->second.children.begin(), found->second.children.end());
                m_nodes.erase(found);
                ++removed;
            }
        }
        node.children.erase(keepEnd, node.children.end());
    }
    // Removal leaves ancestors' counts stale, so they are rebuilt from what remains.
    RecountAll();
    return removed;
}

int CReportModel::RemoveEmptyCategories()
{
    std::unique_lock<std::timed_mutex> lock(m_mutex);
    const int removed = RemoveWhere(
        [](const Node& n) { return n.item.m_iType == RITYPE_CATEGORY && n.children.empty(); });
    // Runs even when nothing was removed, so the revision moves anyway; these commands wait for
    // the lock without a timeout.
    Changed(lock);
    return removed;
}

int CReportModel::RemoveType(int type)
{
    if (type <= RITYPE_CATEGORY || type >= RITYPE_COUNT)
        return 0;
    std::unique_lock<std::timed_mutex> lock(m_mutex);
    const int removed = RemoveWhere([type](const Node& n) { return n.item.m_iType == type; });
    Changed(lock);
    return removed;
}

template <class Less>
void CReportModel::SortChildren(Less less)
{
    std::vector<ReportHandle> parents{0};
    Walk([&](ReportHandle handle, const Node& node, int depth) {
        // Children of a node at depth d sit at d+1, so sorting reaches only depth kMaxSortDepth -
        // 1; the root is always sorted, and stable_sort keeps equal keys in insertion order.
        if (depth + 1 < kMaxSortDepth && !node.children.empty())
            parents.push_back(handle);
    });
    for (const ReportHandle p : parents) {
        auto& children = m_nodes.at(p).children;
        std::stable_sort(children.begin(), children.end(), less);
    }
}

void CReportModel::SortByName()
{
    std::unique_lock<std::timed_mutex> lock(m_mutex);
    std::unordered_map<ReportHandle, std::string> keys;
    keys.reserve(m_nodes.size());
    // One key per node up front, so comparisons look keys up instead of building them each time.
    for (const auto& [handle, node] : m_nodes)
        keys.emplace(handle, CollationKey(node.item.m_strTitle));
    SortChildren([&keys](ReportHandle a, ReportHandle b) { return keys.at(a) < keys.at(b); });
    Changed(lock);
}

void CReportModel::SortByType()
{
    std::unique_lock<std::timed_mutex> lock(m_mutex);
    SortChildren([this](ReportHandle a, ReportHandle b) {
        // By enum value: categories first, then info, success, warning and error.
        return m_nodes.at(a).item.m_iType < m_nodes.at(b).item.m_iType;
    });
    Changed(lock);
}

ReportSnapshot::Item CReportModel::MakeItem(ReportHandle handle, const Node& node, int depth) const
{
    ReportSnapshot::Item out;
    out.handle = handle;
    out.parent = node.parent;
    out.depth = depth;
    out.childCount = static_cast<int>(node.children.size());
    out.item = node.item;
    out.label = node.item.m_iType == RITYPE_CATEGORY
                    ? ReportCategoryLabel(node.item.m_strTitle, node.item.m_aiCount)
                    : node.item.m_strTitle;
    return out;
}

ReportSnapshot CReportModel::Snapshot() const
{
    // Everything is copied under one lock, so items, totals and revision describe the same state.
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    ReportSnapshot snap;
    snap.title = m_title;
    snap.progressLow = m_progressLow;
    snap.progressHigh = m_progressHigh;
    snap.progressPos = m_progressPos;
    snap.closeRequested = m_closeRequested.load();
    snap.revision = m_revision;
    snap.totals = m_nodes.at(0).item.m_aiCount;
    snap.items.reserve(m_nodes.size() - 1);
    Walk([&](ReportHandle handle, const Node& node, int depth) {
        snap.items.push_back(MakeItem(handle, node, depth));
    });
    return snap;
}

void CReportModel::Visit(const std::function<void(const ReportSnapshot::Item&)>& visit) const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    Walk([&](ReportHandle handle, const Node& node, int depth) { visit(MakeItem(handle, node, depth)); });
}

std::array<int32_t, RITYPE_COUNT> CReportModel::Totals() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return m_nodes.at(0).item.m_aiCount;
}

std::string CReportModel::StatusText() const
{
    // Totals releases the lock before the label is formatted.
    return ReportCategoryLabel(std::string(), Totals());
}

std::string CReportModel::Title() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return m_title;
}

uint64_t CReportModel::Revision() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return m_revision;
}

size_t CReportModel::ItemCount() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return m_nodes.size() - 1;
}
