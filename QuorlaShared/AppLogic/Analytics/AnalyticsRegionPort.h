// Where the user's region for analytics consent comes from.
#pragma once

#include <optional>
#include <string>

namespace quorla::app_logic {

class AnalyticsRegionPort {
public:
    virtual ~AnalyticsRegionPort() = default;

    // The region code of the user's locale as it is now; none when the locale names no region.
    [[nodiscard]] virtual std::optional<std::string> currentRegionCode() const = 0;
};

}  // namespace quorla::app_logic
