/*
 * Mirrors a screen's workspaces and unread mark for QML and sends the toolbar's clicks back to
 * that screen. setScreen() keeps a single connection to the screen, and each change it signals
 * runs follow(), which compares the inputs with the cached copies. Clicks look up the screen's
 * callbacks at that moment and do nothing without a screen.
 */
#include "UI/TaskList/TaskListToolbarModel.h"

#include <utility>

#include <QVariantMap>

#include "UI/Identifiers/TaskListIdentifiers.h"

namespace quorla::ui {

TaskListToolbarModel::TaskListToolbarModel(QObject* parent) : QObject(parent) {}

void TaskListToolbarModel::setScreen(TaskListScreenModel* screen) {
    if (screen_ == screen) {
        return;
    }
    // Without this the former screen would go on triggering follow(). On the first call the
    // connection is still empty and disconnecting it has no effect.
    disconnect(inputs_);
    screen_ = screen;
    if (screen_) {
        inputs_ = connect(screen_, &TaskListScreenModel::chromeChanged, this,
                          &TaskListToolbarModel::follow);
    }
    Q_EMIT screenChanged();
    // The new screen's inputs are read at once, as chromeChanged only tells of later changes.
    follow();
}

// Without a screen the inputs read as no workspaces and nothing unread, so clearing the screen
// empties the toolbar. Each field is stored before its signal, so a handler reads the new value.
void TaskListToolbarModel::follow() {
    std::vector<TaskListChoice> workspaces =
        screen_ ? screen_->inputs().workspaces : std::vector<TaskListChoice>{};
    const bool hasUnread = screen_ && screen_->inputs().hasUnreadAnnouncements;
    if (workspaces != workspaces_) {
        workspaces_ = std::move(workspaces);
        Q_EMIT workspacesChanged();
    }
    if (hasUnread != hasUnread_) {
        hasUnread_ = hasUnread;
        Q_EMIT hasUnreadAnnouncementsChanged();
    }
}

QVariant TaskListToolbarModel::selectedLabel() const {
    for (const TaskListChoice& workspace : workspaces_) {
        if (workspace.selected) {
            return QString::fromStdString(workspace.label);
        }
    }
    // An invalid variant, not "", keeps "nothing selected" apart from a workspace with an empty
    // label.
    return {};
}

QVariantList TaskListToolbarModel::workspaces() const {
    QVariantList entries;
    for (const TaskListChoice& workspace : workspaces_) {
        entries.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(workspace.id)},
            {QStringLiteral("label"), QString::fromStdString(workspace.label)},
            {QStringLiteral("selected"), workspace.selected},
            {QStringLiteral("identifier"),
             QString::fromStdString(TaskListIdentifiers::workspaceChoice(workspace.id))},
        });
    }
    return entries;
}

// The cached selection is not touched here: the mark moves only when the screen's inputs change
// and follow() picks them up.
void TaskListToolbarModel::selectWorkspace(const QString& workspaceID) {
    if (screen_ && screen_->inputs().onSelectWorkspace) {
        screen_->inputs().onSelectWorkspace(workspaceID.toStdString());
    }
}

void TaskListToolbarModel::openWorkspaceSettings() {
    navigateLater(app_logic::WorkspaceSettingsRoute{});
}

void TaskListToolbarModel::openNewWorkspace() {
    navigateLater(app_logic::WorkspaceNewRoute{});
}

void TaskListToolbarModel::openSearch() {
    navigate(app_logic::SearchRoute{});
}

void TaskListToolbarModel::openSettings() {
    navigate(app_logic::SettingsRoute{});
}

void TaskListToolbarModel::navigate(const app_logic::Route& route) const {
    if (screen_ && screen_->inputs().onNavigate) {
        screen_->inputs().onNavigate(route);
    }
}

// Takes the route by value so it can be moved into the deferred call instead of referring to the
// caller's temporary.
void TaskListToolbarModel::navigateLater(app_logic::Route route) const {
    if (screen_) {
        screen_->navigateAfterEvent(std::move(route));
    }
}

}  // namespace quorla::ui
