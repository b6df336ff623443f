// A notice clock over the tests' fake clock: a sleep ends when the fake time reaches its deadline.
#pragma once

#include <memory>
#include <utility>

#include "Runtime/testing/FakeClock.h"
#include "UI/Notices/NoticeClock.h"

namespace quorla::ui::testing {

class FakeNoticeClock final : public NoticeClock {
public:
    explicit FakeNoticeClock(std::shared_ptr<runtime::FakeClock> clock)
        : clock_(std::move(clock)) {}

    QCoro::Task<void> sleep(double durationMilliseconds,
                            runtime::CancellationToken token) override {
        return clock_->sleep(clock_->nowMilliseconds() + durationMilliseconds, std::move(token));
    }

private:
    std::shared_ptr<runtime::FakeClock> clock_;
};

}  // namespace quorla::ui::testing
