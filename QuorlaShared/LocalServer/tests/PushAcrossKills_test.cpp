// The program killed with SIGKILL while pushes are in flight and started again on its folder: the
// client resends every push it got no answer to, as its push worker does, and every mutation is
// applied exactly once.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LocalServer/LocalServer.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using testing::LocalServerClient;
using testing::LocalServerProcess;

// The two constants set the number of rounds: 200 pushes at 20 a round give 10 rounds, of which
// the last ends in an orderly stop, so the program is killed 9 times.
constexpr int kPushes = 200;
constexpr int kPushesPerRound = 20;

// Both the requests and the final checks build their ids here, so push 7 is the task "t7" from
// sending to reading back.
std::string taskIdOf(int push) {
    return "t" + std::to_string(push);
}

// Whether the answer applies every mutation of the push.
bool appliesEvery(const v1::PushTaskMutationsResponse& response, int mutations) {
    // The size is compared first, because all_of is true for an empty list: an answer without
    // results would otherwise count as applied.
    return response.results_size() == mutations &&
           std::ranges::all_of(response.results(),
                               [](const auto& result) { return result.has_applied(); });
}

class PushAcrossKillsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    [[nodiscard]] std::filesystem::path path(const std::string& name) const {
        return std::filesystem::path(home.path().toStdString()) / name;
    }

    // The data folder has the same path in each start, which is what lets a new process find what
    // the killed one had stored.
    [[nodiscard]] LocalServerProcess::Options options() const {
        return {.home = path("home"), .dataFolder = path("data"), .keepsItsPorts = true};
    }

    QTemporaryDir home;
};

