/*
 * Keeps three independent values, each behind a setter that ignores an equal value, so writing
 * back what was just heard cannot loop.
 */
#include "UI/ShareTaskScreen/ShareTaskBindings.h"

#include <utility>

namespace quorla::ui {

ShareTaskBindings::ShareTaskBindings(QObject* parent) : QObject(parent) {}

void ShareTaskBindings::setDraft(app_logic::AIExtractionDraft draft) {
    if (draft == draft_) {
        return;
    }
    // Stored before the signal, so a directly connected slot already reads the new draft.
    draft_ = std::move(draft);
    Q_EMIT draftChanged();
}

void ShareTaskBindings::setWorkspaceID(std::optional<domain::WorkspaceId> workspaceID) {
    if (workspaceID == workspaceID_) {
        return;
    }
    workspaceID_ = std::move(workspaceID);
    Q_EMIT workspaceIDChanged();
}

void ShareTaskBindings::setListID(std::optional<domain::ListId> listID) {
    if (listID == listID_) {
        return;
    }
    listID_ = std::move(listID);
    Q_EMIT listIDChanged();
}

}  // namespace quorla::ui
