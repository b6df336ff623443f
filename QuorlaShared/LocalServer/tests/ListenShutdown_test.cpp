// The document server's shutdown while a listener's write waits on a client that reads nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include <grpcpp/client_context.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include "LocalServer/Documents/DocumentServer.h"
#include "LocalServer/Documents/DocumentService.h"
#include "LocalServer/Identity/IdToken.h"
#include "LocalServer/Identity/IdentityService.h"
#include "LocalServer/Identity/SigningKey.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "google/firestore/v1/firestore.grpc.pb.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;

// Well below the client's 60 second deadline, so a shutdown that ends only because the client's
// call ran out of time still counts as hanging.
constexpr auto kShutdownLimit = std::chrono::seconds(20);

// Runs the server in the test's own process with a real gRPC client: sign up, listen, flood the
// listener with changes, then time the shutdown while the client reads nothing.
TEST(ListenShutdownTest, AWriteStillInFlightDoesNotKeepTheServerFromStopping) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path root(folder.path().toStdString());
    const testing::SettableServerClock clock;
    const LocalServerSettings settings;
    ServerStore store(root / kStoreFileName, clock, settings.storeLimits);
    const auto key = loadOrCreateSigningKey(root / kSigningKeyFileName);
    const IdTokenSigner signer(key, settings.projectId);
    const SignInTokenSigner signInSigner(key, settings.signInClientId);
    IdentityService identity(store, signer, signInSigner, clock, settings.apiKey, false);
    // The request is handed straight to the identity service, with no HTTP server in between. Its
    // answer supplies the uid and the ID token that the listener uses.
    const auto signUp = identity.answer({.method = "POST",
                                         .target = {},
                                         .path = "/identity/v1/accounts:signUp",
                                         .query = "key=" + settings.apiKey,
                                         .headers = {},
                                         .body = "{}",
                                         .closeAfter = false});
    ASSERT_EQ(signUp.status, 200) << signUp.body;
    const auto account = nlohmann::json::parse(signUp.body);
    const auto uid = account.at("localId").get<std::string>();
    // The workspace belongs to the user just signed up, the same one whose token the listener
    // sends.
    const auto workspace = testing::bootstrapAccountOf(store, uid);
    DocumentService documents(store, identity, clock, settings);
    // Port 0 lets the system pick a free port, which the client reads back through port().
    auto server = std::make_unique<DocumentServer>(0, documents.service());

    // A listener that takes its first answer and then reads nothing more.
    const auto channel = grpc::CreateChannel("127.0.0.1:" + std::to_string(server->port()),
                                             grpc::InsecureChannelCredentials());
    const auto stub = firestore_v1::Firestore::NewStub(channel);
    grpc::ClientContext context;
    // A bound on the whole call, so that the reads in this test cannot wait forever.
    context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(60));
    context.AddMetadata("authorization", "Bearer " + account.at("idToken").get<std::string>());
    const auto stream = stub->Listen(&context);
    const auto database = "projects/" + settings.projectId + "/databases/" + settings.databaseId;
    firestore_v1::ListenRequest request;
    request.set_database(database);
    auto* target = request.mutable_add_target();
    target->set_target_id(1);
    auto* query = target->mutable_query();
    query->set_parent(database + "/documents/workspaces/" + workspace.workspaceId);
    query->mutable_structured_query()->add_from()->set_collection_id("tasks");
    ASSERT_TRUE(stream->Write(request));
    firestore_v1::ListenResponse response;
    // Waiting for ADD proves that the stream is up and the target accepted before the writes
    // start. After this the client does not read again until the shutdown has ended.
    ASSERT_TRUE(stream->Read(&response));
    ASSERT_EQ(response.target_change().target_change_type(), firestore_v1::TargetChange::ADD);
    // 4 MB of changes, more than the connection's windows hold: a write stays in flight.
    for (int batch = 0; batch < 20; ++batch) {
        // 20 batches of 50 tasks with titles of 4,000 characters make 4,000,000 bytes. The ids,
        // 0-0 to 19-49, are all different, so no task replaces another.
        store.write([&](StoreWriter& writer) {
            for (int index = 0; index < 50; ++index) {
                testing::writeTask(writer, workspace.workspaceId, workspace.listId,
                                   std::to_string(batch) + "-" + std::to_string(index),
                                   std::string(4000, 'x'));
            }
        });
    }

    documents.closeStreams();
    // A thread of its own lets the test time the shutdown. The future is declared after the server
    // and its destructor waits for the thread, so the server outlives the call.
    auto stopped = std::async(std::launch::async, [&server] { server->shutdown(); });

    if (stopped.wait_for(kShutdownLimit) != std::future_status::ready) {
        // Neither the server nor the future can be ended: leave at once with the finding.
        std::fputs("the document server's shutdown hangs on the listener's unfinished write\n",
                   stderr);
        // Returning would block in the future's destructor, which waits for the hanging thread.
        // _Exit runs no destructors, and the exit code 1 still reports the failure.
        std::_Exit(1);
    }
    // Cancelled only now: done any earlier, it would release the unfinished write and hide the
    // hang this test looks for.
    context.TryCancel();
    // Reads off what had already arrived until the stream ends, after which Finish() can give the
    // final status.
    while (stream->Read(&response)) {
    }
    EXPECT_FALSE(stream->Finish().ok());
}

}  // namespace
}  // namespace quorla::local_server