TEST_F(PushAcrossKillsTest, EveryMutationIsAppliedExactlyOnceAndTheStoreStaysWhole) {
    // The account signs up with the program; its workspace is written into the stopped store.
    LocalServerProcess::Options restart;
    std::unique_ptr<LocalServerClient> client;
    std::string uid;
    {
        LocalServerProcess server(options());
        // Taken while the first process runs, since the client below is set up once with that
        // process's ports and has to reach each later process on them.
        restart = server.onTheSamePorts(options());
        client = std::make_unique<LocalServerClient>(
            testing::clientCloudConfig(server.port(), server.documentsPort()),
            testing::taskAppHost(server.port()));
        uid = client->signUpAnonymously();
        // The process has to be gone before this test opens the store file itself in the next
        // block.
        ASSERT_EQ(server.terminate(), 0) << server.errorOutput();
    }
    BootstrappedAccount account;
    {
        const testing::SettableServerClock clock;
        // The store is closed at the end of this block, before the first round starts a process on
        // the same folder.
        ServerStore store(path("data") / kStoreFileName, clock, {});
        account = testing::bootstrapAccountOf(store, uid);
    }
    // Each push creates one task and renames it; the token stays valid across the restarts.
    const auto token = client->idToken();
    // The requests are built once and sent again unchanged. A resend therefore carries the same
    // operation ids, such as "create-t7" and "rename-t7", by which a repeated mutation can be told
    // from a new one.
    std::vector<v1::PushTaskMutationsRequest> requests;
    for (int push = 0; push < kPushes; ++push) {
        const auto id = taskIdOf(push);
        requests.push_back(testing::taskPushOf({
            sync::testing::taskMutation(
                "create-" + id, id,
                {sync::CreateTaskCommand{.origin = sync::TaskCreationOrigin::manual,
                                         .listId = {account.listId},
                                         .note = std::nullopt,
                                         .readingLanguageHint = sync::ReadingLanguageHint::none,
                                         .title = {"Created " + id},
                                         .subtasks = {}}},
                account.workspaceId),
            sync::testing::taskMutation(
                "rename-" + id, id,
                {sync::UpdateTaskContentCommand{
                    .note = std::nullopt, .readingLanguageHint = {}, .title = {"Renamed " + id}}},
                account.workspaceId),
        }));
    }
    // The request is copied into the call, while client and token are only referred to and have to
    // outlive it. The call ends with false both when no answer came and when an answer did not
    // apply both mutations, so either case is sent again.
    const auto send = [&](int push) {
        return runtime::spawn([&client, &token, request = requests[push]]() -> QCoro::Task<bool> {
            const auto answer = co_await client->service().pushTaskMutations(
                request, LocalServerClient::bearer(token));
            co_return answer.result.has_value() && appliesEvery(*answer.result, 2);
        });
    };
    // The handle is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, whereas captures would go with the temporary lambda.
    const auto outcome = [](runtime::TaskHandle<bool> call) {
        return runtime::runToCompletion([](runtime::TaskHandle<bool> call) -> QCoro::Task<bool> {
            co_return co_await call.value();
        }(std::move(call)));
    };

    // Each round resends what had no answer and sends its own pushes, then is killed once a
    // random number of its calls have ended.
    std::mt19937 random(170);
    std::vector<int> unanswered;
    int kills = 0;
    for (int first = 0; first < kPushes || !unanswered.empty(); first += kPushesPerRound) {
        LocalServerProcess server(restart);
        // Keyed by push number, so a push can have only one call in a round.
        std::map<int, runtime::TaskHandle<bool>> calls;
        for (const int push : unanswered) {
            calls.emplace(push, send(push));
        }
        for (int push = first; push < std::min(first + kPushesPerRound, kPushes); ++push) {
            calls.emplace(push, send(push));
        }
        const bool lastRound = first + kPushesPerRound >= kPushes;
        // Counts calls that ended in any way, answered or failed.
        const auto ended = [&] {
            return std::ranges::count_if(calls,
                                         [](const auto& call) { return call.second.isFinished(); });
        };
        // With 20 calls the draw is 0 to 19, so the kill is never made to wait for the whole
        // round. At 0 it comes without waiting for an answer. The last round waits for all its
        // calls instead.
        const auto killAfter = lastRound
                                   ? static_cast<std::ptrdiff_t>(calls.size())
                                   : std::uniform_int_distribution<std::ptrdiff_t>(
                                         0, static_cast<std::ptrdiff_t>(calls.size()) - 1)(random);
        ASSERT_TRUE(
            runtime::runUntil([&] { return ended() >= killAfter; }, std::chrono::seconds(60)));
        if (!lastRound) {
            server.kill();
            ++kills;
        }
        // The calls cut off by the kill have to end too, as failures, before their outcomes are
        // read below.
        ASSERT_TRUE(runtime::runUntil([&] { return ended() == std::ssize(calls); },
                                      std::chrono::seconds(60)));
        unanswered.clear();
        for (auto& [push, call] : calls) {
            if (!outcome(std::move(call))) {
                unanswered.push_back(push);
            }
        }
        // Nothing was killed in this round, so each push, resent or new, must have been applied.
        // The empty list also ends the loop.
        if (lastRound) {
            ASSERT_TRUE(unanswered.empty());
            ASSERT_EQ(server.terminate(), 0) << server.errorOutput();
        }
    }
    EXPECT_EQ(kills, kPushes / kPushesPerRound - 1);

    // Every task was written twice (created and renamed), never more, and holds the rename.
    persistence::SqlConnection sql(path("data") / kStoreFileName, 5000,
                                   persistence::SqlConnectionAccess::readWrite);
    const auto check = sql.fetchOne("PRAGMA integrity_check");
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(persistence::readTextColumn(*check, "integrity_check"), "ok");
    // Each write of a document adds a row to the change log, so a create or rename applied a
    // second time would show as a count of 3.
    std::map<std::string, std::int64_t> writes;
    sql.forEachRow("SELECT name, COUNT(*) AS count FROM changes GROUP BY name", {},
                   [&](persistence::SqlRow&& row) {
                       writes[persistence::readTextColumn(row, "name")] =
                           persistence::readIntegerColumn(row, "count");
                   });
    const auto answers = sql.fetchOne("SELECT COUNT(*) AS count FROM operations WHERE uid = ?",
                                      {local_db::SQLiteValue::text(uid)});
    ASSERT_TRUE(answers.has_value());
    // One stored answer for each mutation: 200 pushes of two mutations make 400 rows.
    EXPECT_EQ(persistence::readIntegerColumn(*answers, "count"), 2 * kPushes);
    const testing::SettableServerClock clock;
    ServerStore store(path("data") / kStoreFileName, clock, {});
    for (int push = 0; push < kPushes; ++push) {
        const auto id = taskIdOf(push);
        SCOPED_TRACE(id);
        // A task missing from the log gets a count of 0 from the map's operator and fails here as
        // well.
        EXPECT_EQ(writes["workspaces/" + account.workspaceId + "/tasks/" + id], 2);
        const auto stored = testing::storedTask(store, account.workspaceId, id);
        EXPECT_EQ(stored.entity.title.value, "Renamed " + id);
        // Creating the task sets the placement revision to 1, and a rename leaves it there.
        EXPECT_EQ(stored.placementRevision, 1);
    }
}

}  // namespace
}  // namespace quorla::local_server
