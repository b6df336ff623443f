// Keeps the runs of a worker strictly one after another, in the order they were started.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// The task of the most recently started run (`tail`) and how many runs were started. Main thread
// only; held by shared_ptr so a run can outlive its worker.
template <class T>
struct SerialRunChain {
    std::optional<runtime::TaskHandle<T>> tail;
    std::uint64_t generation = 0;
};

// Starts `body(predecessor, token)` as a task of its own and awaits its value; the body awaits
// its predecessor (the previous tail) before doing anything. Cancelling `cancellation` cancels
// the run. `tail` is cleared afterwards only when no newer run has started.
template <class T, class Body>
QCoro::Task<T> runAfterPredecessor(std::shared_ptr<SerialRunChain<T>> chain, Body body,
                                   runtime::CancellationToken cancellation) {
    auto predecessor = chain->tail;
    const auto generation = chain->generation + 1;
    chain->generation = generation;
    auto start = [body = std::move(body), predecessor](runtime::CancellationToken token) {
        return body(predecessor, std::move(token));
    };
    const auto started = runtime::spawn(std::move(start));
    chain->tail = started;
    const auto link = cancellation.onCancel([started] { started.cancel(); });
    if constexpr (std::is_void_v<T>) {
        co_await started.value();
        if (chain->generation == generation) {
            chain->tail.reset();
        }
    } else {
        auto result = co_await started.value();
        if (chain->generation == generation) {
            chain->tail.reset();
        }
        co_return result;
    }
}

}  // namespace quorla::app_logic
