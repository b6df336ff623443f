// The meta items a task row can show beside its title.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::firestore {

// Declaration order is `allCases` and the default display order. Raw names match exactly.
enum class TaskRowDisplayItem {
    assignee,
    dueDate,
    recurrence,
    description,
    subtask,
    comments,
    attachments
};

}  // namespace quorla::firestore

template <>
struct quorla::domain::RawValues<quorla::firestore::TaskRowDisplayItem> {
    using enum quorla::firestore::TaskRowDisplayItem;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::firestore::TaskRowDisplayItem>>({
            {assignee, "assignee"},
            {dueDate, "dueDate"},
            {recurrence, "recurrence"},
            {description, "description"},
            {subtask, "subtask"},
            {comments, "comments"},
            {attachments, "attachments"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::firestore {

inline constexpr auto kAllTaskRowDisplayItems = domain::allCases<TaskRowDisplayItem>();

}  // namespace quorla::firestore
