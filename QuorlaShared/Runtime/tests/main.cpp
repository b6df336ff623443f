#include <QCoreApplication>

#include <gtest/gtest.h>

// Coroutines resume through the main thread's event loop, so the tests run inside an application.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
