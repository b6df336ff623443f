// The task list screen with its pages (TaskListPageView, one page or one per column) and its
// selection bar over inputs the test sets, for the pages' tests, snapshots and benchmark.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QString>

#include "UI/TaskList/TaskListScreenInputs.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui::testing {

// The screen fills a window of `width` x `height`; its composer is the real one. `reduceMotion`
// is the environment's.
class TaskListPageScene {
    // Before the window, which goes first.
    std::unique_ptr<TaskListScreenModel> owned_;
    TaskListScreenModel* screen_;

public:
    TaskListPageScene(TaskListScreenInputs inputs, int width = 600, int height = 760,
                      bool reduceMotion = false);
    // What the scene shows around the screen: nothing, or the window's toolbar with the screen's
    // toolbar items above it and the tab strip in its slot, as the application shows it.
    enum class Chrome { none, toolbarAndTabs };
    // Over a screen's model another host feeds.
    TaskListPageScene(TaskListScreenModel& screen, int width, int height,
                      Chrome chrome = Chrome::none);
    ~TaskListPageScene();

    void setInputs(TaskListScreenInputs inputs);
    [[nodiscard]] TaskListScreenModel& screen() const { return *screen_; }
    // The ListView of the shown page (the first column's in columns); null while it shows a state.
    [[nodiscard]] QQuickItem* list() const;
    // The page of `tab` shown, or null.
    [[nodiscard]] QQuickItem* page(const TaskListTab& tab) const;
    // The identifier of each element delegate made under `list`, top to bottom: the first
    // objectName in its subtree ("" for an element that names nothing).
    [[nodiscard]] static std::vector<std::string> shownElements(QQuickItem* list);
    // The scene y of a row's top (its "-swipeable" item), or none while it is not made.
    [[nodiscard]] std::optional<double> rowTop(const QString& identifier) const;
    [[nodiscard]] double viewportTop() const;
    // Whether the shown list's delegates stand one under the other, fully opaque: no row
    // transition is under way.
    [[nodiscard]] bool settled() const;
    // The first item named `objectName` in the item tree under `item`, or null.
    [[nodiscard]] static QQuickItem* findItem(QQuickItem* item, const QString& objectName);

    DisplayScopeWindow scope;

private:
    void show(int width, int height, bool reduceMotion, Chrome chrome = Chrome::none);
};

// Whether the delegates of a page's list (TaskListPageView's ListView) stand one under the other,
// fully opaque: no row transition is under way. A missing list is settled.
[[nodiscard]] bool pageSettled(const QQuickItem* list);

}  // namespace quorla::ui::testing
