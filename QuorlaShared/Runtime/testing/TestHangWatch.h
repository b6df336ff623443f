// A hung test names itself instead of holding its run until an outer limit ends it silently.
#pragma once

namespace quorla::runtime {

// Called by every test main after InitGoogleTest: when one test (or the checks after the last
// one) runs longer than QUORLA_TEST_HANG_SECONDS (default 600) of real time, its name goes to
// stderr and the process aborts. Tests never wait for real time that long; only a hang does.
// It uses the process's alarm signal, which no test may use.
void watchForHangs();

}  // namespace quorla::runtime
