/*
 * Words rows for reports when they cannot be used: `describeRowKey` renders the key columns for a
 * reader, and `projectedDocumentPath` gives the path of the document to rebuild the row from. Both
 * look columns up by name in the row's own column list. The rows may be damaged, so a missing or
 * wrongly typed column yields "?" or no path instead of an error.
 */
#include "Persistence/Rows/SqlTableKeys.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <variant>

namespace quorla::persistence {
namespace {

std::string describeValue(const local_db::SQLiteValue& value) {
    return std::visit(
        []<class Payload>(const Payload& payload) -> std::string {
            if constexpr (std::is_same_v<Payload, std::int64_t>) {
                return std::to_string(payload);
            } else if constexpr (std::is_same_v<Payload, double>) {
                char text[32];
                // Seventeen significant digits keep any two different doubles apart, so 0.1 comes
                // as 0.10000000000000001; the longest result, about 24 characters, fits the
                // buffer.
                std::snprintf(text, sizeof text, "%.17g", payload);
                return text;
            } else if constexpr (std::is_same_v<Payload, std::string>) {
                // The quotes tell the text '1' from the integer 1.
                return "'" + payload + "'";
            } else if constexpr (std::is_same_v<Payload, local_db::SQLiteBlob>) {
                static constexpr char kDigits[] = "0123456789abcdef";
                std::string text = "x'";
                for (const auto byte : payload) {
                    // High half first and always two digits, so byte 0x0a adds "0a".
                    text += kDigits[byte >> 4];
                    text += kDigits[byte & 0x0f];
                }
                return text + "'";
            } else {
                return "NULL";
            }
        },
        value.value);
}

// The row's text in `column`, none when it lacks the column or holds another storage class.
std::optional<std::string> textColumn(const SqlRow& row, std::string_view column) {
    const auto& names = row.columnNames();
    const auto found = std::ranges::find(names, column);
    if (found == names.end()) {
        return std::nullopt;
    }
    // Values stand at the same index as their column names. An id stored as the integer 5 gives
    // none here, not "5".
    const auto* text = std::get_if<std::string>(
        &row.values()[static_cast<std::size_t>(found - names.begin())].value);
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

// "<first>/<a>/<second>/<b>", or "<first>/<a>" without a second collection.
std::optional<std::string> pathOf(const SqlRow& row, std::string_view first,
                                  std::string_view firstColumn, std::string_view second = {},
                                  std::string_view secondColumn = {}) {
    const auto a = textColumn(row, firstColumn);
    if (!a) {
        return std::nullopt;
    }
    std::string path = std::string(first) + "/" + *a;
    if (second.empty()) {
        return path;
    }
    // A missing second part drops the whole path, since the first part alone would name another
    // document, the workspace instead of its task.
    const auto b = textColumn(row, secondColumn);
    if (!b) {
        return std::nullopt;
    }
    return path + "/" + std::string(second) + "/" + *b;
}

}  // namespace

std::optional<std::string> projectedDocumentPath(const SqlRow& row, const SqlTableKey& key) {
    const std::string_view table = key.table;
    if (table == kTasksTable.table) {
        return pathOf(row, "workspaces", "workspace_id", "tasks", "id");
    }
    if (table == kSubtasksTable.table || table == kTaskRemindersTable.table ||
        table == kTaskAssigneesTable.table) {
        // Child rows lead to their task by `task_id`; their own `id` is no part of a document
        // path. Workspace "w-1" and task "t-1" give "workspaces/w-1/tasks/t-1".
        return pathOf(row, "workspaces", "workspace_id", "tasks", "task_id");
    }
    if (table == kListsTable.table) {
        return pathOf(row, "workspaces", "workspace_id", "lists", "id");
    }
    if (table == kWorkspacesTable.table) {
        return pathOf(row, "workspaces", "id");
    }
    if (table == kMembershipsTable.table) {
        return pathOf(row, "workspaces", "workspace_id");
    }
    if (table == kUsersTable.table) {
        return pathOf(row, "users", "id");
    }
    if (table == kUserWorkspaceAccessTable.table) {
        return pathOf(row, "users", "user_id");
    }
    // Comments, raw documents and the sync tables end here, so reporting their rows queues nothing
    // to rebuild.
    return std::nullopt;
}

std::string describeRowKey(const SqlRow& row, const SqlTableKey& key) {
    std::string text;
    for (const std::string_view column : key.columns) {
        if (!text.empty()) {
            text += ", ";
        }
        text.append(column).append(" ");
        const auto& names = row.columnNames();
        const auto found = std::ranges::find(names, column);
        text += found == names.end()
                    ? std::string("?")
                    : describeValue(row.values()[static_cast<std::size_t>(found - names.begin())]);
    }
    return text;
}

}  // namespace quorla::persistence
