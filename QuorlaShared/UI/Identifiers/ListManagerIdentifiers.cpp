/*
 * Builds the list manager's row and menu identifiers, with rows taken from the task list's
 * builder.
 */
#include "UI/Identifiers/ListManagerIdentifiers.h"

#include "UI/Identifiers/TaskListIdentifiers.h"

namespace quorla::ui::ListManagerIdentifiers {

std::string row(std::string_view listID) {
    return TaskListIdentifiers::listRow(listID);
}

std::string rowMenu(std::string_view listID) {
    return identifier_internal::joined({row(listID), parts::menu});
}

// An empty key leaves the trailing "-" in place.
std::string menuItem(std::string_view key) {
    return identifier_internal::joined({menu, "-", key});
}

}  // namespace quorla::ui::ListManagerIdentifiers
