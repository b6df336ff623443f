/*
 * Aborts a run whose current test outlasts a real-time limit. A Google Test listener writes the
 * message for each test and arms the process alarm; when the alarm fires, the signal handler
 * writes that message and aborts. The two share only the message buffer and its length.
 */
#include "Runtime/testing/TestHangWatch.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace quorla::runtime {
namespace {

constexpr unsigned kDefaultLimitSeconds = 600;

unsigned hangLimitSeconds() {
    if (const char* text = std::getenv("QUORLA_TEST_HANG_SECONDS"); text != nullptr) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(text, &end, 10);
        // Takes a whole positive number below one day: "60s" stops at the s, "-1" wraps to a huge
        // value, and 0 would switch the alarm off, so each of them falls back to the default.
        if (end != text && *end == '\0' && value > 0 && value < 86400) {
            return static_cast<unsigned>(value);
        }
    }
    return kDefaultLimitSeconds;
}

// The message the signal handler writes: prepared before the alarm is set, since a handler may
// only write and abort.
char hungMessage[1024];
std::size_t hungMessageLength = 0;

void onAlarm(int) {
    static_cast<void>(::write(STDERR_FILENO, hungMessage, hungMessageLength));
    std::abort();
}

class HangListener final : public ::testing::EmptyTestEventListener {
public:
    explicit HangListener(unsigned limitSeconds) : limitSeconds_(limitSeconds) {}

    void OnTestStart(const ::testing::TestInfo& test) override {
        watch(std::string(test.test_suite_name()) + "." + test.name());
    }

    // Google Test calls end events in reverse order, so a listener appended after this one still
    // does its OnTestEnd work under the alarm.
    void OnTestEnd(const ::testing::TestInfo&) override { ::alarm(0); }

    // The leak check and the main's own end come after the last test.
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        watch("the checks after the last test");
    }

private:
    void watch(const std::string& what) {
        ::alarm(0);
        // The alarm is off while the buffer changes, so the handler cannot read a half-written
        // message.
        const auto message = "\n" + what + " still runs after " + std::to_string(limitSeconds_) +
                             " s: stopping the run as hung\n";
        // A longer message is cut; write() takes the length, so no terminator is needed.
        hungMessageLength = std::min(message.size(), sizeof hungMessage);
        std::memcpy(hungMessage, message.data(), hungMessageLength);
        ::alarm(limitSeconds_);
    }

    const unsigned limitSeconds_;
};

}  // namespace

void watchForHangs() {
    struct sigaction action {};
    action.sa_handler = onAlarm;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangListener(hangLimitSeconds()));
}

}  // namespace quorla::runtime
