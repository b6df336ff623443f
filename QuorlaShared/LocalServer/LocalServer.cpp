/*
 * Builds the server's parts over one data folder, wires them together and opens three ports: HTTP,
 * documents and assets. An HTTP request passes bodyLimitOf with its head, then route with its
 * body, and both choose the endpoint by path. The constructor's order matters: the folder is
 * prepared and locked before the store and key are opened, endpoints come before the listeners
 * that call them, and ports are known before the addresses made from them. All parts share the one
 * store, and stop() ends the traffic while the parts themselves stay until destruction.
 */
#include "LocalServer/LocalServer.h"

#include <unistd.h>

#include <expected>
#include <stdexcept>

#include "LocalServer/ClientConfigRoute.h"
#include "LocalServer/Documents/DocumentServer.h"
#include "LocalServer/Documents/DocumentService.h"
#include "LocalServer/Identity/IdToken.h"
#include "LocalServer/Identity/IdentityService.h"
#include "LocalServer/Identity/SignInEndpoint.h"
#include "LocalServer/Identity/SignInGrants.h"
#include "LocalServer/Identity/SignInToken.h"
#include "LocalServer/Identity/SigningKey.h"
#include "LocalServer/Store/DataFolder.h"
#include "LocalServer/Store/DataFolderLock.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/UnusedServerEnd.h"
#include "LocalServer/Wire/LoopbackHttpListener.h"
#include "LocalServer/Wire/ObjectTransfers.h"
#include "LocalServer/Wire/TaskAppEndpoint.h"

