// The invitation variant of the member profile editor: what is still missing before inviting.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "UI/Workspace/WorkspaceProfileEditorLayout.h"

namespace quorla::ui {

// Main thread only.
struct WorkspaceInvitationProfileConfiguration {
    Q_GADGET
    QML_VALUE_TYPE(workspaceInvitationProfileConfiguration)
    Q_PROPERTY(bool nameRequired READ nameRequired CONSTANT)
    Q_PROPERTY(QString nameText READ nameText CONSTANT)
    // Undefined for no message.
    Q_PROPERTY(QVariant nameError READ nameError CONSTANT)
    Q_PROPERTY(bool needsProfile MEMBER needsProfile CONSTANT)
    Q_PROPERTY(bool submitDisabled MEMBER submitDisabled CONSTANT)

public:
    // The workspace name typed first, or the workspace's own (no input).
    struct NameInput {
        struct Required {
            QString text;
            std::optional<QString> error;
            // Each edit of the name, for the host to store and hand back as `text`.
            std::function<void(const QString&)> textWritten;
        };

        // None for the existing name.
        std::optional<Required> required;
    };

    NameInput nameInput;
    bool needsProfile = false;
    bool submitDisabled = false;

    WorkspaceInvitationProfileConfiguration() = default;
    WorkspaceInvitationProfileConfiguration(NameInput nameInput, bool needsProfile,
                                            bool submitDisabled)
        : nameInput(std::move(nameInput)),
          needsProfile(needsProfile),
          submitDisabled(submitDisabled) {}

    [[nodiscard]] bool nameRequired() const { return nameInput.required.has_value(); }
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QVariant nameError() const;
    [[nodiscard]] WorkspaceInvitationProfileShape shape() const {
        return {.nameRequired = nameRequired(), .needsProfile = needsProfile};
    }

    // Hands an edit of the required name to the host; nothing for an existing name.
    Q_INVOKABLE void writeName(const QString& text) const;
};

}  // namespace quorla::ui
