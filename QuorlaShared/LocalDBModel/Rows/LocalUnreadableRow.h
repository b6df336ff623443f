// A stored row or document that does not read. It is kept exactly as stored, left out of what is
// read, and reported, so one damaged row never stops the rest of an account.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace quorla::local_db {

// The table (a name of ours), the row's key as text and what refused it.
struct LocalUnreadableRow {
    std::string table;
    std::string key;
    std::string reason;

    bool operator==(const LocalUnreadableRow&) const = default;
};

// A key written as its columns and texts: `workspace_id 'w-1', id 't-1'`.
[[nodiscard]] std::string unreadableRowKey(
    std::initializer_list<std::pair<std::string_view, std::string_view>> columns);

// What a caught failure says about the row: the message of a standard exception, the code of a
// domain rule's refusal, else that its reader refused it.
[[nodiscard]] std::string unreadableReason(const std::exception_ptr& failure);

}  // namespace quorla::local_db
