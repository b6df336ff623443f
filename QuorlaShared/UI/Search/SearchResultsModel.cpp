#include "UI/Search/SearchResultsModel.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

#include <QString>

#include "UI/Search/SearchCopy.h"
#include "UI/Search/SearchIdentifiers.h"

namespace quorla::ui {

SearchResultsModel::SearchResultsModel(QObject* parent) : QAbstractListModel(parent) {}

void SearchResultsModel::setResults(std::vector<app_logic::TaskSearchResult> results) {
    if (results == results_) {
        return;
    }
    // Rows coming into an empty model are laid out at once by a reset.
    const bool keepsShownRows =
        !results_.empty() && results.size() >= results_.size() &&
        std::ranges::equal(results_, std::span(results).first(results_.size()),
                           [](const auto& one, const auto& other) { return one.id == other.id; });
    if (!keepsShownRows) {
        beginResetModel();
        results_ = std::move(results);
        endResetModel();
        return;
    }
    const std::size_t shown = results_.size();
    for (std::size_t index = 0; index < shown; ++index) {
        if (results[index] != results_[index]) {
            results_[index] = results[index];
            const QModelIndex changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
    }
    if (results.size() > shown) {
        beginInsertRows({}, static_cast<int>(shown), static_cast<int>(results.size()) - 1);
        results_.insert(results_.end(), std::make_move_iterator(results.begin() + shown),
                        std::make_move_iterator(results.end()));
        endInsertRows();
    }
}

void SearchResultsModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    if (!results_.empty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(results_.size()) - 1),
                           {DescriptionRole});
    }
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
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
