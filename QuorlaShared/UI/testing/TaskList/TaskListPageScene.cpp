/*
 * Puts the task list screen's QML in a test window and reads back what its pages drew. Both
 * constructors end in `show`, which picks the document, hands the model to the QML root as a
 * property and renders one frame. Inputs set afterwards go to the model alone, so the caller has
 * to drive the loop before it looks again. The lookups build on one another: `settled` asks
 * `list`, `list` asks `page`, and `page` walks the visual item tree from the window's root.
 */
#include "UI/testing/TaskList/TaskListPageScene.h"

#include <algorithm>
#include <utility>

#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListPageModel.h"

namespace quorla::ui::testing {

namespace {

// Everything it reads through `root` is a property that `show` passes in. The "page-" name has to
// match the one `TaskListPageScene::page` builds from the tab's key.
const char* const kScreenDocument = R"(TaskListScreenView {
    anchors.fill: parent
    anchors.topMargin: root.toolbarHeight
    model: root.model
    Env.reduceMotion: root.reduceMotion
    selectionBar: Component {
        TaskListSelectionBar {
            model: root.model
        }
    }
    page: Component {
        TaskListPageView {
            objectName: "page-" + root.model.shownTab
            model: root.model.pageModel(root.model.shownTab)
        }
    }
    columns: Component {
        TaskListColumnStrip {
            model: root.model
        }
    }
    tabStrip: root.tabStrip
})";

// The window's toolbar holding the screen's toolbar items and the screen; root.toolbarHeight is
// its bar's height and root.tabStrip the strip.
const char* const kChromeDocument = R"(WindowToolbar {
    anchors.fill: parent
    Component.onCompleted: {
        root.toolbarHeight = barHeight;
        root.tabStrip = strip;
    }
    Component {
        id: strip
        TaskListTabStrip {
            model: root.model
        }
    }
    TaskListToolbar {
        model: root.model
    }
    %1
})";

// Depth first, with an item's own name before its children's, so a named delegate hides the names
// inside it. Empty when nothing in the subtree has a name.
QString firstName(const QQuickItem* item) {
    if (!item->objectName().isEmpty()) {
        return item->objectName();
    }
    for (const QQuickItem* child : item->childItems()) {
        if (const QString name = firstName(child); !name.isEmpty()) {
            return name;
        }
    }
    return {};
}

