// The two interfaces through which user configuration sync reaches storage and the server; the
// secure pending store and the user configuration transport implement them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/UserConfig/PendingUserConfig.h"
#include "AppLogic/UserConfig/UserConfigUpdateResult.h"
#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/UserConfig/UserConfig.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Keeps one pending change per device so that an unconfirmed change survives a restart. Every
// requirement throws when the store fails.
class UserConfigPendingPort {
public:
    virtual ~UserConfigPendingPort() = default;

    // The stored change when it belongs to `userId`, else none.
    virtual QCoro::Task<std::optional<PendingUserConfig>> load(domain::UserId userId) = 0;
    // Stores `pending` in place of any stored change.
    virtual QCoro::Task<void> save(PendingUserConfig pending) = 0;
    // Removes the stored change only when it equals `pending`; a later change stays.
    virtual QCoro::Task<void> clear(PendingUserConfig pending) = 0;
    // Removes the stored change of `userId`.
    virtual QCoro::Task<void> purge(domain::UserId userId) = 0;
};

// Sends a configuration and its field paths with the update call. Never throws: every failure is
// a failed result. The context carries the call's cancellation and notice policy.
class UserConfigUpdatePort {
public:
    virtual ~UserConfigUpdatePort() = default;

    virtual QCoro::Task<UserConfigUpdateResult> update(firestore::UserConfig config,
                                                       std::vector<std::string> updatedFields,
                                                       runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
