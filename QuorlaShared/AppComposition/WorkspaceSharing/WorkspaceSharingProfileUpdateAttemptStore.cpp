/*
 * Keeps a record of a member-profile update in the secure store, from which a repeat of the same
 * update can take its operation id. Saving writes the digest of the update's fingerprint, the
 * operation id and the profile source as one JSON text. Loading by fingerprint gives the id back
 * only if the digests agree, and clearing removes the record only if it holds the given id. The
 * item key is derived first, from the user signed in at that moment and the workspace.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceSharingProfileUpdateAttemptStore.h"

#include <utility>

#include "AppComposition/WorkspaceSharing/WorkspaceProfileUpdateAttemptStoreError.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"
#include "Domain/Core/Json.h"
#include "LocalDBModel/Core/Sha256.h"
#include "Secrets/SecureStoreKeys.h"

namespace quorla::app_composition {
namespace {

// nlohmann's error id for a string that is not UTF-8.
constexpr int kAttemptRecordInvalidUtf8Error = 316;

// The compact record, "/" as itself; the writer's UTF-8 refusal is ours.
std::string attemptRecordText(const app_logic::StoredWorkspaceProfileUpdateAttempt& attempt) {
    try {
        return nlohmann::ordered_json(attempt).dump(
            -1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error& error) {
        // Only the UTF-8 refusal is translated; the library's other type errors leave unchanged.
        if (error.id != kAttemptRecordInvalidUtf8Error) {
            throw;
        }
        throw WorkspaceProfileUpdateAttemptStoreError::invalidStoredValue;
    }
}

}  // namespace

WorkspaceSharingProfileUpdateAttemptStore::WorkspaceSharingProfileUpdateAttemptStore(
    std::shared_ptr<app_logic::SecureStore> store,
    std::function<std::optional<domain::UserId>()> currentUserId)
    : store_(std::move(store)), currentUserId_(std::move(currentUserId)) {}

std::string WorkspaceSharingProfileUpdateAttemptStore::keyFor(
    const domain::WorkspaceId& workspaceId) const {
    const auto userId = currentUserId_();
    if (!userId) {
        throw WorkspaceProfileUpdateAttemptStoreError::currentAccountRequired;
    }
    return secrets::SecureStoreKeys::workspaceProfileUpdateAttempt(userId->value,
                                                                   workspaceId.value);
}

QCoro::Task<std::optional<app_logic::StoredWorkspaceProfileUpdateAttempt>>
WorkspaceSharingProfileUpdateAttemptStore::loadPending(domain::WorkspaceId workspaceId) {
    auto reading = store_->get(keyFor(workspaceId));
    const auto text = co_await std::move(reading);
    if (!text) {
        co_return std::nullopt;
    }
    co_return app_logic::WorkspaceProfileUpdateLogic::parseStoredAttempt(*text);
}

QCoro::Task<std::optional<sync::LocalOperationId>> WorkspaceSharingProfileUpdateAttemptStore::load(
    std::string fingerprint, domain::WorkspaceId workspaceId) {
    auto reading = loadPending(std::move(workspaceId));
    auto attempt = co_await std::move(reading);
    // The record holds just a digest, so the given fingerprint is hashed before comparing. An
    // attempt saved under another fingerprint yields none, yet its record stays in place.
    if (!attempt || attempt->fingerprintDigest != local_db::sha256LowerHex(fingerprint)) {
        co_return std::nullopt;
    }
    co_return std::move(attempt->operationId);
}

QCoro::Task<void> WorkspaceSharingProfileUpdateAttemptStore::save(
    std::string fingerprint, sync::LocalOperationId operationId,
    app_logic::WorkspaceProfileUpdateSource profileSource, domain::WorkspaceId workspaceId) {
    // The key does not depend on the fingerprint or operation id, so saving a second attempt for
    // the same workspace replaces the first.
    auto key = keyFor(workspaceId);
    auto text = attemptRecordText(
        {local_db::sha256LowerHex(fingerprint), std::move(operationId), std::move(profileSource)});
    auto writing = store_->set(std::move(key), std::move(text));
    co_await std::move(writing);
}

QCoro::Task<void> WorkspaceSharingProfileUpdateAttemptStore::clear(
    sync::LocalOperationId operationId, domain::WorkspaceId workspaceId) {
    // The key is formed once and reused for the removal: a change of user during the read must not
    // redirect the removal to another user's item.
    auto key = keyFor(workspaceId);
    auto reading = store_->get(key);
    const auto text = co_await std::move(reading);
    if (!text) {
        co_return;
    }
    const auto attempt = app_logic::WorkspaceProfileUpdateLogic::parseStoredAttempt(*text);
    // If update A finishes after update B has been saved, the record carries B's id and has to
    // survive A's clear.
    if (!attempt || attempt->operationId != operationId) {
        co_return;
    }
    auto removing = store_->remove(std::move(key));
    co_await std::move(removing);
}

}  // namespace quorla::app_composition
