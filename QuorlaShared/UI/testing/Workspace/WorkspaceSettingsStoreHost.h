// The workspace settings screen's host in tests: its inputs read from a real sharing store, its
// edits and callbacks sent to it, each callback counted first.
#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QVariant>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "UI/Navigation/RouteValue.h"
#include "UI/Workspace/WorkspaceAsyncAction.h"
#include "UI/Workspace/WorkspaceSettingsActions.h"

namespace quorla::ui::testing {

// The store must outlive the host. `changed` follows every change of the store the screen reads;
// the name error is the sharing text of the name feedback in English. Main thread only.
class WorkspaceSettingsStoreHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool compressAttachmentImages READ compressAttachmentImages NOTIFY changed)
    Q_PROPERTY(QVariant nameError READ nameError NOTIFY changed)
    Q_PROPERTY(qint64 profileValidationRevision READ profileValidationRevision NOTIFY changed)
    Q_PROPERTY(qint64 profileSaveRevision READ profileSaveRevision NOTIFY changed)
    Q_PROPERTY(bool exitInProgress READ exitInProgress NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceSettingsActions actions READ actions CONSTANT)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction leaveAction READ leaveAction CONSTANT)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction deleteAction READ deleteAction CONSTANT)

public:
    explicit WorkspaceSettingsStoreHost(app_composition::WorkspaceSharingStore& store);

    [[nodiscard]] QString name() const { return store_.name(); }
    [[nodiscard]] bool busy() const { return store_.busy(); }
    [[nodiscard]] bool compressAttachmentImages() const {
        return store_.compressAttachmentImages();
    }
    [[nodiscard]] QVariant nameError() const;
    [[nodiscard]] qint64 profileValidationRevision() const {
        return store_.profileValidationRevision();
    }
    [[nodiscard]] qint64 profileSaveRevision() const { return store_.profileSaveRevision(); }
    [[nodiscard]] bool exitInProgress() const { return store_.workspaceExitInProgress(); }
    [[nodiscard]] const WorkspaceSettingsActions& actions() const { return actions_; }
    [[nodiscard]] const WorkspaceAsyncAction& leaveAction() const { return leaveAction_; }
    [[nodiscard]] const WorkspaceAsyncAction& deleteAction() const { return deleteAction_; }

    // The screen's two-way writes and its plain callbacks.
    Q_INVOKABLE void writeName(const QString& text);
    Q_INVOKABLE void writeCompression(bool compress);
    Q_INVOKABLE void profileDismissed() { ++profileDismissals; }
    Q_INVOKABLE void navigated(const QVariant& route);

    int renames = 0;
    int invites = 0;
    std::vector<std::string> removals;
    int leaves = 0;
    int deletes = 0;
    int profileDismissals = 0;
    std::vector<RouteValue> navigations;

Q_SIGNALS:
    void changed();

private:
    app_composition::WorkspaceSharingStore& store_;
    WorkspaceSettingsActions actions_;
    WorkspaceAsyncAction leaveAction_;
    WorkspaceAsyncAction deleteAction_;
};

}  // namespace quorla::ui::testing
