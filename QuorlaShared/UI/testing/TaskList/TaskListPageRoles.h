// Every role of a task list page's rows, for tests that compare two pages as their views read
// them, and the signals that reshape a page, for tests that a change reached it in place.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractItemModel>
#include <QList>
#include <QSignalSpy>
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

// A page changed in place shows what a page made afresh from the same inputs shows.
inline void expectSamePage(const TaskListPageModel& page, const TaskListPageModel& fresh) {
    EXPECT_EQ(page.elements(), fresh.elements());
    EXPECT_EQ(pageRoleValues(page), pageRoleValues(fresh));
    EXPECT_EQ(page.taskIDs()->ids(), fresh.taskIDs()->ids());
    EXPECT_EQ(page.content(), fresh.content());
}

// Every signal that reshapes a model's rows, from its making on.
struct ModelReshapes {
    explicit ModelReshapes(QAbstractItemModel* model)
        : reset(model, &QAbstractItemModel::modelReset),
          layout(model, &QAbstractItemModel::layoutChanged),
          inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved),
          moved(model, &QAbstractItemModel::rowsMoved) {}

    // Exactly the row at `index` removed, and nothing else reshaped.
    void expectOnlyRemoved(int index) const {
        ASSERT_EQ(removed.count(), 1);
        EXPECT_EQ(removed.at(0).at(1).toInt(), index);
        EXPECT_EQ(removed.at(0).at(2).toInt(), index);
        EXPECT_EQ(reset.count() + layout.count() + inserted.count() + moved.count(), 0);
    }

    // Exactly one row inserted at `index`, and nothing else reshaped.
    void expectOnlyInserted(int index) const {
        ASSERT_EQ(inserted.count(), 1);
        EXPECT_EQ(inserted.at(0).at(1).toInt(), index);
        EXPECT_EQ(inserted.at(0).at(2).toInt(), index);
        EXPECT_EQ(reset.count() + layout.count() + removed.count() + moved.count(), 0);
    }

    QSignalSpy reset;
    QSignalSpy layout;
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy moved;
};

}  // namespace quorla::ui::testing
