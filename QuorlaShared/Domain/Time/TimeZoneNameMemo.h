// Whether zone strings resolve, remembered per string for the few zones a user's tasks hold.
#pragma once

#include <cstddef>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain {

// Answers as a fixed offset or resolveTimeZone in `database` would, and remembers the answer for
// the first `capacity` distinct strings of up to kLongestRemembered bytes it is asked about; later
// and longer strings are resolved every time, so the memory it holds stays bounded whatever it
// reads. Safe to share between threads. The database must outlive it and never change its
// answers.
class TimeZoneNameMemo {
public:
    // Twice the longest zone name the distribution lists (32 bytes).
    static constexpr std::size_t kLongestRemembered = 64;

    TimeZoneNameMemo(const TimeZoneDatabase& database, std::size_t capacity);

    [[nodiscard]] bool resolves(std::string_view zone) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };

    const TimeZoneDatabase& database_;
    const std::size_t capacity_;
    mutable std::shared_mutex mutex_;
    mutable std::unordered_map<std::string, bool, TextHash, std::equal_to<>> answers_;
};

// The memo over systemTimeZoneDatabase(), for the zone of every due and rule read.
[[nodiscard]] const TimeZoneNameMemo& systemTimeZoneNameMemo();

}  // namespace quorla::domain
