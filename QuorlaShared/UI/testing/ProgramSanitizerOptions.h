// The sanitizer settings a test hands to a built program it starts.
#pragma once

class QProcessEnvironment;

namespace quorla::ui::testing {

// How far back ASan records the stack of each of the program's allocations.
enum class AllocationStacks {
    // Through frame pointers, which stops at the first frame of Qt's or GLib's libraries (built
    // without them): the programs' suppressions name those frames.
    toFirstLibraryFrame,
    // Unwound in full, at several times the cost: for a program whose known leak is named only by
    // a frame deep inside a library.
    whole,
};

// Copies the test's UBSAN_OPTIONS and ASAN_OPTIONS (with the unwinding asked for) and adds the
// programs' own leak suppressions to its LSAN_OPTIONS (they hold what only an ending program
// leaves). Nothing is set for an option the test runs without.
void passSanitizerOptions(QProcessEnvironment& environment,
                          AllocationStacks stacks = AllocationStacks::toFirstLibraryFrame);

}  // namespace quorla::ui::testing
