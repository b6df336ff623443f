/*
 * Drives the search state machine: an event goes through the pure transition, the new state is
 * stored, and any effect replaces the live subscription. Results from the source re-enter through
 * send, which closes the loop.
 */
#include "AppLogic/testing/TaskList/TaskSearchRunner.h"

#include <utility>

#include "AppLogic/TaskList/TaskSearchLogic.h"
#include "AppLogic/testing/TaskList/TaskSearchTitles.h"

namespace quorla::app_logic::testing {

TaskSearchRunner::TaskSearchRunner(Source source) : source_(std::move(source)) {}

TaskSearchRunner::~TaskSearchRunner() {
    if (subscription_) {
        subscription_->unsubscribe();
    }
}

void TaskSearchRunner::send(const TaskSearchEvent& event) {
    auto next = TaskSearchLogic::transition(state_, event);
    // Stored before the effect runs, so a source that reports while it is being subscribed meets
    // the new state.
    state_ = std::move(next.state);
    if (next.effect) {
        run(*next.effect);
    }
}

std::optional<std::vector<std::string>> TaskSearchRunner::readyTitles() const {
    return testing::readyTitles(state_.result);
}

void TaskSearchRunner::run(const TaskSearchEffect& effect) {
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
    const auto* observe = std::get_if<TaskSearchEffect::Observe>(&effect.value);
    // An effect other than Observe only ends the current observation, which has already happened
    // above.
    if (observe == nullptr) {
        return;
    }
    ++observations_;
    // A subscription reports nothing after unsubscribe(), which this runner calls before it goes,
    // so the handler may hold it plainly.
    subscription_ =
        source_(observe->query,
                [this, generation = observe->generation](const AccountTaskQueryState& state) {
                    send({TaskSearchEvent::Received{generation, TaskSearchLogic::result(state)}});
                });
}

}  // namespace quorla::app_logic::testing
