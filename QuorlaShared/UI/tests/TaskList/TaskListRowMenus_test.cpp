/*
 * Drives the task list screen in a test window and checks its row menus, delete confirmation, drag
 * reordering and selection bar through real mouse and key events. A scene object turns its own
 * plain fields into the screen's inputs, and the callbacks in those inputs write back into other
 * fields, which the tests then compare. A test that changes an input field has to push it to the
 * model before the screen can show it. Popups appear and vanish through the event loop, so the
 * tests wait on how many items with an identifier are shown before they act or compare.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMimeData>
#include <QQuickItem>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Components/OverlayPopups.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Environment/Env.h"
#include "UI/TaskList/MacTaskListRowReordering.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/TaskList/TaskListPageRows.h"
#include "UI/testing/TaskList/TaskListPageScene.h"

namespace quorla::ui {
namespace row_menus_test {

using IDs = std::vector<std::string>;
using runtime::runUntil;

// An entry's ID is appended to this to find its item, both in the context menu and in the dialog
// form of the menu, so "delete" is looked up as "app-shell-task-list-tasks-menu-delete".
const QString kMenuPrefix = QStringLiteral("app-shell-task-list-tasks-menu-");
const QString kDeleteConfirm = QStringLiteral("app-shell-task-list-tasks-delete-confirm");
const QString kDeleteCancel = QStringLiteral("app-shell-task-list-tasks-delete-cancel");

// The colour of a control's label (its content item).
QColor labelColor(QQuickItem* control) {
    // The label is reached through the control's dynamic property because its concrete type is not
    // known here. Without a content item the result is an invalid colour, which compares unequal
    // to a valid theme colour.
    auto* label = control->property("contentItem").value<QQuickItem*>();
    return label != nullptr ? label->property("color").value<QColor>() : QColor();
}

// Gives "app-shell-task-row-t2" for "t2". The row's inner parts extend the same identifier, as the
// "-swipeable" lookup in the share anchor test does.
QString rowID(const char* taskID) {
    return QStringLiteral("app-shell-task-row-") + QString::fromLatin1(taskID);
}

// List A ("Home", shown) with the rows the test sets, the same rows' first task in Today; a host
// menu of due-today, assignees (u1, u2), invite-members and delete; batch selection on offer.
// Every perform, deletion, selection begin and reorder is recorded.
class RowMenusScene {
public:
    // An empty `rows` stands for the default t1, t2, t3, so a scene with no rows can't be asked
    // for.
    explicit RowMenusScene(int width = 420, std::vector<TaskListRow> rows = {}) {
        // The rows must be set before inputs() runs, since it copies them into the list page and
        // takes the first for Today. The model comes next because the page scene is built on a
        // reference to it.
        listRows = rows.empty() ? testing::pageRows({"t1", "t2", "t3"}) : std::move(rows);
        model = std::make_unique<TaskListScreenModel>(inputs(), clock);
        scene = std::make_unique<testing::TaskListPageScene>(*model, width, 640);
        model->appeared();
        runtime::runUntilIdle();
        window().renderFrame();
    }
    // The scene goes before the model it refers to. Running the loop here lets work that was
    // queued during teardown finish while the fields the callbacks write to still exist.
    ~RowMenusScene() {
        scene.reset();
        model.reset();
        runtime::runUntilIdle();
    }

    // The callback holds `this`, so an entry must not run after the scene object is gone. It
    // records the ID first and then reads the anchor, which fixes where the anchor pointed at the
    // moment the entry ran.
    TaskListMenuAction entry(const std::string& id, std::vector<TaskListMenuAction> children = {}) {
        return {.id = id,
                .label = labelOf(id),
                .destructive = id == "delete",
                .children = std::move(children),
                .perform = [this, id] {
                    performed.push_back(id);
                    if (shareAnchor != nullptr) {
                        anchorAtPerform = shareAnchor->windowRect();
                    }
                }};
    }
    // "Assignees" matters beyond the menu: it is the title the follow-up dialog is expected to
    // show. Other IDs get a derived label, such as "Entry due-today".
    static std::string labelOf(const std::string& id) {
        if (id == "assignees") {
            return "Assignees";
        }
        if (id == "delete") {
            return "Delete";
        }
        return "Entry " + id;
    }
    // Builds a complete set of inputs from the current fields, so a later change to a field has no
    // effect on the model until update() calls this again.
    TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        made.lists = {{"A", "Home", true}};
        made.listPages.emplace(domain::ListId{"A"}, testing::listPage(listRows));
        // Taking front() requires at least one row, which the constructor ensures. The same task
        // then has a row in both Today and list A, which is why row lookups need a tab.
        made.sections = {{"today", "Today", {listRows.front()}}};
        made.reordering = reordering;
        // The task ID is ignored, so the rows share one menu. It has no "select" entry: that one
        // is added by the screen when batch selection is offered.
        made.menu = [this](const std::string&) {
            return std::vector<TaskListMenuAction>{
                entry("due-today"),
                entry("assignees", {entry("assignee:u1"), entry("assignee:u2")}),
                entry("invite-members"), entry("delete")};
        };
        made.onDelete = [this](const std::string& taskID) { deleted.push_back(taskID); };
        made.onReorder = [this](const IDs& ordered, const std::string& moved) {
            reorders.emplace_back(ordered, moved);
        };
        // The value has to be assigned first, because the lines below write through it.
        made.batchSelection = TaskListBatchSelectionData{};
        made.batchSelection->state.isSelecting = selecting;
        made.batchSelection->state.selectedTaskIDs = selected;
        made.batchSelection->saving = saving;
        made.batchSelection->onBegin = [this](const std::string& taskID) {
            begun.push_back(taskID);
        };
        made.batchSelection->onEnd = [this] { ++ends; };
        made.batchSelection->onAssignees = [this] { ++assigneeChoices; };
        return made;
    }
    // Replaces the inputs as a whole, then lets bindings settle and draws a frame so that item
    // positions and states are current for the next step.
    void update() {
        model->setInputs(inputs());
        runtime::runUntilIdle();
        window().renderFrame();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const {
        return scene->scope.window();
    }
    // Renders first so the count reflects the latest state. The result is a count: tests compare
    // it with 1 to rule out duplicates, or use it as a condition when presence is enough.
    [[nodiscard]] int shown(const QString& identifier) const {
        window().renderFrame();
        return testing::shownCount(window(), identifier);
    }
    // The row of `taskID` on the page of `tab` (the one page, or a column).
    [[nodiscard]] QQuickItem* row(const char* taskID,
                                  const TaskListTab& tab = TaskListTab::list("A")) const {
        window().renderFrame();
        // The search starts at the tab's page, not at the window, so the Today row of t1 is not
        // mistaken for the one in list A.
        QQuickItem* page = scene->page(tab);
        return page == nullptr ? nullptr
                               : testing::TaskListPageScene::findItem(page, rowID(taskID));
    }
    void rightClick(QQuickItem* item) {
        // A failed assertion here leaves only this helper. The calling test records the failure
        // and carries on with its next statement.
        ASSERT_NE(item, nullptr);
        const QPointF point = item->mapToScene({item->width() / 3, item->height() / 2});
        QTest::mouseClick(&window().window(), Qt::RightButton, {}, point.toPoint());
        runtime::runUntilIdle();
    }
    void click(const QString& identifier) {
        window().renderFrame();
        testing::clickIdentified(window(), identifier);
        runtime::runUntilIdle();
    }
    // Presses `item` at its centre, moves past the drag threshold to `y` in `onto` (as far in
    // from its leading edge) and, unless `release` is false, releases there.
    void drag(QQuickItem* item, QQuickItem* onto, double y, bool release = true) {
        window().renderFrame();
        auto* shownWindow = &window().window();
        // Both ends are worked out before the press, so rows that shift during the drag do not
        // move the path.
        const QPoint start = item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
        const QPoint end = onto->mapToScene({onto->width() / 2, y}).toPoint();
        QTest::mousePress(shownWindow, Qt::LeftButton, {}, start);
        // Ten moves let the drag start and then pass over what lies between. Multiplying before
        // dividing makes step 10 land exactly on `end`: from y 20 to y 120 the pointer visits 30,
        // 40 and so on up to 120.
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(shownWindow, start + (end - start) * step / 10);
        }
        // Without a release the button stays down when this returns, and the caller has to release
        // it.
        if (release) {
            QTest::mouseRelease(shownWindow, Qt::LeftButton, {}, end);
        }
        runtime::runUntilIdle();
    }
    // A drag from another application bringing `mime` onto `y` of `onto`.
    void dropFromOutside(QQuickItem* onto, double y, QMimeData& mime) {
        const QPointF point = onto->mapToScene({onto->width() / 2, y});
        // Enter, move and drop are sent in the order a platform drag delivers them. sendEvent
        // handles each one before returning, so events on the stack are enough, and `mime` needs
        // to live only for this call.
        QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window().window(), &enter);
        QDragMoveEvent move(point.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window().window(), &move);
        QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window().window(), &drop);
        runtime::runUntilIdle();
    }
    // A missing item yields an empty string, so a comparison with the expected text fails instead
    // of dereferencing null.
    [[nodiscard]] QString text(const QString& identifier) const {
        QQuickItem* item = window().findByIdentifier(identifier);
        return item != nullptr ? item->property("text").toString() : QString();
    }

    std::vector<TaskListRow> listRows;
    bool reordering = false;
    bool selecting = false;
    bool saving = false;
    // Set by the tests themselves. Clicking a row in selection mode does not change it, because
    // the scene installs no callback that would.
    std::unordered_set<domain::TaskId> selected;
    IDs performed;
    IDs deleted;
    IDs begun;
    std::vector<std::pair<IDs, std::string>> reorders;
    int ends = 0;
    int assigneeChoices = 0;
    // When set, each entry that runs copies this anchor's rectangle into `anchorAtPerform`. The
    // scene does not own it.
    UIPresentationAnchor* shareAnchor = nullptr;
    std::optional<QRectF> anchorAtPerform;
    // Has its default initializer so that it exists before the constructor body hands it to the
    // model. Tests advance it by hand to step through delays.
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::unique_ptr<TaskListScreenModel> model;
    std::unique_ptr<testing::TaskListPageScene> scene;
};

// The wide window matters here, and the menu is checked as a tree: a parent entry opens its
// children, and only the chosen child may be recorded as performed.
TEST(TaskListRowMenusTest, ASecondaryClickShowsTheMenuWithSelectAndASubmenuWhoseChildRuns) {
    // Room for the submenu beside the menu.
    RowMenusScene scene(640);
    scene.rightClick(scene.row("t2"));
    for (const char* id : {"due-today", "assignees", "invite-members", "select", "delete"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(runUntil([&] { return scene.shown(kMenuPrefix + QLatin1String(id)) == 1; }));
    }
    QQuickItem* select = scene.window().findByIdentifier(kMenuPrefix + QStringLiteral("select"));
    QQuickItem* remove = scene.window().findByIdentifier(kMenuPrefix + QStringLiteral("delete"));
    ASSERT_NE(select, nullptr);
    ASSERT_NE(remove, nullptr);
    // Scene coordinates are compared, so this checks that Select is drawn above Delete, whatever
    // the nesting of the items.
    EXPECT_LT(select->mapToScene({0, 0}).y(), remove->mapToScene({0, 0}).y());
    EXPECT_EQ(select->property("text").toString(), QStringLiteral("Select"));
    EXPECT_EQ(labelColor(remove), testing::themeColor(remove, "status.error"));

    scene.click(kMenuPrefix + QStringLiteral("assignees"));
    ASSERT_TRUE(runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("assignee:u2")); }));
    scene.click(kMenuPrefix + QStringLiteral("assignee:u2"));
    // Comparing the whole list also shows that opening the "assignees" submenu did not run that
    // entry's own callback.
    EXPECT_EQ(scene.performed, IDs{"assignee:u2"});
    EXPECT_TRUE(runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("delete")) == 0; }));

    // Each look closes the window's popups: each opens the menu and its submenu again.
    scene.scene->scope.snapshotEachLook(QStringLiteral("context-menu"), [&](const auto&) {
        scene.rightClick(scene.row("t2"));
        ASSERT_TRUE(
            runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("assignees")); }));
        scene.click(kMenuPrefix + QStringLiteral("assignees"));
        ASSERT_TRUE(
            runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("assignee:u1")); }));
    });
    // One press for each level that may be open, the submenu and then the menu. The wait that
    // follows keeps the next right click from meeting a popup that is still closing.
    scene.window().pressKey(Qt::Key_Escape);
    scene.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("delete")) == 0; }));

    // Select does not go through the host's entries: it reports the row's task to the batch
    // selection's begin callback.
    scene.rightClick(scene.row("t2"));
    scene.click(kMenuPrefix + QStringLiteral("select"));
    EXPECT_TRUE(runUntil([&] { return scene.begun == IDs{"t2"}; }));
}

TEST(TaskListRowMenusTest, TheMenuKeyOpensTheMenuAndWhileSelectingNoMenuOpensAtAll) {
    RowMenusScene scene;
    QQuickItem* row = scene.row("t1");
    ASSERT_NE(row, nullptr);
    // Key events go to the focused item, so the row needs focus before the menu key can refer to
    // it.
    row->forceActiveFocus(Qt::TabFocusReason);
    scene.window().pressKey(Qt::Key_Menu);
    EXPECT_TRUE(runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("due-today")); }));
    scene.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(
        runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("due-today")) == 0; }));

    scene.selecting = true;
    scene.update();
    scene.rightClick(scene.row("t1"));
    // Absence can't be waited for, since the count is already 0 before the click has had any
    // effect. The loop is run until idle first, so a menu that was going to open would be there.
    runtime::runUntilIdle();
    EXPECT_EQ(scene.shown(kMenuPrefix + QStringLiteral("due-today")), 0);
    EXPECT_EQ(scene.shown(kMenuPrefix + QStringLiteral("select")), 0);
    EXPECT_TRUE(scene.performed.empty());
}

TEST(TaskListRowMenusTest, DeletingAsksFirstAndOnlyTheConfirmationDeletesOnce) {
    RowMenusScene scene;
    scene.rightClick(scene.row("t1"));
    ASSERT_TRUE(runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("delete")); }));
    scene.click(kMenuPrefix + QStringLiteral("delete"));
    ASSERT_TRUE(runUntil([&] { return scene.shown(kDeleteConfirm) == 1; }));
    EXPECT_TRUE(scene.performed.empty()) << "the entry's own perform never runs";
    EXPECT_EQ(scene.text(QStringLiteral("app-shell-task-list-tasks-delete-title")),
              QStringLiteral("Delete this task?"));
    EXPECT_EQ(scene.text(QStringLiteral("app-shell-task-list-tasks-delete-message")),
              QString::fromUtf8("This can’t be undone."));
    QQuickItem* confirm = scene.window().findByIdentifier(kDeleteConfirm);
    EXPECT_EQ(labelColor(confirm), testing::themeColor(confirm, "status.error"));
    scene.click(kDeleteCancel);
    ASSERT_TRUE(runUntil([&] { return scene.shown(kDeleteConfirm) == 0; }));
    EXPECT_TRUE(scene.deleted.empty());

    // The row's own delete, then Escape.
    QQuickItem* row = scene.row("t1");
    // The Delete key must lead to the same confirmation as the menu entry, and Escape must count
    // as a refusal.
    row->forceActiveFocus(Qt::TabFocusReason);
    scene.window().pressKey(Qt::Key_Delete);
    ASSERT_TRUE(runUntil([&] { return scene.shown(kDeleteConfirm) == 1; }));
    scene.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return scene.shown(kDeleteConfirm) == 0; }));
    // Closing the alert is not enough: the model must also drop the pending task, or it would
    // still hold a deletion nobody confirmed.
    EXPECT_EQ(scene.model->deletingTaskIDText(), QString());
    EXPECT_TRUE(scene.deleted.empty());

    scene.model->requestDelete(QStringLiteral("t1"));
    ASSERT_TRUE(runUntil([&] { return scene.shown(kDeleteConfirm) == 1; }));
    // A look may close the alert. In that case the request is cancelled before it is made again,
    // so the model starts from a clear state even if it still held t1.
    scene.scene->scope.snapshotEachLook(QStringLiteral("delete-alert"), [&](const auto&) {
        if (scene.shown(kDeleteConfirm) == 0) {
            scene.model->cancelDelete();
            scene.model->requestDelete(QStringLiteral("t1"));
        }
        ASSERT_TRUE(runUntil([&] { return scene.shown(kDeleteConfirm) == 1; }));
    });
    scene.click(kDeleteConfirm);
    EXPECT_EQ(scene.deleted, IDs{"t1"});
    EXPECT_TRUE(runUntil([&] { return scene.shown(kDeleteConfirm) == 0; }));
    // Runs whatever is left after the alert has closed, so a second deletion arriving late would
    // show up as a second "t1" in the list.
    runtime::runUntilIdle();
    EXPECT_EQ(scene.deleted, IDs{"t1"});
}

// The dialog a screen reader meets is named by its heading: "Delete this task?", and the row
// menu dialog by the task's title.
TEST(TaskListRowMenusTest, TheDeleteAlertAndTheRowMenuDialogAreNamedByTheirHeadings) {
    // `heading` is the identifier to look up, while `title` is the text expected both on screen
    // and as the dialog's accessible name.
    struct Case {
        const char* name;
        // Opens the dialog at the row "t1".
        std::function<void(RowMenusScene&)> open;
        QString heading;
        QString title;
    };
    const std::vector<Case> cases = {
        {"delete alert",
         [](RowMenusScene& scene) { scene.model->requestDelete(QStringLiteral("t1")); },
         QStringLiteral("app-shell-task-list-tasks-delete-title"),
         QStringLiteral("Delete this task?")},
        {"row menu dialog",
         [](RowMenusScene& scene) {
             scene.model->openRowMenu("t1", "Task t1", TaskListTab::list("A"), l10n::AppLocale::en);
         },
         QStringLiteral("app-shell-task-list-tasks-menu-title"), QStringLiteral("Task t1")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case gets its own scene, so the dialog opened by one case can't satisfy the lookups
        // of the next.
        RowMenusScene scene;
        row.open(scene);
        ASSERT_TRUE(runUntil([&] { return scene.shown(row.heading) == 1; }));
        QQuickItem* heading = scene.window().findByIdentifier(row.heading);
        ASSERT_NE(heading, nullptr);
        // As a screen reader connecting to the open window does.
        QAccessible::setActive(true);
        // The heading is only a part of the popup, so the query is made on the popup item that
        // contains it. The cast is needed because Qt's query takes a non-const object.
        QAccessibleInterface* dialog =
            QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(popupItemOf(heading)));
        ASSERT_NE(dialog, nullptr);

        EXPECT_EQ(dialog->role(), QAccessible::Dialog);
        EXPECT_EQ(dialog->text(QAccessible::Name), row.title);
        EXPECT_EQ(scene.text(row.heading), row.title) << "the heading shows the same";
        QAccessible::setActive(false);
    }
}

TEST(TaskListRowMenusTest, MoreOnTheTodayRowShowsTheDialogThereAndASubmenuFollowsAfterTheDelay) {
    // At this width the model is expected to lay tabs out as columns, which lets both rows of t1
    // be on screen at once. The default width of 420 is used where a single page is enough.
    RowMenusScene scene(960);
    ASSERT_TRUE(scene.model->usesColumns());
    // The shown tab's column leads: with Today shown, Today's and A's columns are both on screen.
    scene.model->selectTab(TaskListTab::today());
    runtime::runUntilIdle();
    scene.window().renderFrame();
    QQuickItem* todayRow = scene.row("t1", TaskListTab::today());
    QQuickItem* listRow = scene.row("t1");
    ASSERT_NE(todayRow, nullptr);
    ASSERT_NE(listRow, nullptr);
    // Focus decides which of the two t1 rows is meant, as Shift+F10 carries no position.
    todayRow->forceActiveFocus(Qt::TabFocusReason);
    scene.window().pressKey(Qt::Key_F10, Qt::ShiftModifier);

    const QString title = QStringLiteral("app-shell-task-list-tasks-menu-title");
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 1; }));
    EXPECT_EQ(scene.text(title), QStringLiteral("Task t1"));
    // Tests a point just inside the title against the page's rectangle in scene coordinates. The
    // title is dereferenced, so this may be called only while the dialog is shown.
    const auto withinPage = [&](const TaskListTab& tab) {
        QQuickItem* page = scene.scene->page(tab);
        const QRectF pageRect = page->mapRectToScene({0, 0, page->width(), page->height()});
        return pageRect.contains(scene.window().findByIdentifier(title)->mapToScene({1, 1}));
    };
    EXPECT_TRUE(withinPage(TaskListTab::today()));
    EXPECT_FALSE(withinPage(TaskListTab::list("A"))) << "not on the list's row of the same task";
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-list-tasks-menu-cancel")), 1);
    scene.scene->scope.snapshotEachLook(QStringLiteral("menu-dialog"), [&](const auto&) {
        // Opens the dialog again, at the Today row, when a look has closed it, so each look is
        // taken with the dialog present.
        if (scene.shown(title) == 0) {
            scene.model->openRowMenu("t1", "Task t1", TaskListTab::today(), l10n::AppLocale::en);
        }
        ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 1; }));
    });

    scene.click(kMenuPrefix + QStringLiteral("assignees"));
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 0; }));
    EXPECT_FALSE(scene.model->menuPresented());
    // The submenu is due 450 clock units after the first dialog closes. At 449 it must still be
    // hidden, and the one further unit brings it up, so both sides of the limit are checked.
    scene.clock->advanceBy(449);
    runtime::runUntilIdle();
    EXPECT_EQ(scene.shown(title), 0);
    scene.clock->advanceBy(1);
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 1; }));
    EXPECT_EQ(scene.text(title), QStringLiteral("Assignees"));
    EXPECT_TRUE(withinPage(TaskListTab::today())) << "at the same row";
    EXPECT_EQ(scene.shown(kMenuPrefix + QStringLiteral("assignee:u1")), 1);
    // The follow-up dialog holds the children alone. An entry from the first level still being
    // shown would mean the two had been merged.
    EXPECT_EQ(scene.shown(kMenuPrefix + QStringLiteral("delete")), 0);

    scene.click(kMenuPrefix + QStringLiteral("assignee:u1"));
    EXPECT_EQ(scene.performed, IDs{"assignee:u1"});
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 0; }));
    EXPECT_FALSE(scene.model->menuPresented()) << "a choice closes it through the row";

    // The two remaining ways out, the Cancel button and Escape, must each clear the model's state
    // and run nothing, which the unchanged `performed` list at the end confirms.
    scene.model->openRowMenu("t2", "Task t2", TaskListTab::list("A"), l10n::AppLocale::en);
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 1; }));
    scene.click(QStringLiteral("app-shell-task-list-tasks-menu-cancel"));
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 0; }));
    EXPECT_FALSE(scene.model->menuPresented());

    scene.model->openRowMenu("t2", "Task t2", TaskListTab::list("A"), l10n::AppLocale::en);
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 1; }));
    scene.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 0; }));
    EXPECT_FALSE(scene.model->menuPresented()) << "Escape cancels";
    EXPECT_EQ(scene.performed, IDs{"assignee:u1"});
}

TEST(TaskListRowMenusTest, InvitingPointsTheShareAnchorAtTheRowBeforeTheEntryRuns) {
    RowMenusScene scene;
    UIPresentationAnchor shared;
    scene.shareAnchor = &shared;
    // The screen's environment and the scene get the same anchor object: the row menu points it at
    // the row, and the entry's callback reads it back.
    Env::of(scene.scene->scope.item(QStringLiteral("app-shell-task-list-screen")))
        ->setActivityShareAnchor(&shared);
    QQuickItem* row = scene.row("t2");
    ASSERT_NE(row, nullptr);
    QQuickItem* swipeable = scene.scene->scope.item(rowID("t2") + QStringLiteral("-swipeable"));
    ASSERT_NE(swipeable, nullptr);
    // Measured before the menu opens and in scene coordinates, to be compared exactly with what
    // the anchor held when the entry ran.
    const QRectF rowRect =
        swipeable->mapRectToScene({0, 0, swipeable->width(), swipeable->height()});

    scene.rightClick(row);
    ASSERT_TRUE(
        runUntil([&] { return scene.shown(kMenuPrefix + QStringLiteral("invite-members")); }));
    scene.click(kMenuPrefix + QStringLiteral("invite-members"));

    EXPECT_EQ(scene.performed, IDs{"invite-members"});
    ASSERT_TRUE(scene.anchorAtPerform.has_value());
    EXPECT_EQ(*scene.anchorAtPerform, rowRect);
    // Two empty rectangles would also be equal, so the height shows that the comparison above was
    // made on a real area.
    EXPECT_GT(rowRect.height(), 0);
}

TEST(TaskListRowMenusTest, ARowDraggedOntoAnothersHalfReportsItsNewPlaceAndANoOpReportsNothing) {
    RowMenusScene scene;
    QQuickItem* first = scene.row("t1");
    QQuickItem* last = scene.row("t3");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);

    // The half of the target decides the side. At 0.75 of t3's height the row lands after it, so
    // t1, t2, t3 becomes t2, t3, t1.
    scene.drag(first, last, last->height() * 0.75);
    EXPECT_EQ(scene.reorders,
              (std::vector<std::pair<IDs, std::string>>{{{"t2", "t3", "t1"}, "t1"}}));

    scene.reorders.clear();
    // The reported order is recorded but not applied, so the rows are still t1, t2, t3. Dropping
    // t3 on the upper quarter of t1 puts it before t1, giving t3, t1, t2.
    scene.drag(scene.row("t3"), scene.row("t1"), scene.row("t1")->height() * 0.25);
    EXPECT_EQ(scene.reorders,
              (std::vector<std::pair<IDs, std::string>>{{{"t3", "t1", "t2"}, "t3"}}));

    scene.reorders.clear();
    // Dropping t2 just after t1, or t1 just before t2, gives the order that is already there, and
    // no report may be made for it.
    scene.drag(scene.row("t2"), scene.row("t1"), scene.row("t1")->height() * 0.75);
    scene.drag(scene.row("t1"), scene.row("t2"), scene.row("t2")->height() * 0.25);
    EXPECT_TRUE(scene.reorders.empty()) << "both leave the task where it is";

    // In flight: the proxy over the target, the row in its place.
    scene.drag(scene.row("t1"), scene.row("t3"), scene.row("t3")->height() * 0.75, false);
    scene.scene->scope.snapshotEachLook(QStringLiteral("drag"));
    // Ends the drag that was left open for the snapshots, so the scene is not torn down with the
    // button held.
    QTest::mouseRelease(&scene.window().window(), Qt::LeftButton);
    runtime::runUntilIdle();
}

TEST(TaskListRowMenusTest, PinnedCompletedAndReorderingRowsNeitherDragNorTakeDrops) {
    TaskListRowViewData pinned = testing::pageRow("x");
    pinned.pinned = true;
    std::vector<TaskListRow> rows = testing::pageRows({"a", "b"}, {"c"});
    // The pinned row goes in front, making the page x, a, b with c completed.
    rows.insert(rows.begin(), std::move(pinned));
    RowMenusScene scene(420, rows);
    // In turn: a pinned row as the source, a completed row as the source, and a pinned row as the
    // target. A y of 2 is close to the target's top edge, in its upper half.
    scene.drag(scene.row("x"), scene.row("b"), scene.row("b")->height() * 0.75);
    scene.drag(scene.row("c"), scene.row("a"), 2);
    scene.drag(scene.row("b"), scene.row("x"), 2);
    EXPECT_TRUE(scene.reorders.empty());
    // An ordinary drag on the same page does work, so the silence above comes from the kind of
    // row. The report includes the pinned x in its place and leaves out the completed c.
    scene.drag(scene.row("b"), scene.row("a"), 2);
    EXPECT_EQ(scene.reorders, (std::vector<std::pair<IDs, std::string>>{{{"x", "b", "a"}, "b"}}));

    // While a reorder is under way, both routes must be closed: dragging, and Alt+Up on a focused
    // row.
    scene.reordering = true;
    scene.update();
    scene.reorders.clear();
    scene.drag(scene.row("a"), scene.row("b"), scene.row("b")->height() * 0.75);
    QQuickItem* row = scene.row("b");
    row->forceActiveFocus(Qt::TabFocusReason);
    scene.window().pressKey(Qt::Key_Up, Qt::AltModifier);
    EXPECT_TRUE(scene.reorders.empty());

    // The same key press now moves b above a, which shows that the flag, and not a missed key
    // event, held it back before.
    scene.reordering = false;
    scene.update();
    scene.row("b")->forceActiveFocus(Qt::TabFocusReason);
    scene.window().pressKey(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(scene.reorders, (std::vector<std::pair<IDs, std::string>>{{{"x", "b", "a"}, "b"}}));
}

TEST(TaskListRowMenusTest, ADragFromOutsideIsRefusedEvenCarryingARowsPayload) {
    RowMenusScene scene;
    QQuickItem* target = scene.row("t3");
    ASSERT_NE(target, nullptr);
    // The first drop carries a task ID as plain text, the second the very key and payload a row's
    // own drag uses. Neither may reorder, so matching data alone does not make a drop acceptable.
    QMimeData text;
    text.setText(QStringLiteral("t1"));
    scene.dropFromOutside(target, target->height() * 0.75, text);
    QMimeData payload;
    payload.setData(QString::fromStdString(MacTaskListRowReordering::dragKey()),
                    QByteArray::fromStdString(MacTaskListRowReordering::dragPayload("t1")));
    scene.dropFromOutside(target, target->height() * 0.75, payload);
    EXPECT_TRUE(scene.reorders.empty());
}

TEST(TaskListRowMenusTest, TheSelectionBarCountsAndItsButtonsFollowTheSelectionAndSaving) {
    RowMenusScene scene;
    scene.selecting = true;
    scene.update();
    const QString count = QStringLiteral("app-shell-task-list-screen-selection-count");
    const QString assignees = QStringLiteral("app-shell-task-list-screen-selection-assignees");
    const QString exit = QStringLiteral("app-shell-task-list-screen-selection-exit");
    ASSERT_TRUE(runUntil([&] { return scene.shown(count) == 1; }));
    // Looks the item up anew at each call, since an update may replace it. The item must exist, so
    // the test first waits for the bar to be shown.
    const auto enabled = [&](const QString& identifier) {
        return scene.window().findByIdentifier(identifier)->isEnabled();
    };
    EXPECT_EQ(scene.text(count), QStringLiteral("0 selected"));
    // With nothing selected there is nobody to assign to, but leaving selection mode must remain
    // possible.
    EXPECT_FALSE(enabled(assignees));
    EXPECT_TRUE(enabled(exit));
    QAccessibleInterface* exitButton =
        QAccessible::queryAccessibleInterface(scene.window().findByIdentifier(exit));
    ASSERT_NE(exitButton, nullptr);
    EXPECT_EQ(exitButton->text(QAccessible::Name), QStringLiteral("End selection"));
    QQuickItem* exitItem = scene.window().findByIdentifier(exit);
    // Keeps the exit button at least 44 by 44, even though its visible symbol may be smaller.
    EXPECT_GE(exitItem->width(), 44);
    EXPECT_GE(exitItem->height(), 44);

    scene.click(rowID("t2"));
    EXPECT_TRUE(scene.performed.empty());
    // The selection is supplied as the host would do it, and the count and the buttons follow only
    // after the update.
    scene.selected = {domain::TaskId{"t2"}};
    scene.update();
    EXPECT_EQ(scene.text(count), QStringLiteral("1 selected"));
    EXPECT_TRUE(enabled(assignees));
    scene.scene->scope.snapshotEachLook(QStringLiteral("selection-bar"));
    scene.click(assignees);
    EXPECT_EQ(scene.assigneeChoices, 1);

    scene.saving = true;
    scene.update();
    EXPECT_FALSE(enabled(assignees));
    EXPECT_FALSE(enabled(exit));
    // The click lands on a disabled button, so the end callback must stay at 0. Once saving is
    // over, the same click brings it to exactly 1.
    scene.click(exit);
    EXPECT_EQ(scene.ends, 0);
    scene.saving = false;
    scene.update();
    scene.click(exit);
    EXPECT_EQ(scene.ends, 1);
}

}  // namespace row_menus_test
}  // namespace quorla::ui
