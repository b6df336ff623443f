// What the share tool's host owns and the task screen edits: the draft, the chosen workspace and
// the chosen list.
#pragma once

#include <optional>

#include <QObject>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::ui {

// Each setter notifies only a change. The screen writes the draft's title, memo, due and assignees,
// the workspace (its picker) and the list (its menu); it never clears the list when the workspace
// changes, the host does what a new workspace means (it hears `workspaceIDChanged`). Main thread.
class ShareTaskBindings : public QObject {
    Q_OBJECT

public:
    explicit ShareTaskBindings(QObject* parent = nullptr);

    [[nodiscard]] const app_logic::AIExtractionDraft& draft() const { return draft_; }
    void setDraft(app_logic::AIExtractionDraft draft);
    [[nodiscard]] const std::optional<domain::WorkspaceId>& workspaceID() const {
        return workspaceID_;
    }
    void setWorkspaceID(std::optional<domain::WorkspaceId> workspaceID);
    [[nodiscard]] const std::optional<domain::ListId>& listID() const { return listID_; }
    void setListID(std::optional<domain::ListId> listID);

Q_SIGNALS:
    void draftChanged();
    void workspaceIDChanged();
    void listIDChanged();

private:
    app_logic::AIExtractionDraft draft_;
    std::optional<domain::WorkspaceId> workspaceID_;
    std::optional<domain::ListId> listID_;
};

}  // namespace quorla::ui
