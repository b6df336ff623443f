/*
 * Feeds the paging state to QML and keeps it aligned with the selected tab. Each host setter drops
 * an equal value, stores a new one and ends in hostChanged, which does nothing until appeared has
 * been called. Anchoring sets anchorIndex_ and pageStart_ together, while a user's scroll moves
 * pageStart_ alone, so the two differ until the next anchoring. The region report and the swipe
 * report both read the page from shownPageStart.
 */
#include "UI/TaskList/TaskListDividedColumnsModel.h"

#include <algorithm>
#include <utility>

#include <QVariantMap>

namespace quorla::ui {

TaskListDividedColumnsModel::TaskListDividedColumnsModel(QObject* parent) : QObject(parent) {}

void TaskListDividedColumnsModel::setLayout(app_logic::TaskListDividedColumnLayout layout) {
    if (layout == layout_) {
        return;
    }
    layout_ = std::move(layout);
    Q_EMIT layoutChanged();
    // The page starts are computed from the layout, so they go stale with it even though the tabs
    // stay the same.
    Q_EMIT pagesChanged();
    hostChanged();
}

void TaskListDividedColumnsModel::setTabs(std::vector<TaskListTab> tabs) {
    if (tabs == tabs_) {
        return;
    }
    tabs_ = std::move(tabs);
    Q_EMIT pagesChanged();
    hostChanged();
}

void TaskListDividedColumnsModel::setSelectedTab(TaskListTab tab) {
    if (tab == selectedTab_) {
        return;
    }
    selectedTab_ = std::move(tab);
    hostChanged();
}

// The token is only compared with the last one, so a repeated token does nothing. A new one
// anchors again even if layout, tabs and selection are unchanged, which undoes a user's scroll.
void TaskListDividedColumnsModel::setScrollRequest(QUuid request) {
    if (request == scrollRequest_) {
        return;
    }
    scrollRequest_ = request;
    hostChanged();
}

void TaskListDividedColumnsModel::hostChanged() {
    if (appeared_) {
        anchorToSelectedTab();
    }
}

QVariantList TaskListDividedColumnsModel::regions() const {
    QVariantList regions;
    for (const app_logic::TaskListColumnRegion& region : layout_.regions) {
        regions.append(QVariantMap{
            {QStringLiteral("minX"), region.minX},
            {QStringLiteral("width"), region.width},
            {QStringLiteral("columnCount"), static_cast<qint64>(region.columns.visibleColumnCount)},
            {QStringLiteral("columnWidth"), region.columns.columnWidth},
        });
    }
    return regions;
}

double TaskListDividedColumnsModel::regionGap() const {
    // With the first region 400 wide from 0 and the second at minX 424, the gap is 24. The first
    // region's minX is not subtracted, so the result is the gap only while that region starts at
    // 0. Fewer than two regions give 0.
    return layout_.regions.size() >= 2 ? layout_.regions[1].minX - layout_.regions[0].width : 0;
}

QStringList TaskListDividedColumnsModel::tabKeys() const {
    QStringList keys;
    for (const TaskListTab& tab : tabs_) {
        keys.append(QString::fromStdString(tab.key()));
    }
    return keys;
}

std::vector<std::int64_t> TaskListDividedColumnsModel::pageStarts() const {
    return layout_.pageStarts(anchorIndex_, static_cast<std::int64_t>(tabs_.size()));
}

QVariantList TaskListDividedColumnsModel::pageStartList() const {
    QVariantList starts;
    for (const std::int64_t start : pageStarts()) {
        starts.append(static_cast<qint64>(start));
    }
    return starts;
}

QVariant TaskListDividedColumnsModel::pageStartValue() const {
    // An invalid QVariant is what QML reads as undefined.
    return pageStart_ ? QVariant(static_cast<qint64>(*pageStart_)) : QVariant();
}

QStringList TaskListDividedColumnsModel::pageSlots(qint64 pageStart, int region) const {
    QStringList keys;
    // The indices are used on tabs_ without a bounds check, so each one itemIndices yields must be
    // below the tab count passed to it.
    for (const std::optional<std::int64_t> item :
         layout_.itemIndices(pageStart, region, static_cast<std::int64_t>(tabs_.size()))) {
        keys.append(item ? QString::fromStdString(tabs_[static_cast<std::size_t>(*item)].key())
                         : QString());
    }
    return keys;
}

void TaskListDividedColumnsModel::appeared() {
    appeared_ = true;
    anchorToSelectedTab();
}

// Leaves anchorIndex_ alone: the set of pages must not shift under a scroll in progress.
void TaskListDividedColumnsModel::scrolledTo(qint64 pageStart) {
    setPageStart(pageStart);
}

void TaskListDividedColumnsModel::swipeEnded() {
    selectTabAfterSwipe();
}

std::optional<std::int64_t> TaskListDividedColumnsModel::indexOf(const TaskListTab& tab) const {
    const auto found = std::ranges::find(tabs_, tab);
    if (found == tabs_.end()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(found - tabs_.begin());
}

void TaskListDividedColumnsModel::setPageStart(std::int64_t start) {
    // An empty pageStart_ equals no number, so the first start set counts as a change even when it
    // is 0.
    if (pageStart_ == start) {
        return;
    }
    pageStart_ = start;
    Q_EMIT pageStartChanged();
    reportSelectedRegion();
}

void TaskListDividedColumnsModel::anchorToSelectedTab() {
    // A selected tab that is not among the tabs, or an empty tab list, anchors at 0.
    const std::int64_t anchor = indexOf(selectedTab_).value_or(0);
    const bool realigns = anchor != anchorIndex_;
    const bool moves = pageStart_ != anchor;
    // Both comparisons above need the old values, and both fields are set before any signal so
    // that a handler never sees one without the other. With anchor 2, page start 5 and the
    // selection now at index 3, the order is pagesChanged, a region report, pageStartChanged, a
    // second report.
    anchorIndex_ = anchor;
    pageStart_ = anchor;
    // The view finds the new page start among the new pages.
    if (realigns) {
        Q_EMIT pagesChanged();
    }
    // As the watchers run: the anchoring reports first, then the page start it moved.
    reportSelectedRegion();
    if (moves) {
        Q_EMIT pageStartChanged();
        reportSelectedRegion();
    }
}

void TaskListDividedColumnsModel::reportSelectedRegion() {
    const std::optional<std::int64_t> selected = indexOf(selectedTab_);
    if (!selected) {
        return;
    }
    if (const std::optional<std::int64_t> region =
            layout_.regionIndex(*selected, shownPageStart())) {
        Q_EMIT selectedRegionChange(static_cast<int>(*region));
    }
}

void TaskListDividedColumnsModel::selectTabAfterSwipe() {
    // Skips empty slots at the front: slots of none, 0, 1 report tab 0. selectedTab_ stays as it
    // is; the pages anchor at the reported tab only if the host answers with setSelectedTab.
    for (const std::optional<std::int64_t> item :
         layout_.itemIndices(shownPageStart(), 0, static_cast<std::int64_t>(tabs_.size()))) {
        if (item) {
            Q_EMIT swipeToTab(QString::fromStdString(tabs_[static_cast<std::size_t>(*item)].key()));
            return;
        }
    }
}

}  // namespace quorla::ui
