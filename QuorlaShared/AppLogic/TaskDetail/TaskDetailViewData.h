// The one immutable value the task detail screen draws, with display-ready rows. Rows are told
// apart by `identity()`, the UTF-8 bytes of their identifier, which survives changes of their
// other fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/Time/Instant.h"

namespace quorla::app_logic {

// The UTF-8 bytes of a row identifier, in order.
[[nodiscard]] std::vector<std::uint8_t> taskDetailRowIdentity(std::string_view id);

struct TaskDetailSubtask {
    std::string id{};
    std::string text{};
    bool completed = false;

    [[nodiscard]] std::vector<std::uint8_t> identity() const { return taskDetailRowIdentity(id); }
    bool operator==(const TaskDetailSubtask&) const = default;
};

struct TaskDetailComment {
    std::string id{};
    std::string authorLabel{};
    // The author is the signed-in user.
    bool isOwn = false;
    std::string text{};
    std::optional<domain::Instant> createdAt{};

    [[nodiscard]] std::vector<std::uint8_t> identity() const { return taskDetailRowIdentity(id); }
    bool operator==(const TaskDetailComment&) const = default;
};

struct TaskDetailAttachment {
    std::string id{};
    std::string fileName{};
    std::string mimeType{};
    std::int64_t byteSize = 0;

    [[nodiscard]] std::vector<std::uint8_t> identity() const { return taskDetailRowIdentity(id); }
    bool operator==(const TaskDetailAttachment&) const = default;
};

struct TaskDetailAssigneeCandidate {
    // The user identifier.
    std::string id{};
    std::string displayName{};
    // False for a former member who is still assigned.
    bool isCurrentMember = false;

    [[nodiscard]] std::vector<std::uint8_t> identity() const { return taskDetailRowIdentity(id); }
    bool operator==(const TaskDetailAssigneeCandidate&) const = default;
};

struct TaskDetailViewData {
    std::string id{};
    std::string title{};
    bool completed = false;
    bool pinned = false;
    // The note; "" without one.
    std::string message{};
    // In display order, without rows leaving in an animation.
    std::vector<TaskDetailSubtask> subtasks{};
    // In the order the comment query delivers them.
    std::vector<TaskDetailComment> comments{};
    std::vector<TaskDetailAttachment> attachments{};
    // The workspace's members in its order, then assigned former members in assignee order.
    std::vector<TaskDetailAssigneeCandidate> assigneeCandidates{};
    std::vector<std::string> assigneeLabels{};
    // None when the task shows no creator.
    std::optional<std::string> createdByLabel{};

    bool operator==(const TaskDetailViewData&) const = default;
};

}  // namespace quorla::app_logic
