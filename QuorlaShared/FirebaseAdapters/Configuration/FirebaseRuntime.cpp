/*
 * Builds the process's authentication and document clients from the cloud configuration and passes
 * the signed-in user on to the crash reports. The application and the extensions enter through
 * different methods, but both load the configuration and check the access group before
 * makeDefaultApp, which creates the clients once. Later calls find the existing authentication
 * client and have it read the stored user again. Coroutines copy auth_ into a local or a capture
 * before they suspend, so the client lives until they are done with it.
 */
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"

#include <exception>

#include <utility>

#include <QLoggingCategory>

#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Config/CloudConfigError.h"
#include "FirebaseAdapters/Configuration/AuthAccessGroup.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/SignIn/BrowserWebAuthentication.h"
#include "FirebaseAdapters/SignIn/LoopbackGoogleSignIn.h"
#include "FirebaseCrashReporting/FirebaseCrashReportingIdentityAdapter.h"

namespace quorla::firebase_adapters {
namespace {

using crash_reporting::FirebaseCrashReportingIdentityAdapter::setUserID;

// Every configuration failure says why here: the error itself only says "configuration".
Q_LOGGING_CATEGORY(cloudRuntimeLog, "quorla.cloud-runtime")

std::optional<std::string> uidOf(const std::optional<app_logic::AuthenticationUser>& user) {
    return user ? std::optional(user->uid) : std::nullopt;
}

// The access group of `bundle`; a build whose group is not valid says so.
std::string accessGroupOf(const runtime::BundleInfo& bundle) {
    try {
        return authAccessGroup(bundle);
    } catch (const app_logic::AuthAdapterError&) {
        qCWarning(cloudRuntimeLog, "the build's QuorlaAuthAccessGroup is missing or not valid");
        throw;
    }
}

}  // namespace

// The browser opener is taken from services_ because the parameter has been moved from by then;
// this relies on services_ being declared before webAuthentication_.
FirebaseRuntime::FirebaseRuntime(FirebaseRuntimeServices services)
    : services_(std::move(services)),
      webAuthentication_(std::make_shared<BrowserWebAuthentication>(services_.openBrowser)) {}

FirebaseRuntime::~FirebaseRuntime() = default;

void FirebaseRuntime::configure() {
    const auto config = loadConfig();
    // Checked before any client is made, as is the access group below, so a configuration refused
    // here leaves the runtime as it was.
    auto google = [&config] {
        try {
            return googleSignInConfiguration(config);
        } catch (const app_logic::AuthAdapterError&) {
            qCWarning(cloudRuntimeLog,
                      "the cloud configuration has no googleClientId, which the application's "
                      "Google sign-in needs");
            throw;
        }
    }();
    const std::string accessGroup = accessGroupOf(services_.bundle);
    // False means the client was made by an earlier call and its first read belongs to that call,
    // so the stored user is read again in the background.
    if (!makeDefaultApp(config, accessGroup)) {
        rereading_ = runtime::spawn([auth = auth_, accessGroup]() -> QCoro::Task<void> {
            try {
                co_await auth->setAccessGroup(accessGroup);
            } catch (...) {
                // No caller awaits this task, so a failure of the store ends here as a log line
                // instead of reaching whoever called configure().
                qCWarning(cloudRuntimeLog, "the signed-in user could not be read again");
            }
        });
    }
    // The first client stays: a later configuration must still name a client identifier to get
    // this far, but a changed one does not replace the identifier in use.
    if (!google_) {
        google_ = std::make_shared<LoopbackGoogleSignIn>(std::move(google), services_.http,
                                                         services_.openBrowser);
    }
    if (crashIdentityObservation_) {
        return;
    }
    // Right after the client is made its stored user may still be unread, so this can report
    // nobody; the observer below then supplies the user once the read ends.
    setUserID(uidOf(auth_->currentUser()));
    // Kept for the rest of the process, so crash reports always name whoever is signed in.
    crashIdentityObservation_ = auth_->observeUser(
        [](const std::optional<app_logic::AuthenticationUser>& user) { setUserID(uidOf(user)); });
}

QCoro::Task<std::optional<std::string>> FirebaseRuntime::configureShareExtension() {
    const auto config = loadConfig();
    const std::string accessGroup = accessGroupOf(services_.bundle);
    const bool made = makeDefaultApp(config, accessGroup);
    const auto auth = auth_;
    // A new client has already begun its read under this access group and only needs waiting for.
    // An existing one is told the group again, so that it picks up a user another process has
    // stored since.
    if (made) {
        co_await auth->storedUserRead();
    } else {
        co_await auth->setAccessGroup(accessGroup);
    }
    co_return co_await sharedUser();
}

QCoro::Task<void> FirebaseRuntime::signedInUserRead() const {
    if (const auto client = auth_) {
        co_await client->storedUserRead();
    }
}

QCoro::Task<std::optional<std::string>> FirebaseRuntime::shareUserID() {
    // Checked before the client, so a build without a valid group logs that cause even when no
    // configuration has run.
    const auto accessGroup = accessGroupOf(services_.bundle);
    if (!auth_) {
        throwConfigurationError();
    }
    const auto auth = auth_;
    co_await auth->setAccessGroup(accessGroup);
    co_return co_await sharedUser();
}

// Turns the lookup's error into the one error type callers of the runtime expect for
// configuration; exceptions of other types pass through unchanged.
CloudConfig FirebaseRuntime::loadConfig() const {
    try {
        return loadCloudConfig(services_.configEnvironment);
    } catch (const CloudConfigError& error) {
        // The text names the file or the key at fault, never a value.
        qCWarning(cloudRuntimeLog, "%s", error.what());
        // Carried along, so the start-up error can name the file and the reason too.
        throw app_logic::AuthAdapterError(
            app_logic::AuthAdapterError::Configuration{.underlying = std::current_exception()});
    }
}

bool FirebaseRuntime::makeDefaultApp(const CloudConfig& config, const std::string& accessGroup) {
    if (auth_) {
        return false;
    }
    // Must be set before the document client is built, which takes its tokens from it. A bundle
    // without a redirect URI gives an empty text here, not a failure.
    auth_ = CloudAuthClient::create(
        config, services_.http, *services_.wallClock, accessGroup, services_.secretBackend,
        services_.bundle.text(runtime::kAppleRedirectURIInfoKey).value_or(""),
        CloudAuthClient::FirstRead::inBackground);
    // Held weakly so that the signed-in check does not itself keep the authentication client
    // alive; once the client is gone the check answers false.
    std::weak_ptr<CloudAuthClient> auth = auth_;
    documents_ = std::make_shared<CloudDocumentClient>(
        config,
        CloudDocumentCredentials{
            .idTokenProvider = std::make_shared<FirebaseAuthAdapter>(auth_, services_.bundle),
            .isSignedIn =
                [auth] {
                    const auto client = auth.lock();
                    return client && client->currentUser().has_value();
                }},
        *services_.documentsClock);
    return true;
}

bool FirebaseRuntime::handleOpenURL(std::string_view url) {
    return webAuthentication_->handleOpenURL(url);
}

QCoro::Task<std::optional<std::string>> FirebaseRuntime::sharedUser() {
    const auto auth = auth_;
    // Asks for the stored uid rather than the client's current user. An absent uid is handed to
    // the crash reports as well, so they do not go on naming an earlier user.
    auto uid = co_await auth->storedUserID();
    setUserID(uid);
    co_return uid;
}

}  // namespace quorla::firebase_adapters
