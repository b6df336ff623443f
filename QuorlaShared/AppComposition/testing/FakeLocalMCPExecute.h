// The executor side of the local MCP call gate for tests: records each admitted call and answers
// the scripted result, or holds the next call until released.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppComposition/LocalMCP/LocalMCPCallGate.h"
#include "Runtime/Promise.h"

namespace quorla::app_composition::testing {

class FakeLocalMCPExecute {
public:
    struct Call {
        std::string name;
        std::string arguments;
        app_logic::LocalMCPToolLimits limits;
        runtime::CancellationToken token;
    };

    // Answers held calls with their result: nothing waits at a test's end.
    ~FakeLocalMCPExecute() { release(); }

    // The next call waits in the tool until release().
    void holdNextCall() { hold_ = std::make_shared<runtime::Promise<>>(); }
    // Lets every held call answer.
    void release() {
        for (const auto& held : held_) {
            held->resolve();
        }
    }

    // Runs on this object, which must outlive the calls.
    [[nodiscard]] LocalMCPCallGate::Execute execute() {
        return [this](std::string name, std::string arguments, app_logic::LocalMCPToolLimits limits,
                      runtime::CancellationToken token) {
            calls.push_back(
                {.name = name, .arguments = arguments, .limits = limits, .token = token});
            if (hold_) {
                held_.push_back(hold_);
            }
            return answer(result, std::exchange(hold_, nullptr));
        };
    }

    // The result of every call from now on.
    app_logic::LocalMCPToolResult result{
        .json = R"({"ok":true})", .isError = false, .committedMutations = 0};
    std::vector<Call> calls;

private:
    static QCoro::Task<app_logic::LocalMCPToolResult> answer(
        app_logic::LocalMCPToolResult result, std::shared_ptr<runtime::Promise<>> hold) {
        if (hold) {
            auto waiting = hold->wait();
            co_await std::move(waiting);
        }
        co_return result;
    }

    std::shared_ptr<runtime::Promise<>> hold_;
    std::vector<std::shared_ptr<runtime::Promise<>>> held_;
};

}  // namespace quorla::app_composition::testing
