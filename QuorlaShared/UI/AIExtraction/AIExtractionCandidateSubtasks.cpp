/*
 * Mirrors a list of texts into a flat list model with the smallest signals that fit, so views keep
 * their rows. follow takes the new texts, and setLook takes the locale and colours that data uses
 * to build each row's input on demand. Both compare with the held state first, so repeating a call
 * with equal values signals nothing.
 */
#include "UI/AIExtraction/AIExtractionCandidateSubtasks.h"

#include <algorithm>
#include <cstddef>

#include <QString>

#include "UI/AIExtraction/AIExtractionCandidateEditorInputs.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {

AIExtractionCandidateSubtasks::AIExtractionCandidateSubtasks(QObject* parent)
    : QAbstractListModel(parent) {}

// Compares by position, not by identity: going from {a, b, c} to {a, c} rewrites row 1 to c and
// removes row 2. Texts are settled before the row count changes, so those signals still refer to
// existing rows.
void AIExtractionCandidateSubtasks::follow(const std::vector<std::string>& subtasks) {
    const std::size_t kept = std::min(subtasks_.size(), subtasks.size());
    for (std::size_t position = 0; position < kept; ++position) {
        if (subtasks_[position] != subtasks[position]) {
            subtasks_[position] = subtasks[position];
            const QModelIndex changed = index(static_cast<int>(position));
            Q_EMIT dataChanged(changed, changed, {textRole});
        }
    }
    if (subtasks.size() > kept) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(subtasks.size()) - 1);
        // The kept rows already equal the new ones here, so assigning the whole list only adds the
        // tail announced above.
        subtasks_ = subtasks;
        endInsertRows();
    } else if (subtasks_.size() > kept) {
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(subtasks_.size()) - 1);
        subtasks_.resize(kept);
        endRemoveRows();
    }
}

void AIExtractionCandidateSubtasks::setLook(l10n::AppLocale locale,
                                            const design_tokens::ThemeColors& colors) {
    if (locale == locale_ && colors == colors_) {
        return;
    }
    locale_ = locale;
    colors_ = colors;
    // An empty list has no first or last index to signal; rows inserted later read the new look
    // through data.
    if (!subtasks_.empty()) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {configurationRole});
    }
}

int AIExtractionCandidateSubtasks::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(subtasks_.size());
}

QVariant AIExtractionCandidateSubtasks::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto position = static_cast<std::size_t>(index.row());
    switch (role) {
        case textRole:
            return QString::fromStdString(subtasks_[position]);
        case configurationRole:
            return QVariant::fromValue(uikit_text::TextInputConfigurationValue(
                AIExtractionCandidateEditorInputs::subtask(index.row(), locale_, colors_)));
        default:
            return {};
    }
}

QHash<int, QByteArray> AIExtractionCandidateSubtasks::roleNames() const {
    return {{textRole, "text"}, {configurationRole, "configuration"}};
}

}  // namespace quorla::ui
