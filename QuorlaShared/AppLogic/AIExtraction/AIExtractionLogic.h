// The limits of an extraction's text, images and draft subtasks, and the subtasks a draft's lines
// become. Lengths count Unicode scalars.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Task/Subtask.h"

namespace quorla::app_logic::AIExtractionLogic {

inline constexpr std::size_t kTextScalarLimit = 8000;
inline constexpr std::size_t kSubtaskLimit = 100;
// Counted before trimming.
inline constexpr std::size_t kSubtaskLineScalarLimit = 300;
inline constexpr std::size_t kMaxImageBytes = 4194304;
inline constexpr std::size_t kMaxTotalImageBytes = 20971520;

// The first 8000 scalars; the cut may fall inside a character of several scalars.
[[nodiscard]] std::string limitedText(std::string_view text);

// At most 100 lines, each non-empty once trimmed of the shared trimming set and at most 300
// scalars as given. No lines are valid.
[[nodiscard]] bool validSubtasks(const std::vector<std::string>& lines);

// The line trimmed of the shared trimming set at both ends.
[[nodiscard]] std::string subtaskText(std::string_view line);

// One open subtask per line, text as given, each keyed after the previous one with the drawn id as
// suffix. More than 100 lines fail with "SUBTASK_LIMIT_EXCEEDED" before any draw; otherwise
// `generateID` is called once per line in order, and the first order-key or subtask error ends the
// call with nothing built.
[[nodiscard]] std::expected<std::vector<domain::Subtask>, domain::DomainError> initialSubtasks(
    const std::vector<std::string>& lines, const std::function<std::string()>& generateID);

// 1 to 10 buffers, each 1 to 4194304 bytes, 20971520 bytes in all at most; checked in that order.
[[nodiscard]] bool validImages(const std::vector<std::string>& jpegImages);

// When the monthly allowance renews after `milliseconds` since 1970: 00:00 UTC on the first day of
// the next month as counted in UTC.
[[nodiscard]] double nextResetMilliseconds(double milliseconds);

// The instant `milliseconds` since 1970 written with the locale's pattern for "MMMdjm" (short
// month, day, hour in the locale's cycle, minutes) in the zone; "en-XA" formats as "en", a zone
// that names none as the system's. Empty for a time that cannot be written.
[[nodiscard]] std::string resetDate(double milliseconds, std::string_view locale,
                                    std::string_view timeZone);

}  // namespace quorla::app_logic::AIExtractionLogic
