/*
 * Builds each kind of result and names it as text for callers that need a code instead of the
 * variant.
 */
#include "AppLogic/Bootstrap/BootstrapResult.h"

#include <utility>

namespace quorla::app_logic {

BootstrapResult BootstrapResult::ready(std::string userID) {
    return {Ready{std::move(userID)}};
}

BootstrapResult BootstrapResult::retryable(BootstrapRetryReason reason) {
    return {Retryable{reason}};
}

BootstrapResult BootstrapResult::blocked(ClientUpdatePolicy policy) {
    return {Blocked{std::move(policy)}};
}

BootstrapResult BootstrapResult::failed(BootstrapFailureReason reason) {
    return {Failed{reason}};
}

std::string_view BootstrapResult::status() const {
    // Must follow the order of the variant's alternatives, because the index picks the text:
    // Failed is index 3 and gives "FAILED". A text left out would become an empty view, not a
    // build error.
    static constexpr std::array<std::string_view, std::variant_size_v<decltype(value)>> kStatuses{
        "READY", "RETRYABLE", "BLOCKED", "FAILED"};
    return kStatuses[value.index()];
}

std::optional<std::string_view> BootstrapResult::reason() const {
    if (const auto* retry = std::get_if<Retryable>(&value)) {
        return domain::toRawValue(retry->reason);
    }
    if (const auto* failure = std::get_if<Failed>(&value)) {
        return domain::toRawValue(failure->reason);
    }
    if (std::holds_alternative<Blocked>(value)) {
        // Blocked carries a policy and no reason, so its code is fixed.
        return kClientUpdateRequired;
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic
