// The answers a scripted fake holds back until the test gives them.
#pragma once

#include <exception>
#include <vector>

#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Keeps each held answer's promise so that the fixture's end can fail the ones never given: a
// call still waiting holds whoever made it. Main thread only.
template <class T>
class HeldAnswers {
public:
    [[nodiscard]] runtime::Promise<T> hold() {
        runtime::Promise<T> held;
        held_.push_back(held);
        return held;
    }

    // Ends every held answer not yet given with `error`.
    void failHeld(const std::exception_ptr& error) {
        for (auto& held : held_) {
            if (!held.isSettled()) {
                held.fail(error);
            }
        }
        held_.clear();
    }

private:
    std::vector<runtime::Promise<T>> held_;
};

}  // namespace quorla::app_logic::testing
