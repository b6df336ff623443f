// A task that belongs to a key: started for a key, left running while the key stays, cancelled
// and started again when the key changes, as a view's keyed task is.
#pragma once

#include <optional>
#include <utility>

#include "Runtime/TaskHandle.h"

namespace quorla::app {

// Main thread only. Keys are compared with ==; a pointer key compares identity. Destroying the
// holder cancels the running task.
template <class Key>
class RootKeyedTask {
public:
    RootKeyedTask() = default;
    RootKeyedTask(const RootKeyedTask&) = delete;
    RootKeyedTask& operator=(const RootKeyedTask&) = delete;
    ~RootKeyedTask() { cancel(); }

    // Starts `body` (a runtime::spawn body) for `key` unless a task for an equal key was started.
    template <class Body>
    void run(const Key& key, Body body) {
        if (task_ && key_ == key) {
            return;
        }
        cancel();
        key_ = key;
        task_ = runtime::spawn(std::move(body));
    }

    void cancel() {
        if (task_) {
            task_->cancel();
            task_.reset();
        }
        key_.reset();
    }

    [[nodiscard]] const std::optional<Key>& key() const { return key_; }

private:
    std::optional<Key> key_;
    std::optional<runtime::TaskHandle<void>> task_;
};

}  // namespace quorla::app
