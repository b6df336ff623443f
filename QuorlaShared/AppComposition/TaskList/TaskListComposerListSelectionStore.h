// The list that the composer adds to while Today is shown, remembered per workspace.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QObject>

#include "AppComposition/TaskList/TaskListComposerListSelectionPersistence.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::app_composition {

// Main thread only; one for the process. Choices made in this run are kept in `selections`, and
// every choice is also written to the persistence, whose value answers for a workspace this run
// has not chosen for yet. Nothing is read when built and nothing is ever removed.
class TaskListComposerListSelectionStore final : public QObject {
    Q_OBJECT

public:
    static constexpr std::string_view storageKeyPrefix = "quorla.composer.today.list.";
    // Posted on the default notification centre when a choice changes.
    static constexpr std::string_view didChangeNotification = "Quorla.TodayComposerListDidChange";

    explicit TaskListComposerListSelectionStore(
        std::unique_ptr<TaskListComposerListSelectionPersistence> persistence,
        QObject* parent = nullptr);
    ~TaskListComposerListSelectionStore() override;

    [[nodiscard]] static std::string storageKey(const domain::WorkspaceId& workspaceID);

    // The choices made in this run; `selectionsChanged` fires when one is added or replaced.
    [[nodiscard]] const std::unordered_map<domain::WorkspaceId, domain::ListId>& selections()
        const {
        return selections_;
    }
    // This run's choice for the workspace, else the stored one; none without either. A stored
    // value is not copied into `selections`.
    [[nodiscard]] std::optional<domain::ListId> rememberedListID(
        const domain::WorkspaceId& workspaceID) const;
    // Records the choice in memory and in the persistence, also when it is the remembered one, and
    // posts `didChangeNotification` only when it differs. The list is not checked.
    void select(const domain::ListId& listID, const domain::WorkspaceId& workspaceID);

Q_SIGNALS:
    void selectionsChanged();

private:
    std::unique_ptr<TaskListComposerListSelectionPersistence> persistence_;
    std::unordered_map<domain::WorkspaceId, domain::ListId> selections_;
};

}  // namespace quorla::app_composition
