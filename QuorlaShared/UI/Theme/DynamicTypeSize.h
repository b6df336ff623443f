// The platform's text size settings. Linux has none: every theme is built with `large`, and the
// value only takes part in a typography's equality.
#pragma once

namespace quorla::ui {

enum class DynamicTypeSize {
    xSmall,
    small,
    medium,
    large,
    xLarge,
    xxLarge,
    xxxLarge,
    accessibility1,
    accessibility2,
    accessibility3,
    accessibility4,
    accessibility5,
};

}  // namespace quorla::ui
