// The sanitizer settings a test hands to a built program it starts.
#pragma once

class QProcessEnvironment;

namespace quorla::ui::testing {

// Copies the test's UBSAN_OPTIONS, adds the programs' own leak suppressions to its LSAN_OPTIONS
// (they hold what only an ending program leaves) and asks ASAN_OPTIONS for full unwinding: Qt's
// libraries keep no frame pointers, and the suppressions that name Qt Quick's frames match only
// on stacks unwound in full. Nothing is set for an option the test runs without.
void passSanitizerOptions(QProcessEnvironment& environment);

}  // namespace quorla::ui::testing
