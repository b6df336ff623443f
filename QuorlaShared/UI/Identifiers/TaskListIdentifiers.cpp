/*
 * Builds identifiers by joining a fixed prefix with the caller's value. The builders for task,
 * list, workspace and user identifiers pass that value through encodeIdentifierComponent first;
 * those for sections, menu items, errors and due options join it raw. Task rows and their controls
 * go through one helper, so they begin with the same string.
 */
#include "UI/Identifiers/TaskListIdentifiers.h"

#include "UI/Identifiers/AppInputIdentifiers.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/IdentifierConcatenation.h"
#include "UI/Identifiers/IdentifierEncoding.h"

namespace quorla::ui::TaskListIdentifiers {
namespace {

// The suffix stays outside the encoding, and the default empty view adds nothing, so swipeable is
// taskRow's result followed by "-swipeable".
std::string encodedTaskRow(std::string_view taskID, std::string_view suffix = {}) {
    return identifier_internal::joined(
        {AppShellIdentifiers::taskRowPrefix, encodeIdentifierComponent(taskID), suffix});
}

}  // namespace

std::string taskRow(std::string_view taskID) {
    return encodedTaskRow(taskID);
}

std::string listRow(std::string_view listID) {
    return identifier_internal::joined(
        {AppShellIdentifiers::listRowPrefix, encodeIdentifierComponent(listID)});
}

std::string workspaceChoice(std::string_view workspaceID) {
    return identifier_internal::joined(
        {AppShellIdentifiers::workspaceChoicePrefix, encodeIdentifierComponent(workspaceID)});
}

std::string swipeable(std::string_view taskID) {
    return encodedTaskRow(taskID, "-swipeable");
}

std::string deleteAction(std::string_view taskID) {
    return encodedTaskRow(taskID, "-delete");
}

std::string composerListChoice(std::string_view listID) {
    return identifier_internal::joined({composerList, "-", encodeIdentifierComponent(listID)});
}

std::string composerAssignee(std::string_view userID) {
    return identifier_internal::joined({composerAssignees, "-", encodeIdentifierComponent(userID)});
}

std::string section(std::string_view sectionID) {
    return identifier_internal::joined({AppShellIdentifiers::taskListTasks, "-", sectionID});
}

std::string menuItem(std::string_view actionID) {
    return identifier_internal::joined({AppShellIdentifiers::taskListTasksMenu, "-", actionID});
}

// The argument comes first here, and no hyphen is added between it and errorSuffix.
std::string composerError(std::string_view base) {
    return identifier_internal::joined({base, AppInputIdentifiers::errorSuffix});
}

// Option "time" gives the same string as composerTime, because both extend composerDue with a
// hyphen.
std::string composerDueOption(std::string_view optionID) {
    return identifier_internal::joined({composerDue, "-", optionID});
}

}  // namespace quorla::ui::TaskListIdentifiers
