// DeleteAccount through the client's own transport, and the client's identity client meeting the
// deleted account afterwards.
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "AppLogic/Account/Deletion/AccountDeletionAuthentication.h"
#include "AppLogic/Account/Deletion/AccountDeletionController.h"
#include "AppLogic/Account/Deletion/AccountDeletionRPCRemote.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "FirebaseAdapters/Auth/AuthServiceError.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

using namespace testing;

// Every stored document by path, with its change sequence.
std::map<std::string, std::int64_t> documentSequences(ServerStore& store) {
    // The map is ordered by path, so two results can be compared whole: a document added, removed
    // or stored under another sequence between two calls makes them unequal.
    std::map<std::string, std::int64_t> documents;
    store.read([&](const StoreReader& reader) {
        reader.forEachDocument(
            "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents", {},
            [&](StoredDocument&& document) {
                documents.emplace(document.path, document.changeSequence);
            });
    });
    return documents;
}

// Each test gets its own server and an anonymous user whose account has already been bootstrapped,
// so a test begins with something to delete. The deletion itself is sent by each test, after it
// has arranged the workspaces it needs.
class AccountDeletionTest : public ::testing::Test {
protected:
    // The order matters: the bootstrap request goes out as the user signed up just before it, and
    // the ids of the workspace and list are taken from the server's store once that request has
    // completed.
    void SetUp() override {
        uid = client.signUpAnonymously();
        taskapp::v1::BootstrapAccountRequest bootstrap;
        bootstrap.set_initial_locale(rpc_contract::rpcValue(rpc_contract::BootstrapLocale::en));
        runtime::runToCompletion(client.transport().bootstrapAccount(bootstrap, {}));
        account = bootstrapAccountOf(server.store(), uid);
    }

    // The request is empty and names no account, so what gets deleted depends on the user the
    // client is signed in as.
    taskapp::v1::DeleteAccountResponse deleteAccount() {
        return runtime::runToCompletion(client.transport().deleteAccount({}, {}));
    }

    // The identity client's refresh of the signed-in user's token, and the refusal it met.
    std::optional<std::string> refusedRefresh() {
        // An AuthServiceError becomes its message, and an empty optional means that the refresh
        // went through. An exception of another type is not caught and fails the test, so it
        // cannot pass for a refusal.
        try {
            (void)client.idToken(true);
        } catch (const firebase_adapters::AuthServiceError& error) {
            return error.message();
        }
        return std::nullopt;
    }

    // Must stay above the client, whose initialiser asks the server for its ports. Members are
    // destroyed in reverse order, so the client also goes before the server it talks to.
    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
    BootstrappedAccount account;
};

TEST_F(AccountDeletionTest, AnAnonymousAccountGoesWholeAndANewStartGetsAFreshOne) {
    // In "team" the user comes second, after "their-owner"; in the rejection test the user comes
    // first and is the owner. Here the deletion may therefore go ahead, taking the membership and
    // leaving the workspace.
    server.store().write([&](StoreWriter& writer) {
        writeTask(writer, account.workspaceId, account.listId, "t1", "Mine");
        writeSharedWorkspace(writer, "team", {"their-owner", uid});
    });

    const auto answer = deleteAccount();

    EXPECT_TRUE(answer.has_deleted());
    const auto left = documentSequences(server.store());
    // The ids are searched for anywhere in the path, so documents nested below the workspace and
    // documents of other workspaces that carry the user's id in their path are caught as well.
    for (const auto& [path, sequence] : left) {
        EXPECT_EQ(path.find(account.workspaceId), std::string::npos) << path;
        EXPECT_EQ(path.find(uid), std::string::npos) << path;
    }
    EXPECT_TRUE(left.contains("workspaces/team"));
    server.store().read([&](const StoreReader& reader) {
        EXPECT_FALSE(reader.accountExists(uid));
        EXPECT_FALSE(reader.isMember("team", uid));
        EXPECT_TRUE(reader.isMember("team", "their-owner"));
        EXPECT_TRUE(reader.workspacesOf(uid).empty());
    });
    // The deletion asked for no sign-out, so the client is made to refresh its token first, and
    // its session is looked at after the refusal.
    EXPECT_EQ(refusedRefresh(), "USER_NOT_FOUND");
    EXPECT_FALSE(client.auth().currentUser().has_value());

    const auto next = client.signUpAnonymously();
    const auto fresh = bootstrapAccountOf(server.store(), next);
    EXPECT_NE(next, uid);
    EXPECT_NE(fresh.workspaceId, account.workspaceId);
    // Reading the new list back shows that the second account has stored documents of its own,
    // under its own workspace.
    EXPECT_EQ(storedList(server.store(), fresh.workspaceId, fresh.listId).entity.workspaceId.value,
              fresh.workspaceId);
}

