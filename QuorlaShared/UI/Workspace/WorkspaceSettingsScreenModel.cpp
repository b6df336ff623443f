/*
 * Keeps the settings screen's sheet and removal confirmation in step with the values written into
 * it. Each input setter stores its value through settingsInputChanged, emits its change signal,
 * and only then may move the sheet. Sheet changes go through setProfilePresented and confirmation
 * changes through setRemovalPresented, so unchanged flags emit nothing. A removal runs from
 * requestRemoval, which stores the row, to confirmRemoval, which needs it.
 */
#include "UI/Workspace/WorkspaceSettingsScreenModel.h"

namespace quorla::ui {

namespace {

// A first write is the initial value; later ones are changes.
template <class T>
bool settingsInputChanged(std::optional<T>& field, T value, bool& initial) {
    // An empty optional differs from every value, so a first write of false or 0 still stores and
    // signals.
    if (field == value) {
        return false;
    }
    initial = !field.has_value();
    field = value;
    return true;
}

}  // namespace

WorkspaceSettingsScreenModel::WorkspaceSettingsScreenModel(QObject* parent) : QObject(parent) {}

void WorkspaceSettingsScreenModel::setHasProfileError(bool hasError) {
    bool initial = false;
    if (!settingsInputChanged(hasProfileError_, hasError, initial)) {
        return;
    }
    Q_EMIT hasProfileErrorChanged();
    // The first value is the sheet's first state; later only a rise shows it.
    if (hasError) {
        setProfilePresented(true);
    }
}

void WorkspaceSettingsScreenModel::setProfileValidationRevision(qint64 revision) {
    bool initial = false;
    if (!settingsInputChanged(profileValidationRevision_, revision, initial)) {
        return;
    }
    Q_EMIT profileValidationRevisionChanged();
    // Any different revision counts, even a lower one: with the error still set and the sheet
    // closed, going from 3 to 4 opens it again.
    if (!initial && hasProfileError()) {
        setProfilePresented(true);
    }
}

void WorkspaceSettingsScreenModel::setProfileSaveRevision(qint64 revision) {
    bool initial = false;
    if (!settingsInputChanged(profileSaveRevision_, revision, initial)) {
        return;
    }
    Q_EMIT profileSaveRevisionChanged();
    if (!initial) {
        setProfilePresented(false);
    }
}

void WorkspaceSettingsScreenModel::setProfilePresented(bool presented) {
    if (presented == profilePresented_) {
        return;
    }
    profilePresented_ = presented;
    Q_EMIT profilePresentedChanged();
    if (!presented) {
        Q_EMIT profileDismissed();
    }
}

QVariant WorkspaceSettingsScreenModel::memberToRemoveValue() const {
    return memberToRemove_ ? QVariant::fromValue(*memberToRemove_) : QVariant();
}

void WorkspaceSettingsScreenModel::requestRemoval(const QVariant& row) {
    if (!row.canConvert<WorkspaceMemberRow>()) {
        return;
    }
    const auto member = row.value<WorkspaceMemberRow>();
    // Asking again for the same member emits no member change but still shows the confirmation.
    if (memberToRemove_ != member) {
        memberToRemove_ = member;
        Q_EMIT memberToRemoveChanged();
    }
    setRemovalPresented(true);
}

void WorkspaceSettingsScreenModel::dismissRemoval() {
    setRemovalPresented(false);
}

void WorkspaceSettingsScreenModel::confirmRemoval(const QVariant& actions) {
    if (!removalPresented_ || !memberToRemove_) {
        return;
    }
    // Hiding comes first, so a second confirm stops at the check above; the member stays stored
    // for the call below.
    setRemovalPresented(false);
    actions.value<WorkspaceSettingsActions>().startRemoveMember(memberToRemove_->id());
}

void WorkspaceSettingsScreenModel::setRemovalPresented(bool presented) {
    if (presented == removalPresented_) {
        return;
    }
    removalPresented_ = presented;
    Q_EMIT removalPresentedChanged();
}

}  // namespace quorla::ui
