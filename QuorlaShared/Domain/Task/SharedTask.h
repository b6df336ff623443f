// A task held once and shared by whoever shows it, and the task of a row held either way, for code
// that serves rows of both kinds.
#pragma once

#include <memory>

#include "Domain/Task/Task.h"

namespace quorla::domain {

using SharedTask = std::shared_ptr<const Task>;

inline const Task& taskOf(const Task& task) {
    return task;
}

inline const Task& taskOf(const SharedTask& task) {
    return *task;
}

}  // namespace quorla::domain
