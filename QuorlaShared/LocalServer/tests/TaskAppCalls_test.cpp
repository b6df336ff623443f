// The task service in the test process, called by the client's own transport and typed client.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Domain/Core/Json.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "LocalServer/Rules/AIUnavailable.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "RPC/AIExtraction/AIUploadRequest.h"
#include "RPC/Metadata/ClientMetadataInterceptor.h"
#include "RPC/Protocol/HttpExchange.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/ErrorDetails.h"
#include "RPCContract/Launch/LaunchAppReading.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/common.pb.h"
#include "taskapp/v1/remote_mcp.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

using testing::InProcessLocalServer;
using testing::LocalServerClient;

// The ports come from the running server, one for calls and one for documents, so a client belongs
// to exactly the server it was made from. The token test uses this to get a stranger whose account
// lives on a second server.
LocalServerClient clientOf(InProcessLocalServer& server) {
    return LocalServerClient(testing::clientCloudConfig(server.port(), server.documentsPort()),
                             testing::taskAppHost(server.port()));
}

taskapp::v1::BootstrapAccountRequest bootstrapIn(rpc_contract::BootstrapLocale locale) {
    taskapp::v1::BootstrapAccountRequest request;
    request.set_initial_locale(rpc_contract::rpcValue(locale));
    return request;
}

// Every stored document of the collection `collection` under `parent`, by path.
std::map<std::string, StoredDocument> documentsIn(ServerStore& store, const std::string& parent,
                                                  const std::string& collection) {
    // The map is keyed by path, so two results compare equal whatever order the rows arrive in.
    // The callback's parameter is an rvalue reference, but being named it is an lvalue: emplace
    // copies both key and document, and nothing is moved out while the path is still being read.
    std::map<std::string, StoredDocument> documents;
    store.read([&](const StoreReader& reader) {
        // The two question marks are bound in order, parent first and collection second. An empty
        // parent selects a top-level collection: ("", "workspaces") finds the workspaces, and a
        // workspace's own path with "lists" finds the lists below it.
        reader.forEachDocument(
            "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
            " WHERE parent = ? AND collection = ?",
            {local_db::SQLiteValue::text(parent), local_db::SQLiteValue::text(collection)},
            [&](StoredDocument&& document) { documents.emplace(document.path, document); });
    });
    return documents;
}

// The whole store in one comparable value, taken without a filter. Tests compare two of these to
// show that a call wrote nothing, or check for an empty one after a refusal.
std::map<std::string, StoredDocument> everyDocument(ServerStore& store) {
    std::map<std::string, StoredDocument> documents;
    store.read([&](const StoreReader& reader) {
        reader.forEachDocument(
            "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents", {},
            [&](StoredDocument&& document) { documents.emplace(document.path, document); });
    });
    return documents;
}

std::vector<taskapp::v1::TaskAppErrorDetail> detailsOf(const rpc::RPCClientError& error) {
    return rpc_contract::extractTaskAppErrorDetails(error.details);
}

// Changes one header after the metadata interceptor has set them all; an empty value removes it.
class HeaderEdit final : public rpc::UnaryInterceptor {
public:
    // An empty `value` stands for removal, so a header cannot be sent with an empty value through
    // this class.
    HeaderEdit(std::string name, std::string value)
        : name_(std::move(name)), value_(std::move(value)) {}

