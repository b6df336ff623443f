// The new-workspace screen's own state: whether the profile page is pushed, and the last values
// of the inputs it reacts to.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {

// One per screen, made with it; the invitation join screen uses it too, without a name field. The
// first value written of each input is the initial one and moves nothing, except that the first
// `hasProfileError` is the first `profilePresented`. Later: `hasProfileError` turning true, or a
// new `profileValidationRevision` while it is true, pushes the profile page; a new
// `nameValidationRevision` while `nameErrorPresent` pops it. A value written again unchanged does
// nothing. Main thread only.
class NewWorkspaceScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasProfileError READ hasProfileError WRITE setHasProfileError NOTIFY
                   hasProfileErrorChanged)
    Q_PROPERTY(qint64 profileValidationRevision READ profileValidationRevision WRITE
                   setProfileValidationRevision NOTIFY profileValidationRevisionChanged)
    Q_PROPERTY(qint64 nameValidationRevision READ nameValidationRevision WRITE
                   setNameValidationRevision NOTIFY nameValidationRevisionChanged)
    Q_PROPERTY(bool nameErrorPresent READ nameErrorPresent WRITE setNameErrorPresent NOTIFY
                   nameErrorPresentChanged)
    Q_PROPERTY(bool profilePresented READ profilePresented WRITE setProfilePresented NOTIFY
                   profilePresentedChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputSubmission* nameSubmission READ nameSubmission CONSTANT)

public:
    // The step the sheet opens on besides its choice page, and the value that pushes the create
    // page: one case, so all values are equal.
    enum class NewWorkspaceStep { Create };
    Q_ENUM(NewWorkspaceStep)

    explicit NewWorkspaceScreenModel(QObject* parent = nullptr);

    [[nodiscard]] bool hasProfileError() const { return hasProfileError_.value_or(false); }
    void setHasProfileError(bool hasError);
    [[nodiscard]] qint64 profileValidationRevision() const {
        return profileValidationRevision_.value_or(0);
    }
    void setProfileValidationRevision(qint64 revision);
    [[nodiscard]] qint64 nameValidationRevision() const {
        return nameValidationRevision_.value_or(0);
    }
    void setNameValidationRevision(qint64 revision);
    [[nodiscard]] bool nameErrorPresent() const { return nameErrorPresent_; }
    void setNameErrorPresent(bool present);
    [[nodiscard]] bool profilePresented() const { return profilePresented_; }
    // The profile row's edit and going back from the profile page.
    void setProfilePresented(bool presented);
    // The name field's submission, made with the screen.
    [[nodiscard]] uikit_text::TextInputSubmission* nameSubmission() { return &nameSubmission_; }

    // {newTitle, createTitle, createDescription, ensurePersonal, createShared, nameLabel,
    // profileHeading}.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);

Q_SIGNALS:
    void hasProfileErrorChanged();
    void profileValidationRevisionChanged();
    void nameValidationRevisionChanged();
    void nameErrorPresentChanged();
    void profilePresentedChanged();

private:
    std::optional<bool> hasProfileError_;
    std::optional<qint64> profileValidationRevision_;
    std::optional<qint64> nameValidationRevision_;
    bool nameErrorPresent_ = false;
    bool profilePresented_ = false;
    uikit_text::TextInputSubmission nameSubmission_;
};

}  // namespace quorla::ui
