// What the platform supplies to every server call: who the user is and which installation calls.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

// The signed-in user's ID token. Implementations may be used from any task.
class IDTokenProvider {
public:
    virtual ~IDTokenProvider() = default;

    // The token; with `forceRefresh` a new one even when the held one is still valid. Throws when
    // nobody is signed in or the authentication service fails.
    [[nodiscard]] virtual QCoro::Task<std::string> idToken(bool forceRefresh) = 0;
};

// The persisted identifier of this installation. Implementations may be used from any task.
class InstallationIdStore {
public:
    virtual ~InstallationIdStore() = default;

    // The stored identifier; none before one was stored. Throws when the store cannot be read.
    [[nodiscard]] virtual QCoro::Task<std::optional<std::string>> get() = 0;

    // Stores `installationId`. Throws when the store cannot be written.
    [[nodiscard]] virtual QCoro::Task<void> set(std::string installationId) = 0;
};

}  // namespace quorla::app_logic
