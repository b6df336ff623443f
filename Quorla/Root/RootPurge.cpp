/*
 * Builds the objects that erase one user's local data and supplies the step that erases the user's
 * configuration. The sign-out, account deletion and exit recovery factories end in
 * makeAccountLocalPurge; the first two wrap its result in the environment's exit guard, while
 * recovery returns it unwrapped, with the workspaces taken from the record. They hold the
 * environment weakly and collect its stores only when called. Process-wide state is read as well:
 * the active user configuration slot, the shared attachment cache composition and, by default, the
 * shared row source.
 */
#include "Quorla/Root/RootPurge.h"

#include <stdexcept>
#include <utility>

#include "AppComposition/AccountExit/AccountExitProgress.h"
#include "AppComposition/AccountExit/AccountExitRecovery.h"
#include "AppComposition/AccountExit/SettingsAccountDeletionPurge.h"
#include "AppComposition/AccountSession/AttachmentCacheComposition.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundArtifactCleanup.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppLogic/Maintenance/WorkspaceAccessArtifactCleanup.h"
#include "AppLogic/SecureStore/SecureStore.h"
#include "Files/AccountPurgeCache.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Runtime/Offload.h"
#include "Secrets/AccountPurgeWorkspaceArtifacts.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/UserConfigPendingState.h"

