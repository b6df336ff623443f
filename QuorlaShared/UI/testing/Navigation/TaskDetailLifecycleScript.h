// The task detail's start, leave and finish-editing functions for navigator tests: each records
// when it begins and ends, a held step waits until the test releases it, and a failing step
// throws. Held steps still waiting are failed when the script ends, so no coroutine outlives it.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Navigation/Route.h"
#include "Runtime/Promise.h"

namespace quorla::ui::testing {

class TaskDetailLifecycleScript {
public:
    TaskDetailLifecycleScript() = default;
    TaskDetailLifecycleScript(const TaskDetailLifecycleScript&) = delete;
    TaskDetailLifecycleScript& operator=(const TaskDetailLifecycleScript&) = delete;
    ~TaskDetailLifecycleScript() {
        for (auto& [name, gate] : state_->gates) {
            gate.fail(std::make_exception_ptr(std::runtime_error(name + " never released")));
        }
    }

    // Records "<name> begins", waits while `name` is held, records "<name> ends"; throws instead
    // of ending when `name` fails.
    [[nodiscard]] std::function<QCoro::Task<void>()> step(std::string name) const {
        return [state = state_, name = std::move(name)] { return runStep(state, name); };
    }

    // The list selection of a return, run as step(name) whatever list it is given.
    [[nodiscard]] std::function<QCoro::Task<void>(app_logic::TaskListRoute)> selectList(
        std::string name) const {
        return [state = state_, name = std::move(name)](app_logic::TaskListRoute) {
            return runStep(state, name);
        };
    }

    // Records "<name>" synchronously.
    [[nodiscard]] std::function<void()> finishEditing(std::string name) const {
        return [state = state_, name = std::move(name)] { state->events.push_back(name); };
    }

    void hold(const std::string& name) const { state_->gates.emplace(name, runtime::Promise<>()); }
    void release(const std::string& name) const {
        const auto gate = state_->gates.find(name);
        if (gate != state_->gates.end()) {
            gate->second.resolve();
        }
    }
    void fail(const std::string& name) const { state_->failing.push_back(name); }

    [[nodiscard]] const std::vector<std::string>& events() const { return state_->events; }

private:
    struct State {
        std::vector<std::string> events;
        std::map<std::string, runtime::Promise<>> gates;
        std::vector<std::string> failing;
    };

    static QCoro::Task<void> runStep(std::shared_ptr<State> state, std::string name) {
        state->events.push_back(name + " begins");
        if (const auto gate = state->gates.find(name); gate != state->gates.end()) {
            co_await gate->second.wait();
        }
        if (std::ranges::find(state->failing, name) != state->failing.end()) {
            throw std::runtime_error(name + " failed");
        }
        state->events.push_back(name + " ends");
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace quorla::ui::testing
