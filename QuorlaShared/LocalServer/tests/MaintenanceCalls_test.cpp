// The completed-task purge and the recurrence repair, asked through the client's own request
// builders and typed client and answered as the client's workers read the answers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "RPCContract/ErrorDetails.h"
#include "RPCContract/Mutations/MaintenanceRequests.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/common.pb.h"
#include "taskapp/v1/maintenance.pb.h"

namespace quorla::local_server {
namespace {

using namespace testing;
// Drives the maintenance calls of an in-process server from end to end and checks both the answer
// and what the store then holds. Each test signs up a fresh account, writes tasks straight into
// the server's store, builds the request with the client's builders and sends it with a bearer
// token. Task ages are counted back from the server's settable clock, not from the real time, so
// results do not depend on the day of the run.
constexpr std::int64_t kDay = 86400;

LocalServerSettings keepingCompletedTasksFor(std::int64_t days) {
    LocalServerSettings settings;
    settings.completedTaskRetention = domain::RetentionDaysLimit::finite(days);
    return settings;
}

class MaintenanceCallsTest : public ::testing::Test {
protected:
    // The settings are a parameter because the server takes them when it is built; a derived
    // fixture can change the retention only through here.
    explicit MaintenanceCallsTest(LocalServerSettings settings = keepingCompletedTasksFor(30))
        : server(std::move(settings)) {}

    void SetUp() override {
        // The account exists only after the sign-up, so its workspace and list ids are read from
        // the store afterwards. storeTask needs both.
        uid = client.signUpAnonymously();
        account = bootstrapAccountOf(server.store(), uid);
    }

    // Stores the task `taskId`, changed by `change` from an open task of the first list.
    template <class Change>
    void storeTask(const std::string& taskId, Change change) {
        // The task is written twice. The first write makes a complete, valid document, which is
        // read back, changed and put at the same path, so a test sets only the fields it cares
        // about. The creation and update times are carried over.
        server.store().write([&](StoreWriter& writer) {
            writeTask(writer, account.workspaceId, account.listId, taskId, taskId);
        });
        auto stored = storedTask(server.store(), account.workspaceId, taskId);
        change(stored.entity);
        server.store().write([&](StoreWriter& writer) {
            writer.put("workspaces/" + account.workspaceId + "/tasks/" + taskId,
                       *firestore::serializeTaskDocument(stored.entity, stored.createdAt,
                                                         stored.updatedAt, 1));
        });
    }

    [[nodiscard]] domain::Instant daysAgo(std::int64_t days) const {
        // The clock's start is in microseconds, so it is divided down to whole seconds before the
        // days are taken off. Zero days gives the start itself.
        return {.seconds = SettableServerClock::kStartMicroseconds / 1'000'000 - days * kDay,
                .nanoseconds = 0};
    }

    [[nodiscard]] std::string token() { return client.idToken(); }

