/*
 * Checks the gate that holds a launch until a pipe named in an environment variable gives a byte
 * or ends. The fixture makes the pipe and sets the variable; each test then runs waitForLaunchGate
 * on another thread and looks at the descriptors, the bytes left and the variable.
 */
#include "Quorla/QuorlaApp/LaunchGate.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

namespace quorla::app {
namespace {

// The longest a test waits for the gate's thread; wait_for returns as soon as that thread is done.
constexpr std::chrono::seconds kReturnLimit{10};

// F_GETFD only reads the descriptor's flags, so asking changes nothing; it fails when the number
// is not open.
bool isOpen(int descriptor) {
    return ::fcntl(descriptor, F_GETFD) != -1;
}

// A pipe whose read end the variable names, as scripts/run hands it to the app.
struct LaunchGateTest : ::testing::Test {
    int ends[2] = {-1, -1};
    // A second read end, left open after the gate's is closed, to see what the gate left.
    int probe = -1;

    void SetUp() override {
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        // The duplicate reads from the same pipe, so it sees just the bytes the gate has not
        // taken.
        probe = ::dup(ends[0]);
        ASSERT_GE(probe, 0);
        ::setenv(kLaunchGateVariable, std::to_string(ends[0]).c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv(kLaunchGateVariable);
        // The gate may have closed ends[0] already, hence the check before closing.
        for (const int descriptor : {ends[0], ends[1], probe}) {
            if (descriptor >= 0 && isOpen(descriptor)) {
                ::close(descriptor);
            }
        }
    }
    void closeWriter() {
        ::close(ends[1]);
        // Marks the end as closed, so that TearDown does not close a number that may since have
        // been reused.
        ends[1] = -1;
    }
};

TEST_F(LaunchGateTest, TakesOneByteOfTheWriterThenClosesTheGateAndForgetsIt) {
    ASSERT_EQ(::write(ends[1], "ab", 2), 2);

    auto waiting = std::async(std::launch::async, waitForLaunchGate);

    ASSERT_EQ(waiting.wait_for(kReturnLimit), std::future_status::ready);
    EXPECT_EQ(std::getenv(kLaunchGateVariable), nullptr) << "a program it starts would wait too";
    EXPECT_FALSE(isOpen(ends[0]));
    // With no writer left, the read below returns what remains and cannot block.
    closeWriter();
    char left[2] = {};
    EXPECT_EQ(::read(probe, left, sizeof left), 1) << "the gate takes one byte, no more";
    EXPECT_EQ(left[0], 'b');
}

TEST_F(LaunchGateTest, GoesOnWhenTheWriterEndsWithoutAByte) {
    // The last write end is closed, so the gate's read meets the end of the pipe at once.
    closeWriter();

    auto waiting = std::async(std::launch::async, waitForLaunchGate);

    ASSERT_EQ(waiting.wait_for(kReturnLimit), std::future_status::ready);
    EXPECT_FALSE(isOpen(ends[0]));
    EXPECT_EQ(std::getenv(kLaunchGateVariable), nullptr);
}

TEST(LaunchGateValueTest, AValueThatNamesNoGateIsForgottenAndLeavesTheStandardDescriptors) {
    // "12x" must be refused whole and not read as 12. The numbers 0 to 2 are well formed but name
    // the standard streams, which have to stay open.
    for (const char* value : {"", "gate", "-3", "12x", "0", "1", "2"}) {
        SCOPED_TRACE(value);
        ::setenv(kLaunchGateVariable, value, 1);

        auto waiting = std::async(std::launch::async, waitForLaunchGate);

        ASSERT_EQ(waiting.wait_for(kReturnLimit), std::future_status::ready);
        EXPECT_EQ(std::getenv(kLaunchGateVariable), nullptr);
        for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            EXPECT_TRUE(isOpen(descriptor)) << descriptor;
        }
    }
}

}  // namespace
}  // namespace quorla::app
