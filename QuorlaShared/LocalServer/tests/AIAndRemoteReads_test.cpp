// What this server cannot do, answered so that the client says so: AI extraction through the
// client's extraction client, and the remote reads through its typed client.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/RPCAIExtractionClient.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "LocalServer/Rules/AIUnavailable.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Runtime/Cancellation.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/remote_mcp.pb.h"

namespace quorla::local_server {
namespace {

using namespace testing;

// Gives each test a server of its own with one anonymous user signed up and bootstrapped, so a
// call that fails does so for the feature and not for a missing account.
class AIAndRemoteReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        uid = client.signUpAnonymously();
        account = bootstrapAccountOf(server.store(), uid);
    }

    // The failure the client's extraction client ends with in `workspaceId`, for the text.
    app_logic::AIExtractionFailure::Reason extractionFailure(const std::string& workspaceId,
                                                             const std::string& language) {
        // The deleter does nothing because `client` owns the transport; the shared pointer only
        // lends it to an extraction client that is gone before `client` is.
        app_composition::RPCAIExtractionClient extraction(std::shared_ptr<app_logic::TaskAppRPC>(
            &client.transport(), [](app_logic::TaskAppRPC*) {}));
        // Only an AIExtractionFailure is turned into a reason; another exception leaves the helper
        // and fails the test.
        try {
            runtime::runToCompletion(extraction.extract(
                {workspaceId}, rpc_contract::AIExtractionText{"Buy milk tomorrow"}, language,
                runtime::CancellationToken()));
        } catch (const app_logic::AIExtractionFailure& failure) {
            return failure.reason();
        }
        // ADD_FAILURE records the failure without leaving the function, so a value must still be
        // returned. The failure stands even where the caller expects `Failed`.
        ADD_FAILURE() << "the extraction gave candidates";
        return app_logic::AIExtractionFailure::Failed{};
    }

    // Declared before `client`, whose initializer reads the server's ports. Members are destroyed
    // in reverse, so the client goes first while the server is still there.
    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
    BootstrappedAccount account;
};

TEST_F(AIAndRemoteReadsTest, AnExtractionShowsTheUnavailableTextInEveryLanguageAndCreatesNothing) {
    // Taken after the bootstrap has written its documents, so the comparison at the end covers
    // just the extraction calls.
    const auto sequence = lastSequence(server.store());

    for (const char* language : {"en", "ja", "fr", "zh-Hant"}) {
        SCOPED_TRACE(language);
        // The expected text is the same constant for all four languages, so the language asked for
        // must not change the message.
        EXPECT_EQ(extractionFailure(account.workspaceId, language),
                  app_logic::AIExtractionFailure::Reason(app_logic::AIExtractionFailure::Rejected{
                      std::string(kAIUnavailableMessage)}));
    }
    // Someone else's workspace is no member's: the client shows its general failure.
    EXPECT_EQ(extractionFailure("someone-elses", "en"),
              app_logic::AIExtractionFailure::Reason(app_logic::AIExtractionFailure::Failed{}));
    // An unchanged sequence shows that neither the rejected calls nor the one for the foreign
    // workspace wrote a document.
    EXPECT_EQ(lastSequence(server.store()), sequence);
}

TEST_F(AIAndRemoteReadsTest, TheRemoteReadsAreUnimplemented) {
    const auto headers = LocalServerClient::bearer(client.idToken());
    const auto& service = client.service();
    // Generic because each call answers with its own type. Success maps to 0, so a read that
    // unexpectedly worked fails the comparison below instead of reading a missing error.
    const auto codeOf = [](auto answer) { return answer.result ? 0 : answer.result.error().code; };
    // The calls are stored as functions and run only in the loop, each under its own trace name.
    // They capture by reference, so they must run while `headers` and `service` are in scope.
    const std::vector<std::pair<const char*, std::function<int()>>> calls = {
        {"GetRemoteMcpProfile",
         [&] {
             return codeOf(runtime::runToCompletion(service.getRemoteMcpProfile({}, headers)));
         }},
        {"ListWorkspaceSummaries",
         [&] {
             return codeOf(runtime::runToCompletion(service.listWorkspaceSummaries({}, headers)));
         }},
        {"ListListSummaries",
         [&] { return codeOf(runtime::runToCompletion(service.listListSummaries({}, headers))); }},
        {"ListTasks",
         [&] { return codeOf(runtime::runToCompletion(service.listTasks({}, headers))); }},
        {"GetTask", [&] { return codeOf(runtime::runToCompletion(service.getTask({}, headers))); }},
        {"SearchTasks",
         [&] { return codeOf(runtime::runToCompletion(service.searchTasks({}, headers))); }},
    };

    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // 12 is gRPC's UNIMPLEMENTED, as opposed to 16 for a caller who is not authenticated; the
        // requests carry the user's token.
        EXPECT_EQ(call(), 12);
    }
}

}  // namespace
}  // namespace quorla::local_server
