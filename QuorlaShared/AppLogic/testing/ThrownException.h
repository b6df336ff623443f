// The exception object a task ended with, for tests that check it is passed on unchanged.
#pragma once

#include <exception>

#include <QCoro/QCoroTask>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic::testing {

// Runs `task` to its end: the exception it threw, null when it returned. Comparing the result with
// the thrown `exception_ptr` tells whether it is the same object.
template <class T>
std::exception_ptr thrownException(QCoro::Task<T> task) {
    try {
        (void)runtime::runToCompletion(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

}  // namespace quorla::app_logic::testing