    std::expected<rpc::UnaryRequest, rpc::RPCClientError> interceptUnaryRequest(
        rpc::UnaryRequest request) override {
        // Erasing a header that is not there does nothing. A misspelt name would therefore send
        // the metadata unchanged, and the case would fail because the call is not refused.
        if (value_.empty()) {
            request.headers.erase(name_);
        } else {
            // The assignment replaces the header's whole list of values, so the server sees the
            // edited value alone and not a second one beside the original.
            request.headers[name_] = {value_};
        }
        return request;
    }

private:
    std::string name_;
    std::string value_;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own server and
// store and may count documents from zero.
class TaskAppCallsTest : public ::testing::Test {
protected:
    InProcessLocalServer server;
    // Declared after `server` because its initializer reads that server's ports, and members are
    // initialized in the order of their declaration. On destruction the client goes first, while
    // the server still exists.
    LocalServerClient client = clientOf(server);
};

TEST_F(TaskAppCallsTest, BootstrapLeavesTheUserItsPersonalWorkspaceAndFirstListAsTheClientReads) {
    const auto uid = client.signUpAnonymously();

    // Launch is called before bootstrap, when the account has signed up but has no user document
    // yet, and must already report the client as supported.
    const auto launched = runtime::runToCompletion(client.transport().launchApp({}, {}));
    runtime::runToCompletion(
        client.transport().bootstrapAccount(bootstrapIn(rpc_contract::BootstrapLocale::de), {}));

    const auto outcome = rpc_contract::readLaunchAppResponse(launched);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(std::holds_alternative<rpc_contract::LaunchSupported>(*outcome));
    // Documents are taken straight from the store and read with the client's document parsers, so
    // a body the client could not parse fails here. The optional stays empty when the path is
    // missing, and the assertion then stops the test before it is dereferenced.
    std::optional<StoredDocument> userDocument;
    server.store().read(
        [&](const StoreReader& reader) { userDocument = reader.document("users/" + uid); });
    ASSERT_TRUE(userDocument.has_value());
    const auto user = firestore::parseUserDocument(uid, userDocument->body);
    ASSERT_TRUE(user.has_value()) << user.error().field;
    // The size must be asserted before front(), which is undefined on an empty vector. The id
    // found here is then followed to the stored workspace, and that workspace's path to its list.
    ASSERT_EQ(user->entity.user.workspaceIds.size(), 1U);
    const auto workspaceId = user->entity.user.workspaceIds.front();
    EXPECT_EQ(user->entity.user.personalWorkspaceId, workspaceId);

    const auto workspaces = documentsIn(server.store(), "", "workspaces");
    ASSERT_EQ(workspaces.size(), 1U);
    const auto& stored = workspaces.begin()->second;
    EXPECT_EQ(stored.path, "workspaces/" + workspaceId.value);
    const auto workspace = firestore::parseWorkspaceDocument(workspaceId.value, stored.body);
    ASSERT_TRUE(workspace.has_value()) << workspace.error().field;
    const auto& personal = workspace->entity.workspace;
    EXPECT_EQ(personal.kind, domain::WorkspaceKind::personal);
    // Bootstrap was sent with `de`, so the stored name must equal the German text of the catalog.
    // A server that ignored the requested locale would fail here and on the list's name below.
    EXPECT_EQ(personal.name,
              l10n::Shared::Onboarding::PersonalWorkspace::name(l10n::AppLocale::de));
    ASSERT_EQ(personal.memberships.size(), 1U);
    EXPECT_EQ(personal.memberships[0].userId.value, uid);
    EXPECT_EQ(personal.memberships[0].role, domain::MembershipRole::owner);

    const auto lists = documentsIn(server.store(), stored.path, "lists");
    ASSERT_EQ(lists.size(), 1U);
    // The list id is what follows the last slash: a path "workspaces/w/lists/l" gives "l".
    const auto& listPath = lists.begin()->first;
    const auto list = firestore::parseListDocument(
        workspaceId, listPath.substr(listPath.rfind('/') + 1), lists.begin()->second.body);
    ASSERT_TRUE(list.has_value()) << list.error().field;
    EXPECT_EQ(list->entity.name.value,
              l10n::Shared::Onboarding::InitialList::name(l10n::AppLocale::de));
    EXPECT_EQ(list->placementRevision, 1);
    // Workspace and list must carry the same creation instant, so the server may not take a fresh
    // time for each document of one bootstrap.
    EXPECT_EQ(list->createdAt, workspace->createdAt);
}

TEST_F(TaskAppCallsTest, ASecondBootstrapChangesNothing) {
    client.signUpAnonymously();
    runtime::runToCompletion(
        client.transport().bootstrapAccount(bootstrapIn(rpc_contract::BootstrapLocale::en), {}));
    const auto before = everyDocument(server.store());
    // The last sequence is compared as well as the documents, so a write that advanced it would
    // show even if it left every document equal.
    std::int64_t sequenceBefore = 0;
    server.store().read([&](const StoreReader& reader) { sequenceBefore = reader.lastSequence(); });

    // The second call asks for another locale on purpose: if it wrote the names again, they would
    // turn from English to Japanese and the comparison would fail.
    runtime::runToCompletion(
        client.transport().bootstrapAccount(bootstrapIn(rpc_contract::BootstrapLocale::ja), {}));

    EXPECT_EQ(everyDocument(server.store()), before);
    // The three documents are the user, the workspace and the list. Without this count, two empty
    // snapshots would also compare equal.
    EXPECT_EQ(before.size(), 3U);
    server.store().read(
        [&](const StoreReader& reader) { EXPECT_EQ(reader.lastSequence(), sequenceBefore); });
}

TEST_F(TaskAppCallsTest, CallsWithoutAValidTokenAreUnauthenticatedWithInvalidIdToken) {
    // A second server issues a complete token for a real account of its own, so the first server
    // has to refuse it for its origin and not for its form.
    InProcessLocalServer other;
    auto stranger = clientOf(other);
    stranger.signUpAnonymously();
    const auto foreignToken = stranger.idToken();
    client.signUpAnonymously();
    const auto expiringToken = client.idToken();
    const auto request = bootstrapIn(rpc_contract::BootstrapLocale::en);
    struct Case {
        const char* name;
        rpc::RPCHeaders headers;
    };
    // Each entry breaks one thing. The "Basic" case carries a token that is still good, so the
    // scheme alone is wrong, and the last case keeps just the first 40 characters of that same
    // token.
    const std::vector<Case> cases = {
        {"a token of another server's key", LocalServerClient::bearer(foreignToken)},
        {"no token", {}},
        {"another scheme", {{"authorization", {"Basic " + expiringToken}}}},
        {"a token cut short", LocalServerClient::bearer(expiringToken.substr(0, 40))},
    };
    // An ASSERT inside a lambda returns from the lambda alone, so a failed case does not stop the
    // loop and the remaining cases still run.
    const auto expectRefused = [&](const rpc::RPCHeaders& headers) {
        const auto answer =
            runtime::runToCompletion(client.service().bootstrapAccount(request, headers));
        ASSERT_FALSE(answer.result.has_value());
        // 16 is gRPC's UNAUTHENTICATED.
        EXPECT_EQ(answer.result.error().code, 16);
        const auto details = detailsOf(answer.result.error());
        ASSERT_EQ(details.size(), 1U);
        EXPECT_EQ(details[0].reason(), taskapp::v1::TASK_APP_ERROR_REASON_INVALID_ID_TOKEN);
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        expectRefused(entry.headers);
    }
    // The same token is accepted first. That shows the refusals above were not due to the token
    // itself, and that the one below comes from the passing of time.
    ASSERT_TRUE(runtime::runToCompletion(client.service().bootstrapAccount(
                                             request, LocalServerClient::bearer(expiringToken)))
                    .result.has_value());

    // The server's clock is moved by one hour, so the token expires without any waiting.
    server.clock().advanceSeconds(3600);

    SCOPED_TRACE("an expired token");
    expectRefused(LocalServerClient::bearer(expiringToken));
    // The stranger signed up on the other server, yet no document exists there: signing up alone
    // stores none, and bootstrap is what creates them.
    EXPECT_TRUE(everyDocument(other.store()).empty());
}

TEST_F(TaskAppCallsTest, MetadataTheClientWouldNotSendIsRefusedNamingItsHeader) {
    client.signUpAnonymously();
    const auto headers = LocalServerClient::bearer(client.idToken());
    const auto metadata =
        std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata());
    struct Case {
        const char* header;
        const char* value;
    };
    // An empty value means the header is removed, as HeaderEdit defines it. The other entries keep
    // the header but give it a value the server must reject.
    const std::vector<Case> cases = {
        {"x-task-app-platform", ""},       {"x-task-app-platform", "windows"},
        {"x-task-app-app-version", "1.2"}, {"x-task-app-timezone", "Mars/Olympus"},
        {"x-task-app-app-language", "xx"}, {"x-task-app-installation-id", "not-a-uuid"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.header) + " = '" + entry.value + "'");
        // A service is built for each case because the edit is fixed when its interceptors are
        // made. The order in the list matters: the metadata interceptor fills in the headers, then
        // HeaderEdit spoils one of them.
        const auto service = client.serviceWith(
            {[metadata] { return std::make_unique<rpc::ClientMetadataInterceptor>(metadata); },
             [entry] { return std::make_unique<HeaderEdit>(entry.header, entry.value); }});

