// A task-creation request a companion watch sends the application, in the JSON form both sides
// read. Each message is encoded by itself and carries no version.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"
#include "Domain/Time/Due.h"
#include "RPCContract/Common/Uuid.h"

namespace quorla::app_logic {

// Create one task from the draft, or let AI extraction turn its original text into tasks.
enum class WatchTaskMutationAction { create, split };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::WatchTaskMutationAction> {
    using enum quorla::app_logic::WatchTaskMutationAction;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WatchTaskMutationAction>>({
            {create, "create"},
            {split, "split"},
        });
};

namespace quorla::app_logic {

// Nothing is validated here; the watch's draft preparation makes valid drafts.
struct WatchTaskDraft {
    std::string userID{};
    std::string workspaceID{};
    std::string listID{};
    // Chosen by the sender.
    std::string taskID{};
    // Trimmed, a recognised due phrase removed.
    std::string title{};
    // As entered or dictated.
    std::string originalText{};
    std::string locale{};
    std::string timeZone{};
    domain::Due due{};

    bool operator==(const WatchTaskDraft&) const = default;
};

struct WatchTaskMutation {
    // The key of an encoded mutation in the message from the watch.
    static constexpr std::string_view userInfoKey = "watchTaskMutation";

    rpc_contract::Uuid id{};
    WatchTaskMutationAction action = WatchTaskMutationAction::create;
    WatchTaskDraft draft{};

    // The bytes to send: for create the original text is blanked in a copy (the title already
    // holds what the task needs), for split it is sent as entered.
    [[nodiscard]] std::string encodedForTransfer() const;

    bool operator==(const WatchTaskMutation&) const = default;
};

// Every field written, in field order; the due as the domain codes it.
[[nodiscard]] std::string encodeWatchTaskDraft(const WatchTaskDraft& draft);
[[nodiscard]] std::string encodeWatchTaskMutation(const WatchTaskMutation& mutation);

// Every member required, the due read by the domain's due reader, unknown members ignored; throws
// the JSON library's error otherwise.
[[nodiscard]] WatchTaskDraft decodeWatchTaskDraft(std::string_view bytes);
[[nodiscard]] WatchTaskMutation decodeWatchTaskMutation(std::string_view bytes);
// The same for a mutation inside a larger message.
[[nodiscard]] WatchTaskMutation readWatchTaskMutation(const nlohmann::json& json);

}  // namespace quorla::app_logic
