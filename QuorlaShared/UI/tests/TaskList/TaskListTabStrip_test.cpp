/*
 * Runs the tab strip in a window, driven by a real screen model with a fake clock. TabStripScene
 * plays the host: its fields are the inputs, update() hands them to the model, and the model's
 * callbacks write selections and routes back into the scene. Tests act by clicking, by an
 * accessibility action or by calling the model, then let the event loop run and read the scroll
 * position and the tabs' places. Scrolls and fades can take time, so a test waits for the end
 * state where one is involved.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QQuickItem>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/TaskList/TaskListTabStripModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace task_list_tab_strip_test {

// The ids run from L1, so the list at index 5 is L6. None is marked as selected.
std::vector<TaskListChoice> tabStripLists(int count) {
    std::vector<TaskListChoice> lists;
    for (int index = 1; index <= count; ++index) {
        lists.push_back(
            {"L" + std::to_string(index), "List number " + std::to_string(index), false});
    }
    return lists;
}

// The strip 400 wide over a screen model whose host records the selections and navigations.
class TabStripScene {
public:
    explicit TabStripScene(std::vector<TaskListChoice> shownLists, std::optional<int> count = 3)
        : lists(std::move(shownLists)), todayCount(count) {
        // The model must exist before the QML is shown, which receives a plain pointer to it.
        // appeared() follows once the strip is there, and settling lets the first layout finish
        // before a test reads anything.
        model =
            std::make_unique<TaskListScreenModel>(inputs(), std::make_shared<runtime::FakeClock>());
        scope.show(QStringLiteral("TaskListTabStrip { objectName: \"strip\"; width: 400;"
                                  " model: root.model }"),
                   {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 400, 100);
        model->appeared();
        settle();
    }

    // Builds a fresh set from the current fields on each call. The callbacks capture this, so the
    // scene has to stay at one address for as long as its model may call them.
    [[nodiscard]] TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        made.lists = lists;
        made.todaySelected = todaySelected;
        made.todayCount = todayCount;
        made.onSelectList = [this](const std::string& id) { selectedLists.push_back(id); };
        made.onSelectToday = [this] { ++todaySelections; };
        made.onNavigate = [this](const app_logic::Route& route) { routes.push_back(route); };
        return made;
    }
    // Changing a field has no effect on the model until this is called.
    void update() {
        model->setInputs(inputs());
        settle();
    }
    // The first frame lays out the change, the event loop then runs the work it queued, and the
    // second frame lays out whatever that work moved.
    void settle() {
        scope.window().renderFrame();
        runtime::runUntilIdle();
        scope.window().renderFrame();
    }
    [[nodiscard]] QQuickItem* strip() const { return scope.item(QStringLiteral("strip")); }
    [[nodiscard]] double contentX() const { return strip()->property("contentX").toDouble(); }
    // The furthest scroll position, 0 only when the content is exactly as wide as the strip;
    // narrower content makes it negative, so it is of use only to tests with many lists.
    [[nodiscard]] double maxContentX() const {
        return strip()->property("contentWidth").toDouble() - strip()->width();
    }
    [[nodiscard]] QQuickItem* find(std::string_view identifier) const {
        return scope.window().findByIdentifier(QString::fromUtf8(identifier));
    }
    // Where `identifier` lies in the strip's visible area, from its left edge.
    [[nodiscard]] QRectF shownRect(std::string_view identifier) const {
        // Mapping to the strip takes the scrolling into account: a tab at 500 in the content, seen
        // at offset 340, has its left edge at 160. The item must exist, as the result of the
        // lookup is used unchecked.
        QQuickItem* item = find(identifier);
        return item->mapRectToItem(strip(), QRectF(0, 0, item->width(), item->height()));
    }

    // The tab has finished fading into its selected look.
    [[nodiscard]] bool selectionShown(std::string_view identifier) const {
        // Looks for the row inside this one tab, since the same object name occurs in every tab's
        // label.
        const auto* emphasized =
            find(identifier)
                ->findChild<QQuickItem*>(QStringLiteral("task-list-tab-label-emphasized"));
        return emphasized != nullptr && emphasized->opacity() == 1;
    }

    std::vector<TaskListChoice> lists;
    bool todaySelected = false;
    std::optional<int> todayCount;
    std::vector<std::string> selectedLists;
    int todaySelections = 0;
    std::vector<app_logic::Route> routes;
    std::unique_ptr<TaskListScreenModel> model;
    // Declared after the model and so destroyed before it: the QML that holds the plain pointer is
    // gone by the time the model is.
    testing::DisplayScopeWindow scope;
};

QString tabStripAccessibleName(QQuickItem* item) {
    // An item without an accessible interface gives an empty name, which then fails the comparison
    // instead of crashing.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
    return interface != nullptr ? interface->text(QAccessible::Name) : QString();
}

TEST(TaskListTabStripTest, TheTodayTabReadsItsCountAndSignalsOnlyAboveZero) {
    struct Case {
        std::optional<int> count;
        const char* name;
        bool signal;
    };
    for (const Case& each : std::vector<Case>{
             {3, "Today · 3", true}, {0, "Today · 0", false}, {std::nullopt, "Today", false}}) {
        // No lists are given, so Today and the button are the whole content and nothing needs
        // scrolling.
        TabStripScene scene({}, each.count);
        QQuickItem* today = scene.find("app-shell-task-list-today-tab");
        ASSERT_NE(today, nullptr);
        EXPECT_EQ(tabStripAccessibleName(today), QString::fromUtf8(each.name));
        // The signal is a property of the label, which is reached as the parent of one of its
        // rows. The count 0 is still read out but raises no signal.
        auto* label =
            today->findChild<QQuickItem*>(QStringLiteral("task-list-tab-label-emphasized"))
                ->parentItem();
        EXPECT_EQ(label->property("signal").toBool(), each.signal) << each.name;
        EXPECT_NE(scene.find("app-shell-open-lists"), nullptr) << "with no lists too";
        EXPECT_EQ(scene.contentX(), 0);
    }
}

TEST(TaskListTabStripTest, ListTabsSelectAndTheListManagerOpens) {
    TabStripScene scene({{"a/b", "Home", false}, {"c", "Work", true}});
    // The slash of the id "a/b" appears as %2F in the identifier, so the lookup has to use the
    // encoded form, while the callback below receives the id as it was.
    QQuickItem* home = scene.find("app-shell-list-row-a%2Fb");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(tabStripAccessibleName(home), QStringLiteral("Home"));
    // The shown tab at the start comes from the list marked true in the inputs.
    EXPECT_EQ(scene.model->shownTab(), TaskListTab::list("c"));

    testing::clickItem(scene.scope.window().window(), *home);
    scene.settle();
    // The model moves to the clicked tab by itself; the scene has not sent new inputs, in which
    // "c" is still the selected one.
    EXPECT_EQ(scene.model->shownTab(), TaskListTab::list("a/b"));
    EXPECT_EQ(scene.selectedLists, std::vector<std::string>{"a/b"});
    testing::clickIdentified(scene.scope.window(), QStringLiteral("app-shell-task-list-today-tab"));
    EXPECT_EQ(scene.todaySelections, 1);
    testing::clickIdentified(scene.scope.window(), QStringLiteral("app-shell-open-lists"));
    EXPECT_EQ(scene.routes, std::vector<app_logic::Route>{app_logic::ListsRoute{}});
}

// A screen reader reads the lists as page tabs, the shown one selected, and its Press action
// shows a list as a click does.
TEST(TaskListTabStripTest, AReaderFindsPageTabsAndPressesOne) {
    TabStripScene scene({{"a/b", "Home", false}, {"c", "Work", true}});
    // The switch holds for the whole process, so it is turned off again at the end for the tests
    // that follow.
    QAccessible::setActive(true);
    QQuickItem* home = scene.find("app-shell-list-row-a%2Fb");
    QQuickItem* work = scene.find("app-shell-list-row-c");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(work, nullptr);
    QAccessibleInterface* homeTab = QAccessible::queryAccessibleInterface(home);
    QAccessibleInterface* workTab = QAccessible::queryAccessibleInterface(work);
    ASSERT_NE(homeTab, nullptr);
    ASSERT_NE(workTab, nullptr);
    EXPECT_EQ(homeTab->role(), QAccessible::PageTab);
    EXPECT_FALSE(homeTab->state().selected);
    EXPECT_TRUE(workTab->state().selected);
    ASSERT_NE(homeTab->actionInterface(), nullptr);
    EXPECT_EQ(
        homeTab->actionInterface()->actionNames().count(QAccessibleActionInterface::pressAction()),
        1)
        << "listed, so that a reader over the bus finds it";

    // Goes through the interface a reader would use, with no mouse event, and must reach the
    // host's callback exactly once.
    homeTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    scene.settle();

    EXPECT_EQ(scene.selectedLists, std::vector<std::string>{"a/b"});
    QAccessible::setActive(false);
}

TEST(TaskListTabStripTest, TheLastListBringsTheListManagerWholeAndTodayGoesBackToTheStart) {
    TabStripScene scene(tabStripLists(12));
    scene.todaySelected = true;
    scene.update();
    // Twelve lists leave more than a whole strip's width to scroll, so the start and the end are
    // clearly apart.
    ASSERT_GT(scene.maxContentX(), 400);
    EXPECT_EQ(scene.contentX(), 0);

    scene.model->selectTab(TaskListTab::list("L12"));
    // The scroll need not be finished when selectTab returns, so the end position is awaited.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.contentX() == scene.maxContentX(); }));
    scene.settle();
    const QRectF button = scene.shownRect("app-shell-open-lists");
    EXPECT_EQ(button.right(), 400 - 16) << "whole, with the margin after it";
    // Bringing the button into view must not push the selected tab itself out at the left.
    EXPECT_GE(scene.shownRect("app-shell-list-row-L12").left(), 0);
    scene.scope.snapshotEachLook(QStringLiteral("last-list"), [&](const auto&) {
        ASSERT_TRUE(runtime::runUntil([&] {
            return scene.contentX() == scene.maxContentX() &&
                   scene.selectionShown("app-shell-list-row-L12");
        }));
    });

    scene.model->selectTab(TaskListTab::today());
    ASSERT_TRUE(runtime::runUntil([&] { return scene.contentX() == 0; }));
}

TEST(TaskListTabStripTest, AMiddleTabIsCentredAgainAfterARenameButNotByAStaleScroll) {
    TabStripScene scene(tabStripLists(12));
    scene.model->selectTab(TaskListTab::list("L6"));
    scene.settle();
    const QRectF centred = scene.shownRect("app-shell-list-row-L6");
    // 200 is the middle of the strip's 400; the tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(centred.center().x(), 200, 0.5);
    const double offset = scene.contentX();

    // Moves the strip away by hand, so that the rename has to bring the tab back and cannot pass
    // by leaving it where it was.
    scene.strip()->setProperty("contentX", 0);
    scene.lists[5].label = "List number 6, renamed";
    scene.update();
    EXPECT_NEAR(scene.shownRect("app-shell-list-row-L6").center().x(), 200, 0.5);
    // The tab starts at the same place but is wider, so its middle lies further right. Growing
    // from 100 to 140, for example, would move the offset by 20.
    EXPECT_GT(scene.contentX(), offset) << "the longer title moved its centre";

    auto* strip = scene.strip()->findChild<TaskListTabStripModel*>();
    ASSERT_NE(strip, nullptr);
    scene.strip()->setProperty("contentX", 0);
    // Asks for L3 while L6 is shown. The tab is compared with the shown one when the scroll runs,
    // not when it is requested, so this request is dropped and the strip stays where it was put.
    strip->scheduleScroll(QStringLiteral("list:L3"));
    scene.settle();
    EXPECT_EQ(scene.contentX(), 0) << "L3 is not the shown tab when the scroll runs";
}

TEST(TaskListTabStripTest, RightToLeftTodayLeadsFromTheRight) {
    TabStripScene scene(tabStripLists(12));
    scene.todaySelected = true;
    scene.update();
    scene.scope.setLook(testing::kSnapshotLooks[2]);
    // Mirrored, the start of the strip is its right end, so leading with Today means the largest
    // offset rather than 0.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.contentX() == scene.maxContentX(); }));
    scene.settle();
    EXPECT_EQ(scene.shownRect("app-shell-task-list-today-tab").right(), 400 - 16);

    scene.model->selectTab(TaskListTab::list("L12"));
    // The last list and the button lie at the left end here, hence offset 0 and the button's left
    // edge at the margin of 16.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.contentX() == 0; }));
    scene.settle();
    EXPECT_EQ(scene.shownRect("app-shell-open-lists").left(), 16);
}

TEST(TaskListTabStripTest, TheStripWithTheTodaySignalInEachLook) {
    // The default count of 3 is above zero, so Today carries the signal while it is also the
    // selected tab.
    TabStripScene scene({{"a", "Home", false}, {"b", "Work", false}});
    scene.todaySelected = true;
    scene.update();
    scene.scope.snapshotEachLook(QStringLiteral("today-signal"), [&](const auto&) {
        // Waits in each look until the fade is over; a picture taken during it would depend on
        // timing.
        ASSERT_TRUE(runtime::runUntil(
            [&] { return scene.selectionShown("app-shell-task-list-today-tab"); }));
    });
}

}  // namespace task_list_tab_strip_test
}  // namespace quorla::ui