        const auto answer = runtime::runToCompletion(
            service->bootstrapAccount(bootstrapIn(rpc_contract::BootstrapLocale::en), headers));

        ASSERT_FALSE(answer.result.has_value());
        // 3 is gRPC's INVALID_ARGUMENT. The token is valid in these calls, so the metadata is what
        // gets refused.
        EXPECT_EQ(answer.result.error().code, 3);
        const auto details = detailsOf(answer.result.error());
        ASSERT_EQ(details.size(), 1U);
        EXPECT_EQ(details[0].reason(), taskapp::v1::TASK_APP_ERROR_REASON_INVALID_CLIENT_METADATA);
        EXPECT_EQ(details[0].metadata_name(), entry.header);
    }
    // Launch is called with no token at all and must check the metadata too, here with the
    // operating system header removed.
    const auto launch = runtime::runToCompletion(
        client
            .serviceWith(
                {[metadata] { return std::make_unique<rpc::ClientMetadataInterceptor>(metadata); },
                 [] { return std::make_unique<HeaderEdit>("x-task-app-os", ""); }})
            ->launchApp({}, {}));
    ASSERT_FALSE(launch.result.has_value());
    EXPECT_EQ(launch.result.error().code, 3);
    EXPECT_TRUE(everyDocument(server.store()).empty());
}

