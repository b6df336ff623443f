/*
 * Turns the store's candidates into list rows for QML, with all wording resolved in advance.
 * refresh builds a complete new set of rows and compares identifiers with the current set to find
 * the smallest model change that fits: values only, rows added at the end, one row removed, or a
 * full reset. The narrower changes let a view keep its delegates and scroll position, which a
 * reset would discard. Rows do not follow the store on their own; they are as fresh as the last
 * refresh.
 */
#include "UI/AIExtraction/AIExtractionCandidateRows.h"

#include <utility>
#include <variant>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AIExtractionIdentifiers.h"
#include "UI/TaskList/TaskListCopy.h"

namespace quorla::ui {
namespace {

namespace rowTexts = l10n::AppShell;
constexpr qsizetype kCandidateRowShownSubtasks = 3;

QString candidateRowText(const std::string& text) {
    return QString::fromStdString(text);
}

// Emptiness is judged on the trimmed title but length on the title as it stands, so surrounding
// spaces count towards the limit. A title exactly at the limit gets no message.
QString candidateRowTitleMessage(const std::string& title, l10n::AppLocale locale) {
    if (domain::trimWhitespaceAndLineBreaks(title).empty()) {
        return candidateRowText(rowTexts::TaskDetail::titleRequiredError(locale));
    }
    if (domain::scalarCount(title) > domain::TaskLogic::TASK_TITLE_MAX_LENGTH) {
        return candidateRowText(rowTexts::TaskDetail::titleTooLongError(locale));
    }
    return {};
}

}  // namespace

AIExtractionCandidateRows::AIExtractionCandidateRows(
    std::shared_ptr<app_composition::AIExtractionStore> store, std::function<double()> now,
    QObject* parent)
    : QAbstractListModel(parent), store_(std::move(store)), now_(std::move(now)) {}

void AIExtractionCandidateRows::refresh(l10n::AppLocale locale) {
    // Time and zone are read once, so all rows of one refresh are labelled against the same
    // moment.
    const app_logic::TaskListDueEnvironment environment{
        .deviceTimeZone = store_->timeZone(),
        .locale = std::string(domain::toRawValue(locale)),
        .nowMilliseconds = now_(),
    };
    const auto translate = taskListTranslate(locale);
    std::vector<Row> rows;
    for (const auto& draft : store_->candidates()) {
        Row row;
        row.id = draft.id;
        row.title = candidateRowText(draft.title);
        // A blank title would leave a screen reader with nothing to say, so the spoken name falls
        // back to a fixed text while the visible title stays as it is.
        row.accessibleName =
            domain::trimWhitespaceAndLineBreaks(draft.title).empty()
                ? candidateRowText(rowTexts::AiExtraction::untitledAccessibilityLabel(locale))
                : row.title;
        row.memo = candidateRowText(draft.memo);
        row.titleMessage = candidateRowTitleMessage(draft.title, locale);
        row.selected = draft.selected;
        for (const auto& subtask : draft.subtasks) {
            if (row.subtasks.size() == kCandidateRowShownSubtasks) {
                break;
            }
            row.subtasks.push_back(candidateRowText(subtask));
        }
        // With five subtasks the row lists three and the text counts the remaining two; with
        // exactly three there is no such text.
        if (std::cmp_greater(draft.subtasks.size(), kCandidateRowShownSubtasks)) {
            row.moreSubtasks = candidateRowText(rowTexts::AiExtraction::moreSubtasks(
                locale,
                static_cast<std::int64_t>(draft.subtasks.size()) - kCandidateRowShownSubtasks,
                std::nullopt));
        }
        row.dueScheduled = !std::holds_alternative<domain::NoDue>(draft.due);
        // Three outcomes: a set due shows its chip text, a set due that yields no chip text shows
        // the "no due" wording, and a candidate without a due shows the invitation to add one.
        row.dueLabel =
            candidateRowText(row.dueScheduled ? app_logic::TaskListComposerLogic::formatChipWhen(
                                                    draft.due, environment, translate)
                                                    .value_or(rowTexts::AiExtraction::noDue(locale))
                                              : rowTexts::AiExtraction::addDue(locale));
        if (draft.dueText) {
            row.originalDue =
                candidateRowText(rowTexts::AiExtraction::originalDue(locale, *draft.dueText));
        }
        if (domain::scalarCount(draft.memo) > domain::TaskLogic::TASK_NOTE_MAX_LENGTH) {
            row.memoMessage = candidateRowText(rowTexts::TaskDetail::noteTooLongError(locale));
        }
        rows.push_back(std::move(row));
    }

    // Compares the first count identifiers of left with right, passing over position skip in
    // right. For right 7, 8, 9 and left 7, 9, skip 1 compares 7 with 7 and 9 with 9 and matches,
    // while skip 0 compares 7 with 8 and fails. A skip equal to the length of right leaves nothing
    // out.
    const auto sameIDs = [](const std::vector<Row>& left, const std::vector<Row>& right,
                            std::size_t count, std::size_t skip) {
        for (std::size_t index = 0, other = 0; index < count; ++index, ++other) {
            if (other == skip) {
                ++other;
            }
            if (left[index].id != right[other].id) {
                return false;
            }
        }
        return true;
    };
    const std::size_t before = rows_.size();
    const std::size_t after = rows.size();
    if (after == before && sameIDs(rows, rows_, after, before)) {
        changeValues(rows);
        return;
    }
    if (after > before && sameIDs(rows_, rows, before, after)) {
        // The last row number is inclusive: growing from two rows to five announces 2 to 4.
        beginInsertRows({}, static_cast<int>(before), static_cast<int>(after) - 1);
        // The new rows are copied, not moved, because changeValues still compares against them
        // afterwards.
        rows_.insert(rows_.end(), rows.begin() + static_cast<std::ptrdiff_t>(before), rows.end());
        endInsertRows();
        changeValues(rows);
        return;
    }
    // Only a single removal is searched for. The first gap that makes the identifiers line up is
    // the removed row.
    if (after + 1 == before) {
        for (std::size_t gone = 0; gone < before; ++gone) {
            if (sameIDs(rows, rows_, after, gone)) {
                beginRemoveRows({}, static_cast<int>(gone), static_cast<int>(gone));
                rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(gone));
                endRemoveRows();
                // The rows after it now carry the identifiers of their new positions.
                Q_EMIT dataChanged(index(static_cast<int>(gone)), index(rowCount() - 1));
                // Remaining rows may have changed their values in the same refresh as the removal.
                changeValues(rows);
                return;
            }
        }
    }
    // Covers whatever fits none of the cases above, such as a new order, a replaced candidate or
    // several removed at once.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Expects rows_ to have the same length and order of identifiers as rows, which each caller in
// refresh establishes first. Only rows that differ are written and announced, so an unchanged
// refresh emits nothing from here.
void AIExtractionCandidateRows::changeValues(const std::vector<Row>& rows) {
    for (std::size_t position = 0; position < rows.size(); ++position) {
        if (rows_[position] != rows[position]) {
            rows_[position] = rows[position];
            const QModelIndex changed = index(static_cast<int>(position));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

int AIExtractionCandidateRows::rowCount(const QModelIndex& parent) const {
    // A list has no children, so any valid parent reports zero rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant AIExtractionCandidateRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    // The identifiers below are made from the current position, not stored in the row, so
    // comparing rows cannot reveal that they changed.
    const std::int64_t position = index.row();
    switch (role) {
        case candidateID:
            // Numbers in QML's JavaScript are doubles, which hold whole numbers exactly up to
            // 2^53.
            return QVariant::fromValue(static_cast<double>(row.id));
        case rowIdentifier:
            return candidateRowText(AIExtractionIdentifiers::candidate(position));
        case selectionIdentifier:
            return candidateRowText(AIExtractionIdentifiers::selection(position));
        case dueIdentifier:
            return candidateRowText(AIExtractionIdentifiers::candidateDue(position));
        case title:
            return row.title;
        case accessibleName:
            return row.accessibleName;
        case subtasks:
            return row.subtasks;
        case moreSubtasks:
            return row.moreSubtasks;
        case memo:
            return row.memo;
        case dueLabel:
            return row.dueLabel;
        case dueScheduled:
            return row.dueScheduled;
        case originalDue:
            return row.originalDue;
        case titleMessage:
            return row.titleMessage;
        case memoMessage:
            return row.memoMessage;
        case selected:
            return row.selected;
        default:
            return {};
    }
}

// These names are what delegates bind to. A role missing here cannot be reached by name from QML,
// even if data answers it.
QHash<int, QByteArray> AIExtractionCandidateRows::roleNames() const {
    return {
        {candidateID, "candidateID"},
        {rowIdentifier, "rowIdentifier"},
        {selectionIdentifier, "selectionIdentifier"},
        {dueIdentifier, "dueIdentifier"},
        {title, "title"},
        {accessibleName, "accessibleName"},
        {subtasks, "subtasks"},
        {moreSubtasks, "moreSubtasks"},
        {memo, "memo"},
        {dueLabel, "dueLabel"},
        {dueScheduled, "dueScheduled"},
        {originalDue, "originalDue"},
        {titleMessage, "titleMessage"},
        {memoMessage, "memoMessage"},
        {selected, "selected"},
    };
}

}  // namespace quorla::ui
