// Why a sharing call failed on the client's side.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// `network` when offline, `unavailable` when the service is unavailable, `unexpected` for every
// other failure; `configuration` is final wherever a decision reads it.
enum class WorkspaceSharingClientFailure { configuration, network, unavailable, unexpected };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::WorkspaceSharingClientFailure> {
    using enum quorla::app_logic::WorkspaceSharingClientFailure;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WorkspaceSharingClientFailure>>({
            {configuration, "CONFIGURATION"},
            {network, "NETWORK"},
            {unavailable, "UNAVAILABLE"},
            {unexpected, "UNEXPECTED"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

inline constexpr auto kAllWorkspaceSharingClientFailures =
    domain::allCases<WorkspaceSharingClientFailure>();

}  // namespace quorla::app_logic
