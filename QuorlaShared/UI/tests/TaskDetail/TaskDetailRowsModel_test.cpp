/*
 * Checks how the rows model moves from one list to the next: by inserts, removals, moves and
 * in-place changes where it can, and by a full reset where repeated identities make the match
 * unclear. Lists are written as strings with one letter per row, so a case reads as "abc" becoming
 * "xabc". Each test applies a first list, then attaches the signal spies, then applies the next
 * list and compares the signals and the resulting order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QSignalSpy>

#include "UI/TaskDetail/TaskDetailRowsModel.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace rows_model_test {

using Row = TaskDetailRowsModel::Row;

// One row per letter, its text the letter unless given.
std::vector<Row> rowsOf(const std::string& letters, const std::string& changed = "") {
    std::vector<Row> rows;
    for (const char letter : letters) {
        const QString id(QChar::fromLatin1(letter));
        // A changed letter has its text doubled, "a" becoming "aa", while identity and ID stay as
        // they were. The model must then see the same row with new values, not another row.
        const bool isChanged = changed.find(letter) != std::string::npos;
        rows.push_back({.identity = id.toUtf8(),
                        .id = id,
                        .values = {{QStringLiteral("text"), isChanged ? id + id : id}}});
    }
    return rows;
}

// Reads the IDs back through data(), as a view would, so the result is the order a view sees.
std::string shown(const TaskDetailRowsModel& model) {
    std::string letters;
    for (int row = 0; row < model.rowCount(); ++row) {
        letters +=
            model.data(model.index(row), TaskDetailRowsModel::RowIDRole).toString().toStdString();
    }
    return letters;
}

// The model's structural signals, counted.
struct Changes {
    explicit Changes(TaskDetailRowsModel& model)
        : inserted(&model, &QAbstractItemModel::rowsInserted),
          removed(&model, &QAbstractItemModel::rowsRemoved),
          moved(&model, &QAbstractItemModel::rowsMoved),
          changed(&model, &QAbstractItemModel::dataChanged),
          reset(&model, &QAbstractItemModel::modelReset) {}

    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy moved;
    QSignalSpy changed;
    QSignalSpy reset;
};

TEST(TaskDetailRowsModelTest, ANewListIsReachedWithTheFewestStructuralChanges) {
    // The numbers count signals, not rows: a run of neighbours goes in or out with one signal, so
    // "abc" to "axyzbc" is one insert. Moves are the rows outside the longest run of kept order:
    // "dcba" keeps one row of four and moves three. In "abcde" to "exbd", "a" and "c" leave
    // separately (two removals), "x" arrives (one insert) and "e" moves ahead of "b" and "d" (one
    // move).
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        int inserts;
        int removes;
        int moves;
    };
    const Case cases[] = {
        {"the same", "abc", "abc", 0, 0, 0},
        {"one appended", "abc", "abcd", 1, 0, 0},
        {"one in front", "abc", "xabc", 1, 0, 0},
        {"a run inserted", "abc", "axyzbc", 1, 0, 0},
        {"two apart", "abc", "xabyc", 2, 0, 0},
        {"one removed", "abcd", "acd", 0, 1, 0},
        {"a run removed", "abcde", "ae", 0, 1, 0},
        {"all replaced", "abc", "xyz", 1, 1, 0},
        {"the last to the front", "abcd", "dabc", 0, 0, 1},
        {"the first to the end", "abcd", "bcda", 0, 0, 1},
        {"two swapped", "abcd", "adcb", 0, 0, 2},
        {"reversed", "abcd", "dcba", 0, 0, 3},
        {"moved, removed and added", "abcde", "exbd", 1, 2, 1},
        {"from nothing", "", "ab", 1, 0, 0},
        {"to nothing", "ab", "", 0, 1, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TaskDetailRowsModel model;
        model.apply(rowsOf(row.before));
        Changes changes(model);

        model.apply(rowsOf(row.after));

        EXPECT_EQ(shown(model), row.after);
        EXPECT_EQ(changes.inserted.count(), row.inserts);
        EXPECT_EQ(changes.removed.count(), row.removes);
        EXPECT_EQ(changes.moved.count(), row.moves);
        // The texts are equal before and after, so a moved row must not be reported as changed,
        // and no case may fall back to a reset.
        EXPECT_EQ(changes.changed.count(), 0);
        EXPECT_EQ(changes.reset.count(), 0);
    }
}

TEST(TaskDetailRowsModelTest, AKeptRowWithNewValuesIsReportedAsChangedInPlace) {
    TaskDetailRowsModel model;
    model.apply(rowsOf("abc"));
    Changes changes(model);

    // Moves and changes in one step: "c" goes to the front, which puts "a" at row 1 with the text
    // "aa".
    model.apply(rowsOf("cab", "a"));

    EXPECT_EQ(shown(model), "cab");
    ASSERT_EQ(changes.changed.count(), 1);
    // The first argument of dataChanged is the top left index, and it must name the row's new
    // place, 1, not its old place, 0.
    EXPECT_EQ(changes.changed.front().front().value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.data(model.index(1), TaskDetailRowsModel::ValuesRole).toMap().value("text"),
              QStringLiteral("aa"));
    EXPECT_EQ(model.data(model.index(0), TaskDetailRowsModel::IdentityRole).toByteArray(),
              QByteArray("c"));
    EXPECT_EQ(model.roleNames().value(TaskDetailRowsModel::ValuesRole), QByteArray("values"));
}

TEST(TaskDetailRowsModelTest, AListThatRepeatsAnIdentityIsTakenWhole) {
    TaskDetailRowsModel model;
    model.apply(rowsOf("ab"));
    Changes changes(model);

    // "a" now stands for two rows, so identities no longer say which row is which, and the model
    // resets.
    model.apply(rowsOf("aba"));
    EXPECT_EQ(shown(model), "aba");
    // The new list has no repeat, but the list being replaced still has one, so this step resets
    // as well and the count reaches 2.
    model.apply(rowsOf("ba"));

    EXPECT_EQ(shown(model), "ba");
    EXPECT_EQ(changes.reset.count(), 2);
}

TEST(TaskDetailRowsModelTest, RepeatedIdentitiesInTheirPlacesOnlyReportChangedValues) {
    TaskDetailRowsModel model;
    model.apply(rowsOf("aba"));
    Changes changes(model);

    // The identities match place by place, so nothing has to be matched up and no reset is needed,
    // even with "a" twice. Only row 1, the changed "b", is reported.
    model.apply(rowsOf("aba", "b"));

    EXPECT_EQ(shown(model), "aba");
    EXPECT_EQ(changes.reset.count(), 0);
    ASSERT_EQ(changes.changed.count(), 1);
    EXPECT_EQ(changes.changed.front().front().value<QModelIndex>().row(), 1);
}

}  // namespace rows_model_test
}  // namespace quorla::ui
