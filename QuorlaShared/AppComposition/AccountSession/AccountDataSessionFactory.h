// The per-account composition root: everything that serves one signed-in user's data while it is
// open, built anew for every opening and released by the session's `close`.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "AppComposition/AccountSession/AccountWidgetBridge.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountDataSessionCallbacks.h"
#include "AppLogic/AccountData/OpenedAccountDataSession.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/Analytics/ScopedProductAnalyticsReporting.h"
#include "AppLogic/InitialSync/InitialSyncRemoteBridge.h"
#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "Runtime/Clock.h"
#include "SyncContract/ReadingLanguageHint.h"

namespace quorla::persistence {
struct DamagedAccountDatabaseRecovery;
}

namespace quorla::app_composition {

class SupportRequestDiagnosticsSource;
class UserConfigLocalSource;

// A value that holds no state between openings. Main thread only; the two sources must outlive
// every session it opened.
struct AccountDataSessionFactory {
    app_logic::InitialSyncRemoteBridge remoteSource;
    // Called once per opening; its transport serves every server client of the session.
    std::function<std::shared_ptr<app_logic::TaskAppRPC>(const domain::UserId&)> rpc;
    // The wall clock: document receipt times and settlement stamps.
    std::shared_ptr<runtime::Clock> clock;
    // A clock that never steps (runtime::MonotonicClock): push debounce and retries, eviction
    // retries.
    std::shared_ptr<runtime::Clock> waitClock;
    // Used when AttachmentCacheComposition has no port of its own at the opening.
    std::shared_ptr<app_logic::AttachmentCacheEvictionEffectPort> attachmentCacheEvictions;
    std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> workspaceArtifacts;
    std::shared_ptr<app_logic::UUIDGenerator> operationIDs;
    std::shared_ptr<app_logic::UUIDGenerator> subtaskIDs;
    std::shared_ptr<app_logic::UUIDGenerator> commentIDs;
    // The sync analytics, the maintenance workers and the actions read it.
    std::function<domain::Instant()> now;
    std::function<sync::ReadingLanguageHint()> readingLanguageHint;
    // None: the environment's default location.
    std::optional<std::filesystem::path> directory;
    persistence::AccountDatabaseEnvironment environment;
    std::shared_ptr<app_logic::ScopedProductAnalyticsReporting> analytics;
    UserConfigLocalSource* userConfigLocalSource = nullptr;
    SupportRequestDiagnosticsSource* supportDiagnosticsSource = nullptr;
    // Called after both push workers of a session stopped.
    std::function<void()> didStopPush;
    std::function<QCoro::Task<void>()> onTaskCompleted;
    AccountWidgetBridgeFactory makeWidgetBridge = &makeInactiveWidgetBridge;
    // Told, on the main thread, when an opening found the user's file damaged, kept it aside and
    // started the account again on a new one (which the server fills again).
    std::function<void(const persistence::DamagedAccountDatabaseRecovery&)>
        onDamagedDatabaseRecovered = {};

    // Opens the user's database off the main thread and builds the session over it. Throws only
    // what opening the database throws, and then nothing was registered. Starts nothing: the
    // controller starts the sync and the push.
    [[nodiscard]] QCoro::Task<app_logic::OpenedAccountDataSession> open(
        domain::UserId userId, app_logic::AccountDataSessionCallbacks callbacks) const;

    // `open` over a copy of this factory, for the account data controller.
    [[nodiscard]] app_logic::AccountDataController::SessionOpener opener() const;
};

}  // namespace quorla::app_composition
