// How a support request submission failed, as the support form tells the user.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class SupportRequestClientError {
    // The server-call layer has already shown the user a notice about the failure.
    rpcNoticeHandled,
    configuration,
    network,
    unauthenticated,
    unavailable,
    unexpected
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::SupportRequestClientError> {
    using enum quorla::app_logic::SupportRequestClientError;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::SupportRequestClientError>>({
            {rpcNoticeHandled, "RPC_NOTICE_HANDLED"},
            {configuration, "CONFIGURATION"},
            {network, "NETWORK"},
            {unauthenticated, "UNAUTHENTICATED"},
            {unavailable, "UNAVAILABLE"},
            {unexpected, "UNEXPECTED"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// The key of the support text the form shows for the error ("failedNetwork", ...); none for
// `rpcNoticeHandled`, whose notice was shown already.
[[nodiscard]] constexpr std::optional<std::string_view> feedbackKey(
    SupportRequestClientError error) {
    switch (error) {
        case SupportRequestClientError::rpcNoticeHandled:
            return std::nullopt;
        case SupportRequestClientError::configuration:
            return "failedConfiguration";
        case SupportRequestClientError::network:
            return "failedNetwork";
        case SupportRequestClientError::unauthenticated:
            return "failedUnauthenticated";
        case SupportRequestClientError::unavailable:
            return "failedUnavailable";
        case SupportRequestClientError::unexpected:
            return "failedUnexpected";
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic
