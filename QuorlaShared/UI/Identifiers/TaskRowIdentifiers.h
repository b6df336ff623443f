// The identifiers of the parts of one task row, from the row's own identifier.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "Domain/Core/Hashing.h"

namespace quorla::ui {

// Derives the identifiers of a row's parts by appending a fixed suffix to base through part,
// building a new string on each call. With base "row-7", pin gives "row-7-pin" and assignee("u1")
// gives "row-7-assignee-u1". Equality and the hash both depend on base alone.
struct TaskRowIdentifiers {
    std::string base;

    [[nodiscard]] std::string pin() const { return part("-pin"); }
    [[nodiscard]] std::string completion() const { return part("-completion"); }
    [[nodiscard]] std::string meta() const { return part("-meta"); }
    [[nodiscard]] std::string due() const { return part("-due"); }
    [[nodiscard]] std::string recurrence() const { return part("-recurrence"); }
    [[nodiscard]] std::string memo() const { return part("-memo"); }
    [[nodiscard]] std::string comments() const { return part("-comments"); }
    [[nodiscard]] std::string attachments() const { return part("-attachments"); }
    [[nodiscard]] std::string subtask() const { return part("-subtask"); }
    [[nodiscard]] std::string assignees() const { return part("-assignees"); }
    // The user identifier appended as it is.
    [[nodiscard]] std::string assignee(std::string_view userID) const {
        return part("-assignee-") + std::string(userID);
    }

    bool operator==(const TaskRowIdentifiers&) const = default;

private:
    // The suffix is turned into a string first, since operator+ for a string and a view is missing
    // before C++26.
    [[nodiscard]] std::string part(std::string_view suffix) const {
        return base + std::string(suffix);
    }
};

}  // namespace quorla::ui

template <>
struct std::hash<quorla::ui::TaskRowIdentifiers> {
    // Must not read a field that equality ignores, or equal values could hash differently.
    std::size_t operator()(const quorla::ui::TaskRowIdentifiers& identifiers) const noexcept {
        return quorla::domain::hashFields(identifiers.base);
    }
};
