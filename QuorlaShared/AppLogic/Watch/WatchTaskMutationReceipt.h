// The application's answer to a watch's task-creation request, carried back in the next snapshot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "RPCContract/Common/Uuid.h"

namespace quorla::app_logic {

// One member named by the case: {"applied":{}}, {"split":{"count":N}}, {"noCandidates":{}}, ...
struct WatchTaskMutationResult {
    struct Applied {
        bool operator==(const Applied&) const = default;
    };
    // The text became `count` tasks.
    struct Split {
        std::int64_t count = 0;

        bool operator==(const Split&) const = default;
    };
    struct NoCandidates {
        bool operator==(const NoCandidates&) const = default;
    };
    struct MonthlyLimit {
        bool operator==(const MonthlyLimit&) const = default;
    };
    // The service was unavailable or the device offline.
    struct Unavailable {
        bool operator==(const Unavailable&) const = default;
    };
    // The account must be linked, or signed in again.
    struct RequiresAccount {
        bool operator==(const RequiresAccount&) const = default;
    };
    struct Failed {
        bool operator==(const Failed&) const = default;
    };

    std::variant<Applied, Split, NoCandidates, MonthlyLimit, Unavailable, RequiresAccount, Failed>
        value;

    bool operator==(const WatchTaskMutationResult&) const = default;
};

struct WatchTaskMutationReceipt {
    // The id of the mutation answered.
    rpc_contract::Uuid id{};
    WatchTaskMutationResult result{};

    bool operator==(const WatchTaskMutationReceipt&) const = default;
};

[[nodiscard]] std::string encodeWatchTaskMutationResult(const WatchTaskMutationResult& result);
[[nodiscard]] std::string encodeWatchTaskMutationReceipt(const WatchTaskMutationReceipt& receipt);
void appendWatchTaskMutationReceipt(std::string& out, const WatchTaskMutationReceipt& receipt);

// Exactly one member named by a case counts (others are ignored); none or two fail with "Invalid
// number of keys found, expected one.". Its value must be an object, holding an integer "count"
// for split.
[[nodiscard]] WatchTaskMutationResult decodeWatchTaskMutationResult(std::string_view bytes);
[[nodiscard]] WatchTaskMutationResult readWatchTaskMutationResult(const nlohmann::json& json);

// Needs an "id" of UUID text; a result that is missing or does not read is failed.
[[nodiscard]] WatchTaskMutationReceipt decodeWatchTaskMutationReceipt(std::string_view bytes);
[[nodiscard]] WatchTaskMutationReceipt readWatchTaskMutationReceipt(const nlohmann::json& json);

}  // namespace quorla::app_logic
