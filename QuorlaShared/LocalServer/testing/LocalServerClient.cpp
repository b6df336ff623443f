/*
 * Builds a complete client for a local server, with its parts sharing one network manager and one
 * fake clock. The auth client comes first, its adapter supplies identity to both the task
 * transport and the document client, and the sync source reads through the document client.
 * Sign-in, linking and token calls run to completion on the event loop, and the last two need a
 * user who is already signed in. Separate service clients can be made for calls that carry their
 * own headers or interceptors.
 */
#include "LocalServer/testing/LocalServerClient.h"

#include <stdexcept>

#include "AppLogic/Config/ClientMetadata.h"
#include "Domain/Core/Json.h"
#include "LocalServer/Identity/TestIdentity.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "RPC/testing/TestClientMetadata.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/FileSecretBackend.h"

namespace quorla::local_server::testing {
namespace {

constexpr char kAccessGroup[] = "app.quorla.LocalServerTest";
// Applies to service_ and to the clients from serviceWith(), so both give up after the same time.
constexpr double kCallTimeoutSeconds = 30;

}  // namespace

// Documents have a port of their own, while the other endpoints are paths on the main port: with
// 8080 and 8081, identity is /identity on 8080 and documents are on 8081. The values are written
// as JSON and read by the client's own parser, so a value it rejects fails here and not in a later
// call.
firebase_adapters::CloudConfig clientCloudConfig(std::uint16_t port, std::uint16_t documentsPort,
                                                 const std::string& projectId,
                                                 const std::string& apiKey) {
    const auto base = "http://127.0.0.1:" + std::to_string(port);
    const nlohmann::json text = {
        {"projectId", projectId},
        {"apiKey", apiKey},
        {"googleClientId", kTestSignInClientId},
        {"endpoints",
         {{"documents", "http://127.0.0.1:" + std::to_string(documentsPort)},
          {"identity", base + "/identity"},
          {"secureToken", base + "/securetoken"},
          {"googleAuthorize", base + "/oauth/authorize"},
          {"googleToken", base + "/oauth/token"}}}};
    auto config = firebase_adapters::parseCloudConfig(text.dump());
    if (!config) {
        throw std::runtime_error("the test's cloud configuration does not read");
    }
    return std::move(*config);
}

std::string taskAppHost(std::uint16_t port) {
    return "http://127.0.0.1:" + std::to_string(port);
}

// The parts receive raw pointers to network_ and clock_, so they must not be used after this
// object is gone. The start time is cast to double before dividing, which keeps fractions: 1,500
// microseconds become 1.5 milliseconds.
LocalServerClient::LocalServerClient(const firebase_adapters::CloudConfig& config, std::string host)
    : config_(config),
      host_(std::move(host)),
      clock_(static_cast<double>(SettableServerClock::kStartMicroseconds) / 1000) {
    // Checked before the auth client is built, because its secret backend writes into this folder.
    if (!folder_.isValid()) {
        throw std::runtime_error("no temporary folder for the client");
    }
    auth_ = firebase_adapters::CloudAuthClient::create(
        config_, {.network = &network_, .clock = &clock_}, clock_, kAccessGroup,
        std::make_shared<secrets::FileSecretBackend>(folder_.path().toStdString()), "");
    adapter_ = std::make_shared<firebase_adapters::FirebaseAuthAdapter>(auth_);
    const auto metadata =
        std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata());
    transport_ = std::make_shared<rpc::TaskAppServiceTransport>(
        host_, adapter_, metadata, rpc::RPCHttpClient{.network = &network_, .clock = &clock_},
        notices_.factory());
    // Unlike transport_, this client is given no auth adapter, so a caller who needs a token has
    // to supply it, for example with bearer().
    service_ = rpc::makeTaskAppServiceClient(
        host_, metadata, {.network = &network_, .clock = &clock_}, kCallTimeoutSeconds);
    documents_ = std::make_shared<const firebase_adapters::CloudDocumentClient>(
        config_,
        firebase_adapters::CloudDocumentCredentials{
            .idTokenProvider = adapter_,
            .isSignedIn =
                [auth = std::weak_ptr(auth_)] {
                    // The weak pointer keeps this check from prolonging the auth client's life.
                    // Once that client is gone, the answer is simply not signed in.
                    const auto client = auth.lock();
                    return client && client->currentUser().has_value();
                }},
        clock_);
    syncTransport_ =
        std::make_shared<const firebase_adapters::FirebaseFirestoreSyncTransport>(documents_);
    syncSource_ = std::make_unique<firebase_adapters::FirestoreSyncSource>(syncTransport_, clock_);
}

// `path` is relative and has no leading slash: users/u1 becomes the database name followed by
// /documents/users/u1.
std::string LocalServerClient::documentName(const std::string& path) const {
    return documents_->databaseName() + "/documents/" + path;
}

// Sleepers are cancelled first. They wait for the fake clock to advance, which nobody does during
// destruction, so finishing the offloaded work could otherwise wait on them.
LocalServerClient::~LocalServerClient() {
    clock_.cancelSleepers();
    runtime::finishOffloadedWork();
}

std::string LocalServerClient::signUpAnonymously() {
    return runtime::runToCompletion(auth_->signInAnonymously({})).uid;
}

// Links the identity to the user signed in now, whose uid goes along with the credential, instead
// of signing in a second user.
app_logic::AuthenticationUser LocalServerClient::linkTestIdentity(const std::string& subject) {
    const auto user = auth_->currentUser();
    if (!user) {
        throw std::runtime_error("nobody is signed in");
    }
    firebase_adapters::PendingCloudCredential credential{
        .providerId = std::string(kTestIdentityProviderId),
        .oauthIdToken = makeTestIdentityToken(subject)};
    return runtime::runToCompletion(auth_->linkWithCredential(credential, user->uid, {}));
}

// False both when nobody is signed in and when the user is still anonymous.
bool LocalServerClient::hasLinkedAccount() const {
    const auto user = auth_->currentUser();
    return user && !user->isAnonymous;
}

std::string LocalServerClient::idToken(bool forceRefresh) {
    const auto user = auth_->currentUser();
    if (!user) {
        throw std::runtime_error("nobody is signed in");
    }
    return runtime::runToCompletion(auth_->idToken(user->uid, forceRefresh, {}));
}

// Makes a new client on each call, so its interceptors do not affect service_. The casts are
// needed because a const method sees its members as const, while the HTTP client takes plain
// pointers. Calls through the result still use the shared network and clock.
std::shared_ptr<rpc::TaskAppServiceClient> LocalServerClient::serviceWith(
    std::vector<rpc::UnaryInterceptorFactory> interceptors) const {
    auto client = std::make_shared<const rpc::GrpcWebClient>(
        rpc::RPCHttpClient{.network = const_cast<QNetworkAccessManager*>(&network_),
                           .clock = const_cast<runtime::FakeClock*>(&clock_)},
        rpc::GrpcWebClientConfig{.host = host_,
                                 .timeoutSeconds = kCallTimeoutSeconds,
                                 .interceptors = std::move(interceptors)});
    return std::make_shared<rpc::TaskAppServiceClient>(std::move(client));
}

// Header values are lists, so token abc gives authorization one value, Bearer abc. The token is
// not checked here, which lets a caller send whatever it wants the server to judge.
rpc::RPCHeaders LocalServerClient::bearer(const std::string& token) {
    return {{"authorization", {"Bearer " + token}}};
}

}  // namespace quorla::local_server::testing
