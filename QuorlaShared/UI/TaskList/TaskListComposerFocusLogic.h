// How the composer's input follows its owner's focus flag while the due sheet or the assignee
// popover holds the keyboard. Pure.
#pragma once

namespace quorla::ui::TaskListComposerFocusLogic {

// The input reads focused only when the owner's flag is set, keyboard handling is not suspended
// and the assignee popover is not shown.
[[nodiscard]] constexpr bool inputFocused(bool ownerFocused, bool keyboardSuspended,
                                          bool popoverPresented) {
    return ownerFocused && !keyboardSuspended && !popoverPresented;
}

// A focus change of the input reaches the owner only while neither the suspension nor the
// popover holds the keyboard; otherwise it is dropped.
[[nodiscard]] constexpr bool passesFocusWrite(bool keyboardSuspended, bool popoverPresented) {
    return !keyboardSuspended && !popoverPresented;
}

}  // namespace quorla::ui::TaskListComposerFocusLogic
