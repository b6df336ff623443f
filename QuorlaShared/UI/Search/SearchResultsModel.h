// The search results for QML, keyed by task identifier.
#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>

#include "AppLogic/TaskList/TaskSearch.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// New results are applied to the rows shown as removals, moves, insertions and changes in place
// (matched by task identifier), so the view keeps its rows and its place; results into an empty
// model, results that repeat a task and a new order of most of the rows reset it. Descriptions
// follow the locale.
class SearchResultsModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        DescriptionRole,
        IdentifierRole,
        TaskIdRole,
        ListIdRole,
    };

    explicit SearchResultsModel(QObject* parent = nullptr);

    void setResults(std::vector<app_logic::TaskSearchResult> results);
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<app_logic::TaskSearchResult> results_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
};

}  // namespace quorla::ui
