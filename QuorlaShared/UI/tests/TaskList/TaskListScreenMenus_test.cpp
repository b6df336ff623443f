/*
 * Drives a real TaskListScreenModel through its row menus, delete request and selection bar, with
 * a recording host in place of the app. Menus are built from the host's entries, a choice goes
 * back to the model by id, and the host's lists then show what ran. Work that the model puts off
 * is brought on by running the event loop and, for the submenu's delay, by advancing the fake
 * clock. Tests therefore have to let the loop go idle before they look at deferred results.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListScreenModel.h"

namespace quorla::ui {
namespace screen_menus_test {

using IDs = std::vector<std::string>;
// Fixed so that the built-in entry's label can be compared with the English word.
constexpr l10n::AppLocale kEnglish = l10n::AppLocale::en;

// A host whose menu has the given entries ("assignees" with two assignees below it); every
// entry's perform, deletion and batch selection begin is recorded.
struct MenuHost {
    // Read each time the model asks for a menu, so a changed list shows up in the next menu
    // without new inputs. The two flags below are read in inputs() instead and need a setInputs
    // call to take effect.
    IDs menu{"due-today", "assignees", "delete"};
    bool batchSelection = true;
    bool selecting = false;
    IDs performed;
    IDs deleted;
    IDs begun;
    // The task id of each menu request, which lets a test count how often the host was asked.
    IDs asked;

    // The action holds its own copy of the id but points back at this host, so the host must stay
    // in place and outlive the entries. "delete" gets a recording action too, which is how a test
    // can show that it didn't run.
    TaskListMenuAction entry(const std::string& id, std::vector<TaskListMenuAction> children = {}) {
        return {.id = id,
                .label = "Label " + id,
                .destructive = id == "delete",
                .children = std::move(children),
                .perform = [this, id] { performed.push_back(id); }};
    }
    // Takes a snapshot of batchSelection and selecting, while the callbacks keep pointing at this
    // host and write into its lists whenever the model calls them.
    TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        made.lists = {{"A", "Home", true}};
        made.menu = [this](const std::string& taskID) {
            asked.push_back(taskID);
            std::vector<TaskListMenuAction> entries;
            for (const std::string& id : menu) {
                entries.push_back(id == "assignees"
                                      ? entry(id, {entry("assignee:u1"), entry("assignee:u2")})
                                      : entry(id));
            }
            return entries;
        };
        made.onDelete = [this](const std::string& taskID) { deleted.push_back(taskID); };
        // Without the flag the optional stays empty, which is how the model learns that there is
        // no batch selection and leaves Select out.
        if (batchSelection) {
            made.batchSelection = TaskListBatchSelectionData{};
            made.batchSelection->state.isSelecting = selecting;
            made.batchSelection->onBegin = [this](const std::string& taskID) {
                begun.push_back(taskID);
            };
        }
        return made;
    }

    // Clock and model come last on purpose: members are initialised in the order of declaration,
    // and the model's initialiser calls inputs(), which reads the flags above, and passes the
    // clock. In reverse, the model is destroyed before the lists that its callbacks write to. The
    // shared clock can still be asked after a test resets the model.
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::unique_ptr<TaskListScreenModel> model =
        std::make_unique<TaskListScreenModel>(inputs(), clock);
};

IDs ids(const std::vector<TaskListMenuAction>& actions) {
    IDs made;
    for (const TaskListMenuAction& action : actions) {
        made.push_back(action.id);
    }
    return made;
}

// The same reduction for the entries handed to QML, which are maps. A map without "id" would give
// an empty string here, so it would show up in a comparison.
IDs ids(const QVariantList& entries) {
    IDs made;
    for (const QVariant& entry : entries) {
        made.push_back(entry.toMap().value(QStringLiteral("id")).toString().toStdString());
    }
    return made;
}

TEST(TaskListScreenMenusTest,
     SelectJoinsTheHostsEntriesOnlyWithBatchSelectionAndNotWhileSelecting) {
    MenuHost host;
    EXPECT_EQ(ids(host.model->menuActions("t1", kEnglish)),
              (IDs{"due-today", "assignees", "select", "delete"}));
    // No setInputs is needed here, as the menu callback reads the host's current list.
    host.menu = {"due-today", "assignees"};
    EXPECT_EQ(ids(host.model->menuActions("t1", kEnglish)),
              (IDs{"due-today", "assignees", "select"}));
    EXPECT_EQ(host.model->menuActions("t1", kEnglish).back().label, "Select");

    host.batchSelection = false;
    host.model->setInputs(host.inputs());
    EXPECT_EQ(ids(host.model->menuActions("t1", kEnglish)), (IDs{"due-today", "assignees"}));

    host.batchSelection = true;
    host.selecting = true;
    host.model->setInputs(host.inputs());
    EXPECT_TRUE(host.model->contextMenu(QStringLiteral("t1"), kEnglish).isEmpty());
    host.model->openRowMenu("t1", "Buy milk", TaskListTab::list("A"), kEnglish);
    EXPECT_TRUE(host.model->accessibleMenuEntries().isEmpty()) << "the dialog lists none";
    // Four requests: three menus with batch selection, one of them for the label, and one without
    // it. The context menu and the dialog built while selecting add none.
    EXPECT_EQ(host.asked, (IDs{"t1", "t1", "t1", "t1"}))
        << "asked on every build, never while selecting";
}

// Choosing Select leaves the host uncalled until the event loop runs, and then the host hears the
// task id once. Select is the model's own entry, so no host entry performs.
TEST(TaskListScreenMenusTest, SelectBeginsTheSelectionOnTheNextLoopTurnNotInsideTheClick) {
    MenuHost host;
    const QVariantList menu = host.model->contextMenu(QStringLiteral("t1"), kEnglish);
    ASSERT_EQ(ids(menu), (IDs{"due-today", "assignees", "select", "delete"}));

    host.model->chooseContextMenuEntry(QStringLiteral("t1"), {QStringLiteral("select")}, nullptr,
                                       nullptr);
    EXPECT_TRUE(host.begun.empty());
    runtime::runUntilIdle();
    EXPECT_EQ(host.begun, IDs{"t1"});
    EXPECT_TRUE(host.performed.empty());
}

// A choice is a path of ids from the top of the menu: one id for a top-level entry, two for a
// child such as "assignees" then "assignee:u2". Each id has to be found at its own level, and the
// task has to be the one whose menu was built.
TEST(TaskListScreenMenusTest, TheContextMenuRunsItsEntriesAndSubmenuChildrenByIdentity) {
    MenuHost host;
    const QVariantList menu = host.model->contextMenu(QStringLiteral("t1"), kEnglish);
    const QVariantMap assignees = menu.at(1).toMap();
    EXPECT_EQ(assignees.value(QStringLiteral("identifier")).toString(),
              QStringLiteral("app-shell-task-list-tasks-menu-assignees"));
    EXPECT_EQ(ids(assignees.value(QStringLiteral("children")).toList()),
              (IDs{"assignee:u1", "assignee:u2"}));
    EXPECT_TRUE(menu.at(3).toMap().value(QStringLiteral("destructive")).toBool());

    const auto choose = [&](QStringList path, const char* taskID = "t1") {
        host.model->chooseContextMenuEntry(QString::fromLatin1(taskID), path, nullptr, nullptr);
    };
    choose({QStringLiteral("due-today")});
    choose({QStringLiteral("assignees"), QStringLiteral("assignee:u2")});
    choose({QStringLiteral("assignees")});
    choose({QStringLiteral("assignee:u2")});
    choose({QStringLiteral("due-today")}, "t2");
    choose({QStringLiteral("gone")});
    EXPECT_EQ(host.performed, (IDs{"due-today", "assignee:u2"}))
        << "a submenu itself, a child out of its submenu, another task's menu and an unknown "
           "entry run nothing";
}

// The request is held as a task id that is empty when nothing is asked. Choosing the entry sets
// it, and both cancelling and confirming clear it.
TEST(TaskListScreenMenusTest, DeleteAsksFirstAndOnlyConfirmingDeletesTheTaskStillAsked) {
    MenuHost host;
    QSignalSpy deletions(host.model.get(), &TaskListScreenModel::deletionChanged);
    host.model->contextMenu(QStringLiteral("t1"), kEnglish);
    host.model->chooseContextMenuEntry(QStringLiteral("t1"), {QStringLiteral("delete")}, nullptr,
                                       nullptr);
    EXPECT_EQ(host.model->deletingTaskIDText(), QStringLiteral("t1"));
    EXPECT_TRUE(host.performed.empty()) << "the entry's own perform never runs";
    EXPECT_EQ(deletions.count(), 1);

    host.model->cancelDelete();
    EXPECT_EQ(host.model->deletingTaskIDText(), QString());
    EXPECT_TRUE(host.deleted.empty());

    host.model->requestDelete(QStringLiteral("t1"));
    host.model->confirmDelete();
    EXPECT_EQ(host.deleted, IDs{"t1"});
    EXPECT_EQ(host.model->deletingTaskIDText(), QString());
    host.model->confirmDelete();
    EXPECT_EQ(host.deleted, IDs{"t1"}) << "a confirmation after the request has gone";
    // One signal each for the choice, the cancel, the second request and its confirmation. The
    // confirmation that found no request adds none.
    EXPECT_EQ(deletions.count(), 4);

    // The dialog leads to the same request as the context menu, again without running the entry's
    // own action.
    host.model->openRowMenu("t2", "Call mum", TaskListTab::list("A"), kEnglish);
    host.model->chooseDialogEntry(QStringLiteral("t2"), QStringLiteral("delete"), nullptr, nullptr);
    EXPECT_EQ(host.model->deletingTaskIDText(), QStringLiteral("t2"));
    EXPECT_TRUE(host.performed.empty());
}

TEST(TaskListScreenMenusTest, TheDialogShowsOnlyOnTheRowOfItsTabAndAnyCloseFromThatRowClearsIt) {
    MenuHost host;
    const TaskListTab today = TaskListTab::today();
    const TaskListTab listA = TaskListTab::list("A");
    QSignalSpy changes(host.model.get(), &TaskListScreenModel::menuChanged);
    // This overload takes the tab as its key, "today", and the checks below show that it ends up
    // as the same tab as the typed value.
    host.model->openRowMenu(QStringLiteral("t1"), QStringLiteral("Buy milk"),
                            QStringLiteral("today"), kEnglish);
    EXPECT_TRUE(host.model->dialogPresented("t1", today));
    EXPECT_FALSE(host.model->dialogPresented("t1", listA)) << "the same task in its list";
    EXPECT_EQ(host.model->accessibleMenuTitle(), QStringLiteral("Buy milk"));
    EXPECT_EQ(ids(host.model->accessibleMenuEntries()),
              (IDs{"due-today", "assignees", "select", "delete"}));
    EXPECT_EQ(changes.count(), 1);

    host.model->writeDialogPresented("t1", listA, false);
    host.model->writeDialogPresented("t1", today, true);
    EXPECT_TRUE(host.model->menuPresented()) << "another row's close and a true change nothing";
    // The one write that counts: false, from the row that holds the dialog. With the opening it
    // makes up the two signals expected below.
    host.model->writeDialogPresented("t1", today, false);
    EXPECT_FALSE(host.model->menuPresented());
    EXPECT_EQ(host.model->accessibleMenuTitle(), QStringLiteral("Buy milk")) << "kept";
    EXPECT_EQ(changes.count(), 2);
}

// Choosing "assignees" in the dialog only notes the submenu. The delay starts when the row reports
// the dialog closed, and the submenu opens after 450: still down at 449, up one step later.
TEST(TaskListScreenMenusTest, ASubmenuOpensAtTheSameRowOnceTheDialogHasBeenClosedForTheDelay) {
    MenuHost host;
    const TaskListTab today = TaskListTab::today();
    host.model->openRowMenu("t1", "Buy milk", today, kEnglish);
    host.model->chooseDialogEntry(QStringLiteral("t1"), QStringLiteral("assignees"), nullptr,
                                  nullptr);
    EXPECT_TRUE(host.performed.empty());
    host.clock->advanceBy(1000);
    runtime::runUntilIdle();
    EXPECT_TRUE(host.model->menuPresented()) << "no submenu while the dialog is still up";

    host.model->writeDialogPresented("t1", today, false);
    // The loop runs before the clock moves, so that a wait started by the close is already
    // registered and the 449 counts against it in full.
    runtime::runUntilIdle();
    host.clock->advanceBy(449);
    runtime::runUntilIdle();
    EXPECT_FALSE(host.model->menuPresented());
    host.clock->advanceBy(1);
    runtime::runUntilIdle();
    EXPECT_TRUE(host.model->dialogPresented("t1", today));
    // The submenu is an ordinary dialog on the same row, with the parent entry's label as its
    // title in place of the task's.
    EXPECT_EQ(host.model->accessibleMenuTitle(), QStringLiteral("Label assignees"));
    EXPECT_EQ(ids(host.model->accessibleMenuEntries()), (IDs{"assignee:u1", "assignee:u2"}));

    host.model->chooseDialogEntry(QStringLiteral("t1"), QStringLiteral("assignee:u1"), nullptr,
                                  nullptr);
    EXPECT_EQ(host.performed, IDs{"assignee:u1"});
}

TEST(TaskListScreenMenusTest, ADialogOpenedWithinTheDelayDropsTheSubmenuAndSoDoesTheModelsGoing) {
    MenuHost host;
    const TaskListTab today = TaskListTab::today();
    host.model->openRowMenu("t1", "Buy milk", today, kEnglish);
    host.model->chooseDialogEntry(QStringLiteral("t1"), QStringLiteral("assignees"), nullptr,
                                  nullptr);
    host.model->writeDialogPresented("t1", today, false);
    runtime::runUntilIdle();
    host.clock->advanceBy(200);
    host.model->openRowMenu("t2", "Call mum", TaskListTab::list("A"), kEnglish);
    // The second dialog is closed again so that the check below can tell the two apart: were the
    // first submenu still pending, menuPresented would turn true once the clock is past the delay,
    // 1200 after the first close.
    host.model->writeDialogPresented("t2", TaskListTab::list("A"), false);
    host.clock->advanceBy(1000);
    runtime::runUntilIdle();
    EXPECT_FALSE(host.model->menuPresented()) << "the request was dropped";
    EXPECT_EQ(host.model->accessibleMenuTitle(), QStringLiteral("Call mum"));

    host.model->openRowMenu("t1", "Buy milk", today, kEnglish);
    host.model->chooseDialogEntry(QStringLiteral("t1"), QStringLiteral("assignees"), nullptr,
                                  nullptr);
    host.model->writeDialogPresented("t1", today, false);
    runtime::runUntilIdle();
    // Proves that a wait is pending at this point. Without it the final check would also pass if
    // no wait had ever begun.
    ASSERT_TRUE(host.clock->nextDeadline().has_value());
    // Destroying the model has to end its wait, since a wait that outlived it would later resume
    // for a screen that no longer exists.
    host.model.reset();
    host.clock->advanceBy(1000);
    runtime::runUntilIdle();
    EXPECT_FALSE(host.clock->nextDeadline().has_value()) << "the wait ended with the model";
}

TEST(TaskListScreenMenusTest, TheSelectionBarReadsTheCountAndSavingAndCallsTheHost) {
    MenuHost host;
    int ends = 0;
    int assignees = 0;
    TaskListScreenInputs inputs = host.inputs();
    inputs.batchSelection->state.isSelecting = true;
    inputs.batchSelection->state.selectedTaskIDs = {domain::TaskId{"t1"}, domain::TaskId{"t2"}};
    inputs.batchSelection->onEnd = [&] { ++ends; };
    inputs.batchSelection->onAssignees = [&] { ++assignees; };
    QSignalSpy changes(host.model.get(), &TaskListScreenModel::selectionChanged);
    host.model->setInputs(inputs);
    EXPECT_EQ(host.model->selectedCount(), 2);
    EXPECT_FALSE(host.model->selectionSaving());
    inputs.batchSelection->saving = true;
    host.model->setInputs(inputs);
    host.model->setInputs(inputs);
    EXPECT_TRUE(host.model->selectionSaving());
    // The first setInputs starts the selection and the second turns saving on, so each signals.
    // The third repeats the same values and stays quiet.
    EXPECT_EQ(changes.count(), 2);

    host.model->chooseSelectionAssignees();
    host.model->endSelection();
    EXPECT_EQ(assignees, 1);
    EXPECT_EQ(ends, 1);
}

}  // namespace screen_menus_test
}  // namespace quorla::ui
