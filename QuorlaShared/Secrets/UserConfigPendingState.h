// The one pending user-configuration change of this device, kept in the secure store so that an
// unconfirmed change is sent again after a restart.
#pragma once

#include <memory>
#include <optional>

#include "AppLogic/SecureStore/SecureStore.h"
#include "AppLogic/UserConfig/UserConfigSyncPorts.h"
#include "Runtime/AsyncMutex.h"

namespace quorla::secrets {

// A stored change that cannot be used (not the record's JSON, an empty id, an invalid
// configuration), or a change that `save` refuses for the same reasons.
// Thrown as a value.
struct UserConfigPendingStateError {
    bool operator==(const UserConfigPendingStateError&) const = default;
};

// One record per device, owned by the user inside its configuration; a save replaces it whoever
// owned it. Operations of one instance run one after another in call order (main thread): a
// failed one never holds up the next, and a caller's cancellation never cuts one short. Errors
// of the secure store pass through unchanged.
class UserConfigPendingState final : public app_logic::UserConfigPendingPort {
public:
    explicit UserConfigPendingState(std::shared_ptr<app_logic::SecureStore> store);

    // The stored record when it belongs to `userId`; an unusable one throws and stays.
    QCoro::Task<std::optional<app_logic::PendingUserConfig>> load(domain::UserId userId) override;
    QCoro::Task<void> save(app_logic::PendingUserConfig pending) override;
    // Removes the stored record only when it equals `pending`; an unusable one throws and stays.
    QCoro::Task<void> clear(app_logic::PendingUserConfig pending) override;
    // Removes the record of `userId`, and an unusable record whoever owned it.
    QCoro::Task<void> purge(domain::UserId userId) override;

private:
    QCoro::Task<std::optional<app_logic::PendingUserConfig>> readRecord();

    std::shared_ptr<app_logic::SecureStore> store_;
    // Taken without the caller's token, so a waiting body cannot be cancelled out of its turn.
    runtime::AsyncMutex turn_;
};

}  // namespace quorla::secrets
