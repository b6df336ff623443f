// The list manager's rows model as the screen's list reads it: each row's delete rule, kept with
// its row through a drag's move and a reset.
#include "UI/ListManager/ListManagerRowsModel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace quorla::ui {
namespace {

std::vector<app_logic::ListManagerRow> rowsOf(const std::vector<std::string>& ids) {
    std::vector<app_logic::ListManagerRow> rows;
    for (const std::string& id : ids) {
        rows.push_back({.id = domain::ListId{id}, .name = "List " + id, .isSelected = false});
    }
    return rows;
}

// Each row's identifier and whether its Delete is off, top to bottom.
std::vector<std::string> shown(const ListManagerRowsModel& model) {
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        rows.push_back(
            model.data(index, ListManagerRowsModel::ListIdRole).toString().toStdString() +
            (model.data(index, ListManagerRowsModel::DeleteDisabledRole).toBool() ? " fixed"
                                                                                  : " deletable"));
    }
    return rows;
}

TEST(ListManagerRowsModelTest, OnlyTheLastListLeftCannotBeDeletedWhateverTheChange) {
    ListManagerRowsModel model;
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {"three lists", {"a", "b", "c"}, {"a deletable", "b deletable", "c deletable"}},
        {"one dragged to the end", {"b", "c", "a"}, {"b deletable", "c deletable", "a deletable"}},
        {"two deleted", {"c"}, {"c fixed"}},
        {"one made again", {"c", "d"}, {"c deletable", "d deletable"}},
        {"none", {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        model.setRows(rowsOf(row.ids));

        EXPECT_EQ(shown(model), row.shown);
    }
    EXPECT_EQ(moves.count(), 1) << "the drag is one row moved";
}

}  // namespace
}  // namespace quorla::ui
