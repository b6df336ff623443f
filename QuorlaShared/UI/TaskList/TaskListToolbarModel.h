// What the task list's toolbar shows of the screen's inputs, and where its entries lead.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/TaskList/TaskListScreenValues.h"

namespace quorla::ui {

// Follows `screen`'s inputs; signals fire only on a real change. The management entries navigate
// on the next turn of the loop, after the menu has finished with the click; the rest at once.
// Main thread only.
//
//     TaskListToolbarModel { screen: host.screen }
class TaskListToolbarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        quorla::ui::TaskListScreenModel* screen READ screen WRITE setScreen NOTIFY screenChanged)
    // The label of the first selected workspace; undefined without one.
    Q_PROPERTY(QVariant selectedLabel READ selectedLabel NOTIFY workspacesChanged)
    // {id, label, selected, identifier} for each workspace, in menu order.
    Q_PROPERTY(QVariantList workspaces READ workspaces NOTIFY workspacesChanged)
    Q_PROPERTY(bool hasUnreadAnnouncements READ hasUnreadAnnouncements NOTIFY
                   hasUnreadAnnouncementsChanged)

public:
    explicit TaskListToolbarModel(QObject* parent = nullptr);

    [[nodiscard]] TaskListScreenModel* screen() const { return screen_; }
    void setScreen(TaskListScreenModel* screen);
    [[nodiscard]] QVariant selectedLabel() const;
    [[nodiscard]] QVariantList workspaces() const;
    [[nodiscard]] bool hasUnreadAnnouncements() const { return hasUnread_; }

    Q_INVOKABLE void selectWorkspace(const QString& workspaceID);
    Q_INVOKABLE void openWorkspaceSettings();
    Q_INVOKABLE void openNewWorkspace();
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void screenChanged();
    void workspacesChanged();
    void hasUnreadAnnouncementsChanged();

private:
    void follow();
    void navigate(const app_logic::Route& route) const;
    void navigateLater(app_logic::Route route) const;

    QPointer<TaskListScreenModel> screen_;
    QMetaObject::Connection inputs_;
    std::vector<TaskListChoice> workspaces_;
    bool hasUnread_ = false;
};

}  // namespace quorla::ui
