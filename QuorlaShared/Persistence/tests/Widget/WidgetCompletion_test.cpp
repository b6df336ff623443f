/*
 * Tests how a task is completed from the widget and how its outbox entry moves on from there.
 * completeWidgetTask marks the task and stores the mutation in flight under a lease,
 * prepareWidgetTaskMutation hands that entry out again under the same lease or claims a queued
 * one, and retryWidgetTaskMutation puts it back in the queue. The tests start from the fixture's
 * account with the open task "t-1", arrange special cases by SQL through the pool, call the
 * driver, and then check the rows and the callback counters. Because setting up raises those
 * counters too, they are cleared before the calls that are being counted.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Widget/WidgetCompletionError.h"
#include "Persistence/testing/OutboxRowInserts.h"
#include "SyncContract/testing/TaskMutationSamples.h"
#include "Widget/WidgetAccountFixture.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;
using local_db::TaskOutboxDelivery;
using local_db::WidgetTaskMutationLease;

// Owner and expiry are both part of the comparison when an entry is prepared or retried, so the
// tests make a foreign lease by changing just one of them, the expiry by a single millisecond.
const WidgetTaskMutationLease kLease{.ownerToken = "owner-1",
                                     .expiresAtMilliseconds = 1800000000000};
const TaskOutboxDelivery kLeased{local_db::WidgetDelivery{kLease}};
const TaskOutboxDelivery kQueued{local_db::QueuedDelivery{}};

// The mutation that completing "t-1" is expected to store, with one status command. Nothing but
// the operation id varies, so whole entries can be compared with it.
sync::TaskMutation completionOf(const std::string& operationId) {
    return sync::testing::taskMutation(
        operationId, "t-1", {sync::SetTaskStatusCommand{.status = domain::TaskStatus::completed}},
        "w-1");
}

class WidgetCompletionTest : public testing::WidgetAccountFixture {
protected:
    void SetUp() override {
        WidgetAccountFixture::SetUp();
        storeAccount();
        storeRow(openTask("t-1"));
        // Cleared last, because storing the account and the task may already have called the hook
        // and the subscriber.
        hookCalls = 0;
        notifications = 0;
    }

    std::optional<sync::InFlightTaskOutboxEntry> complete(
        const std::string& taskId, const WidgetTaskMutationLease& lease = kLease) {
        return driver.completeWidgetTask(domain::UserId{"u-1"}, domain::WorkspaceId{"w-1"},
                                         domain::TaskId{taskId}, sync::LocalOperationId{"op-1"},
                                         lease);
    }

    // With `claimQueued` false this asks for an entry already in flight under `lease`; with true
    // it claims an entry that is still queued. The two do not overlap: claiming an entry that is
    // in flight gives none, even under its own lease.
    std::optional<sync::InFlightTaskOutboxEntry> prepare(
        const std::string& operationId, const WidgetTaskMutationLease& lease = kLease,
        bool claimQueued = false) {
        return driver.prepareWidgetTaskMutation(sync::LocalOperationId{operationId}, lease,
                                                claimQueued);
    }

    // A list mutation of `workspaceId` in the list outbox under `sequence`.
    void storeListOutboxRow(const std::string& workspaceId, std::int64_t sequence) {
        // The sequence is part of the operation id, so rows stored under different sequences in
        // one test also have different ids.
        const auto row = local_db::testing::listOutboxRow(
            local_db::testing::listMutation(
                "op-list-" + std::to_string(sequence), "l-1",
                {sync::RenameListCommand{.name = domain::ListName{"Renamed"}}}, workspaceId),
            sequence);
        pool->write([&](SqlConnection& writer) { testing::insertListOutboxRow(writer, row); });
    }
};

TEST_F(WidgetCompletionTest, CompletesTheTaskInFlightUnderTheLeaseFromItsOwnPool) {
    // A second pool and driver on the same database file, with a hook and a subscriber of their
    // own. The fixture's driver stays open beside them, so the test can tell which of the two
    // drivers calls back.
    auto widgetPool = std::make_shared<SqlConnectionPool>(folder.file());
    int widgetHookCalls = 0;
    SqlAccountDriver widgetDriver{widgetPool, [&widgetHookCalls] { ++widgetHookCalls; }};
    int widgetNotifications = 0;
    const auto widgetSubscription =
        widgetDriver.subscribe([&widgetNotifications] { ++widgetNotifications; });

    const auto entry = widgetDriver.completeWidgetTask(
        domain::UserId{"u-1"}, domain::WorkspaceId{"w-1"}, domain::TaskId{"t-1"},
        sync::LocalOperationId{"op-1"}, kLease);

    EXPECT_EQ(entry, sync::InFlightTaskOutboxEntry{completionOf("op-1")});
    const auto outbox = readOutbox();
    ASSERT_EQ(outbox.size(), 1U);
    EXPECT_EQ(outbox[0].entry,
              (sync::PendingOutboxEntry{completionOf("op-1"), sync::OutboxStatus::inFlight}));
    EXPECT_EQ(outbox[0].delivery, kLeased);
    // The stored texts are checked beside the decoded entry, since a decoder and an encoder that
    // changed together would still agree with each other.
    EXPECT_EQ(scalar("SELECT state || ' ' || json_extract(tagged_payload, '$.delivery.kind') FROM "
                     "outbox"),
              SQLiteValue::text("IN_FLIGHT WIDGET"));
    // In SQL, || gives NULL as soon as one operand is NULL. completed_at_seconds is expected to be
    // NULL after the completion, so it goes through quote(), which yields the text 'NULL' and
    // keeps the rest readable. The task also carries the sequence of its outbox row, which ties
    // the two rows together.
    EXPECT_EQ(scalar("SELECT status || ' ' || quote(completed_at_seconds) || ' ' || "
                     "local_completion_sequence FROM tasks WHERE id = 't-1'"),
              SQLiteValue::text("COMPLETED NULL " + std::to_string(outbox[0].sequence)));
    // The child row must survive the rewriting of its task.
    EXPECT_EQ(count("SELECT COUNT(*) FROM subtasks WHERE task_id = 't-1'"), 1);
    // One completion calls the hook twice but the subscriber once. The subscribers of the
    // fixture's driver hear nothing, although the file is the same, because a subscription belongs
    // to the driver it was made on.
    EXPECT_EQ(widgetHookCalls, 2);
    EXPECT_EQ(widgetNotifications, 1);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(commentNotifications, 0);
}

// A completion writes the row anew from the task and does not just set its status. The search
// columns of "t-2" are made wrong beforehand and must come out equal to those of "t-1", which were
// left as stored.
TEST_F(WidgetCompletionTest, WritesTheRowAsTheConverterDoesWhateverElseTheStoredRowHeld) {
    // "t-2" is "t-1" under another id, its search columns folded some other way.
    storeRow(openTask("t-2"));
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "UPDATE tasks SET title_normalized = 'folded before', note_normalized = NULL WHERE id "
            "= 't-2'");
    });
    const auto rowOf = [this](const std::string& taskId) {
        return pool->read([&](SqlConnection& reader) {
            return reader.fetchOne("SELECT * FROM tasks WHERE id = ?", {boundText(taskId)});
        });
    };

    // The driver is called directly because both tasks are completed in one test and each needs
    // its own operation id, "op-t-1" and "op-t-2"; complete() uses "op-1" for whatever task it
    // gets.
    for (const std::string taskId : {"t-1", "t-2"}) {
        ASSERT_TRUE(driver
                        .completeWidgetTask(domain::UserId{"u-1"}, domain::WorkspaceId{"w-1"},
                                            domain::TaskId{taskId},
                                            sync::LocalOperationId{"op-" + taskId}, kLease)
                        .has_value());
    }

    const auto canonical = rowOf("t-1");
    const auto rewritten = rowOf("t-2");
    ASSERT_TRUE(canonical && rewritten);
    EXPECT_EQ(canonical->value("status"), SQLiteValue::text("COMPLETED"));
    // Going through the column names of the row itself brings a column added to the table later
    // into the comparison without a change here.
    for (const auto& column : canonical->columnNames()) {
        // These two columns differ between the tasks by nature: the id is the key, and each
        // completion has its own outbox row. The sequence is compared with that row in the next
        // loop.
        if (column != "id" && column != "local_completion_sequence") {
            SCOPED_TRACE(column);
            EXPECT_EQ(rewritten->value(column), canonical->value(column));
        }
    }
    for (const std::string taskId : {"t-1", "t-2"}) {
        EXPECT_EQ(scalar("SELECT local_completion_sequence FROM tasks WHERE id = '" + taskId + "'"),
                  scalar("SELECT sequence FROM outbox WHERE task_id = '" + taskId + "'"));
    }
    // The search index followed the columns written again (rank 1: checked against the rows).
    EXPECT_NO_THROW(pool->write([](SqlConnection& writer) {
        // In FTS5, an insert into the column named like the table is a command and stores no row.
        // This one fails when the index and the content disagree, so the absence of an exception
        // is the result being tested.
        writer.execute("INSERT INTO task_search (task_search, rank) VALUES ('integrity-check', 1)");
    }));
}

TEST_F(WidgetCompletionTest, ACompletedTaskGivesNoneWritesNothingAndStillNotifies) {
    storeRow(completedTask("t-2", false));
    // Its child rows are not even read.
    pool->write([](SqlConnection& writer) {
        // 7 does not read as a completed flag, so a completion that loaded the subtasks would come
        // upon a row it cannot use.
        writer.execute("UPDATE subtasks SET completed = 7 WHERE task_id = 't-2'");
    });
    notifications = 0;

    // An already completed task is an ordinary outcome and not an error. The call returns none
    // without throwing and the subscriber is still called once, whereas the refusals further down
    // throw and call no subscriber.
    EXPECT_EQ(complete("t-2"), std::nullopt);

    EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 0);
    // quote() makes this stricter than a plain select: a missing task row would give a real NULL
    // and not the text 'NULL'.
    EXPECT_EQ(scalar("SELECT quote(local_completion_sequence) FROM tasks WHERE id = 't-2'"),
              SQLiteValue::text("NULL"));
    EXPECT_EQ(notifications, 1);
}

TEST_F(WidgetCompletionTest, LeasesThatAreNotValidFailBeforeAnyStatement) {
    // Each lease breaks one rule: the owner must not be empty, and the expiry must be positive,
    // whole, finite and below 2^53. The last value is 2^53 itself, 9007199254740992. From there on
    // a double can no longer hold every whole number, since 2^53 + 1 rounds back to 2^53, and two
    // different expiries could compare as equal.
    const std::vector<WidgetTaskMutationLease> leases{
        {.ownerToken = "", .expiresAtMilliseconds = 1800000000000},
        {.ownerToken = "owner-1", .expiresAtMilliseconds = 0},
        {.ownerToken = "owner-1", .expiresAtMilliseconds = 1.5},
        {.ownerToken = "owner-1", .expiresAtMilliseconds = -1000},
        {.ownerToken = "owner-1", .expiresAtMilliseconds = std::numeric_limits<double>::infinity()},
        {.ownerToken = "owner-1", .expiresAtMilliseconds = std::nan("")},
        {.ownerToken = "owner-1", .expiresAtMilliseconds = 9007199254740992.0}};
    // Any statement would now fail with the access layer's error instead.
    pool->write([](SqlConnection& writer) {
        // The tables named here are ones the calls below depend on: a completion looks up the
        // user, and both calls work on the outbox.
        writer.execute("DROP TABLE users");
        writer.execute("DROP TABLE outbox");
    });
    for (const auto& lease : leases) {
        SCOPED_TRACE("\"" + lease.ownerToken + "\" " + std::to_string(lease.expiresAtMilliseconds));

        EXPECT_EQ(thrownBy<WidgetCompletionError>([&] { return complete("t-1", lease); }),
                  WidgetCompletionError::invalidLease);
        EXPECT_EQ(thrownBy<WidgetCompletionError>([&] { return prepare("op-1", lease, true); }),
                  WidgetCompletionError::invalidLease);
    }
    // The hook, which a successful completion does call, is not reached either.
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(WidgetCompletionTest, AnUpdateThatChangesNoRowFailsAndWritesNothing) {
    pool->write([](SqlConnection& writer) {
        // RAISE(IGNORE) in a BEFORE trigger skips the row without an error, so the UPDATE succeeds
        // and changes nothing. The driver can notice this only from the number of changed rows or
        // by reading again. If it went on, the outbox would hold a completion for a task that is
        // still open.
        writer.execute(
            "CREATE TRIGGER skip_task_updates BEFORE UPDATE ON tasks BEGIN SELECT RAISE(IGNORE); "
            "END");
    });

    EXPECT_EQ(thrownBy<local_db::LocalRepositoryWriteError>([&] { return complete("t-1"); }),
              local_db::LocalRepositoryWriteError::transactionFailed());

    EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 0);
    EXPECT_EQ(notifications, 0);
}

// One way for a completion to be refused. `statements` run in order, in a single write, before the
// completion of "t-1". `name` becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores, as GoogleTest requires.
struct RefusalCase {
    std::string name;
    std::vector<std::string> statements;
    WidgetCompletionError error;
};

class WidgetCompletionRefusalTest : public WidgetCompletionTest,
                                    public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WidgetCompletionRefusalTest, RefusesInOrderAndLeavesTheTaskOpen) {
    pool->write([](SqlConnection& writer) {
        for (const auto& statement : GetParam().statements) {
            writer.execute(statement);
        }
    });

    EXPECT_EQ(thrownBy<WidgetCompletionError>([&] { return complete("t-1"); }), GetParam().error);

    // A refusal must leave neither half of the completion behind: no outbox row without a
    // completed task, no completed task without an outbox row, and no call to the subscriber.
    EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks WHERE status = 'COMPLETED'"), 0);
    EXPECT_EQ(notifications, 0);
}

// Cases that delete several rows fix the order of the checks. With user, workspace and task all
// gone the answer is accountUnavailable; with access and task gone it is workspaceLeft; with task
// and list gone it is taskMissing. So the user comes first, then the workspace, then the task,
// then the list. An access row alone is not enough for the workspace: its row must exist and its
// memberships must name the user, which the change to 'u-9' takes away.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetCompletionRefusalTest,
    ::testing::Values(RefusalCase{.name = "NoUserRowBeforeAnythingElse",
                                  .statements = {"DELETE FROM users", "DELETE FROM workspaces",
                                                 "DELETE FROM tasks"},
                                  .error = WidgetCompletionError::accountUnavailable},
                      RefusalCase{
                          .name = "NoAccessRow",
                          .statements = {"DELETE FROM user_workspace_access", "DELETE FROM tasks"},
                          .error = WidgetCompletionError::workspaceLeft},
                      RefusalCase{.name = "NoWorkspaceRow",
                                  .statements = {"DELETE FROM workspaces"},
                                  .error = WidgetCompletionError::workspaceLeft},
                      RefusalCase{.name = "NoLongerAMember",
                                  .statements = {"UPDATE memberships SET user_id = 'u-9'"},
                                  .error = WidgetCompletionError::workspaceLeft},
                      RefusalCase{.name = "NoTaskRowBeforeTheList",
                                  .statements = {"DELETE FROM tasks", "DELETE FROM lists"},
                                  .error = WidgetCompletionError::taskMissing},
                      RefusalCase{.name = "ListDeleted",
                                  .statements = {"DELETE FROM lists"},
                                  .error = WidgetCompletionError::listDeleted}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(WidgetCompletionTest, PreparesTheLeasedEntryOnlyUnderTheSameLease) {
    ASSERT_TRUE(complete("t-1").has_value());
    // The completion has just raised the counters, and the expectations at the end are about the
    // calls to prepare alone.
    hookCalls = 0;
    notifications = 0;
    struct Case {
        std::string name;
        WidgetTaskMutationLease lease;
        bool claimQueued;
        bool prepared;
    };
    const std::vector<Case> cases{
        {.name = "same lease", .lease = kLease, .claimQueued = false, .prepared = true},
        {.name = "other owner",
         .lease = {.ownerToken = "owner-2", .expiresAtMilliseconds = 1800000000000},
         .claimQueued = false,
         .prepared = false},
        {.name = "expiry one millisecond later",
         .lease = {.ownerToken = "owner-1", .expiresAtMilliseconds = 1800000000001},
         .claimQueued = false,
         .prepared = false},
        {.name = "claiming a queued entry",
         .lease = kLease,
         .claimQueued = true,
         .prepared = false},
    };
    // The cases share one stored entry and nothing is restored between them. That works because
    // preparing an entry in flight leaves it as it is, whether the lease fits or not.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);

        const auto entry = prepare("op-1", testCase.lease, testCase.claimQueued);

        EXPECT_EQ(entry, testCase.prepared
                             ? std::optional(sync::InFlightTaskOutboxEntry{completionOf("op-1")})
                             : std::nullopt);
    }
    // An operation id that is not in the outbox gives none, like a lease that does not fit, and
    // does not throw.
    EXPECT_EQ(prepare("op-unknown"), std::nullopt);
    ASSERT_EQ(readOutbox().size(), 1U);
    EXPECT_EQ(readOutbox()[0].delivery, kLeased);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(notifications, 0);
}

// Entries of one workspace go out in sequence order, counted across the task outbox and the list
// outbox together. Another workspace has an order of its own, so its pending rows do not hold this
// one back.
TEST_F(WidgetCompletionTest, EarlierMutationsOfTheWorkspaceInEitherOutboxHoldTheEntryBack) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        bool prepared;
    };
    // The arranged rows take sequence 1 and are stored before the completion, so the completion is
    // given a later one.
    const std::vector<Case> cases{
        {.name = "earlier list mutation of the workspace",
         .arrange = [this] { storeListOutboxRow("w-1", 1); },
         .prepared = false},
        {.name = "earlier task mutation of the workspace",
         .arrange = [this] { storeOutboxRow(completionOf("op-0"), 1); },
         .prepared = false},
        {.name = "earlier list mutation of another workspace",
         .arrange = [this] { storeListOutboxRow("w-2", 1); },
         .prepared = true},
        {.name = "nothing earlier", .arrange = [] {}, .prepared = true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Rows left from the case before would count as earlier mutations, and a task that is
        // still completed would make complete() return none, so both are put back first.
        pool->write([](SqlConnection& writer) {
            writer.execute("DELETE FROM outbox");
            writer.execute("DELETE FROM list_outbox");
            writer.execute("UPDATE tasks SET status = 'OPEN'");
        });
        testCase.arrange();
        ASSERT_TRUE(complete("t-1").has_value());
        // A later mutation never holds it back.
        storeListOutboxRow(
            "w-1",
            std::get<std::int64_t>(
                scalar("SELECT sequence + 1 FROM outbox WHERE local_operation_id = 'op-1'").value));

        // The list row just stored has the completion's sequence plus one, for example 3 after a
        // completion at 2. The cases that expect an entry therefore also show that sequences are
        // compared, and that a pending row alone does not block.
        EXPECT_EQ(prepare("op-1").has_value(), testCase.prepared);
    }
}

TEST_F(WidgetCompletionTest, ClaimsAQueuedEntryUnderTheLeaseWhenNothingEarlierIsPending) {
    const auto first = sync::testing::taskMutation("op-q1", "t-1", {sync::DeleteTaskCommand{}});
    // Copied so that the two mutations differ in nothing but their id and, once stored, their
    // sequence.
    auto second = first;
    second.localOperationId = sync::LocalOperationId{"op-q2"};
    storeOutboxRow(first, 1);
    storeOutboxRow(second, 2);

    // The later entry is asked for first, while "op-q1" is still queued before it. It is refused,
    // and the refusal must not change it: further down it is still queued.
    EXPECT_EQ(prepare("op-q2", kLease, true), std::nullopt);
    EXPECT_EQ(prepare("op-q1", kLease, true), sync::InFlightTaskOutboxEntry{first});

    const auto outbox = readOutbox();
    ASSERT_EQ(outbox.size(), 2U);
    EXPECT_EQ(outbox[0].entry.state, sync::OutboxStatus::inFlight);
    EXPECT_EQ(outbox[0].delivery, kLeased);
    EXPECT_EQ(outbox[1].entry.state, sync::OutboxStatus::queued);
    EXPECT_EQ(outbox[1].delivery, kQueued);
    // Claimed, it is held under the lease like a completion of the widget.
    EXPECT_EQ(prepare("op-q1"), sync::InFlightTaskOutboxEntry{first});
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(notifications, 0);
}

TEST_F(WidgetCompletionTest, RetryQueuesTheEntryOnlyUnderTheSameLease) {
    ASSERT_TRUE(complete("t-1").has_value());
    // Sequence 50 puts this row after the completion, so in readOutbox() index 0 is "op-1" and
    // index 1 is "op-app".
    storeOutboxRow(sync::testing::taskMutation("op-app", "t-9", {sync::DeleteTaskCommand{}}), 50);
    pool->write([](SqlConnection& writer) {
        // The state is a column while the delivery sits inside the JSON payload, so both are
        // changed to make an entry that the app has in flight. Without json(), json_set would
        // store the new delivery as a string and not as an object.
        writer.execute(
            "UPDATE outbox SET state = 'IN_FLIGHT', tagged_payload = json_set(tagged_payload, "
            "'$.delivery', json('{\"kind\":\"APP\"}')) WHERE local_operation_id = 'op-app'");
    });
    hookCalls = 0;
    notifications = 0;

    // Three retries without the right to the entry: one that the app is delivering, one with
    // another owner, and one with an expiry a millisecond too early. None of them throws; they
    // leave the rows as they were.
    driver.retryWidgetTaskMutation(sync::LocalOperationId{"op-app"}, kLease);
    driver.retryWidgetTaskMutation(
        sync::LocalOperationId{"op-1"},
        {.ownerToken = "owner-2", .expiresAtMilliseconds = 1800000000000});
    driver.retryWidgetTaskMutation(
        sync::LocalOperationId{"op-1"},
        {.ownerToken = "owner-1", .expiresAtMilliseconds = 1799999999999});
    EXPECT_EQ(readOutbox()[0].delivery, kLeased);
    EXPECT_EQ(readOutbox()[1].delivery, TaskOutboxDelivery{local_db::AppDelivery{}});

    driver.retryWidgetTaskMutation(sync::LocalOperationId{"op-1"}, kLease);

    const auto outbox = readOutbox();
    ASSERT_EQ(outbox.size(), 2U);
    EXPECT_EQ(outbox[0].entry.state, sync::OutboxStatus::queued);
    // Going back to the queue also drops the lease, as the delivery is now the queued kind, which
    // carries none.
    EXPECT_EQ(outbox[0].delivery, kQueued);
    EXPECT_EQ(outbox[1].delivery, TaskOutboxDelivery{local_db::AppDelivery{}});
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(notifications, 0);
}

TEST_F(WidgetCompletionTest, ACorruptEntryFailsPrepareAndRetry) {
    storeOutboxRow(completionOf("op-1"), 7, "{}");

    // The payload "{}" does not decode. That has to throw, because none would look like an entry
    // that is merely held back. The error names the row by its sequence, 7. `claimQueued` is true
    // because the row is still queued.
    EXPECT_EQ(
        thrownBy<local_db::LocalOutboxCorruptError>([&] { return prepare("op-1", kLease, true); }),
        local_db::LocalOutboxCorruptError{.sequence = 7});
    // Retry gives back an entry that is in flight, so the row is moved to that state first. Its
    // payload stays as broken as before.
    pool->write(
        [](SqlConnection& writer) { writer.execute("UPDATE outbox SET state = 'IN_FLIGHT'"); });
    EXPECT_EQ(thrownBy<local_db::LocalOutboxCorruptError>(
                  [&] { driver.retryWidgetTaskMutation(sync::LocalOperationId{"op-1"}, kLease); }),
              local_db::LocalOutboxCorruptError{.sequence = 7});
}

}  // namespace
}  // namespace quorla::persistence
