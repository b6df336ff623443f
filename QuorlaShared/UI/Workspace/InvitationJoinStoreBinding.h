// The invitation join screen's inputs and its join over the sharing and preview stores.
#pragma once

#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "UI/Workspace/InvitationPreviewStateValue.h"
#include "UI/Workspace/WorkspaceAsyncAction.h"

namespace quorla::app_composition {
class InvitationPreviewStore;
class WorkspaceSharingStore;
}  // namespace quorla::app_composition

namespace quorla::ui {

// Made by the host over its stores, which must outlive it. Every value is a store's as it is now,
// `changed` following each of their changes; a profile error is any display-name feedback. The
// join accepts `token` with the draft profile. Main thread only.
class InvitationJoinStoreBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A host binds its own stores.")
    Q_PROPERTY(quorla::ui::InvitationPreviewStateValue state READ state NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool imageSelectionInProgress READ imageSelectionInProgress NOTIFY changed)
    Q_PROPERTY(bool hasProfileError READ hasProfileError NOTIFY changed)
    Q_PROPERTY(qint64 profileValidationRevision READ profileValidationRevision NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QVariant draftImageData READ draftImageData NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction joinAction READ joinAction CONSTANT)

public:
    InvitationJoinStoreBinding(app_composition::WorkspaceSharingStore& sharing,
                               app_composition::InvitationPreviewStore& preview, std::string token,
                               QObject* parent = nullptr);

    [[nodiscard]] InvitationPreviewStateValue state() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool imageSelectionInProgress() const;
    [[nodiscard]] bool hasProfileError() const;
    [[nodiscard]] qint64 profileValidationRevision() const;
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QVariant draftImageData() const;
    [[nodiscard]] const WorkspaceAsyncAction& joinAction() const { return joinAction_; }

Q_SIGNALS:
    void changed();

private:
    app_composition::WorkspaceSharingStore& sharing_;
    app_composition::InvitationPreviewStore& preview_;
    WorkspaceAsyncAction joinAction_;
};

}  // namespace quorla::ui
