/*
 * Builds the attachment cache's effects from the shared runtime and the secure store, and hands
 * them to the places that need them. The settings store gets a maintenance object that looks up
 * the current cache scope each time it asks; the process-wide composition points get effects
 * objects to be used by account sessions. Both depend on the environment's state at the time of
 * the call, so connecting again picks up a changed settings store, secure store or background
 * store.
 */
#include "Quorla/Root/Attachments/RootAttachmentComposition.h"

#include <stdexcept>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/AccountSession/AttachmentCacheComposition.h"
#include "AppComposition/Attachments/TaskAttachmentCacheEffects.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundArtifactCleanup.h"
#include "AppLogic/AccountData/AccountDataState.h"
#include "AppLogic/SecureStore/SecureStore.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/Root/Attachments/RootAttachmentMaintenance.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Secrets/KeychainStoreError.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {

namespace {

// The callbacks hold the runtime and the secure store by shared pointer, so both live at least as
// long as these effects. A null secure store is accepted here and shows only as an exception when
// a grant is to be deleted.
std::shared_ptr<app_composition::TaskAttachmentCacheEffects> attachmentCacheEffects(
    const std::shared_ptr<RootAttachmentRuntime>& runtime,
    const std::shared_ptr<app_logic::SecureStore>& keychain) {
    return std::make_shared<app_composition::TaskAttachmentCacheEffects>(
        runtime->cache,
        [runtime](app_logic::AttachmentCacheScope scope) {
            return runtime->cancelScopeTransfers(std::move(scope));
        },
        [keychain](std::string key) { return deleteArtifactGrant(keychain, std::move(key)); },
        [runtime](const app_logic::AttachmentCacheScope&) {
            return runtime->refreshConnectedSettings();
        });
}

}  // namespace

std::optional<app_logic::AttachmentCacheScope> currentCacheScope(
    const app_logic::AccountDataState& state, std::string_view signedInUid) {
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state.local.value);
    // For example, with account "a" still ready while "b" is signed in, the ids differ and there
    // is no scope, so a caller cannot act on the cache of "a" by mistake.
    if (ready == nullptr || ready->user.id.value != signedInUid) {
        return std::nullopt;
    }
    return app_logic::AttachmentCacheScope::of(ready->user.id, ready->workspace.id);
}

std::optional<app_logic::AttachmentCacheScope> currentCacheScope(
    const AppEnvironment& environment) {
    const auto& user = environment.accountLink().user();
    return currentCacheScope(environment.accountData->state(), user ? user->uid : "");
}

QCoro::Task<void> deleteArtifactGrant(std::shared_ptr<app_logic::SecureStore> keychain,
                                      std::string key) {
    // Thrown inside the coroutine, so the caller meets it when awaiting the task and not at the
    // call itself.
    if (!keychain) {
        // The bundle has no identifier to name the keychain store by.
        throw secrets::KeychainStoreError::bundleIdentifierUnavailable();
    }
    auto removing = keychain->remove(std::move(key));
    co_await std::move(removing);
}

void connectAttachmentCacheComposition(AppEnvironment& environment,
                                       const std::shared_ptr<RootAttachmentRuntime>& runtime) {
    if (!runtime) {
        return;
    }
    ui::SettingsDataStore* settings = environment.settingsData.get();
    // The runtime remembers the last settings store by address, so repeated calls with the same
    // one do not give it a second maintenance object.
    if (runtime->connectedSettings != settings) {
        runtime->connectedSettings = settings;
        // Weakly: the environment holds the settings store, which holds the maintenance.
        const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
        // The scope is worked out at each request, so it follows a change of account or workspace.
        // The environment must be owned by a shared pointer; otherwise the weak pointer is empty
        // and there is never a scope.
        settings->connectAttachmentCache(std::make_shared<RootAttachmentMaintenance>(
            runtime, [weak]() -> std::optional<app_logic::AttachmentCacheScope> {
                const auto held = weak.lock();
                return held ? currentCacheScope(*held) : std::nullopt;
            }));
    }
    app_composition::AttachmentCacheComposition& points =
        app_composition::AttachmentCacheComposition::shared();
    // The cleanup below gets an effects object of its own, but both act on the same runtime and
    // secure store.
    points.effects = attachmentCacheEffects(runtime, environment.secureStore);
    points.workspaceArtifacts =
        std::make_shared<app_composition::WorkspaceBackgroundArtifactCleanup>(
            attachmentCacheEffects(runtime, environment.secureStore),
            environment.workspaceBackgrounds);
}

void connectAttachmentCacheComposition(AppEnvironment& environment) {
    connectAttachmentCacheComposition(environment, RootAttachmentRuntime::shared());
}

}  // namespace quorla::app
