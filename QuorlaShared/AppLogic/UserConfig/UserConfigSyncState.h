// The state that joins the last server configuration of one signed-in user with the local change
// the server has not confirmed, and decides which configuration the screens show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/UserConfig/PendingUserConfig.h"
#include "AppLogic/UserConfig/UserConfigUpdateResult.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/UserConfig/UserConfig.h"
#include "FirestoreContract/UserConfig/UserDisplayConfig.h"

namespace quorla::app_logic {

// A value; `receive`, `change` and `confirm` update it in place. Kept by every operation: a
// pending change belongs to `userId`, and there is no synchronised update time without a
// synchronised configuration. Equal when all six fields are equal.
class UserConfigSyncState {
public:
    // Nothing synchronised yet; `pending` is taken only when its configuration is the user's.
    UserConfigSyncState(domain::UserId userId, firestore::UserDisplayConfig cachedDisplay,
                        std::optional<PendingUserConfig> pending);

    [[nodiscard]] const domain::UserId& userId() const { return userId_; }
    // The last configuration known from the server: a snapshot or a confirmed update.
    [[nodiscard]] const std::optional<firestore::UserConfig>& synchronized() const {
        return synchronized_;
    }
    [[nodiscard]] const std::optional<domain::Instant>& synchronizedUpdatedAt() const {
        return synchronizedUpdatedAt_;
    }
    [[nodiscard]] const std::optional<PendingUserConfig>& pending() const { return pending_; }
    // The display to show while no configuration is known: given at start, afterwards that of
    // the last server configuration.
    [[nodiscard]] const firestore::UserDisplayConfig& cachedDisplay() const {
        return cachedDisplay_;
    }
    // A snapshot arrived while a change was pending.
    [[nodiscard]] bool receivedWhilePending() const { return receivedWhilePending_; }

    // The pending configuration, else the synchronised one, else the default configuration of
    // the user with the cached display (version 1, visibility day3, no overrides).
    [[nodiscard]] firestore::UserConfig effectiveConfig() const;

    // Takes a server snapshot (none: the document does not exist). Ignored, answering false, for
    // another user's snapshot or one older than the synchronised one (equal times and an absent
    // time on either side pass). While a change is pending the snapshot is kept but not shown:
    // false. Otherwise true: the effective configuration may have changed.
    bool receive(std::optional<firestore::UserConfig> snapshot,
                 std::optional<domain::Instant> updatedAt);

    // Makes `config` the pending change under `attemptId`, with the paths of the change it
    // replaces followed by `updatedFields`, normalised. Refused, with no change and none answered,
    // for another user's configuration, one that UserConfigLogic::isValid refuses, or no paths.
    std::optional<PendingUserConfig> change(firestore::UserConfig config, std::string attemptId,
                                            std::vector<std::string> updatedFields);

    // Settles the pending change with the outcome of sending `attempt`; true when it was settled.
    // False, with nothing changed, when `attempt` is no longer the pending change, when the call
    // failed (the change stays to be sent again), or when the server's configuration is another
    // user's or invalid. On success the server's value becomes synchronised unless a snapshot that
    // arrived meanwhile is newer.
    bool confirm(const PendingUserConfig& attempt, const UserConfigUpdateResult& result);

    bool operator==(const UserConfigSyncState&) const = default;

private:
    domain::UserId userId_;
    std::optional<firestore::UserConfig> synchronized_;
    std::optional<domain::Instant> synchronizedUpdatedAt_;
    std::optional<PendingUserConfig> pending_;
    firestore::UserDisplayConfig cachedDisplay_;
    bool receivedWhilePending_ = false;
};

}  // namespace quorla::app_logic
