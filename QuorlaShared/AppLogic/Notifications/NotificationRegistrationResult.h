// The outcome of one device registration: registered, unchanged, or failed with a reason.
#pragma once

#include <array>
#include <variant>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class NotificationRegistrationFailure {
    authenticationRequired,
    configuration,
    invalidResponse,
    unavailable
};

}  // namespace quorla::app_logic

// Stands between the two namespace blocks because a quorla::domain template cannot be specialised
// inside quorla::app_logic, and after the enum because it names its enumerators.
template <>
struct quorla::domain::RawValues<quorla::app_logic::NotificationRegistrationFailure> {
    using enum quorla::app_logic::NotificationRegistrationFailure;
    // The array takes its length from the rows, so a new enumerator has no text until a row is
    // added for it.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::NotificationRegistrationFailure>>({
            {authenticationRequired, "AUTHENTICATION_REQUIRED"},
            {configuration, "CONFIGURATION"},
            {invalidResponse, "INVALID_RESPONSE"},
            {unavailable, "UNAVAILABLE"},
        });
};

namespace quorla::app_logic {

struct NotificationRegistrationResult {
    struct Failed {
        NotificationRegistrationFailure failure;
        bool operator==(const Failed&) const = default;
    };
    struct Registered {
        bool operator==(const Registered&) const = default;
    };
    struct Unchanged {
        bool operator==(const Unchanged&) const = default;
    };

    // The reason exists only inside Failed, so a success cannot carry one. Failed is the first
    // alternative, so a result made with empty braces is a failure with authenticationRequired,
    // the enumerator numbered zero.
    std::variant<Failed, Registered, Unchanged> value;

    [[nodiscard]] static NotificationRegistrationResult failed(
        NotificationRegistrationFailure failure) {
        return {Failed{failure}};
    }
    [[nodiscard]] static NotificationRegistrationResult registered() { return {Registered{}}; }
    [[nodiscard]] static NotificationRegistrationResult unchanged() { return {Unchanged{}}; }

    // Compares the case first and then the reason: failed(configuration) equals neither
    // registered() nor failed(unavailable).
    bool operator==(const NotificationRegistrationResult&) const = default;
};

}  // namespace quorla::app_logic
