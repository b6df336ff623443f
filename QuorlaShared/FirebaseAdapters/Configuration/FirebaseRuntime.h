// The configuration of the cloud clients in each process: the application's, the share tool's and
// the widget's, the signed-in user they share, and the crash reports' user.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FirebaseAdapters/Auth/CloudAuthClient.h"
#include "FirebaseAdapters/Config/CloudConfig.h"
#include "FirebaseAdapters/Config/CloudConfigLookup.h"
#include "FirebaseAdapters/SignIn/SystemBrowser.h"
#include "RPC/Protocol/HttpExchange.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::secrets {
class SecretBackend;
}

namespace quorla::firebase_adapters {

class BrowserWebAuthentication;
class CloudDocumentClient;
class GoogleSignInClient;

// What the process's clients are made of; the composition root passes the process's own.
struct FirebaseRuntimeServices {
    runtime::BundleInfo bundle;
    CloudConfigEnvironment configEnvironment;
    rpc::RPCHttpClient http;
    // Dates the ID tokens' expiry.
    runtime::Clock* wallClock = nullptr;
    // Times the document reads; must never step.
    runtime::Clock* documentsClock = nullptr;
    std::shared_ptr<secrets::SecretBackend> secretBackend;
    // Opens the sign-in pages (systemBrowser() in the application).
    OpenBrowser openBrowser;
};

// The process's default app: its one document client and one authentication client, made by the
// first configuration that gets that far and kept by later ones. The authentication client's
// Apple redirect URI is the bundle's "QuorlaAppleRedirectURI". Main thread only; the secure store
// is read on worker threads, so a keyring that asks to be unlocked never holds the caller's
// thread. Each operation fails with AuthAdapterError configuration for a configuration file that
// is missing or does not read and for an access group that is not valid (authAccessGroup), and
// passes the secure store's failures on unchanged. A process makes one and keeps it.
class FirebaseRuntime {
public:
    explicit FirebaseRuntime(FirebaseRuntimeServices services);
    ~FirebaseRuntime();
    FirebaseRuntime(const FirebaseRuntime&) = delete;
    FirebaseRuntime& operator=(const FirebaseRuntime&) = delete;

    // The application's: also requires "googleClientId" and, once per runtime, configures Google
    // sign-in with it; keeps the signed-in user under the access group; and, once per runtime,
    // sets the crash reports' user from the current user and follows every later change of it.
    // The client it makes reads the stored user on a worker thread (a keyring may ask to be
    // unlocked first), so nobody is signed in until signedInUserRead() ends; a later
    // configuration reads the stored user again there too.
    void configure();
    // Ends once the authentication client's first read of the stored user ended, throwing the
    // store's failure (CloudAuthClient::storedUserRead); at once without a client.
    [[nodiscard]] QCoro::Task<void> signedInUserRead() const;
    // The extensions': the client identifier is not needed; the user stored under the access group
    // becomes the signed-in user and the crash reports' user. Answers its uid, none for nobody.
    [[nodiscard]] QCoro::Task<std::optional<std::string>> configureShareExtension();
    // The user stored under the access group now, as the crash reports' user too; requires that a
    // configuration has run (else configuration). Configures nothing.
    [[nodiscard]] QCoro::Task<std::optional<std::string>> shareUserID();

    // The default app's clients; null before a configuration made them.
    [[nodiscard]] std::shared_ptr<CloudAuthClient> authClient() const { return auth_; }
    [[nodiscard]] std::shared_ptr<CloudDocumentClient> documentClient() const { return documents_; }
    // Google sign-in; null before configure() made it.
    [[nodiscard]] std::shared_ptr<GoogleSignInClient> googleSignIn() const { return google_; }
    // The browser sessions of Sign in with Apple, whose answer comes back through handleOpenURL.
    [[nodiscard]] std::shared_ptr<BrowserWebAuthentication> webAuthentication() const {
        return webAuthentication_;
    }

    // A URL the desktop opened in the application: offered to the running Apple sign-in, then to
    // Google sign-in, which takes none (its answer comes to a loopback listener). True when one
    // took it.
    bool handleOpenURL(std::string_view url);

private:
    [[nodiscard]] CloudConfig loadConfig() const;
    // Makes the default app, whose client reads the stored user in the background; false when it
    // exists already.
    bool makeDefaultApp(const CloudConfig& config, const std::string& accessGroup);
    // The stored user's uid, also as the crash reports' user.
    QCoro::Task<std::optional<std::string>> sharedUser();

    FirebaseRuntimeServices services_;
    std::shared_ptr<CloudAuthClient> auth_;
    std::shared_ptr<CloudDocumentClient> documents_;
    std::shared_ptr<GoogleSignInClient> google_;
    std::shared_ptr<BrowserWebAuthentication> webAuthentication_;
    // Set once, by the first configure() that gets that far; never called.
    CloudAuthClient::CancelObservation crashIdentityObservation_;
    // A later configure()'s read of the stored user.
    std::optional<runtime::TaskHandle<void>> rereading_;
};

}  // namespace quorla::firebase_adapters