namespace quorla::local_server {

// In the order they are made; members go in reverse, listeners first.
struct LocalServer::Parts {
    LocalServerSettings settings;
    // Kept beyond the constructor for endWhenUnused, which needs it later; not owned.
    runtime::Clock* deadlineClock = nullptr;
    // Once every port listens.
    app_logic::LocalServerClientConfig clientConfig;
    // Declared before the store, so it is destroyed after it: the folder stays locked until the
    // store has been closed.
    std::unique_ptr<DataFolderLock> lock;
    std::unique_ptr<ServerStore> store;
    std::unique_ptr<IdTokenSigner> signer;
    std::unique_ptr<SignInTokenSigner> signInSigner;
    std::unique_ptr<SignInGrants> signInGrants;
    std::unique_ptr<SignInEndpoint> signIn;
    std::unique_ptr<IdentityService> identity;
    std::unique_ptr<ObjectTransfers> transfers;
    std::unique_ptr<TaskAppEndpoint> taskApp;
    std::unique_ptr<DocumentService> documents;
    // The listeners' handlers call the endpoints above through a reference to this struct, so they
    // must stay declared after them to be destroyed first.
    std::unique_ptr<LoopbackHttpListener> http;
    std::unique_ptr<LoopbackHttpListener> assets;
    std::unique_ptr<DocumentServer> documentServer;
    std::unique_ptr<UnusedServerEnd> unusedEnd;
};

namespace {

// Each route's body limit, from the head: nothing is read beyond what its calls can carry.
std::expected<std::size_t, HttpResponse> bodyLimitOf(const LocalServer::Parts& parts,
                                                     const HttpRequest& head,
                                                     std::size_t contentLength) {
    if (TaskAppEndpoint::serves(head.path)) {
        return TaskAppEndpoint::checkHead(head, contentLength);
    }
    if (IdentityService::serves(head.path)) {
        // Any other method gets a limit of 0, so it may carry no body.
        return head.method == "POST" ? IdentityService::kMaxBodyBytes : 0;
    }
    if (ObjectTransfers::serves(head.path)) {
        return parts.transfers->checkHead(head, contentLength, 0);
    }
    if (SignInEndpoint::serves(head.path)) {
        return SignInEndpoint::bodyLimit(head);
    }
    // The client configuration and unknown paths take no body. A new endpoint that reads one needs
    // its own branch above as well as one in route.
    return 0;
}

// Tests the paths in the same order as bodyLimitOf, so a request is answered by the endpoint whose
// limit it was read under. Keep the two in step.
HttpResponse route(LocalServer::Parts& parts, HttpRequest&& request) {
    if (TaskAppEndpoint::serves(request.path)) {
        return parts.taskApp->answer(request);
    }
    if (IdentityService::serves(request.path)) {
        return parts.identity->answer(request);
    }
    if (ObjectTransfers::serves(request.path)) {
        return parts.transfers->answer(request);
    }
    if (SignInEndpoint::serves(request.path)) {
        return parts.signIn->answer(request);
    }
    if (servesClientConfig(request.path)) {
        return clientConfigAnswer(request, parts.clientConfig);
    }
    return HttpResponse::text(404, "not found");
}

}  // namespace

LocalServer::LocalServer(LocalServerSettings settings, const ServerClock& clock,
                         runtime::Clock& deadlineClock)
    : parts_(std::make_unique<Parts>()) {
    // Refers to the Parts on the heap, not to a local, so the lambdas below that capture it by
    // reference stay valid after the constructor returns. If the constructor throws, ~LocalServer
    // does not run; destroying `parts_` releases what was made so far.
    auto& parts = *parts_;
    parts.settings = std::move(settings);
    parts.deadlineClock = &deadlineClock;
    // Checked before the folder is touched, so a refused policy leaves nothing behind on disk.
    if (parts.settings.clientUpdatePolicy &&
        !isValidClientUpdatePolicy(*parts.settings.clientUpdatePolicy)) {
        throw std::runtime_error(
            "the minimum app version must be a semantic version and the store address an "
            "https URL");
    }
    const auto& folder = parts.settings.dataFolder;
    prepareDataFolder(folder, ::geteuid());
    // Taken before the store and the signing key are opened, so a second server on this folder
    // stops here and neither opens the store nor creates a key.
    parts.lock = std::make_unique<DataFolderLock>(folder);
    parts.store =
        std::make_unique<ServerStore>(folder / kStoreFileName, clock, parts.settings.storeLimits);
    const auto key = loadOrCreateSigningKey(folder / kSigningKeyFileName);
    parts.signer = std::make_unique<IdTokenSigner>(key, parts.settings.projectId);
    parts.transfers = std::make_unique<ObjectTransfers>(*parts.store, clock, key, folder);
    parts.signInSigner = std::make_unique<SignInTokenSigner>(key, parts.settings.signInClientId);
    parts.signInGrants = std::make_unique<SignInGrants>(key, *parts.signInSigner, clock);
    parts.signIn = std::make_unique<SignInEndpoint>(*parts.store, *parts.signInGrants,
                                                    parts.settings.peerOwner);
    parts.identity =
        std::make_unique<IdentityService>(*parts.store, *parts.signer, *parts.signInSigner, clock,
                                          parts.settings.apiKey, parts.settings.testIdentity);
    parts.taskApp = std::make_unique<TaskAppEndpoint>(*parts.store, *parts.identity,
                                                      *parts.transfers, parts.settings);
    parts.documents =
        std::make_unique<DocumentService>(*parts.store, *parts.identity, clock, parts.settings);

    parts.http = std::make_unique<LoopbackHttpListener>(
        [&parts](HttpRequest&& request) { return route(parts, std::move(request)); }, deadlineClock,
        LoopbackHttpListener::Limits{});
    // Judges the head alone: the result is either the number of body bytes allowed or a finished
    // refusal.
    parts.http->setHeadCheck([&parts](const HttpRequest& head, std::size_t contentLength) {
        return bodyLimitOf(parts, head, contentLength);
    });
    parts.http->setOwnOriginCheck(&SignInEndpoint::takesPageOrigin);
    parts.http->listen(parts.settings.port);
    const auto httpPort = parts.http->port();
    // The port is read back from the listener because the configured one may be 0; the transfers
    // need the real one for their URLs.
    parts.transfers->setOrigin(httpPort);
    // The public assets take no bodies.
    parts.assets = std::make_unique<LoopbackHttpListener>(
        [&parts](HttpRequest&& request) { return parts.transfers->answerAsset(request); },
        deadlineClock, LoopbackHttpListener::Limits{.maxBodyBytes = 0});
    // An explicit port wins. Otherwise HTTP port 8080 gives 8082 here and 8081 for the documents
    // below, while a configured 0 gives 0 for both, so each takes any free port.
    parts.assets->listen(
        parts.settings.assetsPort.value_or(parts.settings.port == 0 ? 0 : httpPort + 2));
    const std::uint16_t documentsPort =
        parts.settings.documentsPort.value_or(parts.settings.port == 0 ? 0 : httpPort + 1);
    parts.documentServer =
        std::make_unique<DocumentServer>(documentsPort, parts.documents->service());
    parts.documents->listensOn(parts.documentServer->port());
    // Comes last because it names the ports actually bound. The route reads it through `parts` at
    // each request, so filling it after the handler was made is enough.
    parts.clientConfig =
        clientConfigOf(parts.settings, parts.documentServer->port(), parts.assets->port());
}

LocalServer::~LocalServer() {
    stop();
}

std::uint16_t LocalServer::port() const {
    return parts_->http ? parts_->http->port() : 0;
}

std::uint16_t LocalServer::assetsPort() const {
    return parts_->assets ? parts_->assets->port() : 0;
}

std::uint16_t LocalServer::documentsPort() const {
    return parts_->documentServer ? parts_->documentServer->port() : 0;
}

const LocalServerSettings& LocalServer::settings() const {
    return parts_->settings;
}

ServerStore& LocalServer::store() {
    return *parts_->store;
}

std::size_t LocalServer::openListenStreams() const {
    return parts_->documents ? parts_->documents->openStreams() : 0;
}

std::size_t LocalServer::listenUnsentBytes() const {
    return parts_->documents ? parts_->documents->unsentBytes() : 0;
}

void LocalServer::endWhenUnused(std::function<void()> end) {
    auto& parts = *parts_;
    // A later call returns here and its `end` is dropped.
    if (parts.unusedEnd) {
        return;
    }
    // Stored before request() runs, as `end` may be called at once and the object must already
    // have its owner.
    parts.unusedEnd = std::make_unique<UnusedServerEnd>(
        [&parts] { return parts.documents ? parts.documents->openStreams() : 0; },
        *parts.deadlineClock, std::move(end));
    parts.unusedEnd->request();
}

void LocalServer::stop() {
    // The streams end first, so that their final status goes out while the document server still
    // runs. Nothing is reset here, so the accessors and a second stop() still find the parts.
    if (parts_->documents) {
        parts_->documents->closeStreams();
    }
    if (parts_->documentServer) {
        parts_->documentServer->shutdown();
    }
    if (parts_->http) {
        parts_->http->close();
    }
    if (parts_->assets) {
        parts_->assets->close();
    }
}

}  // namespace quorla::local_server
