# Sourced by the scripts that run the sanitized build's tests: every sanitizer report fails its
# test. ASan's errors and LSan's leaks (exitcode; each test main runs the leak check at its end,
# Runtime/testing/TestExit.h), UBSan's findings (built with -fno-sanitize-recover, halt_on_error
# for certainty; a trap is ASan's to report).
# intercept_tls_get_addr=0: intercepting __tls_get_addr, GCC 12's runtime now and then takes the
# dynamic TLS block of libjpeg (loaded by Qt's image plugins) for a glibc header, and the leak check
# then dies scanning a range that is no memory ("Tracer caught signal 11") after passing tests.
# malloc_context_size=16: each allocation records 16 frames of its stack instead of 30, which
# takes a fifth to a quarter off where stacks are unwound in full (the Secrets tests, a program
# started with whole stacks); libsecret's suppressions match within those frames (at 8 they do not).
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:exitcode=23:handle_sigill=1:intercept_tls_get_addr=0:malloc_context_size=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# Leaks of third-party libraries that we cannot mend are listed in scripts/lsan-suppressions.txt.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
