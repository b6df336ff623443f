/*
 * Runs the start of a share as one coroutine: it confirms the user, fills the session with the
 * clients and stores that later work needs, starts the watchers, then loads the shared items into
 * a draft and picks the mode. The order matters, as later stages read what earlier ones left in
 * the session or in locals. Exceptions on the way do not reach the caller: the catch blocks at the
 * end turn them into a terminal message if the session still exists. The session is held weakly
 * because it can go away during a wait.
 */
#include "QuorlaShare/Session/ShareStart.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QLoggingCategory>
#include <QPointer>

#include "AppComposition/AccountSession/SystemUUIDGenerator.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/ShareExtraction/ShareExtractionPreferences.h"
#include "Files/ShareTaskInputError.h"
#include "Files/ShareTaskInputLoader.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/Readers/ShareExtractionFirestoreReader.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Session/ShareAIInputLoader.h"
#include "QuorlaShare/Session/ShareAccountObservation.h"
#include "QuorlaShare/Session/ShareDestinationWatch.h"
#include "QuorlaShare/Session/ShareRPCErrorHandler.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "QuorlaShare/Session/ShareTokenProvider.h"
#include "RPC/AIExtraction/BackgroundAIExtractionClient.h"
#include "RPC/Metadata/ClientMetadataProvider.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/CancellationError.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "SharedPreferences/ShareTaskModePreferences.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::share {
namespace {

Q_LOGGING_CATEGORY(shareStartLog, "quorla.share.start")

[[noreturn]] void failShareConfiguration() {
    // Caught by the catch-all in `startShare`, so a missing setting shows the user the general
    // failure text.
    throw app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{});
}

