// The share screens' own catalogue: the task screen's elements and the mode picker's segments. The
// close, begin and state elements of the share screens are IOSOnlyIdentifiers'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "UI/Identifiers/IdentifierConcatenation.h"

namespace quorla::ui::ShareTaskIdentifiers {

inline constexpr std::string_view prefix = "share-task-";

namespace parts {
inline constexpr std::string_view screen = "screen";
inline constexpr std::string_view title = "title";
inline constexpr std::string_view memo = "memo";
inline constexpr std::string_view due = "due";
inline constexpr std::string_view assignees = "assignees";
inline constexpr std::string_view destination = "destination";
inline constexpr std::string_view add = "add";
}  // namespace parts

template <const std::string_view& part>
inline constexpr std::string_view prefixed = identifier_internal::concatenated<prefix, part>;

inline constexpr std::string_view screen = prefixed<parts::screen>;
inline constexpr std::string_view title = prefixed<parts::title>;
inline constexpr std::string_view memo = prefixed<parts::memo>;
inline constexpr std::string_view due = prefixed<parts::due>;
inline constexpr std::string_view assignees = prefixed<parts::assignees>;
inline constexpr std::string_view destination = prefixed<parts::destination>;
inline constexpr std::string_view add = prefixed<parts::add>;

// The mode picker's segments.
inline constexpr std::string_view modeTask = "share-mode-task";
inline constexpr std::string_view modeAI = "share-mode-ai";

// "share-task-attachment-" and the row's index in decimal ("-" first when negative).
[[nodiscard]] std::string attachment(std::int64_t index);

}  // namespace quorla::ui::ShareTaskIdentifiers
