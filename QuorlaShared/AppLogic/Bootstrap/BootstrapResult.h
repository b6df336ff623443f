// The outcome of every start-up step: signing in, bootstrapping the account on the server and
// opening its local data.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "AppLogic/Account/AccountErrorCodes.h"
#include "AppLogic/Bootstrap/BootstrapErrorCodes.h"
#include "AppLogic/Bootstrap/ClientUpdatePolicy.h"
#include "AppLogic/InitialSync/InitialSyncErrorCodes.h"
#include "Domain/Core/RawValue.h"
#include "RPCContract/RPCContractErrorCodes.h"

namespace quorla::app_logic {

// Why a step may succeed when tried again.
enum class BootstrapRetryReason { offline, serviceUnavailable };

// Why a step failed for good, or until the user acts.
enum class BootstrapFailureReason {
    authenticationUnavailable,
    authenticationRejected,
    invalidRequest,
    configuration
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::BootstrapRetryReason> {
    using enum quorla::app_logic::BootstrapRetryReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::BootstrapRetryReason>>({
            {offline, quorla::app_logic::kOffline},
            {serviceUnavailable, quorla::app_logic::kServiceUnavailable},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::BootstrapFailureReason> {
    using enum quorla::app_logic::BootstrapFailureReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::BootstrapFailureReason>>({
            {authenticationUnavailable, quorla::app_logic::kAuthenticationUnavailable},
            {authenticationRejected, quorla::app_logic::kAuthenticationRejected},
            {invalidRequest, quorla::app_logic::kInvalidRequest},
            {configuration, quorla::rpc_contract::kConfiguration},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

struct BootstrapResult {
    // The account of `userID` is known to the server and its local data is open.
    struct Ready {
        std::string userID;
        bool operator==(const Ready&) const = default;
    };
    struct Retryable {
        BootstrapRetryReason reason = BootstrapRetryReason::serviceUnavailable;
        bool operator==(const Retryable&) const = default;
    };
    // The server requires an update of this client first.
    struct Blocked {
        ClientUpdatePolicy policy;
        bool operator==(const Blocked&) const = default;
    };
    struct Failed {
        BootstrapFailureReason reason = BootstrapFailureReason::authenticationUnavailable;
        bool operator==(const Failed&) const = default;
    };

    std::variant<Ready, Retryable, Blocked, Failed> value;

    [[nodiscard]] static BootstrapResult ready(std::string userID);
    [[nodiscard]] static BootstrapResult retryable(BootstrapRetryReason reason);
    [[nodiscard]] static BootstrapResult blocked(ClientUpdatePolicy policy);
    [[nodiscard]] static BootstrapResult failed(BootstrapFailureReason reason);

    // "READY", "RETRYABLE", "BLOCKED" or "FAILED".
    [[nodiscard]] std::string_view status() const;

    // The retry or failure reason's raw value, "CLIENT_UPDATE_REQUIRED" when blocked, none when
    // ready.
    [[nodiscard]] std::optional<std::string_view> reason() const;

    bool operator==(const BootstrapResult&) const = default;
};

}  // namespace quorla::app_logic
