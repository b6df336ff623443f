// Where the review banner keeps its counters between launches.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QVariant>

namespace quorla::shared_preferences {

// Typed reads and one write of preference values by key.
class ReviewBannerPersistence {
public:
    virtual ~ReviewBannerPersistence() = default;

    // The integer under `key`, 0 when absent.
    [[nodiscard]] virtual std::int64_t integer(std::string_view key) const = 0;
    // The real number under `key`, 0 when absent.
    [[nodiscard]] virtual double doubleValue(std::string_view key) const = 0;
    // Stores `value` under `key`; absent removes the key.
    virtual void set(const std::optional<QVariant>& value, std::string_view key) = 0;
};

}  // namespace quorla::shared_preferences
