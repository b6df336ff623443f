/*
 * Completes one task in a single pass: `perform` checks that the signed-in user is the one the
 * button names, gathers what a send needs (origin, installation id, language, tokens) and hands it
 * to the completion writer. The configuration checks come before the database gate is taken, so a
 * failure there leaves the database alone. From the gate on, the writer does the work through the
 * callbacks it is given here, and its errors pass through to the caller.
 */
#include "QuorlaWidget/Data/CompleteWidgetTask.h"

#include <memory>
#include <utility>

#include "AppComposition/StartUp/ReviewBannerStore.h"
#include "AppComposition/Widget/WidgetCompletionWriter.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/ShareExtraction/ShareExtractionPreferences.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "QuorlaWidget/Data/WidgetDisplaySettings.h"
#include "QuorlaWidget/Data/WidgetSharedDatabase.h"
#include "QuorlaWidget/Data/WidgetTokenProvider.h"
#include "RPC/Metadata/ClientMetadataProvider.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"

namespace quorla::widget {
namespace {

[[noreturn]] void failConfiguration() {
    throw app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{});
}

// The server's origin from the runtime configuration; configuration for none that is a web origin
// in canonical form, and for a file that does not read.
std::string serverOrigin(const app_logic::RuntimeConfigEnvironment& environment) {
    std::optional<std::string> configured;
    // Whatever the read throws is replaced by the configuration error, so an unreadable
    // configuration looks to the caller like one without a usable origin.
    try {
        configured = app_logic::readRuntimeConfigInput(environment).serverBaseURL;
    } catch (...) {
        failConfiguration();
    }
    const std::optional<std::string> origin = app_logic::RuntimeConfig::webOrigin(configured);
    if (!origin) {
        failConfiguration();
    }
    return *origin;
}

// The widget shows no server notices.
rpc::MakeRPCNoticeHandler ignoringNotices() {
    return []() -> QCoro::Task<app_logic::RPCNoticeHandler> {
        co_return [](app_logic::RPCErrorNotice) -> QCoro::Task<void> { co_return; };
    };
}

}  // namespace

QCoro::Task<void> CompleteWidgetTask::perform(const WidgetServices& given) const {
    // Copies: the caller's values may be gone once the writer awaits.
    const WidgetServices services = given;
    // An unset user stays unset instead of becoming "" like the other two ids, so the comparison
    // below can tell it from a user that is present.
    const std::optional<std::string> expectedUser = userID;
    const std::string workspace = workspaceID.value_or("");
    const std::string task = taskID.value_or("");

    const std::optional<std::string> signedIn =
        co_await services.firebase->configureShareExtension();
    // Both tests are needed: two unset optionals compare equal, so with nobody signed in and no
    // `userID` the second test alone would let the call through.
    if (!signedIn || signedIn != expectedUser) {
        co_return;
    }
    // Shared because the completion callback below captures it as well as this function reading
    // the installation id from it.
    const auto group = std::make_shared<shared_preferences::AppGroupPreferencesStore>(
        services.database.bundle, services.database.containersRoot);
    const std::string origin = serverOrigin(services.runtimeConfig);
    const std::optional<std::string> installationID =
        group->string(app_logic::ShareExtractionPreferences::installationID);
    if (!installationID || installationID->empty()) {
        failConfiguration();
    }
    // Resolved once for this run; the metadata provider gets a copy of the text and does not read
    // the display settings again.
    const std::string language(domain::toRawValue(widgetLocale(services)));
    auto metadata = std::make_shared<const rpc::ClientMetadataProvider>(
        *installationID, [language] { return language; }, rpc::configuredClientBuild(),
        std::nullopt, services.system);
    auto tokens = std::make_shared<WidgetTokenProvider>(
        std::make_shared<firebase_adapters::FirebaseAuthAdapter>(services.firebase->authClient(),
                                                                 services.database.bundle),
        *signedIn, services.firebase);
    auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
        origin, std::move(tokens), std::move(metadata), services.http, ignoringNotices());

    // Taken before the writer starts and kept in the coroutine's frame, so the databases stay
    // resumed across the await. Locals are destroyed in reverse order, so the gate is released
    // after the task and the writer are gone, on an error too.
    WidgetDatabaseGate::Use use(*services.gate);
    const app_composition::WidgetCompletionWriter writer =
        app_composition::WidgetCompletionWriter::make(
            [userID = *signedIn, environment = services.database] {
                // The user id and the environment are captured by value, so the opener refers to
                // no local of this function.
                return persistence::AccountDatabaseSession::openForExtension(userID, std::nullopt,
                                                                             environment);
            },
            [firebase = services.firebase]() -> QCoro::Task<std::optional<std::string>> {
                // Asks for the user again at the moment the writer calls it, since the one checked
                // at the top may have signed out or changed during an await.
                co_return co_await firebase->shareUserID();
            },
            std::move(transport),
            [clock = services.database.clock] { return widgetNowMilliseconds(*clock); },
            [group]() -> QCoro::Task<void> {
                app_composition::ReviewBannerStore(group).recordTaskCompletion();
                co_return;
            },
            services.uuids, services.monotonicClock, services.timelines);
    // A QCoro task starts running at the call, so the gate has to be held by this line; the await
    // below waits for the end and rethrows the task's error.
    auto completing = writer.complete(domain::UserId{*signedIn}, domain::WorkspaceId{workspace},
                                      domain::TaskId{task});
    co_await std::move(completing);
}

}  // namespace quorla::widget
