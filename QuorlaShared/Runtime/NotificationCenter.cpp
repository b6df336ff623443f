/*
 * Observers sit in a mutex-guarded map that the center owns, while tokens and queued deliveries
 * refer to it weakly, so both may outlive the center. Adding an observer files its callback under
 * a fresh id, and the returned token erases that entry. A post collects the matching ids at once
 * and queues one delivery on the application object, so an observer added after the post is not
 * called for it.
 */
#include "Runtime/NotificationCenter.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

namespace quorla::runtime {

struct NotificationCenter::Token::State {
    struct Observer {
        std::string name;
        std::function<void()> callback;
    };

    std::mutex mutex;
    // Ids are not reused, so an id in a queued delivery cannot reach a later observer; 0 is left
    // to empty tokens.
    std::uint64_t nextID = 1;
    // Ordered by id, so observers of one post run in the order they were added.
    std::map<std::uint64_t, Observer> observers;
};

NotificationCenter::Token::Token(std::weak_ptr<State> state, std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

NotificationCenter::Token& NotificationCenter::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        // Without this the observer held so far would stay registered with no token left to remove
        // it.
        remove();
        state_ = std::exchange(other.state_, {});
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

NotificationCenter::Token::~Token() {
    remove();
}

void NotificationCenter::Token::remove() {
    if (const auto state = state_.lock()) {
        // Declared after `state`, so the mutex is unlocked before what may be the last reference
        // to it goes.
        const std::scoped_lock lock(state->mutex);
        state->observers.erase(id_);
    }
    state_.reset();
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<Token::State>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter::Token NotificationCenter::addObserver(std::string name,
                                                          std::function<void()> observer) {
    const std::scoped_lock lock(state_->mutex);
    const std::uint64_t id = state_->nextID++;
    state_->observers.emplace(id, Token::State::Observer{std::move(name), std::move(observer)});
    return Token(state_, id);
}

void NotificationCenter::post(std::string_view name) {
    auto* application = QCoreApplication::instance();
    if (application == nullptr) {
        std::fputs("NotificationCenter::post: no QCoreApplication exists\n", stderr);
        std::abort();
    }
    // With observers 1 and 3 on this name and 2 on another, this becomes {1, 3}; if 1 then removes
    // 3, only 1 runs.
    std::vector<std::uint64_t> ids;
    {
        const std::scoped_lock lock(state_->mutex);
        for (const auto& [id, observer] : state_->observers) {
            if (observer.name == name) {
                ids.push_back(id);
            }
        }
    }
    if (ids.empty()) {
        return;
    }
    // Each observer is looked up again when its turn comes: one removed meanwhile is skipped, and
    // a callback runs outside the lock, so it may add or remove observers.
    auto deliver = [weak = std::weak_ptr<Token::State>(state_), ids = std::move(ids)] {
        for (const std::uint64_t id : ids) {
            // Locked anew for each id: once a callback has destroyed the center, the remaining ids
            // are dropped.
            const auto state = weak.lock();
            if (!state) {
                return;
            }
            std::function<void()> callback;
            {
                const std::scoped_lock lock(state->mutex);
                const auto found = state->observers.find(id);
                if (found == state->observers.end()) {
                    continue;
                }
                // A copy, so a callback that removes its own observer does not destroy the
                // function being run.
                callback = found->second.callback;
            }
            callback();
        }
    };
    QMetaObject::invokeMethod(application, std::move(deliver), Qt::QueuedConnection);
}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

}  // namespace quorla::runtime
