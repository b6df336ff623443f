// A consumer of a stream for tests: every element, described, and whether the stream ended.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "Runtime/AsyncStream.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters::testing {

struct StreamRecording {
    std::vector<std::string> elements;
    bool ended = false;
    std::optional<runtime::TaskHandle<void>> consumer;

    // Stops consuming, as a consumer that goes away does: the stream terminates.
    void stop() const { consumer->cancel(); }
};

// Consumes `stream` from the next turn of the loop on, describing each element with `describe`.
template <class T, class Describe>
[[nodiscard]] std::shared_ptr<StreamRecording> record(runtime::AsyncStream<T> stream,
                                                      Describe describe) {
    auto recording = std::make_shared<StreamRecording>();
    recording->consumer =
        runtime::spawn([stream = std::move(stream), recording, describe = std::move(describe)](
                           runtime::CancellationToken token) mutable -> QCoro::Task<void> {
            try {
                while (auto element = co_await stream.next(token)) {
                    recording->elements.push_back(describe(*element));
                }
            } catch (const runtime::CancellationError&) {
            }
            recording->ended = true;
        });
    return recording;
}

}  // namespace quorla::firebase_adapters::testing
