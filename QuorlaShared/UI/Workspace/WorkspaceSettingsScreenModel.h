// The workspace settings screen's own state: the profile sheet and the pending removal.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "UI/Workspace/WorkspaceMemberRow.h"
#include "UI/Workspace/WorkspaceSettingsActions.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {

// One per screen, made with it. The first value written of each input is the initial one and
// moves nothing, except that the first `hasProfileError` is the first `profilePresented`. Later:
// a new `profileSaveRevision` hides the sheet, `hasProfileError` turning true shows it, and a new
// `profileValidationRevision` shows it while `hasProfileError` holds. Every change of
// `profilePresented` from true to false, whoever makes it, is one `profileDismissed`. A value
// written again unchanged does nothing. Main thread only.
class WorkspaceSettingsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasProfileError READ hasProfileError WRITE setHasProfileError NOTIFY
                   hasProfileErrorChanged)
    Q_PROPERTY(qint64 profileValidationRevision READ profileValidationRevision WRITE
                   setProfileValidationRevision NOTIFY profileValidationRevisionChanged)
    Q_PROPERTY(qint64 profileSaveRevision READ profileSaveRevision WRITE setProfileSaveRevision
                   NOTIFY profileSaveRevisionChanged)
    Q_PROPERTY(bool profilePresented READ profilePresented WRITE setProfilePresented NOTIFY
                   profilePresentedChanged)
    // A workspaceMemberRow, or undefined before the first request.
    Q_PROPERTY(QVariant memberToRemove READ memberToRemoveValue NOTIFY memberToRemoveChanged)
    Q_PROPERTY(bool removalPresented READ removalPresented NOTIFY removalPresentedChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputSubmission* nameSubmission READ nameSubmission CONSTANT)

public:
    explicit WorkspaceSettingsScreenModel(QObject* parent = nullptr);

    [[nodiscard]] bool hasProfileError() const { return hasProfileError_.value_or(false); }
    void setHasProfileError(bool hasError);
    [[nodiscard]] qint64 profileValidationRevision() const {
        return profileValidationRevision_.value_or(0);
    }
    void setProfileValidationRevision(qint64 revision);
    [[nodiscard]] qint64 profileSaveRevision() const { return profileSaveRevision_.value_or(0); }
    void setProfileSaveRevision(qint64 revision);
    [[nodiscard]] bool profilePresented() const { return profilePresented_; }
    // The profile row and menu item (true), the close button and the sheet's own closing (false).
    void setProfilePresented(bool presented);
    [[nodiscard]] const std::optional<WorkspaceMemberRow>& memberToRemove() const {
        return memberToRemove_;
    }
    [[nodiscard]] QVariant memberToRemoveValue() const;
    [[nodiscard]] bool removalPresented() const { return removalPresented_; }
    // The name field's submission, made with the screen.
    [[nodiscard]] uikit_text::TextInputSubmission* nameSubmission() { return &nameSubmission_; }

    // The removal menu item: `row` (a workspaceMemberRow) is the member to remove, and the
    // confirmation shows; anything else is ignored.
    Q_INVOKABLE void requestRemoval(const QVariant& row);
    // The confirmation went without removing; the member stays chosen until the next request.
    Q_INVOKABLE void dismissRemoval();
    // While the confirmation shows, starts `onRemoveMember` of `actions` (workspaceSettingsActions)
    // with the chosen member's identifier and hides the confirmation at once.
    Q_INVOKABLE void confirmRemoval(const QVariant& actions);
Q_SIGNALS:
    void hasProfileErrorChanged();
    void profileValidationRevisionChanged();
    void profileSaveRevisionChanged();
    void profilePresentedChanged();
    void profileDismissed();
    void memberToRemoveChanged();
    void removalPresentedChanged();

private:
    void setRemovalPresented(bool presented);

    std::optional<bool> hasProfileError_;
    std::optional<qint64> profileValidationRevision_;
    std::optional<qint64> profileSaveRevision_;
    bool profilePresented_ = false;
    std::optional<WorkspaceMemberRow> memberToRemove_;
    bool removalPresented_ = false;
    uikit_text::TextInputSubmission nameSubmission_;
};

}  // namespace quorla::ui
