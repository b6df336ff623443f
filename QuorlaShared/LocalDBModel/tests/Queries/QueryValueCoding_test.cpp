/*
 * Checks how query inputs, task list states and attachment collections are coded as JSON, and how
 * widget snapshots compare. Small builders make one consistent set of lists, user, workspace, task
 * and comments, and the tests vary one field of it at a time. Where key order matters the tests
 * use ordered_json, which keeps keys as they were written; plain json sorts them. Reading is
 * strict about ids, the workspace and the status, but lets the figures of a collection be absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"
#include "LocalDBModel/Queries/ObserveTaskInputs.h"
#include "LocalDBModel/Queries/WidgetDatabaseSnapshot.h"

namespace quorla::local_db {
namespace {

using domain::testing::vary;
using nlohmann::ordered_json;

// Lists built here differ in nothing but their id, so a test that swaps L1 for L2 shows that the
// id takes part in the comparison.
domain::List listNamed(const char* id) {
    return domain::List{.id = domain::ListId{id},
                        .name = domain::ListName{"Inbox"},
                        .orderKey = domain::OrderKey{"M"},
                        .workspaceId = domain::WorkspaceId{"w"}};
}

const domain::User kUser{.id = domain::UserId{"owner"},
                         .personalWorkspaceId = domain::WorkspaceId{"w"},
                         .workspaceIds = {domain::WorkspaceId{"w"}}};

domain::Workspace team() {
    return domain::testing::workspaceOf(domain::WorkspaceKind::shared,
                                        domain::testing::ownerAndMembers(1));
}

// The task and workspace ids are copied from the task into both the comment and its container, so
// the two levels agree. The created and updated instants differ, so a mix-up of the two would show
// after a round trip.
domain::TaskComments commentsOf(const domain::Task& task) {
    return domain::TaskComments{
        .comments = {domain::Comment{.authorUserId = domain::UserId{"owner"},
                                     .createdAt = domain::Instant{10, 1},
                                     .id = domain::CommentId{"c1"},
                                     .taskId = task.id,
                                     .text = domain::CommentText{"hi"},
                                     .updatedAt = domain::Instant{11, 2},
                                     .workspaceId = task.workspaceId}},
        .taskId = task.id,
        .workspaceId = task.workspaceId};
}

// The second list is the selected one, so taking the first by mistake would be noticed. The
// workspace figures stay at their default, which is what lets queryCodingFigures serve as a
// changed value later.
LocalReadyTaskListState readyState() {
    const domain::Task task = domain::testing::fullTask();
    return LocalReadyTaskListState{.lists = {listNamed("L1"), listNamed("L2")},
                                   .selectedList = listNamed("L2"),
                                   .tasks = {task},
                                   .taskComments = {commentsOf(task)},
                                   .user = kUser,
                                   .workspace = team()};
}

TEST(ObserveTaskInputsTest, CodeBothIdsAndNeedBothMembers) {
    const ObserveTasksInput tasks{.listId = domain::ListId{"L"},
                                  .workspaceId = domain::WorkspaceId{"w"}};
    const ObserveTaskInput task{.taskId = domain::TaskId{"t"},
                                .workspaceId = domain::WorkspaceId{"w"}};

    // Both sides are compared as parsed values, so this fixes the member names and values but not
    // the order in which they are written.
    EXPECT_EQ(nlohmann::json(tasks), nlohmann::json::parse(R"({"listId":"L","workspaceId":"w"})"));
    EXPECT_EQ(nlohmann::json(task), nlohmann::json::parse(R"({"taskId":"t","workspaceId":"w"})"));
    domain::testing::expectEveryFieldCounts(
        tasks, {vary("listId", &ObserveTasksInput::listId, domain::ListId{"L2"}),
                vary("workspaceId", &ObserveTasksInput::workspaceId, domain::WorkspaceId{"w2"})});
    domain::testing::expectEveryFieldCounts(
        task, {vary("taskId", &ObserveTaskInput::taskId, domain::TaskId{"t2"}),
               vary("workspaceId", &ObserveTaskInput::workspaceId, domain::WorkspaceId{"w2"})});
    // Each text lacks one of the two ids: the first has no workspaceId, the second no listId.
    // Neither may fall back to an empty id.
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"taskId":"t"})").get<ObserveTaskInput>());
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"workspaceId":"w"})").get<ObserveTasksInput>());
}

// Holds one finite and one unlimited limit, so both forms pass through whatever codes these
// figures.
LocalWorkspaceFigures queryCodingFigures() {
    LocalWorkspaceFigures figures{.attachmentBytesUsed = 5, .limits = {}};
    figures.limits.values.emplace("a", domain::WorkspaceLimitValue::finite(3));
    figures.limits.values.emplace("b", domain::WorkspaceLimitValue::unlimited());
    return figures;
}

TEST(LocalInitialTaskListStateTest, EveryFieldOfTheReadyStateCounts) {
    domain::Task other = domain::testing::minimalTask();
    // Each replacement has to differ from what readyState builds. For example, the lists shrink
    // from L1 and L2 to L2 alone, the selection moves from L2 to L1, and the comments become
    // empty.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        readyState(),
        {vary("lists", &LocalReadyTaskListState::lists, {listNamed("L2")}),
         vary("selectedList", &LocalReadyTaskListState::selectedList, listNamed("L1")),
         vary("tasks", &LocalReadyTaskListState::tasks, {other}),
         vary("taskComments", &LocalReadyTaskListState::taskComments, {}),
         vary("user", &LocalReadyTaskListState::user,
              domain::User{
                  .id = domain::UserId{"u2"}, .personalWorkspaceId = {}, .workspaceIds = {}}),
         vary("workspace", &LocalReadyTaskListState::workspace,
              domain::testing::workspaceOf(domain::WorkspaceKind::personal,
                                           domain::testing::ownerAndMembers(0))),
         vary("workspaceFigures", &LocalReadyTaskListState::workspaceFigures,
              queryCodingFigures())});
}

TEST(LocalInitialTaskListStateTest, CodesItsStatusWithThePayloadBesideIt) {
    // The keys are listed in the order they must be written. The user is what the state's user()
    // must return, with nullopt for states that carry none.
    struct Case {
        const char* name;
        LocalInitialTaskListState state;
        std::vector<std::string> keys;
        std::optional<domain::User> user;
    };
    // The order of the rows matters: the statuses collected in the loop are compared with a fixed
    // list at the end, so a new row needs its status at the same position there.
    const std::vector<Case> cases{
        {"loading", LocalInitialTaskListState::loading(), {"status"}, std::nullopt},
        {"no account", LocalInitialTaskListState::noAccount(), {"status"}, std::nullopt},
        {"no workspaces",
         LocalInitialTaskListState::noWorkspaces(kUser),
         {"status", "user"},
         kUser},
        {"ready",
         LocalInitialTaskListState::ready(readyState()),
         {"status", "lists", "selectedList", "tasks", "taskComments", "user", "workspace",
          "workspaceFigures"},
         kUser},
    };
    std::vector<std::string> statuses;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The conversion goes to ordered_json because the key comparison below depends on writing
        // order. The ready row expects workspaceFigures even though readyState sets none, so
        // default figures are written too.
        const ordered_json coded = each.state;
        std::vector<std::string> keys;
        for (const auto& item : coded.items()) {
            keys.push_back(item.key());
        }
        statuses.push_back(coded.at("status").get<std::string>());

        EXPECT_EQ(keys, each.keys);
        // Going through dump and parse shows that the state survives as text, not just as a JSON
        // value in memory.
        EXPECT_EQ(ordered_json::parse(coded.dump()).get<LocalInitialTaskListState>(), each.state);
        EXPECT_EQ(each.state.user(), each.user);
    }
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"LOADING", "NO_ACCOUNT", "NO_WORKSPACES", "READY"}));
    // These two states carry nothing besides their status, so equality has to compare the status
    // itself and not just the payload.
    EXPECT_NE(LocalInitialTaskListState::loading(), LocalInitialTaskListState::noAccount());
}

TEST(LocalInitialTaskListStateTest, RefusesAnUnknownStatus) {
    // The exception is caught by hand because its message is checked too. If decoding succeeds,
    // FAIL records the failure and leaves the test.
    try {
        static_cast<void>(
            ordered_json::parse(R"({"status":"SYNCING"})").get<LocalInitialTaskListState>());
        FAIL() << "decoded an unknown status";
    } catch (const nlohmann::json::exception& error) {
        // The library puts its own prefix with the exception name and id before the message, so
        // just the ending is compared.
        EXPECT_TRUE(std::string(error.what()).ends_with("Invalid initial task list status"))
            << error.what();
    }
}

TEST(LocalWorkspaceAttachmentCollectionTest, CodesWorkspaceListsAndTasksInThatOrder) {
    const LocalWorkspaceAttachmentCollection collection{
        .workspace = team(), .lists = {listNamed("L1")}, .tasks = {domain::testing::fullTask()}};
    const ordered_json coded = collection;
    std::vector<std::string> keys;
    for (const auto& item : coded.items()) {
        keys.push_back(item.key());
    }

    // The figures key is written although the collection above never sets it.
    EXPECT_EQ(keys, (std::vector<std::string>{"workspace", "lists", "tasks", "figures"}));
    domain::testing::expectEveryFieldCounts<ordered_json>(
        collection,
        {vary("workspace", &LocalWorkspaceAttachmentCollection::workspace,
              domain::testing::workspaceOf(domain::WorkspaceKind::personal,
                                           domain::testing::ownerAndMembers(0))),
         vary("lists", &LocalWorkspaceAttachmentCollection::lists, {}),
         vary("tasks", &LocalWorkspaceAttachmentCollection::tasks,
              {domain::testing::minimalTask()}),
         vary("figures", &LocalWorkspaceAttachmentCollection::figures, queryCodingFigures())});
    // Lists and tasks are present but empty, so the missing workspace is what makes the reading
    // fail.
    EXPECT_ANY_THROW(ordered_json::parse(R"({"lists":[],"tasks":[]})")
                         .get<LocalWorkspaceAttachmentCollection>());
    // Written before the figures were kept: none published.
    ordered_json older = collection;
    // The collection has default figures, so erasing the key and reading it back must give an
    // equal value. Making the key required would break reading of such stored text.
    older.erase("figures");
    EXPECT_EQ(older.get<LocalWorkspaceAttachmentCollection>(), collection);
}

// Builds a new value on each call, so tests can alter one copy and compare it with another that
// was built separately.
WidgetDatabaseSnapshot widgetSnapshot() {
    return WidgetDatabaseSnapshot{
        .userID = domain::UserId{"owner"},
        .personalWorkspaceID = domain::WorkspaceId{"w"},
        .workspaces = {WidgetWorkspaceSnapshot{.workspace = team(),
                                               .lists = {listNamed("L1")},
                                               .tasks = {domain::testing::minimalTask()}}}};
}

TEST(WidgetDatabaseSnapshotTest, EqualityComparesEveryField) {
    // The count must match the number of changes below: a copy left unchanged would equal the
    // original and fail the loop.
    std::vector<WidgetDatabaseSnapshot> changed(5, widgetSnapshot());
    changed[0].userID = domain::UserId{"other"};
    // Compares an id that is set with one that is absent, not two different ids.
    changed[1].personalWorkspaceID.reset();
    // From here on the changes lie inside the nested workspace snapshot, so equality has to reach
    // into the elements and not stop at the number of workspaces.
    changed[2].workspaces.front().workspace.name = "Renamed";
    changed[3].workspaces.front().lists.clear();
    changed[4].workspaces.front().tasks.clear();

    EXPECT_EQ(widgetSnapshot(), widgetSnapshot());
    for (std::size_t index = 0; index < changed.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NE(changed[index], widgetSnapshot());
    }
}

}  // namespace
}  // namespace quorla::local_db
