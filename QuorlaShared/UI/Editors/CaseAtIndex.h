// The case of an enumeration that QML names by its position in the options a picker offers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace quorla::ui {

// `cases[index]`; none for an index outside the list.
template <class Enum, std::size_t Count>
[[nodiscard]] std::optional<Enum> caseAtIndex(const std::array<Enum, Count>& cases, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Count) {
        return std::nullopt;
    }
    return cases[static_cast<std::size_t>(index)];
}

}  // namespace quorla::ui
