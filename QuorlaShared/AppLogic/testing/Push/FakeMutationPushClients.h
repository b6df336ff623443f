// Push clients that answer from a script, for tests of the push backends.
#pragma once

#include <exception>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/Push/MutationPushClients.h"
#include "AppLogic/testing/HeldAnswers.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Records every batch it is given, with its context, and answers with the next scripted results,
// error or held answer; a push with nothing scripted fails with std::logic_error. A held answer
// arrives when the test settles its promise, whatever the push's cancellation, as a server's late
// answer does. Main thread only.
template <class Interface, class Entry, class Result>
class ScriptedPushClient final : public Interface {
public:
    std::vector<std::vector<Entry>> pushed;
    std::vector<runtime::CallContext> contexts;

    void answer(std::vector<Result> results) { script_.emplace_back(std::move(results)); }
    void fail(std::exception_ptr error) { script_.emplace_back(std::move(error)); }
    // The answer of the next unanswered push, given when the test settles the promise.
    [[nodiscard]] runtime::Promise<std::vector<Result>> hold() {
        auto held = held_.hold();
        script_.emplace_back(held);
        return held;
    }

    // Ends every held answer not yet given with `error`: a fixture's end.
    void failHeld(const std::exception_ptr& error) { held_.failHeld(error); }

    QCoro::Task<std::vector<Result>> push(std::vector<Entry> entries,
                                          runtime::CallContext context) override {
        pushed.push_back(std::move(entries));
        contexts.push_back(std::move(context));
        if (script_.empty()) {
            throw std::logic_error("no push answer scripted");
        }
        auto next = std::move(script_.front());
        script_.erase(script_.begin());
        if (auto* error = std::get_if<std::exception_ptr>(&next)) {
            std::rethrow_exception(*error);
        }
        if (auto* held = std::get_if<runtime::Promise<std::vector<Result>>>(&next)) {
            const auto waited = *held;
            co_return co_await waited.wait();
        }
        co_return std::get<std::vector<Result>>(std::move(next));
    }

private:
    std::vector<std::variant<std::vector<Result>, std::exception_ptr,
                             runtime::Promise<std::vector<Result>>>>
        script_;
    HeldAnswers<std::vector<Result>> held_;
};

using FakeTaskMutationPushClient =
    ScriptedPushClient<TaskMutationPushClient, sync::InFlightTaskOutboxEntry,
                       sync::TaskMutationResult>;
using FakeListMutationPushClient =
    ScriptedPushClient<ListMutationPushClient, sync::InFlightListOutboxEntry,
                       sync::ListMutationResult>;

}  // namespace quorla::app_logic::testing
