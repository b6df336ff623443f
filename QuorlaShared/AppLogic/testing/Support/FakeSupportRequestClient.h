// A support request client for tests: records each submission and waits for the test to answer.
#pragma once

#include <exception>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Support/SupportRequestClientPort.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Each call waits on its own promise, which the test resolves with a result or fails with an
// error. By default the wait ends with CancellationError when the call's token is cancelled;
// with `honoursCancellation` false the call runs on until answered.
class FakeSupportRequestClient final : public SupportRequestClientPort {
public:
    struct Call {
        SupportRequestSubmission submission;
        runtime::CancellationToken token;
        runtime::Promise<SupportRequestClientResult> answer;
    };

    std::vector<Call> calls;
    bool honoursCancellation = true;

    QCoro::Task<SupportRequestClientResult> submit(SupportRequestSubmission submission,
                                                   runtime::CallContext context) override {
        const runtime::Promise<SupportRequestClientResult> answer;
        calls.push_back({std::move(submission), context.cancellation, answer});
        auto waiting =
            answer.wait(honoursCancellation ? context.cancellation : runtime::CancellationToken{});
        co_return co_await std::move(waiting);
    }
};

}  // namespace quorla::app_logic::testing
