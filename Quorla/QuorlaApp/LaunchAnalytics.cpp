/*
 * Builds the launch's analytics in three steps: a sink that sends through the measurement client,
 * a store around an engine using that sink, and the connection of the store to the parts that
 * report or ask for consent. The engine gets its context from a function that looks at the
 * environment anew on each call, so account, workspace and language are those of the moment.
 */
#include "Quorla/QuorlaApp/LaunchAnalytics.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Analytics/ProductAnalyticsConsentStorage.h"
#include "AppComposition/Analytics/ProductAnalyticsLiveContext.h"
#include "AppComposition/Analytics/ProductAnalyticsLocaleRegion.h"
#include "AppComposition/Analytics/ProductAnalyticsRelay.h"
#include "AppComposition/Analytics/ProductAnalyticsStore.h"
#include "AppLogic/Analytics/DefaultProductAnalytics.h"
#include "FirebaseAdapters/Analytics/MeasurementProtocolAnalyticsClient.h"
#include "FirebaseAdapters/Analytics/ProductAnalyticsFirebaseSink.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/QuorlaApp/LaunchAnalyticsContext.h"
#include "Secrets/SecureStoreKeys.h"
#include "UI/Settings/Data/ProductAnalyticsConsentBinding.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {

namespace {

// The ready account's workspace, none before the account data is ready.
std::optional<std::string> readyWorkspaceID(const AppEnvironment& environment) {
    // The state is a variant, and get_if gives null for every alternative but the ready one, so
    // the workspace is simply absent until then.
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(
        &environment.accountData->state().local.value);
    return ready != nullptr ? std::optional(ready->workspace.id.value) : std::nullopt;
}

app_composition::ProductAnalyticsLiveContext::Value liveContext(
    const std::shared_ptr<AppEnvironment>& environment) {
    // Captures the environment weakly, so that analytics alone doesn't keep it alive. A call after
    // its end throws instead of reporting an empty context.
    return
        [weak = std::weak_ptr(environment)]() -> QCoro::Task<app_logic::ProductAnalyticsContext> {
            // The strong reference lasts for the whole call, so the environment cannot go away
            // between the reads below.
            const auto held = weak.lock();
            if (!held) {
                throw std::runtime_error("the application is ending");
            }
            const app_logic::ClientMetadata metadata = held->metadataProvider->get();
            const auto user = held->authentication->currentUser();
            // A signed-out user or an account that isn't ready yet is passed on as an absent
            // value, not as an error.
            co_return launchAnalyticsContext(metadata, readyWorkspaceID(*held),
                                             user ? std::optional(user->uid) : std::nullopt,
                                             held->services().interfaceLocale());
        };
}

}  // namespace

// The installation identifier is read once, here, unlike the live context, which asks the metadata
// provider each time.
std::shared_ptr<app_logic::ProductAnalyticsSinkPort> makeLaunchAnalyticsSink(
    const firebase_adapters::CloudConfig& config, const AppEnvironment& environment,
    rpc::RPCHttpClient http) {
    return std::make_shared<firebase_adapters::ProductAnalyticsFirebaseSink>(
        std::make_shared<firebase_adapters::MeasurementProtocolAnalyticsClient>(
            config, environment.metadataProvider->get().installationId(), http));
}

std::shared_ptr<app_composition::ProductAnalyticsStore> makeLaunchAnalytics(
    const std::shared_ptr<AppEnvironment>& environment,
    std::shared_ptr<app_logic::ProductAnalyticsSinkPort> sink) {
    // Consent is kept in the secure store, so without one the build stops before anything is
    // created, and the caller gets an exception, not a null store.
    if (!environment->secureStore) {
        throw std::runtime_error("the environment has no secure store");
    }
    // The consent storage and the live context are handed to the engine at creation; the engine
    // itself then moves into the store, which is the only thing returned.
    auto engine = app_logic::DefaultProductAnalytics::create(
        std::make_shared<app_composition::ProductAnalyticsConsentStorage>(
            environment->secureStore,
            std::string(secrets::SecureStoreKeys::productAnalyticsConsent)),
        std::make_shared<app_composition::ProductAnalyticsLiveContext>(liveContext(environment)),
        std::make_shared<app_composition::ProductAnalyticsLocaleRegion>(), std::move(sink),
        nullptr);
    return app_composition::ProductAnalyticsStore::create(std::move(engine));
}

// Everything is given the same store, so a consent changed in the settings concerns the very
// analytics that the relay and the account stores use. It reads `accountData` and `settingsData`
// without a check, so both must exist before the call.
void connectLaunchAnalytics(
    AppEnvironment& environment,
    const std::shared_ptr<app_composition::ProductAnalyticsStore>& analytics) {
    app_composition::ProductAnalyticsRelay::shared()->setTarget(analytics);
    environment.accountLink().setAnalytics(analytics);
    environment.accountData->setAnalytics(analytics);
    environment.settingsData->connectAnalyticsConsent(
        std::make_shared<ui::ProductAnalyticsConsentBinding>(analytics));
}

}  // namespace quorla::app
