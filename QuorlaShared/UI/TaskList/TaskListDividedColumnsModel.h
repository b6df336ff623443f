// The paging of the divided list columns: tabs laid out as pages of consecutive columns that run
// across the two regions of a divided width, aligned so that the selected tab starts a page in
// the first column of the first region. The layout's arithmetic is AppLogic's; this holds the
// anchor, the page at the leading edge and the order in which changes report.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantList>

#include "AppLogic/TaskList/TaskListLayoutLogic.h"
#include "UI/TaskList/TaskListTab.h"

namespace quorla::ui {

// The host sets the layout, the tabs, the selected tab and the scroll request; once the view has
// appeared, a change of any of them (in that order of watchers) anchors the pages again at the
// selected tab, and every change of the page start reports the region showing the selected tab.
// `selectedRegionChange` may report the same region twice in a row (from the anchoring, then from
// the page start it moved); nothing is reported when there is nothing to report. Main thread only.
//
//     TaskListDividedColumns { model: host.dividedColumns; column: Component { ... } }
class TaskListDividedColumnsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The host makes the divided columns' model.")
    // Per region, from the leading edge: a map of "minX", "width", "columnCount", "columnWidth".
    Q_PROPERTY(QVariantList regions READ regions NOTIFY layoutChanged)
    Q_PROPERTY(double spacing READ spacing NOTIFY layoutChanged)
    // The division's width: the second region's minX less the first region's width.
    Q_PROPERTY(double regionGap READ regionGap NOTIFY layoutChanged)
    Q_PROPERTY(QStringList tabs READ tabKeys NOTIFY pagesChanged)
    Q_PROPERTY(int anchorIndex READ anchorIndex NOTIFY pagesChanged)
    // The first item index of each page, in order; the first may be negative.
    Q_PROPERTY(QVariantList pageStarts READ pageStartList NOTIFY pagesChanged)
    // The start of the page at the leading edge, shared by all regions; undefined until anchored.
    Q_PROPERTY(QVariant pageStart READ pageStartValue NOTIFY pageStartChanged)

public:
    explicit TaskListDividedColumnsModel(QObject* parent = nullptr);

    [[nodiscard]] const app_logic::TaskListDividedColumnLayout& layout() const { return layout_; }
    void setLayout(app_logic::TaskListDividedColumnLayout layout);
    [[nodiscard]] const std::vector<TaskListTab>& tabs() const { return tabs_; }
    void setTabs(std::vector<TaskListTab> tabs);
    [[nodiscard]] const TaskListTab& selectedTab() const { return selectedTab_; }
    void setSelectedTab(TaskListTab tab);
    // A new token asks for the selected tab to be brought back into place.
    void setScrollRequest(QUuid request);

    [[nodiscard]] QVariantList regions() const;
    [[nodiscard]] double spacing() const { return layout_.spacing; }
    [[nodiscard]] double regionGap() const;
    [[nodiscard]] QStringList tabKeys() const;
    [[nodiscard]] int anchorIndex() const { return static_cast<int>(anchorIndex_); }
    [[nodiscard]] std::vector<std::int64_t> pageStarts() const;
    [[nodiscard]] QVariantList pageStartList() const;
    [[nodiscard]] std::optional<std::int64_t> pageStart() const { return pageStart_; }
    [[nodiscard]] QVariant pageStartValue() const;

    // The tab key each column of `region` shows on the page starting at `pageStart`, "" for an
    // empty slot.
    Q_INVOKABLE QStringList pageSlots(qint64 pageStart, int region) const;

    // The view is on display: the pages anchor at the selected tab, and changes anchor from now.
    Q_INVOKABLE void appeared();
    // A user's scroll brought the page starting at `pageStart` to the leading edge.
    Q_INVOKABLE void scrolledTo(qint64 pageStart);
    // A movement the user made came to rest: the first tab of the first region on the page at the
    // leading edge is reported, when it holds one.
    Q_INVOKABLE void swipeEnded();

    // The selected tab starts the page at the first column of the first region; that is reported.
    void anchorToSelectedTab();
    // The region showing the selected tab on the current page, when it does.
    void reportSelectedRegion();
    void selectTabAfterSwipe();

Q_SIGNALS:
    void layoutChanged();
    void pagesChanged();
    void pageStartChanged();
    void selectedRegionChange(int region);
    // `tab` is a TaskListTab key.
    void swipeToTab(const QString& tab);

private:
    // The position of the first tab equal to `tab`, or none.
    [[nodiscard]] std::optional<std::int64_t> indexOf(const TaskListTab& tab) const;
    [[nodiscard]] std::int64_t shownPageStart() const { return pageStart_.value_or(anchorIndex_); }
    void setPageStart(std::int64_t start);
    // The watchers of the host's values run once the view has appeared.
    void hostChanged();

    app_logic::TaskListDividedColumnLayout layout_;
    std::vector<TaskListTab> tabs_;
    TaskListTab selectedTab_;
    QUuid scrollRequest_;
    std::int64_t anchorIndex_ = 0;
    std::optional<std::int64_t> pageStart_;
    bool appeared_ = false;
};

}  // namespace quorla::ui
