// The push error a push step ends with, for tests that need its value.
#pragma once

#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/Push/PushWorkerError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic::testing {

// Runs `task` to its end: the PushWorkerError it threw, none when it returned. Any other error
// passes through.
template <class T>
std::optional<PushWorkerError> thrownPushWorkerError(QCoro::Task<T> task) {
    try {
        (void)runtime::runToCompletion(std::move(task));
    } catch (const PushWorkerError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic::testing
