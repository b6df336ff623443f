// One task that a companion watch asks to create, as the account driver stores it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Domain/Task/Subtask.h"
#include "Domain/Time/Due.h"
#include "SyncContract/ReadingLanguageHint.h"
#include "SyncContract/SyncIdentifiers.h"
#include "SyncContract/Task/TaskCreationOrigin.h"

namespace quorla::persistence {

// Every field is the caller's: the new task's id, the operation ids of its creation (also the
// suffix of its order key) and of its schedule update (used only with a scheduled due), and the
// entered title, note, due and subtasks, which the domain rules validate when it is written.
struct WatchTaskWrite {
    domain::TaskId taskID;
    sync::LocalOperationId operationID;
    sync::LocalOperationId scheduleOperationID;
    std::string title;
    std::optional<std::string> note{};
    domain::Due due{};
    std::vector<domain::Subtask> subtasks{};
    sync::TaskCreationOrigin origin = sync::TaskCreationOrigin::manual;
    sync::ReadingLanguageHint readingLanguageHint = sync::ReadingLanguageHint::none;

    bool operator==(const WatchTaskWrite&) const = default;
};

}  // namespace quorla::persistence
