// The identity of a tab, a column and a page of the task list: Today or one list.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Domain/Core/Identifiers.h"

namespace quorla::ui {

struct TaskListTab {
    // None is Today.
    std::optional<domain::ListId> listID;

    [[nodiscard]] static TaskListTab today() { return {}; }
    [[nodiscard]] static TaskListTab list(domain::ListId id) { return {std::move(id)}; }
    [[nodiscard]] static TaskListTab list(std::string id) {
        return {domain::ListId{std::move(id)}};
    }

    [[nodiscard]] bool isToday() const { return !listID.has_value(); }

    // "today", or "list:" and the list identifier as it is: QML compares tabs by this text.
    [[nodiscard]] std::string key() const;
    // The tab of a `key()`; none for any other text.
    [[nodiscard]] static std::optional<TaskListTab> fromKey(std::string_view key);

    bool operator==(const TaskListTab&) const = default;
};

}  // namespace quorla::ui

template <>
struct std::hash<quorla::ui::TaskListTab> {
    std::size_t operator()(const quorla::ui::TaskListTab& tab) const noexcept {
        return std::hash<std::optional<std::string>>{}(
            tab.listID ? std::optional<std::string>(tab.listID->value) : std::nullopt);
    }
};
