// The legacy-migration controller over the REST client and a real HTTP server: the parts fit.
#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include <memory>
#include <string>
#include <vector>

#include "AppLogic/LegacyMigration/LegacyMigrationController.h"
#include "AppLogic/testing/LegacyMigration/InMemoryLegacyMigrationResumeState.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"
#include "Domain/Core/Json.h"
#include "RPC/LegacyMigration/LegacyMigrationRESTClient.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::rpc {
namespace legacy_migration_controller_over_rest_test {

using app_logic::LegacyMigrationControllerActionResult;
using app_logic::LegacyMigrationControllerState;
using json = nlohmann::json;
using runtime::runToCompletion;

// Used both to script the stub's answers and to check the order in which the controller called
// them.
constexpr char kPreviewPath[] = "/v1/legacy-migration/preview";
constexpr char kExecutePath[] = "/v1/legacy-migration/execute";
constexpr char kResumePath[] = "/v1/legacy-migration/resume";

// One copied group of two members, the first the signed-in user.
constexpr char kPreviewBody[] =
    R"({"migrationId":"m-1","groups":[{"legacyGroupId":"g1","memberCount":2,"memberLimit":5,)"
    R"("mode":"COPY","eligibility":"READY","name":"Team","members":[)"
    R"({"legacyMemberKey":"k1","name":null,"joinedAtUnixSeconds":10,"isCurrentUser":true},)"
    R"({"legacyMemberKey":"k2","name":"Bo","joinedAtUnixSeconds":11,"isCurrentUser":false}]}]})";

StubHttpResponse okAnswer(std::string body) {
    return {
        .status = 200, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

// A controller over the REST client of a stub server, with an in-memory store.
class LegacyMigrationControllerOverRESTTest : public ::testing::Test {
protected:
    // Keeps the order of arrival, so a comparison also catches a repeated or an extra request.
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : server_.requests()) {
            paths.push_back(request.path);
        }
        return paths;
    }

    StubHttpServer server_;
    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    // The test keeps its own pointer to the store, to see what the controller leaves in it.
    std::shared_ptr<app_logic::testing::InMemoryLegacyMigrationResumeState> store_ =
        std::make_shared<app_logic::testing::InMemoryLegacyMigrationResumeState>();
    std::vector<LegacyMigrationControllerState> published_;
    // Declared last, because its initializer uses the server, network, clock and store, and its
    // callback writes to published_. Time is fixed at 1000, so grants that expire at 2000 are
    // still valid, and the fixed request id lets a test compare a whole body.
    std::shared_ptr<app_logic::LegacyMigrationController> controller_ =
        app_logic::LegacyMigrationController::create(
            std::make_shared<LegacyMigrationRESTClient>(
                server_.origin(),
                [](runtime::CancellationToken) -> QCoro::Task<std::string> { co_return "token-1"; },
                makeLegacyMigrationSend({.network = &network_, .clock = &clock_})),
            store_, [] { return std::int64_t{1000}; }, [] { return std::string("req-1"); },
            [this](const LegacyMigrationControllerState& state) { published_.push_back(state); });
};

// The test calls begin and execute; the resume request comes from the controller itself, as its
// reaction to an answer that is still in progress.
TEST_F(LegacyMigrationControllerOverRESTTest, PreviewsExecutesAndResumesToCompletion) {
    server_.respondTo(kPreviewPath, okAnswer(kPreviewBody));
    // IN_PROGRESS with 0 of 1 groups done is what makes the controller go on to resume.
    server_.respondTo(kExecutePath, okAnswer(R"({"migrationId":"m-1","status":"IN_PROGRESS",)"
                                             R"("phase":"COPYING","completedGroupCount":0,)"
                                             R"("totalGroupCount":1})"));
    // COMPLETE with 1 of 1 ends the run, so resume is called just once.
    server_.respondTo(kResumePath, okAnswer(R"({"migrationId":"m-1","status":"COMPLETE",)"
                                            R"("phase":"COMPLETE","completedGroupCount":1,)"
                                            R"("totalGroupCount":1})"));

    ASSERT_EQ(runToCompletion(controller_->begin(app_logic::LegacyMigrationInput{
                  .expiresAtUnixSeconds = 2000, .grant = "grant-1", .migrationId = "m-1"})),
              LegacyMigrationControllerActionResult::started);
    // loaded() gives a pointer, checked here because the next line dereferences it.
    ASSERT_NE(controller_->state().loaded(), nullptr);
    // A copy, since execute replaces the state while the final one is still expected to carry this
    // same choice.
    const auto choice = *controller_->state().loaded();
    EXPECT_EQ(controller_->state(), LegacyMigrationControllerState::ready(choice));
    // "started" says that the action was accepted, not how it ended; the outcome is in the state.
    EXPECT_EQ(runToCompletion(controller_->execute()),
              LegacyMigrationControllerActionResult::started);

    // The counts are those of the resume answer, not the 0 of 1 that execute reported.
    EXPECT_EQ(controller_->state(), LegacyMigrationControllerState::complete(
                                        choice, {.completedGroupCount = 1,
                                                 .phase = app_logic::LegacyMigrationPhase::complete,
                                                 .totalGroupCount = 1}));
    // Two states come from begin and four from execute, where "executing" appears once for the
    // execute request and once more for the resume.
    EXPECT_EQ(published_.size(), 6u) << "previewing, ready, executing, inProgress, executing, "
                                        "complete";
    EXPECT_EQ(requestedPaths(),
              (std::vector<std::string>{kPreviewPath, kExecutePath, kResumePath}));
    // Compared as parsed JSON, so key order and spacing do not matter. Both members are sent
    // although the test toggled none: they start out selected.
    EXPECT_EQ(json::parse(server_.requests()[1].body),
              json::parse(R"({"grant":"grant-1","requestId":"req-1","selectedGroups":[)"
                          R"({"legacyGroupId":"g1","selectedLegacyMemberKeys":["k1","k2"]}]})"));
    // Resuming takes the migration id alone; the grant is not sent again.
    EXPECT_EQ(server_.requests()[2].body, R"({"migrationId":"m-1"})");
    // The token function returns the bare "token-1"; the client adds the scheme.
    EXPECT_EQ(server_.requests()[2].headers.at("authorization"), "Bearer token-1");
    // A finished migration leaves nothing in the store to resume later.
    EXPECT_EQ(store_->stored, std::nullopt);
}

// An empty selection is caught before the network: the operation fails inside the app, and trying
// again changes nothing.
TEST_F(LegacyMigrationControllerOverRESTTest, AGroupWithoutChosenMembersIsNeverSent) {
    server_.respondTo(
        kPreviewPath,
        okAnswer(R"({"migrationId":"m-1","groups":[{"legacyGroupId":"g1","memberCount":1,)"
                 R"("memberLimit":5,"mode":"COPY","eligibility":"READY","name":null,"members":[)"
                 R"({"legacyMemberKey":"k2","name":"Bo","joinedAtUnixSeconds":11,)"
                 R"("isCurrentUser":false}]}]})"));
    ASSERT_EQ(runToCompletion(controller_->begin(app_logic::LegacyMigrationInput{
                  .expiresAtUnixSeconds = 2000, .grant = "grant-1", .migrationId = "m-1"})),
              LegacyMigrationControllerActionResult::started);
    // k2 is the group's single member and starts out selected, so one toggle leaves the group with
    // nobody chosen.
    ASSERT_EQ(controller_->toggleMember("k2", "g1"),
              LegacyMigrationControllerActionResult::started);

    // Still "started", although no request follows and the state becomes failed.
    EXPECT_EQ(runToCompletion(controller_->execute()),
              LegacyMigrationControllerActionResult::started);
    // The selection is unchanged, so the retry ends in the same failure, again without a request.
    EXPECT_EQ(runToCompletion(controller_->retry()),
              LegacyMigrationControllerActionResult::started);

    // The failed state still carries the loaded choice, so the selection is not lost with the
    // error.
    const auto shown = *controller_->state().loaded();
    EXPECT_EQ(controller_->state(), LegacyMigrationControllerState::failed(
                                        app_logic::LegacyMigrationClientError::unexpected, shown,
                                        app_logic::LegacyMigrationOperation::execute, true));
    // The preview is the one request the server saw: neither execute nor retry reached it.
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{kPreviewPath});
}

}  // namespace legacy_migration_controller_over_rest_test
}  // namespace quorla::rpc