TEST_F(TaskAppCallsTest, AMethodNotServedYetIsUnimplemented) {
    client.signUpAnonymously();

    // The call carries a valid token, so the answer cannot be a refusal for missing sign-in. 12 is
    // gRPC's UNIMPLEMENTED.
    const auto answer = runtime::runToCompletion(
        client.service().getRemoteMcpProfile({}, LocalServerClient::bearer(client.idToken())));

    ASSERT_FALSE(answer.result.has_value());
    EXPECT_EQ(answer.result.error().code, 12);
}

TEST_F(TaskAppCallsTest, TheBackgroundUploadIsAnsweredInConnectsForm) {
    client.signUpAnonymously();
    // Sends the client's own upload request with an empty body. An empty `contentType` keeps the
    // content type the request was built with, and any other value replaces it.
    const auto send = [&](const std::string& contentType) {
        const auto upload =
            rpc::makeUploadRequest(client.host(), client.idToken(), rpc::testClientMetadata());
        rpc::HttpPost post{.url = upload.url, .headers = {}, .body = {}, .timeoutSeconds = 30};
        for (const auto& [name, value] : upload.headers) {
            post.headers[name] = {value};
        }
        // The capitalized spelling is erased before the lower-case one is set, so one content type
        // remains whether or not the map tells the two spellings apart.
        if (!contentType.empty()) {
            post.headers.erase("Content-Type");
            post.headers["content-type"] = {contentType};
        }
        auto answer = runtime::runToCompletion(rpc::postOverHttp(
            {.network = &client.network(), .clock = &client.clock()}, std::move(post), {}));
        // EXPECT is used because ASSERT cannot return from a lambda that yields a value. A failed
        // exchange is reported here and goes on as a blank answer.
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(rpc::HttpAnswer{});
    };

    const auto upload = send({});
    const auto framed = send("application/grpc-web+proto");

    // No model runs here: a Connect error, never a 200.
    EXPECT_EQ(upload.httpStatus, 503);
    EXPECT_EQ(upload.headers.at("content-type"), std::vector<std::string>{"application/json"});
    const auto error = nlohmann::json::parse(upload.body);
    EXPECT_EQ(error["code"], "unavailable");
    EXPECT_EQ(error["message"], kAIUnavailableMessage);
    // 415 is HTTP's Unsupported Media Type: the framed gRPC-Web form is turned away for its
    // content type, whereas the plain upload gets as far as the 503.
    EXPECT_EQ(framed.httpStatus, 415);
}