// The configured value when it is a canonical web origin; a file that does not read has none.
std::optional<std::string> shareOrigin(const app_logic::RuntimeConfigEnvironment& environment,
                                       bool server) {
    // Reads the configuration anew on each call and treats an unreadable one like a missing value.
    // The caller decides what that means: without a server origin the share fails, without an
    // assets origin it goes on.
    try {
        const app_logic::RuntimeConfigInput input = app_logic::readRuntimeConfigInput(environment);
        return app_logic::RuntimeConfig::webOrigin(server ? input.serverBaseURL
                                                          : input.publicAssetsBaseURL);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

QCoro::Task<void> startShare(ShareSession& given, const ShareServices& services,
                             runtime::CancellationToken token) {
    const QPointer<ShareSession> session(&given);
    // Copies: the services' owner may go while the items load.
    const std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase = services.firebase;
    // Captures the local pointer by reference, which works because both live in this coroutine's
    // frame. It does nothing once the session is gone.
    const auto endWith = [&session](std::string message) {
        if (session) {
            session->setTerminalMessage(std::move(message));
        }
    };
    try {
        // Comes before the auth client is requested, since it sets up the runtime that hands that
        // client out.
        const std::optional<std::string> shareUser = co_await firebase->configureShareExtension();
        auto auth = std::make_shared<firebase_adapters::FirebaseAuthAdapter>(firebase->authClient(),
                                                                             services.bundle);
        if (!shareUser) {
            endWith(l10n::AppShell::ShareExtraction::signInRequired(session->locale()));
            co_return;
        }
        const std::optional<app_logic::AuthenticationUser> current = auth->currentUser();
        // A different signed-in user counts as none: if the share was configured for user A and
        // auth now reports B, the sign-in text is shown rather than B's destinations.
        if (!current || current->uid != *shareUser) {
            endWith(l10n::AppShell::ShareExtraction::signInRequired(session->locale()));
            co_return;
        }
        session->setAnonymous(current->isAnonymous);

        auto preferences = std::make_shared<shared_preferences::AppGroupPreferencesStore>(
            services.bundle, services.containersRoot);
        session->modePreferences =
            std::make_shared<shared_preferences::ShareTaskModePreferences>(preferences);
        const std::optional<std::string> host = shareOrigin(services.runtimeConfig, true);
        if (!host) {
            failShareConfiguration();
        }
        session->assets = shareOrigin(services.runtimeConfig, false);
        const std::optional<std::string> installationID =
            shared_preferences::AppGroupPreferencesStore(services.bundle, services.containersRoot)
                .string(app_logic::ShareExtractionPreferences::installationID);
        // An empty identifier is refused like a missing one, before it can go into the metadata of
        // server calls.
        if (!installationID || installationID->empty()) {
            failShareConfiguration();
        }
        auto metadata = std::make_shared<const rpc::ClientMetadataProvider>(
            *installationID,
            // Possibly on the pool: the display store's copy of the language is for that.
            [display = &session->display(), languages = services.preferredLanguages] {
                // `views` refers to the strings in `tags`, so the result leaves as a string of its
                // own.
                const std::vector<std::string> tags = languages();
                const std::vector<std::string_view> views(tags.begin(), tags.end());
                return std::string(domain::toRawValue(display->resolvedActionLocale(views)));
            },
            rpc::configuredClientBuild(), std::nullopt, services.system);
        auto tokens = std::make_shared<ShareTokenProvider>(auth, *shareUser, firebase);
        // Shares its token and metadata providers with the direct client below, so both call the
        // server for the same user and installation.
        session->rpc = std::make_shared<rpc::TaskAppServiceTransport>(
            *host, tokens, metadata, services.http, makeShareErrorHandler(session));
        session->uploadClock = services.clock;
        session->uuids = std::make_shared<app_composition::SystemUUIDGenerator>();
        // The prefix includes the colon, so an https origin does not match and leaves the field
        // empty.
        session->localUploadOrigin =
            host->starts_with("http://") ? host : std::optional<std::string>();
        const std::optional<std::string> group = runtime::appGroupIdentifier(services.bundle);
        if (!group) {
            failShareConfiguration();
        }
        session->directClient = std::make_shared<rpc::BackgroundAIExtractionClient>(
            *host, tokens, metadata, *group, rpc::BackgroundAIExtractionClient::Source::share,
            services.uploads);

        auto reader = firebase_adapters::ShareExtractionFirestoreReader::make(
            std::make_shared<firebase_adapters::FirebaseFirestoreSyncTransport>(
                firebase->documentClient()));
        session->reader = reader;
        // By now the reader, the transport and the assets origin are in the session, so `stop` can
        // reach the reader and the first destinations can be shown with avatars. The watchers
        // start before the items load, which means any of them may end the share during that wait.
        startDestinationWatch(*session, reader->watch(domain::UserId{*shareUser}));
        startAuthenticationObservation(*session, auth, *shareUser);
        listenForAccountExit(*session, firebase, services.bundle);
        installNetworkMonitor(*session, services.makeNetworkPathSource(*host));
        session->aiInputLoader = loadShareAIInput;

        // `services` is not read from here on, and code added below must keep to that or take its
        // copies earlier.
        auto loading = files::ShareTaskInputLoader::load(
            session->items,
            [](std::string) -> QCoro::Task<std::optional<std::string>> { co_return std::nullopt; });
        app_logic::ShareTaskInput input = co_await std::move(loading);
        // Checked before the session is written to, so a cancelled start stores nothing of the
        // loaded input.
        if (token.isCancelled()) {
            throw runtime::CancellationError();
        }
        if (!session || session->stopped) {
            co_return;
        }
        // The draft and the mode are both derived while `input` is whole; it is moved into the
        // session just after.
        app_logic::AIExtractionDraft draft = input.draft();
        const app_logic::ShareTaskMode mode =
            app_logic::initialShareTaskMode(input, session->modePreferences->rawValue());
        session->setSharedInput(std::move(input));
        session->setDraft(std::move(draft));
        // Set last, so listeners to the mode signal find the shared input and the draft already in
        // place.
        session->setMode(mode);
        if (mode != app_logic::ShareTaskMode::ai) {
            co_return;
        }
        if (session->anonymous()) {
            session->notices().dismiss(std::nullopt);
            endWith(l10n::AppShell::ShareExtraction::accountLinkRequired(session->locale()));
        }
        auto aiLoading = session->loadAIInput();
        co_await std::move(aiLoading);
    } catch (const files::ShareTaskInputError& error) {
        if (session) {
            // Only unsupported input gets a text of its own; other loading errors share the
            // general one.
            endWith(error == files::ShareTaskInputError::unsupported
                        ? l10n::AppShell::ShareExtraction::unsupportedInput(session->locale())
                        : l10n::AppShell::AiExtraction::failed(session->locale()));
        }
    } catch (...) {
        qCWarning(shareStartLog) << "the share could not start";
        // The warning is logged either way, but the message needs a session that still exists.
        if (session) {
            endWith(l10n::AppShell::AiExtraction::failed(session->locale()));
        }
    }
}

}  // namespace quorla::share
