// Consent stores and cache ports whose every answer waits until the test releases it, in the
// order the calls came.
#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <stdexcept>
#include <utility>

#include "Runtime/Promise.h"
#include "UI/Settings/Data/AnalyticsConsentStore.h"
#include "UI/Settings/Data/AttachmentCacheMaintenance.h"

namespace quorla::ui::testing {

// Answers calls in order; `release` settles the oldest one still waiting, `fail` makes it throw.
template <class T>
class HeldAnswers {
public:
    // A QCoro task starts running when called, so the call is counted and queued before the caller
    // awaits it. The queue gets a copy of the promise this frame waits on, and settling that copy
    // resumes the frame.
    QCoro::Task<T> next() {
        ++calls;
        runtime::Promise<T> answer;
        waiting_.push_back(answer);
        co_return co_await answer.wait();
    }

    [[nodiscard]] std::size_t pending() const { return waiting_.size(); }

    template <class U>
    void release(U&& value) {
        take().resolve(std::forward<U>(value));
    }
    void release() requires std::is_void_v<T> { take().resolve(); }
    void fail() { take().fail(std::make_exception_ptr(std::runtime_error("held port failed"))); }

    // Counts calls ever made and never goes down: after three calls and one release it is 3 while
    // pending() is 2.
    std::size_t calls = 0;

private:
    // Dequeues before the caller settles the promise, so code resumed by the answer can call
    // next() again and join the back of the queue. Throws when nothing waits, so a release made
    // too early fails the test.
    runtime::Promise<T> take() {
        if (waiting_.empty()) {
            throw std::logic_error("no call is waiting");
        }
        runtime::Promise<T> oldest = waiting_.front();
        waiting_.pop_front();
        return oldest;
    }

    std::deque<runtime::Promise<T>> waiting_;
};

class HeldAnalyticsConsentStore final : public AnalyticsConsentStore {
public:
    QCoro::Task<bool> read() override { return reads.next(); }
    QCoro::Task<void> write(bool enabled) override {
        // Kept at the call, so a write that is later failed still shows here.
        written.push_back(enabled);
        return writes.next();
    }

    HeldAnswers<bool> reads;
    HeldAnswers<void> writes;
    std::deque<bool> written;
};

class HeldAttachmentCacheMaintenance final : public AttachmentCacheMaintenance {
public:
    QCoro::Task<AttachmentCacheLoadOutcome> loadUsage() override { return loads.next(); }
    QCoro::Task<AttachmentCacheClearOutcome> clearCurrentWorkspace() override {
        return clears.next();
    }

    // Separate queues let a test answer a clear while an earlier load still waits.
    HeldAnswers<AttachmentCacheLoadOutcome> loads;
    HeldAnswers<AttachmentCacheClearOutcome> clears;
};

}  // namespace quorla::ui::testing