TEST(TaskAppUpdateGateTest, AClientBelowTheMinimumIsToldToUpdateOnLaunchAndOnEveryOtherCall) {
    // No fixture here, because the policy has to be in the settings before the server is
    // constructed. The test client's version must lie below 1.2.4 for the gate to close.
    LocalServerSettings settings;
    settings.clientUpdatePolicy =
        ClientUpdatePolicy{.minimumAppVersion = "1.2.4", .storeURL = "https://example.com/get"};
    InProcessLocalServer server(settings);
    auto client = clientOf(server);
    client.signUpAnonymously();

    const auto launched = runtime::runToCompletion(client.transport().launchApp({}, {}));
    // Stays empty if bootstrap does not throw, and the assertion below then fails. The two calls
    // report the same policy differently: launch answers normally with a requirement in its
    // response, while bootstrap fails with an RPCFailure.
    std::optional<app_logic::RPCFailure::Reason> failure;
    try {
        runtime::runToCompletion(client.transport().bootstrapAccount(
            bootstrapIn(rpc_contract::BootstrapLocale::en), {}));
    } catch (const app_logic::RPCFailure& error) {
        failure = error.reason();
    }

    const auto outcome = rpc_contract::readLaunchAppResponse(launched);
    ASSERT_TRUE(outcome.has_value());
    // get_if gives null when the outcome is another alternative, so the pointer is asserted before
    // it is read.
    const auto* required = std::get_if<rpc_contract::ClientUpdateRequirement>(&*outcome);
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(required->minimumSupportedAppVersion, "1.2.4");
    EXPECT_EQ(required->storeURL, "https://example.com/get");
    ASSERT_TRUE(failure.has_value());
    const auto* update = std::get_if<app_logic::RPCFailure::ClientUpdateRequired>(&*failure);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->minimumSupportedAppVersion, "1.2.4");
    EXPECT_TRUE(everyDocument(server.store()).empty());
}

TEST(TaskAppUpdateGateTest, AClientAtTheMinimumIsSupported) {
    LocalServerSettings settings;
    // The minimum is taken from the client's own version, so the two are equal and the comparison
    // must include the boundary. Launch is asked without signing up, so the gate needs no account.
    settings.clientUpdatePolicy =
        ClientUpdatePolicy{.minimumAppVersion = rpc::testClientMetadata().appVersion(),
                           .storeURL = "https://example.com/get"};
    InProcessLocalServer server(settings);
    auto client = clientOf(server);

    const auto outcome = rpc_contract::readLaunchAppResponse(
        runtime::runToCompletion(client.transport().launchApp({}, {})));

    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(std::holds_alternative<rpc_contract::LaunchSupported>(*outcome));
}

}  // namespace
}  // namespace quorla::local_server
