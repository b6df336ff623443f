// Push clients that answer from a script, for tests of the push backends.
#pragma once

#include <exception>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/Push/MutationPushClients.h"

namespace quorla::app_logic::testing {

// Records every batch it is given and answers with the next scripted results or error; a push
// with nothing scripted fails with std::logic_error. Main thread only.
template <class Interface, class Entry, class Result>
class ScriptedPushClient final : public Interface {
public:
    std::vector<std::vector<Entry>> pushed;

    void answer(std::vector<Result> results) { script_.emplace_back(std::move(results)); }
    void fail(std::exception_ptr error) { script_.emplace_back(std::move(error)); }

    QCoro::Task<std::vector<Result>> push(std::vector<Entry> entries,
                                          runtime::CallContext) override {
        pushed.push_back(std::move(entries));
        if (script_.empty()) {
            throw std::logic_error("no push answer scripted");
        }
        auto next = std::move(script_.front());
        script_.erase(script_.begin());
        if (auto* error = std::get_if<std::exception_ptr>(&next)) {
            std::rethrow_exception(*error);
        }
        co_return std::get<std::vector<Result>>(std::move(next));
    }

private:
    std::vector<std::variant<std::vector<Result>, std::exception_ptr>> script_;
};

using FakeTaskMutationPushClient =
    ScriptedPushClient<TaskMutationPushClient, sync::InFlightTaskOutboxEntry,
                       sync::TaskMutationResult>;
using FakeListMutationPushClient =
    ScriptedPushClient<ListMutationPushClient, sync::InFlightListOutboxEntry,
                       sync::ListMutationResult>;

}  // namespace quorla::app_logic::testing
