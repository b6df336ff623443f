// The results list's rows: one per draft of the store, keyed by the draft's id, whose
// identifiers follow the row's position.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QStringList>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::app_composition {
class AIExtractionStore;
}

namespace quorla::ui {

// Main thread only. `refresh` re-reads the drafts: a draft gone or drafts appended move rows,
// anything else changes the rows' values in place, so a row's view stays with its draft.
class AIExtractionCandidateRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The AI extraction screen's results make their rows.")

public:
    enum Role {
        candidateID = Qt::UserRole + 1,
        rowIdentifier,
        selectionIdentifier,
        dueIdentifier,
        title,
        // What assistive technology names the row and its toggle by: the title, or a text that
        // says it has none when it is blank.
        accessibleName,
        // The first three subtasks, then "n more" when there are four or more (else "").
        subtasks,
        moreSubtasks,
        memo,
        dueLabel,
        dueScheduled,
        // The extraction's own words for the due in quotes; "" without them.
        originalDue,
        // "" when the title or memo is within its rules.
        titleMessage,
        memoMessage,
        selected,
    };

    // `now` gives the wall clock in milliseconds since 1970 for the due labels.
    AIExtractionCandidateRows(std::shared_ptr<app_composition::AIExtractionStore> store,
                              std::function<double()> now, QObject* parent = nullptr);

    void refresh(l10n::AppLocale locale);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    struct Row {
        std::int64_t id = 0;
        QString title;
        QString accessibleName;
        QStringList subtasks;
        QString moreSubtasks;
        QString memo;
        QString dueLabel;
        bool dueScheduled = false;
        QString originalDue;
        QString titleMessage;
        QString memoMessage;
        bool selected = false;

        bool operator==(const Row&) const = default;
    };

private:
    void changeValues(const std::vector<Row>& rows);

    std::shared_ptr<app_composition::AIExtractionStore> store_;
    std::function<double()> now_;
    std::vector<Row> rows_;
};

}  // namespace quorla::ui
