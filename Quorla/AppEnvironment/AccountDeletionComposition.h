// The environment's account deletions: one session per user, over the exit authentication, the
// server's deletion call and, until the root installs the live one, a purge of the account data
// alone.
#pragma once

#include <memory>

namespace quorla::app_composition {
class AccountDeletionSessionStore;
}

namespace quorla::app {

class AppEnvironment;

// Built from the environment's authentication, credentials, exit recovery, error session, gate
// store and account data, which must exist.
[[nodiscard]] std::unique_ptr<app_composition::AccountDeletionSessionStore> makeAccountDeletion(
    const AppEnvironment& environment);

}  // namespace quorla::app
