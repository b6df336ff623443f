/*
 * Works out when the profile page shows from the inputs QML writes. Each input setter drops an
 * unchanged value, stores a new one and emits its signal before any call to `setProfilePresented`,
 * so handlers of the input's signal run before the page moves. The optionals separate a first
 * write from later ones.
 */
#include "UI/Workspace/NewWorkspaceScreenModel.h"

#include <string>

#include <QString>

#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {

NewWorkspaceScreenModel::NewWorkspaceScreenModel(QObject* parent) : QObject(parent) {}

QVariantMap NewWorkspaceScreenModel::texts(l10n::AppLocale locale) {
    namespace texts = l10n::WorkspaceSharing;
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    return {
        {QStringLiteral("newTitle"), text(texts::newTitle(locale))},
        {QStringLiteral("createTitle"), text(texts::createTitle(locale))},
        {QStringLiteral("createDescription"), text(texts::createDescription(locale))},
        {QStringLiteral("ensurePersonal"), text(texts::ensurePersonalLabel(locale))},
        {QStringLiteral("createShared"), text(texts::createSharedLabel(locale))},
        {QStringLiteral("nameLabel"), text(texts::nameLabel(locale))},
        {QStringLiteral("profileHeading"), text(texts::profileHeading(locale))},
    };
}

void NewWorkspaceScreenModel::setHasProfileError(bool hasError) {
    // An unset optional equals neither true nor false, so a first write of false is stored and
    // signalled although the getter already returned false.
    if (hasProfileError_ == hasError) {
        return;
    }
    hasProfileError_ = hasError;
    Q_EMIT hasProfileErrorChanged();
    // The first value is the first `profilePresented`, which starts false; later a true one
    // pushes and a false one leaves the page where it is.
    if (hasError) {
        setProfilePresented(true);
    }
}

void NewWorkspaceScreenModel::setProfileValidationRevision(qint64 revision) {
    if (profileValidationRevision_ == revision) {
        return;
    }
    // Has to be read before the assignment below, which fills the optional. With an error present,
    // a first revision of 5 is only recorded; a later 6 pushes the page, even if the user had gone
    // back from it.
    const bool initial = !profileValidationRevision_.has_value();
    profileValidationRevision_ = revision;
    Q_EMIT profileValidationRevisionChanged();
    if (!initial && hasProfileError()) {
        setProfilePresented(true);
    }
}

void NewWorkspaceScreenModel::setNameValidationRevision(qint64 revision) {
    if (nameValidationRevision_ == revision) {
        return;
    }
    const bool initial = !nameValidationRevision_.has_value();
    nameValidationRevision_ = revision;
    Q_EMIT nameValidationRevisionChanged();
    // Looks at the flag as it is at this moment, so the flag must be written before the revision.
    // If the revision goes from 3 to 4 while the flag is still false, the page stays, and turning
    // the flag true afterwards does not pop it.
    if (!initial && nameErrorPresent_) {
        setProfilePresented(false);
    }
}

void NewWorkspaceScreenModel::setNameErrorPresent(bool present) {
    if (present == nameErrorPresent_) {
        return;
    }
    nameErrorPresent_ = present;
    Q_EMIT nameErrorPresentChanged();
}

void NewWorkspaceScreenModel::setProfilePresented(bool presented) {
    if (presented == profilePresented_) {
        return;
    }
    profilePresented_ = presented;
    Q_EMIT profilePresentedChanged();
}

}  // namespace quorla::ui
