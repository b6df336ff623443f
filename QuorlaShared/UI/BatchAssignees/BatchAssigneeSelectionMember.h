// A person the batch assignee sheet can assign, as its caller names and draws them.
#pragma once

#include <string>

#include "Domain/Core/Identifiers.h"
#include "UI/TaskList/TaskListAvatarData.h"

namespace quorla::ui {

// Identified by `id`, distinct within one member list.
struct BatchAssigneeSelectionMember {
    domain::UserId id{};
    std::string displayName{};
    TaskListAvatarData avatar{TaskListAvatarData::Image{}};

    bool operator==(const BatchAssigneeSelectionMember&) const = default;
};

}  // namespace quorla::ui
