// The limits the local MCP call gate applies to one signed-in user, and the values the application
// grants.
#pragma once

#include <cstdint>
#include <optional>

namespace quorla::app_composition {

// The keys the gate knows the limits by, and reports.
inline constexpr char kLocalMCPPageSizeKey[] = "MCP_PAGE_SIZE";
inline constexpr char kLocalMCPResponseBytesKey[] = "MCP_RESPONSE_BYTES";
inline constexpr char kLocalMCPMutationsPerCallKey[] = "MCP_MUTATIONS_PER_CALL";
inline constexpr char kLocalMCPMutationsPerMinuteKey[] = "LOCAL_MCP_MUTATIONS_PER_MINUTE";
inline constexpr char kLocalMCPMutationsPerDayKey[] = "LOCAL_MCP_MUTATIONS_PER_DAY";

// One value per key; absent means unlimited, which the gate, like a negative value, refuses.
struct LocalMCPLimitValues {
    std::optional<std::int64_t> pageSize;            // "MCP_PAGE_SIZE"
    std::optional<std::int64_t> responseBytes;       // "MCP_RESPONSE_BYTES"
    std::optional<std::int64_t> mutationsPerCall;    // "MCP_MUTATIONS_PER_CALL"
    std::optional<std::int64_t> mutationsPerMinute;  // "LOCAL_MCP_MUTATIONS_PER_MINUTE"
    std::optional<std::int64_t> mutationsPerDay;     // "LOCAL_MCP_MUTATIONS_PER_DAY"

    bool operator==(const LocalMCPLimitValues&) const = default;
};

// What the application grants every signed-in user.
[[nodiscard]] constexpr LocalMCPLimitValues defaultLocalMCPLimitValues() {
    return {.pageSize = 100,
            .responseBytes = 1'048'576,
            .mutationsPerCall = 100,
            .mutationsPerMinute = 300,
            .mutationsPerDay = 10'000};
}

}  // namespace quorla::app_composition
