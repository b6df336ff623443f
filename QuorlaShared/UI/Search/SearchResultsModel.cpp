/*
 * Serves search results to a view as a flat list and turns a new result set into small row
 * changes. setResults() works in two phases: keyed steps first bring the old rows into the new
 * order, then the new values replace them and the rows that differ are announced. Since a view may
 * read data() at each signal, results_ has to match the announced rows whenever an end call
 * returns. Descriptions are built on reading, so a new locale needs only a signal.
 */
#include "UI/Search/SearchResultsModel.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "UI/Components/KeyedRowSteps.h"
#include "UI/Search/SearchCopy.h"
#include "UI/Search/SearchIdentifiers.h"

namespace quorla::ui {
namespace {

// Beyond this many moved rows, most of the list is in a new order: a reset costs the view less
// than the moves, and there is no place left to keep.
constexpr std::size_t kMostMovedRows = 100;

// Only ids go into the step computation, so a task whose title or note changed keeps its row and
// is reported as changed data.
std::vector<std::string> identifiers(const std::vector<app_logic::TaskSearchResult>& results) {
    std::vector<std::string> ids;
    ids.reserve(results.size());
    for (const auto& result : results) {
        ids.push_back(result.id);
    }
    return ids;
}

}  // namespace

SearchResultsModel::SearchResultsModel(QObject* parent) : QAbstractListModel(parent) {}

void SearchResultsModel::setResults(std::vector<app_logic::TaskSearchResult> results) {
    if (results == results_) {
        return;
    }
    // Rows coming into an empty model are laid out at once by a reset.
    const auto steps = results_.empty() ? std::nullopt
                                        : keyedRowSteps(identifiers(results_), identifiers(results),
                                                        kMostMovedRows);
    // The assignment must lie between the begin and end calls, which tell the view to forget its
    // old rows and read the new ones.
    if (!steps) {
        beginResetModel();
        results_ = std::move(results);
        endResetModel();
        return;
    }
    // Steps are applied in sequence, and each one's indices refer to the list as the earlier steps
    // left it. Reordering them would hit the wrong rows.
    for (const KeyedRowStep& step : *steps) {
        const auto first = static_cast<std::ptrdiff_t>(step.first);
        const auto count = static_cast<std::ptrdiff_t>(step.count);
        switch (step.kind) {
            case KeyedRowStep::Kind::remove:
                // Qt takes an inclusive last row, erase a half-open range: removing 2 rows from
                // row 3 announces 3 to 4 and erases 3 up to 5.
                beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count) - 1);
                results_.erase(results_.begin() + first, results_.begin() + first + count);
                endRemoveRows();
                break;
            case KeyedRowStep::Kind::move: {
                // Qt counts the destination before the row leaves, as the row to insert in front
                // of. It refuses first and first + 1, which would move nothing, so a step must not
                // name them.
                beginMoveRows({}, static_cast<int>(first), static_cast<int>(first), {},
                              static_cast<int>(step.destination));
                auto moving = std::move(results_[step.first]);
                results_.erase(results_.begin() + first);
                // Erasing shifts the later rows up by one. Moving row 1 in front of row 4
                // therefore inserts at 3, while moving row 4 in front of row 1 inserts at 1.
                const std::size_t landing =
                    step.first < step.destination ? step.destination - 1 : step.destination;
                results_.insert(results_.begin() + static_cast<std::ptrdiff_t>(landing),
                                std::move(moving));
                endMoveRows();
                break;
            }
            case KeyedRowStep::Kind::insert: {
                // The rows are copied, not moved out, because results is still compared and taken
                // over below.
                const auto from = results.begin() + static_cast<std::ptrdiff_t>(step.from);
                beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count) - 1);
                results_.insert(results_.begin() + first, from, from + count);
                endInsertRows();
                break;
            }
        }
    }
    // Every row is in its new place: runs of changed ones are told once their values are in.
    std::vector<std::pair<std::size_t, std::size_t>> changed;
    // Relies on the steps having made both lists equally long. Runs are half-open pairs: changes
    // in rows 2, 3 and 5 give (2, 4) and (5, 6), announced as rows 2 to 3 and row 5.
    for (std::size_t at = 0; at < results.size(); ++at) {
        if (results_[at] == results[at]) {
            continue;
        }
        if (!changed.empty() && changed.back().second == at) {
            changed.back().second = at + 1;
        } else {
            changed.emplace_back(at, at + 1);
        }
    }
    results_ = std::move(results);
    for (const auto& [first, end] : changed) {
        Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(end) - 1));
    }
}

void SearchResultsModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // An empty model has no last row to name: the index would be -1. Of the roles, only the
    // description depends on the locale.
    if (!results_.empty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(results_.size()) - 1),
                           {DescriptionRole});
    }
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a row, given as a valid parent, has no children.
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
    // Rejects an invalid index, one of another model and one out of range, which keeps the row
    // access below within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const auto& result = results_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case TitleRole:
            return QString::fromStdString(result.title);
        case DescriptionRole:
            return QString::fromStdString(SearchCopy::description(result, locale_));
        case IdentifierRole:
            return QString::fromStdString(SearchIdentifiers::taskRow(result.id));
        case TaskIdRole:
            return QString::fromStdString(result.id);
        case ListIdRole:
            return QString::fromStdString(result.listId);
        default:
            return {};
    }
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const {
    return {
        {TitleRole, "title"},   {DescriptionRole, "description"}, {IdentifierRole, "identifier"},
        {TaskIdRole, "taskId"}, {ListIdRole, "listId"},
    };
}

}  // namespace quorla::ui
