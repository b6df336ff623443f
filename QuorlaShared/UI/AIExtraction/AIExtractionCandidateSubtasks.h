// The candidate editor's subtask rows as a list model keyed by position: row n is always the
// subtask at n, so removing one moves the texts up and drops the last row, and a row's identifiers
// never change while it lives.
#pragma once

#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QVariant>

#include "DesignTokens/Colors/ThemeColors.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// Roles "text" and "configuration" (the row's input, a textInputConfiguration). Main thread only.
class AIExtractionCandidateSubtasks : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the candidate editor's model makes its subtask rows")

public:
    enum Role { textRole = Qt::UserRole + 1, configurationRole };

    explicit AIExtractionCandidateSubtasks(QObject* parent = nullptr);

    // Rows whose text changed are told, rows beyond the shorter list inserted or removed.
    void follow(const std::vector<std::string>& subtasks);
    // Every row's input is told when the locale or the colours changed.
    void setLook(l10n::AppLocale locale, const design_tokens::ThemeColors& colors);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<std::string> subtasks_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    design_tokens::ThemeColors colors_{};
};

}  // namespace quorla::ui
