// One client of a running local server, made of the client's real parts: the identity client and
// its adapter with the signed-in user kept in a temporary folder, and the task service's transport
// and typed client with the client's metadata.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include "FirebaseAdapters/Auth/CloudAuthClient.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Config/CloudConfig.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/Readers/FirestoreSyncSource.h"
#include "RPC/Protocol/GrpcWebClient.h"
#include "RPC/Service/TaskAppServiceClient.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_server::testing {

// The project and API key a server runs with unless a test gives others.
inline constexpr char kTestProjectId[] = "quorla-local";
inline constexpr char kTestAPIKey[] = "quorla-local";
// The client the sign-in page signs in for unless the settings say otherwise.
inline constexpr char kTestSignInClientId[] = "quorla-local";

// The cloud configuration of a client of the server on these ports: its identity endpoints under
// "/identity" and "/securetoken", the sign-in page's under "/oauth", its documents on the gRPC
// port, read by the client's own reader.
[[nodiscard]] firebase_adapters::CloudConfig clientCloudConfig(
    std::uint16_t port, std::uint16_t documentsPort, const std::string& projectId = kTestProjectId,
    const std::string& apiKey = kTestAPIKey);

// "http://127.0.0.1:<port>", the task service's base URL.
[[nodiscard]] std::string taskAppHost(std::uint16_t port);

// Main thread only. Its clock (tokens' expiry, call deadlines) is fake and starts at the
// SettableServerClock's start, so a test moves the server's time and the client's apart at will.
class LocalServerClient {
public:
    explicit LocalServerClient(const firebase_adapters::CloudConfig& config, std::string host);
    ~LocalServerClient();
    LocalServerClient(const LocalServerClient&) = delete;
    LocalServerClient& operator=(const LocalServerClient&) = delete;

    // Signs a new anonymous user in and answers the uid; throws what the client throws.
    std::string signUpAnonymously();
    // Links the signed-in user to the test identity's `subject` through the client's own linking
    // (a server with the test identity only) and answers the user afterwards.
    app_logic::AuthenticationUser linkTestIdentity(const std::string& subject);
    // Whether the signed-in user is linked to a provider, as the application asks.
    [[nodiscard]] bool hasLinkedAccount() const;
    // The signed-in user's ID token, as the client holds or refreshes it.
    std::string idToken(bool forceRefresh = false);

    [[nodiscard]] firebase_adapters::CloudAuthClient& auth() { return *auth_; }
    [[nodiscard]] const std::shared_ptr<firebase_adapters::FirebaseAuthAdapter>& adapter() {
        return adapter_;
    }
    // Calls through the transport the application uses (tokens from the adapter, notices recorded).
    [[nodiscard]] rpc::TaskAppServiceTransport& transport() { return *transport_; }
    // The typed client with the metadata interceptor only: the caller sets "authorization".
    [[nodiscard]] const rpc::TaskAppServiceClient& service() const { return *service_; }
    // A typed client over a protocol client with these interceptors and no others.
    [[nodiscard]] std::shared_ptr<rpc::TaskAppServiceClient> serviceWith(
        std::vector<rpc::UnaryInterceptorFactory> interceptors) const;
    // The document client of the configuration's documents endpoint, its calls carrying the
    // signed-in user's token (none while nobody is); the transport and the initial sync's source
    // over it.
    [[nodiscard]] const std::shared_ptr<const firebase_adapters::CloudDocumentClient>& documents() {
        return documents_;
    }
    [[nodiscard]] const std::shared_ptr<const firebase_adapters::FirebaseFirestoreSyncTransport>&
    syncTransport() {
        return syncTransport_;
    }
    [[nodiscard]] firebase_adapters::FirestoreSyncSource& syncSource() { return *syncSource_; }
    // "<database>/documents/<path>".
    [[nodiscard]] std::string documentName(const std::string& path) const;

    // "authorization: Bearer <token>".
    [[nodiscard]] static rpc::RPCHeaders bearer(const std::string& token);

    [[nodiscard]] runtime::FakeClock& clock() { return clock_; }
    [[nodiscard]] QNetworkAccessManager& network() { return network_; }
    [[nodiscard]] const firebase_adapters::CloudConfig& config() const { return config_; }
    [[nodiscard]] const std::string& host() const { return host_; }
    [[nodiscard]] rpc::NoticeRecorder& notices() { return notices_; }

private:
    firebase_adapters::CloudConfig config_;
    std::string host_;
    QTemporaryDir folder_;
    runtime::FakeClock clock_;
    QNetworkAccessManager network_;
    rpc::NoticeRecorder notices_;
    std::shared_ptr<firebase_adapters::CloudAuthClient> auth_;
    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> adapter_;
    std::shared_ptr<rpc::TaskAppServiceTransport> transport_;
    std::shared_ptr<rpc::TaskAppServiceClient> service_;
    std::shared_ptr<const firebase_adapters::CloudDocumentClient> documents_;
    std::shared_ptr<const firebase_adapters::FirebaseFirestoreSyncTransport> syncTransport_;
    std::unique_ptr<firebase_adapters::FirestoreSyncSource> syncSource_;
};

}  // namespace quorla::local_server::testing
