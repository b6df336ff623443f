// The task list's store operations that the screen starts and nobody awaits: each runs in a task
// of its own, from the next loop turn, and only while the store is still there. Their failures
// reach the user as the store's notices.
#pragma once

#include <utility>

#include <QPointer>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app {

// `operation(store)` returns the operation's task; its value, if any, is not read.
template <typename Operation>
void startOnStore(const QPointer<app_composition::TaskListStore>& store, Operation operation) {
    runtime::spawn([store, operation = std::move(operation)]() -> QCoro::Task<void> {
        if (store) {
            co_await operation(*store);
        }
    });
}

}  // namespace quorla::app
