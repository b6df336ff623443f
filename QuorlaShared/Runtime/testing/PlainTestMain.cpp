#include <gtest/gtest.h>

#include "Runtime/testing/TestExit.h"
#include "Runtime/testing/TestHangWatch.h"

// The main of the test executables without an event loop. It uses nothing of Runtime but the
// leak check of every test main, and no Qt.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    quorla::runtime::watchForHangs();
    return quorla::runtime::testExitCode(RUN_ALL_TESTS());
}