// The page view (the item with the page's `screen`) over the page of `tab`, first in tree order.
QQuickItem* pageSceneColumnPage(QQuickItem* item, const TaskListTab& tab) {
    if (item->property("screen").isValid()) {
        // The cast yields null for an item whose `model` is something else, and the search then
        // goes on below that item.
        const auto* page =
            qobject_cast<TaskListPageModel*>(item->property("model").value<QObject*>());
        if (page != nullptr && page->tab() == tab) {
            return item;
        }
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = pageSceneColumnPage(child, tab); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// `screen_` is read from `owned_`, so `owned_` must stay declared first in the class.
TaskListPageScene::TaskListPageScene(TaskListScreenInputs inputs, int width, int height,
                                     bool reduceMotion)
    : owned_(std::make_unique<TaskListScreenModel>(std::move(inputs),
                                                   std::make_shared<runtime::FakeClock>())),
      screen_(owned_.get()) {
    show(width, height, reduceMotion);
}

// `owned_` stays empty here: the caller owns the model and must keep it alive as long as the
// scene.
TaskListPageScene::TaskListPageScene(TaskListScreenModel& screen, int width, int height,
                                     Chrome chrome)
    : screen_(&screen) {
    show(width, height, false, chrome);
}

void TaskListPageScene::show(int width, int height, bool reduceMotion, Chrome chrome) {
    const QString screen = QString::fromUtf8(kScreenDocument);
    // Without chrome the height stays 0 and the strip null, so the screen starts at the window's
    // top. With chrome the screen replaces `%1`, and the toolbar fills in both properties once it
    // completes.
    scope.show(chrome == Chrome::none ? screen : QString::fromUtf8(kChromeDocument).arg(screen),
               {{QStringLiteral("model"), QVariant::fromValue(screen_)},
                {QStringLiteral("reduceMotion"), reduceMotion},
                {QStringLiteral("toolbarHeight"), 0.0},
                {QStringLiteral("tabStrip"), QVariant::fromValue<QObject*>(nullptr)}},
               width, height);
    scope.window().renderFrame();
}

TaskListPageScene::~TaskListPageScene() = default;

void TaskListPageScene::setInputs(TaskListScreenInputs inputs) {
    screen_->setInputs(std::move(inputs));
}

QQuickItem* TaskListPageScene::page(const TaskListTab& tab) const {
    QQuickItem* root = scope.window().root();
    // A single page is found by its name. Pages in columns are not named by this scene's document,
    // so they are told apart by their model's tab.
    if (QQuickItem* single =
            findItem(root, QStringLiteral("page-") + QString::fromStdString(tab.key()));
        single != nullptr) {
        return single;
    }
    return pageSceneColumnPage(root, tab);
}

QQuickItem* TaskListPageScene::list() const {
    QQuickItem* shown = page(screen_->shownTab());
    if (shown == nullptr) {
        return nullptr;
    }
    for (const char* name : {"app-shell-task-list-tasks-list", "app-shell-task-list-tasks"}) {
        // A hidden match does not count, so the second name is tried when the first is absent or
        // not showing.
        if (auto* found = shown->findChild<QQuickItem*>(QString::fromLatin1(name));
            found != nullptr && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

std::vector<std::string> TaskListPageScene::shownElements(QQuickItem* list) {
    std::vector<const QQuickItem*> delegates;
    // A ListView parents its delegates to its content item, not to itself. The `kind` property
    // tells element delegates from the other children there.
    auto* content = list->property("contentItem").value<QQuickItem*>();
    for (const QQuickItem* child : content->childItems()) {
        if (child->isVisible() && child->property("kind").isValid()) {
            delegates.push_back(child);
        }
    }
    // Child order is not position order once rows are inserted or moved, so the delegates are
    // sorted by y.
    std::ranges::sort(delegates, {}, [](const QQuickItem* item) { return item->y(); });
    std::vector<std::string> names;
    for (const QQuickItem* item : delegates) {
        names.push_back(firstName(item).toStdString());
    }
    return names;
}

std::optional<double> TaskListPageScene::rowTop(const QString& identifier) const {
    QQuickItem* row = scope.item(identifier + QStringLiteral("-swipeable"));
    if (row == nullptr || !row->isVisible()) {
        return std::nullopt;
    }
    return row->mapToScene(QPointF(0, 0)).y();
}

bool TaskListPageScene::settled() const {
    return pageSettled(list());
}

bool pageSettled(const QQuickItem* list) {
    if (list == nullptr) {
        return true;
    }
    std::vector<const QQuickItem*> delegates;
    for (const QQuickItem* child :
         list->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (child->isVisible() && child->property("kind").isValid()) {
            delegates.push_back(child);
        }
    }
    std::ranges::sort(delegates, {}, [](const QQuickItem* item) { return item->y(); });
    for (std::size_t at = 0; at < delegates.size(); ++at) {
        // The comparison is exact. With a first row at y 0 and 44 high, the second must be at 44;
        // at 43.5, halfway through a move, the list is not settled. The first delegate has no
        // predecessor and is checked for opacity alone.
        if (delegates[at]->opacity() != 1 ||
            (at > 0 &&
             delegates[at]->y() != delegates[at - 1]->y() + delegates[at - 1]->height())) {
            return false;
        }
    }
    return true;
}

QQuickItem* TaskListPageScene::findItem(QQuickItem* item, const QString& objectName) {
    if (item->objectName() == objectName) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, objectName); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

// In scene coordinates like `rowTop`, so the two can be subtracted: a row at 100 under a viewport
// at 56 lies 44 below its top. Needs a shown list, as `list` is used without a null check.
double TaskListPageScene::viewportTop() const {
    return list()->mapToScene(QPointF(0, 0)).y();
}

}  // namespace quorla::ui::testing
