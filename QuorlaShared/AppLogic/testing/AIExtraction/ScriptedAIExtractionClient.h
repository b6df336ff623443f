// An extraction client that answers from a script, for tests of what drives an extraction.
#pragma once

#include <deque>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/AIExtraction/AIExtractionClient.h"
#include "AppLogic/testing/HeldAnswers.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Records every call and answers with the next scripted candidates, error or held answer; a call
// with nothing scripted fails with std::logic_error. A held answer arrives when the test settles
// its promise, whatever the call's cancellation, as a server's late answer does. Main thread only.
class ScriptedAIExtractionClient final : public AIExtractionClient {
public:
    using Candidates = std::vector<rpc_contract::AIExtractedCandidate>;

    struct Call {
        domain::WorkspaceId workspaceID;
        rpc_contract::AIExtractionInput input;
        std::string language;

        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;

    void answer(Candidates candidates) { script_.emplace_back(std::move(candidates)); }
    void fail(std::exception_ptr error) { script_.emplace_back(std::move(error)); }
    // The answer of the next unanswered call, given when the test settles the promise.
    [[nodiscard]] runtime::Promise<Candidates> hold() {
        auto held = held_.hold();
        script_.emplace_back(held);
        return held;
    }

    // Ends every held answer not yet given with `error`: a fixture's end.
    void failHeld(const std::exception_ptr& error) { held_.failHeld(error); }

    QCoro::Task<Candidates> extract(domain::WorkspaceId workspaceID,
                                    rpc_contract::AIExtractionInput input, std::string language,
                                    runtime::CancellationToken) override {
        calls.push_back({.workspaceID = std::move(workspaceID),
                         .input = std::move(input),
                         .language = std::move(language)});
        if (script_.empty()) {
            throw std::logic_error("no extraction answer scripted");
        }
        auto next = std::move(script_.front());
        script_.pop_front();
        if (auto* error = std::get_if<std::exception_ptr>(&next)) {
            std::rethrow_exception(*error);
        }
        if (auto* held = std::get_if<runtime::Promise<Candidates>>(&next)) {
            const auto waited = *held;
            co_return co_await waited.wait();
        }
        co_return std::get<Candidates>(std::move(next));
    }

private:
    std::deque<std::variant<Candidates, std::exception_ptr, runtime::Promise<Candidates>>> script_;
    HeldAnswers<Candidates> held_;
};

}  // namespace quorla::app_logic::testing
