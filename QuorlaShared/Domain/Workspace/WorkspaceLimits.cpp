/*
 * Looks up a workspace's limits by key without changing them.
 */
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::domain {

std::optional<WorkspaceLimitValue> WorkspaceLimits::value(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::int64_t> WorkspaceLimits::finite(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    // Empty for an unlimited key too, so only value() tells unlimited from absent.
    return found->second.finiteValue;
}

}  // namespace quorla::domain
