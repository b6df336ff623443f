#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Runtime/testing/DrainAfterEachTest.h"
#include "Runtime/testing/TestExit.h"
#include "Runtime/testing/TestHangWatch.h"

// Coroutines resume through the main thread's event loop, so the tests run inside an application.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    quorla::runtime::watchForHangs();
    testing::UnitTest::GetInstance()->listeners().Append(new quorla::runtime::DrainAfterEachTest);
    return quorla::runtime::testExitCode(RUN_ALL_TESTS());
}
