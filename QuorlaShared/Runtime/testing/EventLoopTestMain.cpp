#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Runtime/testing/DrainAfterEachTest.h"

// Coroutines resume through the main thread's event loop, so the tests run inside an application.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new quorla::runtime::DrainAfterEachTest);
    return RUN_ALL_TESTS();
}
