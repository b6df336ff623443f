// The identity under which the entries of a task row's menus are listed and found again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

#include "Domain/Core/Identifiers.h"

namespace quorla::ui {

// An entry's identity, made from its key: "assignee:" and a user, else "list:" and a list (what
// follows the prefix, possibly empty), else the key's UTF-8 bytes. Equal by case and payload.
struct TaskListMenuIdentity {
    struct Assignee {
        domain::UserId userID;

        bool operator==(const Assignee&) const = default;
    };
    struct List {
        domain::ListId listID;

        bool operator==(const List&) const = default;
    };
    struct Action {
        std::vector<std::uint8_t> bytes;

        bool operator==(const Action&) const = default;
    };

    std::variant<Assignee, List, Action> value;

    // "assignee:" is tested first, so "assignee:list:x" is the user "list:x".
    [[nodiscard]] static TaskListMenuIdentity of(std::string_view key);

    bool operator==(const TaskListMenuIdentity&) const = default;
};

}  // namespace quorla::ui

// The case number, then the identifier's hash, or the byte count and every byte in order.
template <>
struct std::hash<quorla::ui::TaskListMenuIdentity> {
    std::size_t operator()(const quorla::ui::TaskListMenuIdentity& identity) const noexcept;
};
