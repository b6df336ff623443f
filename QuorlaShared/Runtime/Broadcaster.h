// One producer, any number of consumers: every value sent reaches every subscribed stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "Runtime/AsyncStream.h"

namespace quorla::runtime {

// Whether a broadcaster passes on a value equal to the one it sent last.
enum class BroadcastDelivery { everyValue, changesOnly };

// Sends values to the streams of its subscribers. A subscriber sees only values sent after it
// subscribed; its stream leaves the broadcaster when it terminates. Destroying the broadcaster
// finishes every stream. Main thread only.
template <class T>
class Broadcaster {
public:
    // With changesOnly, a value equal to `current` (or to the last value sent) is not sent.
    explicit Broadcaster(BroadcastDelivery delivery = BroadcastDelivery::everyValue,
                         std::optional<T> current = std::nullopt)
        : inner_(std::make_shared<Inner>()) {
        inner_->delivery = delivery;
        inner_->current = std::move(current);
    }

    Broadcaster(const Broadcaster&) = delete;
    Broadcaster& operator=(const Broadcaster&) = delete;
    ~Broadcaster() { finish(); }

    // A new stream of the values sent from now on.
    [[nodiscard]] AsyncStream<T> subscribe(StreamBuffering buffering = StreamBuffering::unbounded) {
        auto [stream, continuation] = AsyncStream<T>::create(buffering);
        const auto id = ++inner_->nextId;
        continuation.onTermination([weak = std::weak_ptr<Inner>(inner_), id] {
            if (auto inner = weak.lock()) {
                inner->subscribers.erase(id);
            }
        });
        inner_->subscribers.emplace(id, std::move(continuation));
        return std::move(stream);
    }

    // Yields `value` to every subscriber, unless changes-only and equal to the last value.
    void send(T value) {
        if (inner_->delivery == BroadcastDelivery::changesOnly && inner_->current == value) {
            return;
        }
        inner_->current = value;
        for (const auto& [id, continuation] : inner_->subscribers) {
            continuation.yield(value);
        }
    }

    // Finishes every subscriber's stream; later subscribers are served as before.
    void finish() {
        for (auto& [id, continuation] : std::exchange(inner_->subscribers, {})) {
            continuation.finish();
        }
    }

    [[nodiscard]] std::size_t subscriberCount() const { return inner_->subscribers.size(); }

private:
    struct Inner {
        BroadcastDelivery delivery = BroadcastDelivery::everyValue;
        std::optional<T> current;
        std::uint64_t nextId = 0;
        std::map<std::uint64_t, typename AsyncStream<T>::Continuation> subscribers;
    };

    std::shared_ptr<Inner> inner_;
};

}  // namespace quorla::runtime
