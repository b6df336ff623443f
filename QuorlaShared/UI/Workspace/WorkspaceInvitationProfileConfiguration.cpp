/*
 * Reads the optional name input for QML and passes edits back through its callback, giving empty
 * results when there is no such input.
 */
#include "UI/Workspace/WorkspaceInvitationProfileConfiguration.h"

namespace quorla::ui {

QString WorkspaceInvitationProfileConfiguration::nameText() const {
    return nameInput.required ? nameInput.required->text : QString();
}

QVariant WorkspaceInvitationProfileConfiguration::nameError() const {
    if (!nameInput.required || !nameInput.required->error) {
        return {};
    }
    return *nameInput.required->error;
}

void WorkspaceInvitationProfileConfiguration::writeName(const QString& text) const {
    // The callback is tested too, as calling an empty std::function throws.
    if (nameInput.required && nameInput.required->textWritten) {
        nameInput.required->textWritten(text);
    }
}

}  // namespace quorla::ui
