// What one user configuration update call yields.
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "Domain/Time/Instant.h"
#include "FirestoreContract/UserConfig/UserConfig.h"

namespace quorla::app_logic {

// The configuration as the server confirmed it, with the server's update time when it gave one.
struct UserConfigServerValue {
    firestore::UserConfig config;
    std::optional<domain::Instant> updatedAt = std::nullopt;

    bool operator==(const UserConfigServerValue&) const = default;
};

// `updated` with the server's value, or one of two failures that the sync state treats alike:
// `failedWithNotice` when the failure went through the transport's notice handling, `failed` for
// any other reason. Equal when the case and, for `updated`, the value are equal.
struct UserConfigUpdateResult {
    struct FailedWithNotice {
        bool operator==(const FailedWithNotice&) const = default;
    };
    struct Failed {
        bool operator==(const Failed&) const = default;
    };

    std::variant<UserConfigServerValue, FailedWithNotice, Failed> value;

    static UserConfigUpdateResult updated(UserConfigServerValue serverValue) {
        return {std::move(serverValue)};
    }
    static UserConfigUpdateResult failedWithNotice() { return {FailedWithNotice{}}; }
    static UserConfigUpdateResult failed() { return {Failed{}}; }

    // The server's value for `updated`; null for both failures.
    [[nodiscard]] const UserConfigServerValue* updatedValue() const {
        return std::get_if<UserConfigServerValue>(&value);
    }

    bool operator==(const UserConfigUpdateResult&) const = default;
};

}  // namespace quorla::app_logic
