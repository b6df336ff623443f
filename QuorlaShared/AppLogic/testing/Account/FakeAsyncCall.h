// One asynchronous operation of a fake port, answered in order by the test, now or later.
#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// The names of the calls of several fakes, in the order the calls were made.
using CallJournal = std::vector<std::string>;

// Records each call's arguments and answers the calls in order. An answer given before a call
// waits for it; a call made before its answer waits (on a runtime::Promise) until the test gives
// one, so a test can interleave other requests deterministically. Calls still waiting when the
// fake goes end with runtime::BrokenPromiseError.
template <class T, class... Args>
class FakeAsyncCall {
public:
    explicit FakeAsyncCall(std::string name, std::shared_ptr<CallJournal> journal = nullptr)
        : name_(std::move(name)), journal_(std::move(journal)) {}

    template <class U = T>
    requires(!std::is_void_v<U>) void answer(U value) { next().resolve(std::move(value)); }

    void answer() requires std::is_void_v<T> { next().resolve(); }

    void fail(std::exception_ptr error) { next().fail(std::move(error)); }

    template <class Error>
    void fail(Error error) {
        fail(std::make_exception_ptr(std::move(error)));
    }

    // Fails every call still waiting, so that nothing is left suspended.
    void failWaiting(const std::exception_ptr& error) {
        while (!waiting_.empty()) {
            fail(error);
        }
    }

    // Awaits the answer for this call; only the answering side keeps the promise.
    QCoro::Task<T> call(Args... args) {
        calls_.emplace_back(args...);
        if (journal_) {
            journal_->push_back(name_);
        }
        runtime::Promise<T> promise;
        if (answered_.empty()) {
            waiting_.push_back(promise);
        } else {
            promise = std::move(answered_.front());
            answered_.pop_front();
        }
        auto answer = promise.wait();
        promise = {};
        co_return co_await std::move(answer);
    }

    [[nodiscard]] const std::vector<std::tuple<Args...>>& calls() const { return calls_; }
    [[nodiscard]] std::size_t count() const { return calls_.size(); }
    // Calls that still wait for their answer.
    [[nodiscard]] std::size_t waiting() const { return waiting_.size(); }

private:
    runtime::Promise<T> next() {
        if (!waiting_.empty()) {
            auto promise = std::move(waiting_.front());
            waiting_.pop_front();
            return promise;
        }
        return answered_.emplace_back();
    }

    std::string name_;
    std::shared_ptr<CallJournal> journal_;
    std::vector<std::tuple<Args...>> calls_;
    std::deque<runtime::Promise<T>> answered_;
    std::deque<runtime::Promise<T>> waiting_;
};

}  // namespace quorla::app_logic::testing