namespace quorla::app {

namespace {

// Turns an absent store into an exception, so that callers can use the result without a null
// check.
std::shared_ptr<app_logic::SecureStore> requireKeychain(const RootPurgeInputs& inputs) {
    if (!inputs.keychain) {
        // The bundle has no identifier to name the keychain store by.
        throw secrets::KeychainStoreError::bundleIdentifierUnavailable();
    }
    return inputs.keychain;
}

// Over the keychain and the cache scopes, with the background images of each workspace.
std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> fallbackWorkspaceArtifacts(
    const RootPurgeInputs& inputs) {
    // Copied into the removal lambda below, so the store lives at least as long as that lambda.
    const std::shared_ptr<app_logic::SecureStore> keychain = requireKeychain(inputs);
    auto driver = std::make_shared<secrets::AccountPurgeWorkspaceArtifacts>(
        [keychain](std::string key) -> QCoro::Task<void> { co_await keychain->remove(key); },
        [](std::vector<std::string> segments) -> QCoro::Task<void> {
            // The closure owns the segments, since the deletion runs when offload calls it rather
            // than at this point.
            auto remove = [segments = std::move(segments)] {
                files::AccountPurgeCache::deleteWorkspaceScope(segments, std::nullopt);
            };
            co_await runtime::offload(std::move(remove));
        });
    return std::make_shared<app_composition::WorkspaceBackgroundArtifactCleanup>(
        std::make_shared<app_logic::WorkspaceAccessArtifactCleanup>(std::move(driver)),
        inputs.workspaceBackgrounds);
}

}  // namespace

namespace {

// The function-local static is built on first use and starts empty, so a read before the first
// publication finds no active user.
std::optional<ActiveUserConfig>& activeUserConfigSlot() {
    static std::optional<ActiveUserConfig> active;
    return active;
}

}  // namespace

const std::optional<ActiveUserConfig>& ActiveUserConfig::current() {
    return activeUserConfigSlot();
}

void ActiveUserConfig::set(std::optional<ActiveUserConfig> active) {
    activeUserConfigSlot() = std::move(active);
}

RootPurgeInputs rootPurgeInputs(const AppEnvironment& environment) {
    // The shared pointers are copied, so a purge keeps these stores alive even if the environment
    // is destroyed first. The null row source selects the shared one in purgeUserConfiguration.
    return {.accountData = environment.accountDataController,
            .databases = environment.accountDatabases(),
            .keychain = environment.secureStore,
            .workspaceBackgrounds = environment.workspaceBackgrounds,
            .userConfigRows = nullptr};
}

QCoro::Task<void> purgeUserConfiguration(RootPurgeInputs inputs, std::string userID) {
    const domain::UserId user{userID};
    // This refers to the slot itself, so it is read only before the first await; a later
    // publication would change what it shows.
    const std::optional<ActiveUserConfig>& active = ActiveUserConfig::current();
    // Both the user and the weak pointer must hold: a slot published for another user, or one
    // whose store is already destroyed, gives null and leads to the keychain path.
    const QPointer<app_composition::UserConfigStore> store =
        active && active->userID == userID ? active->store : nullptr;
    // Made before any await, so a missing keychain throws at once.
    const std::shared_ptr<secrets::UserConfigPendingState> pending =
        store ? nullptr
              : std::make_shared<secrets::UserConfigPendingState>(requireKeychain(inputs));
    // Exactly one of `store` and `pending` is set here. `pending` stays in the coroutine frame, so
    // it outlives the purge awaited next.
    QCoro::Task<void> change = store ? store->purge(user) : pending->purge(user);
    co_await std::move(change);
    app_composition::UserConfigLocalSource& rows =
        inputs.userConfigRows != nullptr ? *inputs.userConfigRows
                                         : app_composition::UserConfigLocalSource::shared();
    QCoro::Task<void> stored = rows.purge(userID);
    co_await std::move(stored);
}

std::shared_ptr<app_composition::SettingsAccountDeletionPurge> makeAccountLocalPurge(
    const RootPurgeInputs& inputs, std::string userID,
    std::optional<std::vector<domain::WorkspaceId>> preparedWorkspaceIds) {
    std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> artifacts =
        app_composition::AttachmentCacheComposition::shared().workspaceArtifacts;
    // An installed cleanup is taken as it is and no keychain store is demanded here, so the call
    // can succeed where the fallback would throw.
    if (!artifacts) {
        artifacts = fallbackWorkspaceArtifacts(inputs);
    }
    return app_composition::SettingsAccountDeletionPurge::create({
        .accountData = inputs.accountData,
        .userID = userID,
        .directory = std::nullopt,
        .environment = inputs.databases,
        .workspaceArtifacts = std::move(artifacts),
        .preparedWorkspaceIds = std::move(preparedWorkspaceIds),
        .purgeUserConfig = [inputs, userID]() { return purgeUserConfiguration(inputs, userID); },
        // The desktop's notifications keep no queue of scheduled ones: nothing to remove.
        .purgeNotifications = []() -> QCoro::Task<void> { co_return; },
        .purgeBackgroundImages = [images = inputs.workspaceBackgrounds,
                                  userID]() -> QCoro::Task<void> {
            if (images) {
                co_await images->removeAccount(userID);
            }
        },
    });
}

RootExitRecoveryPurge rootExitRecoveryPurge(std::weak_ptr<AppEnvironment> environment) {
    return [environment =
                std::move(environment)](const app_composition::AccountExitProgress& record) {
        const auto held = environment.lock();
        if (!held) {
            throw std::runtime_error("the application is ending");
        }
        std::vector<domain::WorkspaceId> workspaces;
        workspaces.reserve(record.workspaceIDs.size());
        for (const std::string& id : record.workspaceIDs) {
            workspaces.push_back(domain::WorkspaceId{id});
        }
        // A record with two identifiers gives a list of two; one with none gives a present but
        // empty list, not the nullopt that guardedPurge passes.
        return makeAccountLocalPurge(rootPurgeInputs(*held), record.userID, std::move(workspaces));
    };
}

namespace {

// The account purge of a user leaving by `kind`, guarded by the exit recovery.
RootSignOutPurge guardedPurge(app_composition::AccountExitKind kind,
                              std::weak_ptr<AppEnvironment> environment) {
    return [kind, environment = std::move(environment)](const std::string& userID)
               -> std::shared_ptr<app_logic::AccountDeletionLocalPurgePort> {
        const auto held = environment.lock();
        if (!held) {
            throw std::runtime_error("the application is ending");
        }
        // The inner purge is built before localPurge is entered, so a throw for a missing keychain
        // store leaves the exit guard uncalled.
        return held->accountExit->localPurge(
            kind, userID, makeAccountLocalPurge(rootPurgeInputs(*held), userID, std::nullopt));
    };
}

}  // namespace

RootSignOutPurge rootSignOutPurge(std::weak_ptr<AppEnvironment> environment) {
    return guardedPurge(app_composition::AccountExitKind::signOut, std::move(environment));
}

RootSignOutPurge rootAccountDeletionPurge(std::weak_ptr<AppEnvironment> environment) {
    return guardedPurge(app_composition::AccountExitKind::accountDeletion, std::move(environment));
}

}  // namespace quorla::app
