/*
 * Gives a queue request its workspace id and a hash that agrees with its defaulted equality, so it
 * can key the queue's map of waiting callers.
 */
#include "AppLogic/Widget/BackgroundWidgetRefreshRequest.h"

#include <string>

namespace quorla::app_logic {

std::optional<domain::WorkspaceId> BackgroundWidgetRefreshRequest::workspaceID() const {
    if (const auto* workspace = std::get_if<domain::WorkspaceId>(&value)) {
        return *workspace;
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic

std::size_t std::hash<quorla::app_logic::BackgroundWidgetRefreshRequest>::operator()(
    const quorla::app_logic::BackgroundWidgetRefreshRequest& request) const noexcept {
    const std::size_t kind = request.value.index();
    const std::size_t payload = kind == 0
                                    ? std::hash<std::string>{}(std::get<0>(request.value).value)
                                    : std::hash<std::uint64_t>{}(std::get<1>(request.value).number);
    // Mixing in the kind separates a workspace from a memberships request whose payloads hash
    // alike.
    return payload ^ (kind + 0x9e3779b97f4a7c15ULL + (payload << 6) + (payload >> 2));
}
