/*
 * Tests the pin switch and the due, recurrence and assignee rows of the task detail screen in a
 * real rendered window. PropertyRowsFixture starts a store that holds one task, wraps it in a
 * binder and shows the screen's QML over that binder, so a click travels from the window through
 * the binder to the store and the new state comes back on a later frame. Items are found by
 * identifier and judged by their properties, their accessible description or the texts visible
 * below them. State changes reach the items through the event loop, so the tests drive the loop
 * and render a frame before they read an item again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskDetailScheduleSummaryValue.h"
#include "UI/TaskDetail/TaskDetailViewDataValue.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_detail_property_rows_test {

using app_logic::testing::listOf;
using Calls = std::vector<std::string>;

// The tests find their rows by these identifiers. The value part of the assignee row carries the
// same identifier with "-value" appended.
const QString kPinned = QStringLiteral("app-shell-task-detail-screen-pinned");
const QString kRecurrence = QStringLiteral("app-shell-task-detail-recurrence");
const QString kDue = QStringLiteral("app-shell-task-detail-add-due");
const QString kAssignees = QStringLiteral("app-shell-task-detail-screen-assignees");

// The task sits in list "l1", the list the fixture opens, and its creator is the harness's own
// user ID.
domain::Task propertyRowsTask() {
    domain::Task task = app_logic::testing::testTask("t1", "l1");
    task.title = {"Water the plants"};
    task.createdByUserId = domain::UserId{app_composition::testing::kUserID};
    return task;
}

// The screen over a started store of one task.
class PropertyRowsFixture {
public:
    // The order matters: the store runs its start to completion before the binder wraps it, and
    // the binder exists before the QML that receives it as a property. The closing frame gives the
    // tests a drawn screen to search.
    PropertyRowsFixture() : stores_({listOf("l1", "a")}, {propertyRowsTask()}) {
        auto store = stores_.makeStore("l1", std::nullopt, "t1");
        runtime::runToCompletion(store->start());
        binder_ = std::make_unique<testing::TaskDetailScreenHarness>(store);
        scope.show(testing::taskDetailScreenQml(),
                   {{QStringLiteral("binder"), QVariant::fromValue(binder_.get())}}, 680, 800);
        scope.window().renderFrame();
    }
    // A destructor's body runs before its members are destroyed, so pending events and offloaded
    // work finish here while the store, the binder and the window still exist.
    ~PropertyRowsFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope.window().findByIdentifier(identifier);
    }
    // Reads what assistive technology would be told, through the accessible interface, and not the
    // drawn text. The item must exist, because the interface is used without a check.
    [[nodiscard]] QString description(const QString& identifier) const {
        return QAccessible::queryAccessibleInterface(item(identifier))
            ->text(QAccessible::Description);
    }
    // Replaces the host's values of the screen, as another host would give them.
    void setScreen(const char* name, const QVariant& value) const {
        // The property goes onto the root view by name. The frame after it gives bindings and
        // layout the chance to settle, so callers can read items straight away.
        scope.view()->setProperty(name, value);
        scope.window().renderFrame();
    }
    // Starts from a copy of the binder's present data and changes the labels alone, so the rest of
    // the screen keeps its values when the whole object is handed back.
    void setAssigneeLabels(std::vector<std::string> labels) const {
        app_logic::TaskDetailViewData data = *binder_->data().data();
        data.assigneeLabels = std::move(labels);
        setScreen("viewData", QVariant::fromValue(TaskDetailViewDataValue(std::move(data))));
    }

    // Members are built in this order and destroyed in reverse: the store harness comes first and
    // outlives the binder and the window that work on it.
    app_composition::testing::TaskDetailStoreHarness stores_;
    std::unique_ptr<testing::TaskDetailScreenHarness> binder_;
    // Last, so the window goes first: the screen reports its end to the binder.
    testing::DisplayScopeWindow scope;
};

// The user ID doubles as the name, so a text in the row that reads "u2" would show that the name
// was drawn in place of the avatar or the labels.
QVariantMap propertyRowsAssignee(const char* userID, const char* emoji) {
    return {{QStringLiteral("userID"), QString::fromUtf8(userID)},
            {QStringLiteral("name"), QString::fromUtf8(userID)},
            {QStringLiteral("avatar"),
             QVariant::fromValue(TaskListAvatarValue(TaskListAvatarData{
                 .value = TaskListAvatarData::Emoji{.value = emoji, .paletteIndex = 1}}))}};
}

// The texts shown below `item`, in tree order.
QStringList propertyRowsShownTexts(QQuickItem* item) {
    QStringList texts;
    // A hidden item ends the walk for its whole subtree, so texts kept in the tree but not shown
    // do not count.
    if (!item->isVisible()) {
        return texts;
    }
    // The check goes by class name through the meta-object, which also accepts types derived from
    // the text item, such as those declared in QML.
    if (item->inherits("QQuickText")) {
        texts.push_back(item->property("text").toString());
    }
    for (QQuickItem* child : item->childItems()) {
        texts += propertyRowsShownTexts(child);
    }
    return texts;
}

TEST(TaskDetailPropertyRowsTest, ThePinSwitchShowsTheDataAndWaitsWhileThePinSaves) {
    PropertyRowsFixture fixture;
    // Holds the save open after its commit: the hook waits on its own copy of the promise until
    // resolve() is called below. Without this pause the saving state could pass before the test
    // looks at it.
    runtime::Promise<> release;
    fixture.stores_.account.pauseAfterCommits(
        [release]() -> QCoro::Task<void> { co_await release.wait(); });
    // The switch has to start unpinned, as the click below is expected to ask for true.
    ASSERT_FALSE(fixture.item(kPinned)->property("checked").toBool());

    testing::clickIdentified(fixture.scope.window(), kPinned);

    EXPECT_EQ(fixture.binder_->calls, Calls{"onPinnedChange true"});
    // The saving flag is set by work on the event loop, so the loop is driven until it shows. The
    // frame after it carries the state to the switch.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.binder_->pinSaving(); }));
    fixture.scope.window().renderFrame();
    EXPECT_FALSE(fixture.item(kPinned)->isEnabled());
    release.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder_->pinSaving(); }));
    fixture.scope.window().renderFrame();
    // The result is checked at both ends: the stored task has a pin time, and the switch, redrawn
    // from the data, is checked and can be used again.
    EXPECT_TRUE(fixture.stores_.account.storedTask("t1")->pinnedAt.has_value());
    EXPECT_TRUE(fixture.item(kPinned)->property("checked").toBool()) << "once the data is pinned";
    EXPECT_TRUE(fixture.item(kPinned)->isEnabled());

    // The second pause needs a new promise, since the first is already resolved and would hold
    // nothing back.
    runtime::Promise<> releaseDelete;
    fixture.stores_.account.pauseAfterCommits(
        [releaseDelete]() -> QCoro::Task<void> { co_await releaseDelete.wait(); });
    // The deletion starts on the store directly, so the switch is seen to react to the state
    // itself and not to some other control.
    fixture.binder_->store().startRemove();
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.binder_->deleting(); }));
    fixture.scope.window().renderFrame();
    EXPECT_FALSE(fixture.item(kPinned)->isEnabled()) << "while the task is deleted";
    // The paused deletion is let go and awaited here, so that the fixture's teardown does not meet
    // work that still waits on the promise.
    releaseDelete.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder_->deleting(); }));
}

TEST(TaskDetailPropertyRowsTest, TheRowsReadTheirValuesAndTheUnsetText) {
    PropertyRowsFixture fixture;

    // First the unset state: each row names its missing value in words, both to assistive
    // technology and, for the assignees, on screen.
    EXPECT_EQ(fixture.description(kDue), QStringLiteral("None"));
    EXPECT_EQ(fixture.description(kRecurrence), QStringLiteral("Do not repeat"));
    EXPECT_FALSE(fixture.item(kDue)->property("valueWrapsFirst").toBool());
    EXPECT_EQ(fixture.description(kAssignees), QStringLiteral("None"));
    EXPECT_EQ(propertyRowsShownTexts(fixture.item(kAssignees + QStringLiteral("-value"))),
              QStringList{QStringLiteral("None")});

    // Only the recurrence kind is given, and the due stays at its default. That is enough to turn
    // the due row's valueWrapsFirst from false to true and the recurrence row to "Weekly".
    fixture.setScreen("schedule",
                      QVariant::fromValue(TaskDetailScheduleSummaryValue(TaskDetailScheduleSummary{
                          .recurrenceKind = app_logic::TaskRecurrenceKind::scheduledWeekly})));
    // Avatars and labels arrive by separate properties: the emoji come from savedAssignees, while
    // the text is the labels joined with a comma. The names "u2" and "u3" therefore appear nowhere
    // in the expected texts.
    fixture.setScreen("savedAssignees", QVariantList{propertyRowsAssignee("u2", "🌱"),
                                                     propertyRowsAssignee("u3", "🌵")});
    fixture.setAssigneeLabels({"Alex", "Sam"});

    EXPECT_EQ(fixture.description(kRecurrence), QStringLiteral("Weekly"));
    EXPECT_TRUE(fixture.item(kDue)->property("valueWrapsFirst").toBool());
    EXPECT_EQ(fixture.description(kAssignees), QStringLiteral("Alex, Sam"));
    EXPECT_EQ(propertyRowsShownTexts(fixture.item(kAssignees + QStringLiteral("-value"))),
              (QStringList{QStringLiteral("🌱"), QStringLiteral("🌵"), QStringLiteral("Alex, Sam")}))
        << "the avatars, then the labels";
    QQuickItem* first = fixture.item(QStringLiteral("task-detail-assignee-u2-saved-avatar"));
    QQuickItem* second = fixture.item(QStringLiteral("task-detail-assignee-u3-saved-avatar"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both points are mapped to scene coordinates, since the avatars need not share a parent. The
    // right edge of the first must equal the left edge of the second, which leaves no gap and no
    // overlap.
    EXPECT_EQ(first->mapToScene({first->width(), 0}).x(), second->mapToScene({0, 0}).x())
        << "the avatars touch";
    fixture.scope.snapshotEachLook(QStringLiteral("properties"));
}

// The shown texts below `item`, in tree order.
std::vector<QQuickItem*> propertyRowsShownTextItems(QQuickItem* item) {
    std::vector<QQuickItem*> found;
    if (!item->isVisible()) {
        return found;
    }
    if (item->inherits("QQuickText")) {
        found.push_back(item);
    }
    for (QQuickItem* child : item->childItems()) {
        const std::vector<QQuickItem*> below = propertyRowsShownTextItems(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// The value's one-line width is measured as the value lays it out, so a short value in a shaped
// script (Devanagari "कोई नहीं") is not broken over two lines in a wide row.
TEST(TaskDetailPropertyRowsTest, TheUnsetAssigneesKeepOneLineInEveryLocale) {
    PropertyRowsFixture fixture;
    for (const l10n::AppLocale locale : l10n::supportedLocales) {
        SCOPED_TRACE(std::string(domain::toRawValue(locale)));
        fixture.scope.setLook({"look", locale, design_tokens::ThemeColorScheme::light});
        fixture.scope.window().renderFrame();
        // The items are looked up again for each locale, after the new look has been rendered, so
        // no pointer from an earlier pass is used.
        const std::vector<QQuickItem*> texts =
            propertyRowsShownTextItems(fixture.item(kAssignees + QStringLiteral("-value")));
        // Exactly one text must be shown, the unset wording. The assertion also stops the test
        // before front() is called on an empty list.
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_EQ(texts.front()->property("lineCount").toInt(), 1)
            << texts.front()->property("text").toString().toStdString();
    }
}

}  // namespace task_detail_property_rows_test
}  // namespace quorla::ui
