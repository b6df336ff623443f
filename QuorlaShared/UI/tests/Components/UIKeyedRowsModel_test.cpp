/*
 * Gives a keyed list model one list of rows after another and checks which signals it sends to get
 * from the first to the second. Rows are written as short strings and turned into variants holding
 * member rows. The first list is set before the recorder is attached, so only the second update is
 * recorded, in the order of its signals. The rows are then read back both through the model's role
 * and as a whole list.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStringList>
#include <QVariantList>

#include <string>
#include <utility>

#include "UI/Components/UIKeyedRowsModel.h"
#include "UI/Workspace/WorkspaceMemberRow.h"

namespace quorla::ui {
namespace {

// "b" is the row keyed b named "b"; "b=Ren" the same row named "Ren".
QVariantList rowsOf(const QStringList& written) {
    QVariantList rows;
    for (const QString& row : written) {
        // Without a "=" there is a single part, which is both front and back, so "b" gives key and
        // name b. "=Ren" gives an empty key and the name Ren.
        const QStringList parts = row.split(u'=');
        rows.append(QVariant::fromValue(
            WorkspacePendingMemberRow(parts.front().toStdString(), parts.back().toStdString())));
    }
    return rows;
}

// What the model tells its views, one entry per signal.
class ModelEvents {
public:
    // The lambdas hold a pointer to this recorder while the connections last as long as the model,
    // so the model must not change once the recorder is gone.
    explicit ModelEvents(UIKeyedRowsModel& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [this](const QModelIndex&, int first, int last) {
                             events.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [this](const QModelIndex&, int first, int last) {
                             events.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
                         });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged, &model,
            [this](const QModelIndex& from, const QModelIndex& to) {
                events.append(QStringLiteral("change %1-%2").arg(from.row()).arg(to.row()));
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model,
                         [this] { events.append(QStringLiteral("reset")); });
    }

    QStringList events;
};

// Reads each row through index and role as a view would, and writes it as key=name. Dereferencing
// the name relies on rowsOf giving every row one.
QStringList shownKeys(const UIKeyedRowsModel& model) {
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant value = model.data(model.index(row), UIKeyedRowsModel::RowRole);
        keys.append(
            QString::fromStdString(value.value<WorkspacePendingMemberRow>().id()) + u'=' +
            QString::fromStdString(*value.value<WorkspacePendingMemberRow>().displayName()));
    }
    return keys;
}

TEST(UIKeyedRowsModelTest, KeepsEveryRowThatStaysAndResetsOnlyOnANewOrder) {
    struct Case {
        const char* name;
        QStringList before;
        QStringList after;
        QStringList events;
    };
    // Indexes are those valid when each signal is sent. Removals run from the end: a b c d e loses
    // 4-4, then 1-2, leaving a d. Insertions run from the front: x y go in at 1-2, after which z
    // lands at 5. Removals come before insertions, so a b c becomes c and then x c. Moved,
    // repeated or empty keys cannot be matched up this way and end in a reset.
    const Case cases[] = {
        {"first rows", {}, {"a", "b"}, {"insert 0-1"}},
        {"rows added between and after",
         {"a", "b", "c"},
         {"a", "x", "y", "b", "c", "z"},
         {"insert 1-2", "insert 5-5"}},
        {"rows added before", {"a"}, {"x", "a"}, {"insert 0-0"}},
        {"rows removed", {"a", "b", "c", "d", "e"}, {"a", "d"}, {"remove 4-4", "remove 1-2"}},
        {"removed and added", {"a", "b", "c"}, {"x", "c"}, {"remove 0-1", "insert 0-0"}},
        {"a row changed", {"a", "b", "c"}, {"a", "b=Ren", "c"}, {"change 1-1"}},
        {"unchanged", {"a", "b"}, {"a", "b"}, {}},
        {"all gone", {"a", "b"}, {}, {"remove 0-1"}},
        {"a new order", {"a", "b", "c"}, {"c", "a", "b"}, {"reset"}},
        {"a repeated key", {"a"}, {"a", "b", "b"}, {"reset"}},
        {"an empty key", {"a"}, {"a", "=Ren"}, {"reset"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        UIKeyedRowsModel model;
        // The tester follows the model's signals and checks that they agree with its contents; in
        // Fatal mode an inconsistency aborts the run.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(rowsOf(each.before));
        ModelEvents events(model);

        model.setRows(rowsOf(each.after));

        EXPECT_EQ(events.events, each.events);
        QStringList expected;
        for (const QString& row : each.after) {
            // A bare "a" is shown as "a=a", since its name equals its key.
            expected.append(row.contains(u'=') ? row : row + u'=' + row);
        }
        EXPECT_EQ(shownKeys(model), expected);
        EXPECT_EQ(model.rows(), rowsOf(each.after));
    }
}

TEST(UIKeyedRowsModelTest, AValueWithoutAnIdHasNoKey) {
    EXPECT_EQ(UIKeyedRowsModel::keyOf(QVariant::fromValue(WorkspacePendingMemberRow("p1", {}))),
              QStringLiteral("p1"));
    // A value with no id gives an empty key, the same kind of key that forces a reset in the cases
    // above.
    EXPECT_EQ(UIKeyedRowsModel::keyOf(QVariant(42)), QString());
    EXPECT_EQ(UIKeyedRowsModel::keyOf(QVariant()), QString());
}

}  // namespace
}  // namespace quorla::ui
