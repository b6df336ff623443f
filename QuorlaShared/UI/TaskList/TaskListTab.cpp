/*
 * Turns a tab into its text key and back; the prefix keeps a list whose identifier is "today"
 * ("list:today") apart from the Today tab.
 */
#include "UI/TaskList/TaskListTab.h"

namespace quorla::ui {

namespace {

constexpr std::string_view kTodayKey = "today";
constexpr std::string_view kListKeyPrefix = "list:";

}  // namespace

std::string TaskListTab::key() const {
    return listID ? std::string(kListKeyPrefix) + listID->value : std::string(kTodayKey);
}

std::optional<TaskListTab> TaskListTab::fromKey(std::string_view key) {
    if (key == kTodayKey) {
        return today();
    }
    if (key.starts_with(kListKeyPrefix)) {
        return list(std::string(key.substr(kListKeyPrefix.size())));
    }
    return std::nullopt;
}

}  // namespace quorla::ui
