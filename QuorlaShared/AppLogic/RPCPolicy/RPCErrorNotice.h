// What a notice about a server call shows, and which notices a call offers under its policy.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Runtime/RPCErrorNotificationPolicy.h"

namespace quorla::app_logic {

// A text the server wrote for the user, shown as it is.
struct RPCServerMessageNotice {
    std::string message;

    bool operator==(const RPCServerMessageNotice&) const = default;
};

// A server message, or a classified failure that the presenter turns into a localised text.
using RPCErrorNotice = std::variant<RPCServerMessageNotice, RPCFailure>;

namespace RPCNoticeSelection {

// The notices a successful answer offers: one per server message (serverErrorMessages), in order.
// Every policy lets server messages through; `serverMessagesOnly` skips the empty ones.
[[nodiscard]] std::vector<RPCErrorNotice> responseNotices(
    const std::vector<std::string>& messages, runtime::RPCErrorNotificationPolicy policy);

// The notice a failed call offers: the first non-empty message among the details the server sent
// (empty when the failure did not come from the server), else the failure itself, which
// `serverMessagesOnly` holds back.
[[nodiscard]] std::optional<RPCErrorNotice> failureNotice(
    const RPCFailure& failure, const std::vector<taskapp::v1::TaskAppErrorDetail>& serverDetails,
    runtime::RPCErrorNotificationPolicy policy);

}  // namespace RPCNoticeSelection

}  // namespace quorla::app_logic
