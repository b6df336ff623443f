// How every test executable's main ends.
#pragma once

namespace quorla::runtime {

// The exit code of a test executable whose tests ended with `testsResult`: that result, or 1 when
// the leak check finds leaks. Built with AddressSanitizer, the leak check runs here, at the end of
// main while every thread still runs, and not again at exit: a thread that a library started
// detached (Qt's D-Bus connection thread) and that is still ending at exit would race a check
// there. Without AddressSanitizer it is `testsResult`.
[[nodiscard]] int testExitCode(int testsResult);

}  // namespace quorla::runtime
