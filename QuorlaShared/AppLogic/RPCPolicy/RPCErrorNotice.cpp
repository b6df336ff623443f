/*
 * Turns the outcome of a server call into notices. Server texts are wrapped unchanged, and a
 * failure without one falls back to its classification unless the policy admits server messages
 * only.
 */
#include "AppLogic/RPCPolicy/RPCErrorNotice.h"

#include "RPCContract/ErrorDetails.h"

namespace quorla::app_logic::RPCNoticeSelection {

std::vector<RPCErrorNotice> responseNotices(const std::vector<std::string>& messages,
                                            runtime::RPCErrorNotificationPolicy policy) {
    std::vector<RPCErrorNotice> notices;
    notices.reserve(messages.size());
    for (const auto& message : messages) {
        // Under any other policy an empty text still becomes a notice: the texts "" and "a" give
        // two notices there, but one under serverMessagesOnly.
        if (message.empty() && policy == runtime::RPCErrorNotificationPolicy::serverMessagesOnly) {
            continue;
        }
        notices.emplace_back(RPCServerMessageNotice{message});
    }
    return notices;
}

std::optional<RPCErrorNotice> failureNotice(
    const RPCFailure& failure, const std::vector<taskapp::v1::TaskAppErrorDetail>& serverDetails,
    runtime::RPCErrorNotificationPolicy policy) {
    if (auto message = rpc_contract::firstServerMessage(serverDetails)) {
        return RPCServerMessageNotice{std::move(*message)};
    }
    if (policy == runtime::RPCErrorNotificationPolicy::serverMessagesOnly) {
        return std::nullopt;
    }
    return failure;
}

}  // namespace quorla::app_logic::RPCNoticeSelection