    // Must stay declared before the client, whose initializer asks the server for its ports;
    // members are built in the order of declaration.
    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
    BootstrappedAccount account;
};

// Sets the status and the completion time together, since the retention is measured from the
// latter.
void complete(domain::Task& task, domain::Instant at) {
    task.status = domain::TaskStatus::completed;
    task.completedAt = at;
}

TEST_F(MaintenanceCallsTest, PurgeRemovesOnlyTheTasksThatHaveExpiredAndAnswersEveryOne) {
    // With 30 days kept, 31 days is expired and 29 is not. The recurring task is 40 days old and
    // would go by age alone, but its recurrence keeps it.
    storeTask("old", [&](domain::Task& task) { complete(task, daysAgo(31)); });
    storeTask("recent", [&](domain::Task& task) { complete(task, daysAgo(29)); });
    storeTask("open", [](domain::Task&) {});
    storeTask("recurring", [&](domain::Task& task) {
        complete(task, daysAgo(40));
        task.recurrence = domain::testing::dailyRule();
    });
    const auto requests = rpc_contract::purgeRequests(
        {account.workspaceId}, {{"recent"}, {"old"}, {"open"}, {"recurring"}, {"unknown"}});
    ASSERT_EQ(requests.size(), 1U);

    const auto answer = runtime::runToCompletion(client.service().purgeExpiredCompletedTasks(
        requests[0], LocalServerClient::bearer(token())));

    ASSERT_TRUE(answer.result.has_value());
    // The answer is read against its request. The result has two layers, one for whether it could
    // be read and one for whether it holds anything, so both are checked before use.
    const auto read = rpc_contract::readPurgeResponse(requests[0], *answer.result);
    ASSERT_TRUE(read.has_value() && read->has_value());
    EXPECT_EQ((*read)->removedTaskIds, std::vector<domain::TaskId>{{"old"}});
    // The four are recent, open, recurring and the unknown id, which was never stored: each id
    // asked about is answered as removed or skipped.
    EXPECT_EQ((*read)->skippedTaskIds.size(), 4U);
    const auto path = "workspaces/" + account.workspaceId + "/tasks/";
    // A removed task leaves a record marked as deleted at its path, so the state is compared, not
    // mere absence.
    EXPECT_EQ(recordStateAt(server.store(), path + "old"), "DELETED");
    EXPECT_EQ(recordStateAt(server.store(), path + "recent"), "ACTIVE");
}

class UnlimitedRetentionTest : public MaintenanceCallsTest {
protected:
    UnlimitedRetentionTest() : MaintenanceCallsTest(LocalServerSettings{}) {}
};

TEST_F(UnlimitedRetentionTest, WithoutARetentionEveryCompletedTaskIsKept) {
    // At over 27 years old, the task would be past any ordinary finite limit.
    storeTask("ancient", [&](domain::Task& task) { complete(task, daysAgo(10'000)); });
    const auto request = rpc_contract::purgeRequests({account.workspaceId}, {{"ancient"}})[0];

    const auto answer = runtime::runToCompletion(
        client.service().purgeExpiredCompletedTasks(request, LocalServerClient::bearer(token())));

    ASSERT_TRUE(answer.result.has_value());
    EXPECT_EQ(answer.result->skipped_task_ids_size(), 1);
    EXPECT_EQ(answer.result->removed_task_ids_size(), 0);
}

TEST_F(MaintenanceCallsTest, RepairReopensARecurringTaskWhoseNextAppearanceIsDue) {
    // Every day at 09:00 UTC since 2023-01-01, before the server's clock.
    const domain::RecurrenceRuleValue<domain::IanaTimeZone> rule{
        domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{
            .anchorDate = {.day = 1, .month = 1, .year = 2023},
            .every = 1,
            .localTime = {.hour = 9, .minute = 0},
            .timeZone = domain::IanaTimeZone{"UTC"}}};
    storeTask("due", [&](domain::Task& task) {
        complete(task, daysAgo(3));
        task.recurrence = rule;
        task.recurrenceDue = domain::RecurrenceRelativeDue{.daysAfterAppearance = 1,
                                                           .localTime = {.hour = 18, .minute = 0}};
    });
    storeTask("edited-today", [&](domain::Task& task) {
        // Completed at the same time and under the same rule as the other task, so the edit time
        // alone accounts for the different outcome.
        complete(task, daysAgo(3));
        task.recurrence = rule;
        task.recurrenceEditedAt = daysAgo(0);
    });
    // Read before the call, because the repair overwrites the generation and the due time that the
    // checks below start from.
    const auto before = storedTask(server.store(), account.workspaceId, "due").entity;
    const auto request = rpc_contract::recurrenceRepairRequests({account.workspaceId},
                                                                {{"due"}, {"edited-today"}})[0];

    const auto answer = runtime::runToCompletion(
        client.service().requestRecurrenceRepair(request, LocalServerClient::bearer(token())));

    ASSERT_TRUE(answer.result.has_value());
    const auto repaired = storedTask(server.store(), account.workspaceId, "due").entity;
    // The expected time comes from the shared domain logic, counted from the completion three days
    // ago. The test thus checks that the server applies that logic, not the logic's own
    // arithmetic.
    const auto appearance =
        domain::RecurrenceLogic::nextRecurrenceAppearance(rule, daysAgo(3), daysAgo(3));
    ASSERT_TRUE(appearance.has_value());
    EXPECT_EQ(repaired.status, domain::TaskStatus::open);
    EXPECT_FALSE(repaired.completedAt.has_value());
    EXPECT_EQ(repaired.appearedAt, appearance->at);
    // Exactly one step up: a repair that reopened the task twice would fail here.
    EXPECT_EQ(repaired.scheduleGeneration.value, before.scheduleGeneration.value + 1);
    const auto due =
        domain::RecurrenceLogic::recurrenceDueAt(rule, *before.recurrenceDue, appearance->at);
    EXPECT_EQ(repaired.due, domain::Due{*due});
    // The skipped task was in the same request, so this also shows that one repair does not carry
    // over to its neighbours.
    EXPECT_EQ(storedTask(server.store(), account.workspaceId, "edited-today").entity.status,
              domain::TaskStatus::completed);
}

TEST_F(MaintenanceCallsTest, AWorkspaceOfSomeoneElseIsRefusedWithMembershipNotFound) {
    // No account in this test has a workspace of this name, and the task id is a mere filler.
    const auto request = rpc_contract::purgeRequests({"someone-elses"}, {{"t"}})[0];

    const auto answer = runtime::runToCompletion(
        client.service().purgeExpiredCompletedTasks(request, LocalServerClient::bearer(token())));

    ASSERT_FALSE(answer.result.has_value());
    EXPECT_EQ(answer.result.error().code, 7);
    // The status code alone does not say why the call was refused; the reason travels in the typed
    // details, and exactly one is expected.
    const auto details = rpc_contract::extractTaskAppErrorDetails(answer.result.error().details);
    ASSERT_EQ(details.size(), 1U);
    EXPECT_EQ(details[0].reason(), taskapp::v1::TASK_APP_ERROR_REASON_MEMBERSHIP_NOT_FOUND);
}

}  // namespace
}  // namespace quorla::local_server
