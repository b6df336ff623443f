// One request to the background widget refresh queue: a workspace, or the user's memberships
// under a number of their own, so that two memberships requests are never merged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

struct BackgroundWidgetRefreshRequest {
    struct Memberships {
        std::uint64_t number = 0;

        bool operator==(const Memberships&) const = default;
    };

    std::variant<domain::WorkspaceId, Memberships> value;

    // The workspace to refresh; none for memberships.
    [[nodiscard]] std::optional<domain::WorkspaceId> workspaceID() const;

    bool operator==(const BackgroundWidgetRefreshRequest&) const = default;
};

}  // namespace quorla::app_logic

// The kind (0 for a workspace, 1 for memberships) combined with the payload's hash.
template <>
struct std::hash<quorla::app_logic::BackgroundWidgetRefreshRequest> {
    std::size_t operator()(
        const quorla::app_logic::BackgroundWidgetRefreshRequest& request) const noexcept;
};
