// Why the widget's completion or a watch write refused to touch the account database.
#pragma once

namespace quorla::persistence {

// Thrown by value; the cases in their documented order. `workspaceLeft` covers a missing access
// row, workspace row or membership alike; `invalidLease` is raised before any statement runs.
enum class WidgetCompletionError {
    accountUnavailable,
    workspaceLeft,
    listDeleted,
    taskMissing,
    invalidLease
};

}  // namespace quorla::persistence
