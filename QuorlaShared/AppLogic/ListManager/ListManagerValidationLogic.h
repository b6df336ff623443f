// The checks of the list manager's create field and the mapping of list-name error codes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// The name errors the create field shows.
enum class ListManagerNameError { required, tooLong };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ListManagerNameError> {
    using enum quorla::app_logic::ListManagerNameError;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ListManagerNameError>>({
            {required, "LIST_NAME_REQUIRED"},
            {tooLong, "LIST_NAME_TOO_LONG"},
        });
};

namespace quorla::app_logic::ListManagerValidationLogic {

// False while busy; otherwise true when the single-line name holds a scalar outside the blanks
// (U+0009-U+000D, U+0020, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F,
// U+3000, U+FEFF). A zero-width space counts as content. The length is left to the list rules.
[[nodiscard]] bool createActionEnabled(std::string_view name, bool busy);

// The error of exactly "LIST_NAME_REQUIRED" or "LIST_NAME_TOO_LONG"; none for any other text.
[[nodiscard]] std::optional<ListManagerNameError> nameError(std::string_view code);

// True from 100 lists on.
[[nodiscard]] bool hasReachedListLimit(std::size_t listCount);

}  // namespace quorla::app_logic::ListManagerValidationLogic
