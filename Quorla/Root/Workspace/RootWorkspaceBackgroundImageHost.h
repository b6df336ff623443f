// The background image row of one workspace's settings over the process's image store: a picked
// photo is stored down-scaled to the pixels of the screen that shows the row, or the stored image
// removed; the stored image is loaded while the row is shown.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageScope.h"
#include "Quorla/RootView/RootKeyedTask.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Workspace/WorkspaceBackgroundImageActions.h"

namespace quorla::app_composition {
class AccountDataStore;
class TaskListStore;
class WorkspaceBackgroundImageStore;
}  // namespace quorla::app_composition

namespace quorla::ui {
class DisplaySettingsStore;
class NoticeStore;
}  // namespace quorla::ui

namespace quorla::app {

// No screen could be found for the row.
struct PresentationContextError final : std::exception {
    enum class Case { unavailable };
    Case value = Case::unavailable;

    bool operator==(const PresentationContextError&) const = default;
    [[nodiscard]] const char* what() const noexcept override {
        return "no screen shows the background image row";
    }
};

// The longer side of a screen of `points` at `ratio` device pixels per point, truncated.
[[nodiscard]] std::int64_t backgroundImageMaximumPixelSize(QSizeF points, double ratio);

struct RootWorkspaceBackgroundImageStores {
    app_composition::TaskListStore* taskList = nullptr;
    // The task list's account data, whose changes move the scope.
    app_composition::AccountDataStore* accountData = nullptr;
    app_composition::WorkspaceBackgroundImageStore* images = nullptr;
    ui::NoticeStore* notices = nullptr;
    // Words the failure notice for the system's languages; none: the fallback.
    ui::DisplaySettingsStore* displaySettings = nullptr;
};

// Main thread only; the stores outlive it. The scope is the ready account's user and the host's
// workspace, derived again at each change; the actions keep the scope they were made with. A
// pick after the account changed or the workspace left the list is dropped silently; a removal is
// never checked. Every failed load, save or removal is one error notice.
class RootWorkspaceBackgroundImageHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the workspace settings")
    // False without a ready account: the row is not shown.
    Q_PROPERTY(bool hasScope READ hasScope NOTIFY changed)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceBackgroundImageActions actions READ actions NOTIFY changed)
    // Registered by the row, so a pick finds the row's screen.
    Q_PROPERTY(quorla::ui::UIPresentationAnchor* anchor READ anchor CONSTANT)

public:
    RootWorkspaceBackgroundImageHost(RootWorkspaceBackgroundImageStores stores,
                                     std::string workspaceID, QObject* parent = nullptr);
    ~RootWorkspaceBackgroundImageHost() override;

    [[nodiscard]] std::optional<app_logic::WorkspaceBackgroundImageScope> scope() const;
    [[nodiscard]] bool hasScope() const { return scope_.has_value(); }
    [[nodiscard]] bool hasImage() const;
    [[nodiscard]] ui::WorkspaceBackgroundImageActions actions() const { return actions_; }
    [[nodiscard]] ui::UIPresentationAnchor* anchor() { return &anchor_; }

    // The row is shown: the scope's image is loaded, again for each new scope, until it hides.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();

Q_SIGNALS:
    void changed();

private:
    void follow();
    void loadShownScope();
    void showFailure() const;
    [[nodiscard]] ui::WorkspaceBackgroundImageActions makeActions(
        const app_logic::WorkspaceBackgroundImageScope& scope);
    // The pick's checks and the screen's size, then the save.
    QCoro::Task<void> save(QByteArray image, app_logic::WorkspaceBackgroundImageScope scope);

    RootWorkspaceBackgroundImageStores stores_;
    std::string workspaceID_;
    ui::UIPresentationAnchor anchor_;
    std::optional<app_logic::WorkspaceBackgroundImageScope> scope_;
    ui::WorkspaceBackgroundImageActions actions_;
    bool shown_ = false;
    RootKeyedTask<app_logic::WorkspaceBackgroundImageScope> load_;
};

}  // namespace quorla::app
