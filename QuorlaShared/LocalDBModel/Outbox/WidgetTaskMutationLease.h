// The lease under which the widget extension pushes one task mutation itself.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::local_db {

// Who holds the entry (`ownerToken`, the holding process) and until when, in milliseconds since
// 1970. Both fields are stored unchecked; equal when both are (a NaN expiry equals nothing).
struct WidgetTaskMutationLease {
    // The length of a lease: whoever takes one sets the expiry to its time now plus this.
    static constexpr double durationMilliseconds = 60000;

    std::string ownerToken;
    double expiresAtMilliseconds = 0;

    // A non-empty owner and an expiry that is finite, whole and within 1 to 2^53 - 1. Reads no
    // clock: whether a valid lease has expired is the outbox's question.
    [[nodiscard]] bool isValid() const;

    bool operator==(const WidgetTaskMutationLease&) const = default;
};

// {"ownerToken", "expiresAtMilliseconds"}, both required when read; nothing is validated.
void to_json(nlohmann::ordered_json& json, const WidgetTaskMutationLease& lease);
void from_json(const nlohmann::json& json, WidgetTaskMutationLease& lease);

}  // namespace quorla::local_db
