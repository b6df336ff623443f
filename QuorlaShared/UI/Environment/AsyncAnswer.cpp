#include "UI/Environment/AsyncAnswer.h"

namespace quorla::ui {

QCoro::Task<bool> AsyncAnswer::answer() const {
    if (!answer_) {
        co_return false;
    }
    // A copy, so the action outlives a value replaced while it runs.
    const Answer answer = answer_;
    co_return co_await answer();
}

}  // namespace quorla::ui
