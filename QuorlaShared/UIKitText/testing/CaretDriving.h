// A text input's caret as a test finds it and drives its blink.
#pragma once

#include <memory>

class QQuickItem;

namespace quorla::runtime {
class Clock;
}

namespace quorla::uikit_text::testing {

// The caret of `input`, the child named after it with "-caret" (the input makes it the first time
// it shows a caret), or null.
[[nodiscard]] QQuickItem* caretOf(const QQuickItem& input);

// Whether `input` shows its caret now.
[[nodiscard]] bool showsCaret(const QQuickItem& input);

// From now on the caret's blink sleeps on `clock`. Fails the test when `input` has no caret yet.
void blinkCaretOn(const QQuickItem& input, std::shared_ptr<runtime::Clock> clock);

}  // namespace quorla::uikit_text::testing