TEST_F(AccountDeletionTest, TheOwnerOfAWorkspaceWithAnotherMemberMustHandItOverFirst) {
    server.store().write([&](StoreWriter& writer) {
        writeSharedWorkspace(writer, "team", {uid, "a-member"});
    });
    // Taken after "team" is written and before the request, so that the comparison below covers
    // the refused deletion alone.
    const auto before = documentSequences(server.store());

    const auto answer = deleteAccount();

    ASSERT_TRUE(answer.has_rejected());
    EXPECT_EQ(answer.rejected().reason(),
              taskapp::v1::DELETE_ACCOUNT_REJECTION_REASON_SOLE_OWNER_TRANSFER_REQUIRED);
    EXPECT_EQ(documentSequences(server.store()), before);
    server.store().read([&](const StoreReader& reader) { EXPECT_TRUE(reader.accountExists(uid)); });
    EXPECT_EQ(refusedRefresh(), std::nullopt);
}

// The client's own deletion controller: re-authentication by a token refresh, the server call
// authorised with that token, the local purge (a fake: the device storage is not under test) and
// the sign-out.
TEST_F(AccountDeletionTest, TheClientsControllerDeletesTheAccountAndSignsItOut) {
    const auto metadata =
        std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata());
    // The transport is built from the token provider handed to this callback, not from the
    // client's own transport, so the call is authorised by the re-authentication. The callback
    // captures by reference, so the metadata and the client must outlive it.
    auto remote = std::make_shared<app_logic::AccountDeletionRPCRemote>(
        [&](std::shared_ptr<app_logic::IDTokenProvider> tokens) {
            return std::make_shared<rpc::TaskAppServiceTransport>(
                client.host(), std::move(tokens), metadata,
                rpc::RPCHttpClient{.network = &client.network(), .clock = &client.clock()},
                client.notices().factory());
        });
    auto local = std::make_shared<app_logic::testing::FakeAccountDeletionLocalPurgePort>();
    // Both local steps are answered before the controller starts, because nothing else would
    // answer them while the deletion runs to completion.
    local->preparations.answer();
    local->purges.answer();
    const auto controller = app_logic::AccountDeletionController::create(
        std::make_shared<app_logic::AccountDeletionAuthentication>(client.adapter(), nullptr,
                                                                   nullptr),
        remote, local, {});

    const auto result = runtime::runToCompletion(controller->deleteAccount());

    EXPECT_EQ(result, app_logic::AccountDeletionControllerResult::succeeded);
    EXPECT_EQ(local->purges.count(), 1U);
    // Unlike in the first test, no refresh is forced here: the session must already be gone when
    // the controller reports success.
    EXPECT_FALSE(client.auth().currentUser().has_value());
    server.store().read([&](const StoreReader& reader) {
        EXPECT_FALSE(reader.accountExists(uid));
        EXPECT_TRUE(reader.workspacesOf(uid).empty());
    });
    for (const auto& [path, sequence] : documentSequences(server.store())) {
        EXPECT_EQ(path.find(account.workspaceId), std::string::npos) << path;
    }
    EXPECT_TRUE(client.notices().notices.empty());
}

}  // namespace
}  // namespace quorla::local_server
