#include "Runtime/TimerFdClock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <system_error>

#include <QSocketNotifier>

namespace quorla::runtime {
namespace {

// About 31,700 years: far enough for "never", small enough for the kernel's timer range.
constexpr double kTimerFdLatestMilliseconds = 1e15;

}  // namespace

TimerFdClock::TimerFdClock(clockid_t clockId) : clockId_(clockId), sleepers_([this] { arm(); }) {
    timerFd_ = timerfd_create(clockId_, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
    }
    notifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { timerFired(); });
}

TimerFdClock::~TimerFdClock() {
    notifier_.reset();
    ::close(timerFd_);
}

double TimerFdClock::nowMilliseconds() const {
    timespec now{};
    clock_gettime(clockId_, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec / 1000000);
}

QCoro::Task<void> TimerFdClock::sleep(double untilMilliseconds, CancellationToken token) {
    token.throwIfCancelled();
    if (!(untilMilliseconds > nowMilliseconds())) {
        co_return;
    }
    co_await sleepers_.wait(untilMilliseconds, std::move(token));
}

void TimerFdClock::arm() {
    itimerspec setting{};
    if (const auto deadline = sleepers_.earliestDeadline()) {
        // Readings are whole milliseconds, so a deadline is reached at the next whole millisecond;
        // firing earlier would find it not yet due and re-arm in a busy loop.
        const double due = std::clamp(std::ceil(*deadline), 1.0, kTimerFdLatestMilliseconds);
        const auto milliseconds = static_cast<std::int64_t>(due);
        setting.it_value.tv_sec = static_cast<time_t>(milliseconds / 1000);
        setting.it_value.tv_nsec = static_cast<long>((milliseconds % 1000) * 1000000);
    }
    // An all-zero value disarms the timer.
    timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void TimerFdClock::timerFired() {
    std::uint64_t expirations = 0;
    // Drains the readiness; EAGAIN (nothing to read) is harmless.
    [[maybe_unused]] const auto bytes = ::read(timerFd_, &expirations, sizeof expirations);
    sleepers_.wakeDue(nowMilliseconds());
    arm();
}

}  // namespace quorla::runtime
