// A task completion a companion watch sends the application; the watch keeps it pending until a
// snapshot shows it was taken over or its task is gone.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "RPCContract/Common/Uuid.h"

namespace quorla::app_logic {

struct WatchTaskCompletion {
    // The key of an encoded completion in the message from the watch.
    static constexpr std::string_view userInfoKey = "watchTaskCompletion";

    std::string userID{};
    std::string workspaceID{};
    std::string taskID{};
    // Listed in a snapshot's acknowledgedCompletionIDs once the application took the completion
    // over; a received completion may lack it.
    std::optional<rpc_contract::Uuid> requestID{};

    bool operator==(const WatchTaskCompletion&) const = default;
};

// Field order; "requestID" only when present.
[[nodiscard]] std::string encodeWatchTaskCompletion(const WatchTaskCompletion& completion);

// Needs the three strings; a "requestID" that is not null must be UUID text. Unknown members are
// ignored; throws the JSON library's error otherwise.
[[nodiscard]] WatchTaskCompletion decodeWatchTaskCompletion(std::string_view bytes);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::WatchTaskCompletion> {
    std::size_t operator()(const quorla::app_logic::WatchTaskCompletion& completion) const noexcept;
};
