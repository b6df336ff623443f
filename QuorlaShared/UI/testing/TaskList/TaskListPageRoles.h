// Every role of a task list page's rows, for tests that compare two pages as their views read
// them.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <QList>
#include <QVariant>

#include "UI/TaskList/TaskListPageModel.h"
#include "UI/TaskList/TaskListRowValue.h"

namespace quorla::ui::testing {

// Each row's roles in role order, a row's value as its task and title.
[[nodiscard]] inline std::vector<std::vector<QVariant>> pageRoleValues(
    const TaskListPageModel& page) {
    std::vector<std::vector<QVariant>> rows;
    QList<int> roles = page.roleNames().keys();
    std::ranges::sort(roles);
    for (int at = 0; at < page.rowCount(); ++at) {
        std::vector<QVariant> row;
        for (const int role : roles) {
            const QVariant value = page.data(page.index(at), role);
            if (role == TaskListPageModel::rowRole) {
                const auto shown = value.value<TaskListRowValue>();
                row.emplace_back(shown.taskID() + QLatin1Char('/') + shown.title());
            } else {
                row.push_back(value);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quorla::ui::testing
