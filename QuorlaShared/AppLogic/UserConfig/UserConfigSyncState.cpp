/*
 * Keeps a user's local edit in view until the server confirms it, while server snapshots go on
 * arriving beneath it. `change` lays the edit over the synchronised configuration, `receive`
 * replaces the configuration below, and `confirm` lifts the edit off and settles which server
 * state is newest. Update times decide between competing server states.
 */
#include "AppLogic/UserConfig/UserConfigSyncState.h"

#include <iterator>
#include <tuple>
#include <utility>

#include "AppLogic/UserConfig/UserConfigLogic.h"

namespace quorla::app_logic {
namespace {

// Smaller seconds, or equal seconds and smaller nanoseconds.
bool isEarlierUpdateTime(const domain::Instant& time, const domain::Instant& than) {
    // Compares as a pair: 5 s 900 ns is earlier than 6 s 100 ns, and equal instants are not
    // earlier than each other.
    return std::tie(time.seconds, time.nanoseconds) < std::tie(than.seconds, than.nanoseconds);
}

}  // namespace

UserConfigSyncState::UserConfigSyncState(domain::UserId userId,
                                         firestore::UserDisplayConfig cachedDisplay,
                                         std::optional<PendingUserConfig> pending)
    : userId_(std::move(userId)), cachedDisplay_(std::move(cachedDisplay)) {
    // Compares with the member because the parameter `userId` has already been moved from.
    if (pending && pending->config.userId == userId_) {
        pending_ = std::move(pending);
    }
}

firestore::UserConfig UserConfigSyncState::effectiveConfig() const {
    if (pending_) {
        return pending_->config;
    }
    if (synchronized_) {
        return *synchronized_;
    }
    return firestore::UserConfig{
        .userId = userId_,
        .version = 1,
        .completedTaskVisibility = domain::defaultCompletedTaskVisibility,
        .display = cachedDisplay_,
        .workspaceDisplay = {},
        .taskRowDisplay = std::nullopt,
        .announcementsConfirmedAt = std::nullopt,
    };
}

bool UserConfigSyncState::receive(std::optional<firestore::UserConfig> snapshot,
                                  std::optional<domain::Instant> updatedAt) {
    if (snapshot && snapshot->userId != userId_) {
        return false;
    }
    if (updatedAt && synchronizedUpdatedAt_ &&
        isEarlierUpdateTime(*updatedAt, *synchronizedUpdatedAt_)) {
        return false;
    }
    // A missing document clears the time even when the caller passed one. `confirm` relies on
    // this: a stored time means there is a configuration to dereference.
    synchronizedUpdatedAt_ = snapshot ? updatedAt : std::nullopt;
    synchronized_ = std::move(snapshot);
    if (pending_) {
        receivedWhilePending_ = true;
        return false;
    }
    // A missing document leaves the cached display alone, so `effectiveConfig` falls back to the
    // last known look.
    if (synchronized_) {
        cachedDisplay_ = synchronized_->display;
    }
    return true;
}

std::optional<PendingUserConfig> UserConfigSyncState::change(
    firestore::UserConfig config, std::string attemptId, std::vector<std::string> updatedFields) {
    if (config.userId != userId_ || updatedFields.empty() || !UserConfigLogic::isValid(config)) {
        return std::nullopt;
    }
    // Paths of an unconfirmed change are carried over, because the new change takes its place and
    // the earlier fields still have to be sent: pending "a" followed by a change of "b" sends
    // both.
    std::vector<std::string> paths =
        pending_ ? pending_->updatedFields : std::vector<std::string>{};
    paths.insert(paths.end(), std::make_move_iterator(updatedFields.begin()),
                 std::make_move_iterator(updatedFields.end()));
    pending_ = PendingUserConfig(std::move(attemptId), std::move(config), std::move(paths));
    return pending_;
}

bool UserConfigSyncState::confirm(const PendingUserConfig& attempt,
                                  const UserConfigUpdateResult& result) {
    if (!pending_ || *pending_ != attempt) {
        return false;
    }
    const UserConfigServerValue* value = result.updatedValue();
    if (value == nullptr || value->config.userId != userId_ ||
        !UserConfigLogic::isValid(value->config)) {
        return false;
    }
    // `attempt` may refer to the value inside `pending_`, so it must not be read after this reset.
    pending_.reset();
    // With a snapshot at 100 s, an answer at 90 s loses and one at 100 s wins. An answer without a
    // time wins over a timed snapshot only if no snapshot was taken in while the change was
    // pending.
    const bool serverValueIsNewest =
        !synchronizedUpdatedAt_ ||
        (value->updatedAt && !isEarlierUpdateTime(*value->updatedAt, *synchronizedUpdatedAt_)) ||
        (!value->updatedAt && !receivedWhilePending_);
    if (serverValueIsNewest) {
        synchronized_ = value->config;
        synchronizedUpdatedAt_ = value->updatedAt;
    }
    // Either the server's value or a snapshot with an update time is synchronised now.
    cachedDisplay_ = synchronized_->display;
    receivedWhilePending_ = false;
    return true;
}

}  // namespace quorla::app_logic
