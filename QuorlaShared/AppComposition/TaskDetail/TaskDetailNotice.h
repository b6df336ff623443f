// What the task detail store asks its screen to tell the user.
#pragma once

#include <string>

#include <QUuid>

namespace quorla::app_composition {

// A new random `id` per notice, so two notices of the same key differ; `key` names the text in the
// task detail screen's catalog; errors are shown in the error tone.
struct TaskDetailNotice {
    QUuid id;
    std::string key;
    bool isError = true;

    bool operator==(const TaskDetailNotice&) const = default;
};

}  // namespace quorla::app_composition
