// The text expression the list indexes (`tasks_by_place`, `tasks_by_open_place`) hold, so that a
// read orders and ranges over them in the index's own order.
#pragma once

#include <string>
#include <string_view>

namespace quorla::persistence {

// `operand` rewritten so that its bytes order as its UTF-16 code units: the lead bytes of U+E000
// to U+FFFF move above those of the scalars beyond U+FFFF (UTF-8 has no 0xF5 or 0xF6 bytes).
[[nodiscard]] inline std::string unitOrdered(std::string_view operand) {
    return "replace(replace(" + std::string(operand) + ", x'EE', x'F5'), x'EF', x'F6')";
}

}  // namespace quorla::persistence
