#include "Runtime/testing/TestExit.h"

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// The check at exit is left out for the test executables only: their main runs it instead. Every
// other program keeps it.
extern "C" const char* __asan_default_options() {
    return "leak_check_at_exit=0";
}
#endif

namespace quorla::runtime {

int testExitCode(int testsResult) {
#if defined(__SANITIZE_ADDRESS__)
    if (__lsan_do_recoverable_leak_check() != 0) {
        std::fputs("LeakSanitizer found leaks after the tests\n", stderr);
        return 1;
    }
#endif
    return testsResult;
}

}  // namespace quorla::runtime
