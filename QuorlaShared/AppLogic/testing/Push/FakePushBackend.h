// A task push backend that a test scripts step by step, for tests of the push worker.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/Push/MutationPushBackend.h"
#include "AppLogic/Push/PushWorkerError.h"
#include "Runtime/Promise.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::app_logic::testing {

// Logs every call ("prepare", "push a,b", "retryInFlight c" ...). Preparations answer from
// `preparations` and then with `everyPreparation` (none queued when unset); `pushableCount` cuts
// the batch (the whole batch when unset); pushes answer from `pushAnswers`, then acknowledge every
// entry without effect. A gate set for a step makes the next such call wait until the test
// resolves it; the push waits with its context's cancellation, as a server call does, unless
// `pushIgnoresCancellation` makes it answer after a cancel like a transport that ignores one. Main
// thread only.
class FakePushBackend final : public TaskPushBackend {
public:
    using Failure = PushWorkerError;
    using Preparation = std::variant<PreparedPush<Entry>, Failure>;
    using PushAnswer = std::variant<std::vector<Resolution>, Failure>;

    std::vector<std::string> calls;
    std::deque<Preparation> preparations;
    std::optional<PreparedPush<Entry>> everyPreparation;
    std::optional<std::size_t> pushableCount;
    bool failPushable = false;
    std::deque<PushAnswer> pushAnswers;
    std::optional<PushAnswer> everyPushAnswer;
    std::set<std::string> failingEffects;
    bool failSettle = false;
    bool failRetry = false;
    bool forceFlush = true;
    std::optional<runtime::Promise<>> prepareGate;
    std::optional<runtime::Promise<>> pushGate;
    bool pushIgnoresCancellation = false;
    std::vector<runtime::CallContext> pushContexts;

    // Entries of in-flight task mutations with these operation ids.
    static std::vector<Entry> entries(const std::vector<std::string>& ids) {
        std::vector<Entry> result;
        for (const auto& id : ids) {
            result.push_back(
                {sync::testing::taskMutation(id, "task-" + id, {sync::SetTaskStatusCommand{}})});
        }
        return result;
    }

    // A preparation of these entries, with these undecodable rows beside them.
    static PreparedPush<Entry> batch(const std::vector<std::string>& ids,
                                     std::vector<local_db::LocalOutboxCorruptError> corrupt = {}) {
        return {.entries = entries(ids), .corruptRows = std::move(corrupt)};
    }

    [[nodiscard]] bool forceFlushWithoutPending() const override { return forceFlush; }

    QCoro::Task<PreparedPush<Entry>> prepare() override {
        calls.emplace_back("prepare");
        co_await passGate(prepareGate, {});
        Preparation next = PreparedPush<Entry>{};
        if (!preparations.empty()) {
            next = std::move(preparations.front());
            preparations.pop_front();
        } else if (everyPreparation) {
            next = *everyPreparation;
        }
        if (const auto* failure = std::get_if<Failure>(&next)) {
            throw *failure;
        }
        co_return std::get<PreparedPush<Entry>>(std::move(next));
    }

    QCoro::Task<std::vector<Entry>> pushable(std::vector<Entry> entries) override {
        calls.emplace_back("pushable");
        if (failPushable) {
            throw Failure::localOutbox;
        }
        if (pushableCount && *pushableCount < entries.size()) {
            entries.resize(*pushableCount);
        }
        co_return entries;
    }

    QCoro::Task<std::vector<Resolution>> push(std::vector<Entry> entries,
                                              runtime::CallContext context) override {
        calls.push_back("push " + ids(entries));
        pushContexts.push_back(context);
        // Named first: g++ 12 destroys a temporary made inside a co_await operand twice.
        runtime::CancellationToken gateToken =
            pushIgnoresCancellation ? runtime::CancellationToken{} : context.cancellation;
        co_await passGate(pushGate, std::move(gateToken));
        std::optional<PushAnswer> next = everyPushAnswer;
        if (!pushAnswers.empty()) {
            next = std::move(pushAnswers.front());
            pushAnswers.pop_front();
        }
        if (!next) {
            std::vector<Resolution> acknowledged;
            for (const auto& entry : entries) {
                acknowledged.push_back({sync::OutboxAcknowledged{entry.mutation.localOperationId,
                                                                 {sync::UnknownEffect{}}}});
            }
            co_return acknowledged;
        }
        if (const auto* failure = std::get_if<Failure>(&*next)) {
            throw *failure;
        }
        co_return std::get<std::vector<Resolution>>(std::move(*next));
    }

    QCoro::Task<void> applyEffect(Entry entry, Resolution) override {
        calls.push_back("applyEffect " + entry.mutation.localOperationId.value);
        if (failingEffects.contains(entry.mutation.localOperationId.value)) {
            throw std::runtime_error("effect failed");
        }
        co_return;
    }

    QCoro::Task<void> settle(std::vector<Resolution> resolutions, double) override {
        std::string settled = "settle";
        for (const auto& resolution : resolutions) {
            settled += (settled == "settle" ? " " : ",") + resolution.localOperationId().value;
        }
        calls.push_back(settled);
        if (failSettle) {
            throw std::runtime_error("settle failed");
        }
        co_return;
    }

    QCoro::Task<void> retryInFlight(std::vector<Entry> entries) override {
        calls.push_back("retryInFlight " + ids(entries));
        if (failRetry) {
            throw std::runtime_error("retry failed");
        }
        co_return;
    }

    QCoro::Task<void> didSettle(std::vector<Entry>, std::vector<Resolution>) override {
        calls.emplace_back("didSettle");
        co_return;
    }

    // How many calls begin with `step`.
    [[nodiscard]] std::size_t count(const std::string& step) const {
        std::size_t found = 0;
        for (const auto& call : calls) {
            found += call.starts_with(step) ? 1 : 0;
        }
        return found;
    }

private:
    static std::string ids(const std::vector<Entry>& entries) {
        std::string joined;
        for (const auto& entry : entries) {
            joined += (joined.empty() ? "" : ",") + entry.mutation.localOperationId.value;
        }
        return joined;
    }

    // Waits on the gate once and removes it, so the following calls pass.
    static QCoro::Task<void> passGate(std::optional<runtime::Promise<>>& gate,
                                      runtime::CancellationToken token) {
        if (!gate) {
            co_return;
        }
        auto waiting = gate->wait(std::move(token));
        gate.reset();
        co_await std::move(waiting);
    }
};

}  // namespace quorla::app_logic::testing
