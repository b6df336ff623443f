// A live query for tests whose reads each wait on a gate that the test opens, in any order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/ScopedPoolThreadLimit.h"

namespace quorla::app_composition::testing {

// Reads are numbered from 0 in the order they start (on worker threads). While reads are held,
// each waits until `open(index, result)`; otherwise it answers at once with `answer` of its query.
// The change callbacks registered through any of its queries are called by `notifyChange()`, on
// the calling thread. Destroying it ends every read still waiting with a failure.
template <class Value, class Failure>
class GatedLiveQuery {
public:
    using Result = std::expected<Value, Failure>;
    using Query = local_db::ReactiveQuery<Value, Failure>;

    // Reads are held until `releaseReads()`. A held read occupies a thread of the global pool,
    // which has only as many threads as cores: while this source lives the pool has at least
    // kPoolThreads, so a test may hold several reads at once on a two-core machine.
    GatedLiveQuery() = default;
    ~GatedLiveQuery() {
        const std::scoped_lock lock(state_->mutex);
        state_->closed = true;
        state_->opened.notify_all();
    }
    GatedLiveQuery(const GatedLiveQuery&) = delete;
    GatedLiveQuery& operator=(const GatedLiveQuery&) = delete;

    // A query of this source whose reads, when not held, answer `answer()`.
    [[nodiscard]] Query query(std::function<Result()> answer = {}) const {
        return Query{
            .reader = [state = state_, answer = std::move(answer)] { return state->read(answer); },
            .subscriber =
                [state = state_](std::function<void()> onChange) {
                    return state->subscribe(std::move(onChange));
                },
        };
    }

    // Later reads answer at once, and so do the held ones that no gate opened yet.
    void releaseReads() {
        const std::scoped_lock lock(state_->mutex);
        state_->held = false;
        state_->opened.notify_all();
    }
    // Lets read `index` end with `result`.
    void open(std::size_t index, Result result) {
        const std::scoped_lock lock(state_->mutex);
        if (state_->answers.size() <= index) {
            state_->answers.resize(index + 1);
        }
        state_->answers[index] = std::move(result);
        state_->opened.notify_all();
    }
    void notifyChange() const {
        std::vector<std::function<void()>> callbacks;
        {
            const std::scoped_lock lock(state_->mutex);
            for (const auto& [id, callback] : state_->callbacks) {
                callbacks.push_back(callback);
            }
        }
        for (const auto& callback : callbacks) {
            callback();
        }
    }

    [[nodiscard]] std::size_t readsStarted() const {
        const std::scoped_lock lock(state_->mutex);
        return state_->started;
    }
    // Change registrations not ended yet.
    [[nodiscard]] std::size_t subscribers() const {
        const std::scoped_lock lock(state_->mutex);
        return state_->callbacks.size();
    }
    // How often a registration was ended.
    [[nodiscard]] std::size_t unsubscriptions() const {
        const std::scoped_lock lock(state_->mutex);
        return state_->unsubscriptions;
    }

private:
    static constexpr int kPoolThreads = 8;

    struct State : std::enable_shared_from_this<State> {
        Result read(const std::function<Result()>& answer) {
            std::unique_lock lock(mutex);
            const std::size_t index = started++;
            runtime::wakeMainLoop();
            opened.wait(lock, [&] {
                return closed || !held || (index < answers.size() && answers[index].has_value());
            });
            if (index < answers.size() && answers[index]) {
                return *answers[index];
            }
            if (closed || !answer) {
                return std::unexpected(Failure{});
            }
            lock.unlock();
            return answer();
        }
        local_db::ReactiveQuerySubscription subscribe(std::function<void()> onChange) {
            const std::scoped_lock lock(mutex);
            const std::uint64_t id = nextID++;
            callbacks.emplace(id, std::move(onChange));
            return local_db::ReactiveQuerySubscription([weak = this->weak_from_this(), id] {
                if (const auto state = weak.lock()) {
                    const std::scoped_lock lock(state->mutex);
                    state->callbacks.erase(id);
                    ++state->unsubscriptions;
                }
            });
        }

        std::mutex mutex;
        std::condition_variable opened;
        std::vector<std::optional<Result>> answers;
        std::size_t started = 0;
        bool held = true;
        bool closed = false;
        std::map<std::uint64_t, std::function<void()>> callbacks;
        std::uint64_t nextID = 1;
        std::size_t unsubscriptions = 0;
    };

    runtime::ScopedPoolThreadLimit poolThreads_{kPoolThreads, std::numeric_limits<int>::max()};
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace quorla::app_composition::testing
