#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace {

// Wake-ups queued while a test's objects were destroyed (a clock ending its sleepers) and work a
// test offloaded without awaiting its end run before the next test, so no test sees another's
// leftovers and nothing resumes once the application is gone.
class DrainAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { quorla::runtime::finishOffloadedWork(); }
};

}  // namespace

// Coroutines resume through the main thread's event loop, so the tests run inside an application.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DrainAfterEachTest);
    return RUN_ALL_TESTS();
}
