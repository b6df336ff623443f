/*
 * Checks how a list model turns one set of search results into the next with the smallest useful
 * signals. Results are written as short strings, set on the model, and compared with the signals
 * it sends. An observer applies those signals to its own copy of the rows, which proves that a
 * view following them ends with the same rows as the model. A large reordering and repeated tasks
 * are expected to reset the model instead.
 */
#include "UI/Search/SearchResultsModel.h"

#include <ostream>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QStringList>

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must be in the namespace of
// QStringList. These macros open Qt's namespace when Qt is built with one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
// Failures show the rows and events as text.
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace quorla::ui {
namespace {

// "b" is task b titled "b"; "b=Ren" the same task titled "Ren".
std::vector<app_logic::TaskSearchResult> resultsOf(const QStringList& written) {
    std::vector<app_logic::TaskSearchResult> results;
    for (const QString& each : written) {
        // Without an equals sign the split gives a single part, which is then both front and back:
        // "b" has id and title "b", while "b=Ren" has id "b" and title "Ren".
        const QStringList parts = each.split(u'=');
        results.push_back({.id = parts.front().toStdString(),
                           .listId = "l1",
                           .title = parts.back().toStdString(),
                           .note = "",
                           .completed = false});
    }
    return results;
}

// The equals sign is written even when id and title agree, so a result given as "b" reads back as
// "b=b".
QString rowOf(const SearchResultsModel& model, int row) {
    const QModelIndex index = model.index(row);
    return model.data(index, SearchResultsModel::TaskIdRole).toString() + u'=' +
           model.data(index, SearchResultsModel::TitleRole).toString();
}

QStringList rowsOf(const SearchResultsModel& model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.append(rowOf(model, row));
    }
    return rows;
}

// What the model tells its views, one entry per signal, and the rows a view that follows only
// those signals holds.
class ModelEvents {
public:
    // The copy starts from the rows the model holds now, so the observer is made after the first
    // results are set. From then on it changes through the handlers alone.
    explicit ModelEvents(SearchResultsModel& model) : followed(rowsOf(model)) {
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [this](const QModelIndex&, int first, int last) {
                             events.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
                             // The last row of the signal is included, so "remove 1-2" takes away
                             // two rows starting at row 1.
                             followed.remove(first, last - first + 1);
                         });
        QObject::connect(
            &model, &QAbstractItemModel::rowsMoved, &model,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                events.append(QStringLiteral("move %1 to %2").arg(first).arg(destination));
                EXPECT_EQ(first, last);
                // Qt counts the destination before the row is taken out, while QList::move wants
                // the final index. "move 0 to 3" therefore becomes move(0, 2), and "move 3 to 0"
                // stays move(3, 0). The check above holds each signal to a single row, since this
                // call moves just one.
                followed.move(first, first < destination ? destination - 1 : destination);
            });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [this, &model](const QModelIndex&, int first, int last) {
                             events.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
                             for (int row = first; row <= last; ++row) {
                                 // The text is read from the model while the signal is being
                                 // handled, so the model must already hold the new row at this
                                 // position. Going upward keeps each insertion index valid in the
                                 // copy.
                                 followed.insert(row, rowOf(model, row));
                             }
                         });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged, &model,
            [this, &model](const QModelIndex& from, const QModelIndex& to) {
                events.append(QStringLiteral("change %1-%2").arg(from.row()).arg(to.row()));
                for (int row = from.row(); row <= to.row(); ++row) {
                    followed[row] = rowOf(model, row);
                }
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this, &model] {
            events.append(QStringLiteral("reset"));
            followed = rowsOf(model);
        });
    }

    QStringList events;
    QStringList followed;
};

TEST(SearchResultsModelTest, AppliesNewResultsAsRemovalsMovesInsertionsAndChangesInPlace) {
    struct Case {
        const char* name;
        QStringList before;
        QStringList after;
        QStringList events;
    };
    // Removals run from the end, so earlier row numbers stay right. In the mixed case a b c d e
    // loses e at 4 and b at 1, leaving a c d. Moving 2 to 0 gives d a c, inserting x at 0 and y at
    // 4 gives x d a c y, and c, now at row 3, changes its title last.
    const Case cases[] = {
        {"first results", {}, {"a", "b"}, {"reset"}},
        {"unchanged", {"a", "b"}, {"a", "b"}, {}},
        {"a page more", {"a", "b"}, {"a", "b", "c", "d"}, {"insert 2-3"}},
        {"a found task deleted", {"a", "b", "c", "d"}, {"a", "c", "d"}, {"remove 1-1"}},
        {"runs removed", {"a", "b", "c", "d", "e"}, {"a", "d"}, {"remove 4-4", "remove 1-2"}},
        {"every result gone", {"a", "b"}, {}, {"remove 0-1"}},
        {"a task moved down", {"a", "b", "c", "d"}, {"b", "c", "a", "d"}, {"move 0 to 3"}},
        {"a task moved up", {"a", "b", "c", "d"}, {"d", "a", "b", "c"}, {"move 3 to 0"}},
        {"two swapped", {"a", "b", "c", "d"}, {"a", "c", "b", "d"}, {"move 1 to 3"}},
        {"a renamed task moved",
         {"a", "b", "c"},
         {"b", "c", "a=Apple"},
         {"move 0 to 3", "change 2-2"}},
        {"changed in place", {"a", "b", "c", "d"}, {"a", "b=B", "c=C", "d"}, {"change 1-2"}},
        {"removed, moved, inserted and changed",
         {"a", "b", "c", "d", "e"},
         {"x", "d", "a", "c=C", "y"},
         {"remove 4-4", "remove 1-1", "move 2 to 0", "insert 0-0", "insert 4-4", "change 3-3"}},
        {"a repeated task", {"a", "b"}, {"a", "b", "a"}, {"reset"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SearchResultsModel model;
        model.setResults(resultsOf(each.before));
        // The tester checks the model's consistency on every signal and aborts on the first
        // violation. It is attached after the first results, so it watches the update under test.
        const QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ModelEvents events(model);

        model.setResults(resultsOf(each.after));

        EXPECT_EQ(events.events, each.events);
        QStringList expected;
        for (const QString& row : each.after) {
            // A plain "a" is widened to "a=a", the form in which the rows are read back.
            expected.append(row.contains(u'=') ? row : row + u'=' + row);
        }
        EXPECT_EQ(rowsOf(model), expected);
        // Equality here means the signals were enough by themselves; matching rows in the model
        // alone would not show that.
        EXPECT_EQ(events.followed, expected);
    }
}

// A new order of most of the rows leaves no place to keep: the model resets rather than move each.
TEST(SearchResultsModelTest, ResetsForANewOrderOfMostRows) {
    QStringList ascending;
    QStringList descending;
    for (int number = 0; number < 300; ++number) {
        // The number is padded to three digits, giving t000 to t299, and prepending each one
        // builds the reverse order.
        ascending.append(QStringLiteral("t%1").arg(number, 3, 10, QLatin1Char('0')));
        descending.prepend(ascending.back());
    }
    SearchResultsModel model;
    model.setResults(resultsOf(ascending));
    ModelEvents events(model);

    model.setResults(resultsOf(descending));

    EXPECT_EQ(events.events, QStringList{QStringLiteral("reset")});
    EXPECT_EQ(events.followed, rowsOf(model));
    EXPECT_EQ(rowOf(model, 0), QStringLiteral("t299=t299"));
}

}  // namespace
}  // namespace quorla::ui
