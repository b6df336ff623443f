// The member profile editor's inputs and actions over a workspace sharing store.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Workspace/MembershipAvatarValue.h"
#include "UI/Workspace/WorkspaceProfileActions.h"

namespace quorla::app_composition {
class WorkspaceSharingStore;
}

namespace quorla::ui {

// Made by the host over its store, which must outlive it. Every value is the store's as it is
// now, `changed` following each of the store's changes; the display-name message is the sharing
// text of the store's feedback in `locale`. The actions are the store's profile commands: the
// image is allowed when the store can pick one, the save is its profile save. Main thread only.
class WorkspaceProfileStoreBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A host binds its own store.")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QVariant displayNameError READ displayNameError NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool imageSelectionInProgress READ imageSelectionInProgress NOTIFY changed)
    Q_PROPERTY(quorla::ui::MembershipAvatarValue avatar READ avatar NOTIFY changed)
    Q_PROPERTY(bool imageSelected READ imageSelected NOTIFY changed)
    Q_PROPERTY(QString emoji READ emoji NOTIFY changed)
    Q_PROPERTY(QStringList emojiCandidates READ emojiCandidates NOTIFY changed)
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)
    Q_PROPERTY(QVariant draftImageData READ draftImageData NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceProfileActions actions READ actions CONSTANT)

public:
    explicit WorkspaceProfileStoreBinding(app_composition::WorkspaceSharingStore& store,
                                          QObject* parent = nullptr);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] QString displayName() const;
    // Undefined without feedback.
    [[nodiscard]] QVariant displayNameError() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool imageSelectionInProgress() const;
    [[nodiscard]] MembershipAvatarValue avatar() const;
    [[nodiscard]] bool imageSelected() const;
    [[nodiscard]] QString emoji() const;
    [[nodiscard]] QStringList emojiCandidates() const;
    [[nodiscard]] bool saveDisabled() const;
    // The picked bytes not yet sent, else undefined.
    [[nodiscard]] QVariant draftImageData() const;
    [[nodiscard]] const WorkspaceProfileActions& actions() const { return actions_; }

    // The editor's edits of its two-way inputs.
    Q_INVOKABLE void writeDisplayName(const QString& text) const;
    Q_INVOKABLE void writeImageSelectionInProgress(bool inProgress) const;

Q_SIGNALS:
    void changed();

private:
    app_composition::WorkspaceSharingStore& store_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    WorkspaceProfileActions actions_;
};

}  // namespace quorla::ui
