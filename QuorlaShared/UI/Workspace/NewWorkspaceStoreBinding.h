// The new-workspace screen's inputs and actions over a workspace sharing store.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "L10n/Runtime/AppLocale.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "UI/Workspace/WorkspaceAsyncAction.h"

namespace quorla::app_composition {
class WorkspaceSharingStore;
}

namespace quorla::ui {

// Made by the host over its store, which must outlive it. Every value is the store's as it is
// now, `changed` following each of its changes; the name error is the sharing text of the
// store's name feedback in `locale`, a profile error any display-name feedback. The actions are
// the store's creation and personal workspace, sent in `bootstrapLocale`. Main thread only.
class NewWorkspaceStoreBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A host binds its own store.")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool imageSelectionInProgress READ imageSelectionInProgress NOTIFY changed)
    Q_PROPERTY(QVariant nameError READ nameError NOTIFY changed)
    Q_PROPERTY(qint64 nameValidationRevision READ nameValidationRevision NOTIFY changed)
    Q_PROPERTY(bool hasProfileError READ hasProfileError NOTIFY changed)
    Q_PROPERTY(qint64 profileValidationRevision READ profileValidationRevision NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QVariant draftImageData READ draftImageData NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction createAction READ createAction CONSTANT)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction personalAction READ personalAction CONSTANT)

public:
    NewWorkspaceStoreBinding(app_composition::WorkspaceSharingStore& store,
                             rpc_contract::BootstrapLocale bootstrapLocale,
                             QObject* parent = nullptr);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] QString name() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool imageSelectionInProgress() const;
    // Undefined without feedback.
    [[nodiscard]] QVariant nameError() const;
    [[nodiscard]] qint64 nameValidationRevision() const;
    [[nodiscard]] bool hasProfileError() const;
    [[nodiscard]] qint64 profileValidationRevision() const;
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QVariant draftImageData() const;
    [[nodiscard]] const WorkspaceAsyncAction& createAction() const { return createAction_; }
    [[nodiscard]] const WorkspaceAsyncAction& personalAction() const { return personalAction_; }

    // The screen's edit of the workspace name.
    Q_INVOKABLE void writeName(const QString& text) const;

Q_SIGNALS:
    void changed();

private:
    app_composition::WorkspaceSharingStore& store_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    WorkspaceAsyncAction createAction_;
    WorkspaceAsyncAction personalAction_;
};

}  // namespace quorla::ui
