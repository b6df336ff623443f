// How the task side of an account's push wakes the list worker, which is built after it.
#pragma once

#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Push/MutationPushWorking.h"

namespace quorla::app_composition {

// Holds the list worker weakly: the list side holds the task worker, so a strong reference back
// would keep both alive for ever. Main thread only.
class ListPushWakeRelay {
public:
    void setWorker(const std::shared_ptr<app_logic::MutationPushWorking>& worker) {
        worker_ = worker;
    }

    // Asks the list worker for a push while it exists; nothing once it is gone or before it is set.
    QCoro::Task<void> wake() const {
        if (const auto worker = worker_.lock()) {
            co_await worker->requestPush();
        }
    }

private:
    std::weak_ptr<app_logic::MutationPushWorking> worker_;
};

}  // namespace quorla::app_composition
