// An invitation preview state as QML carries it.
#pragma once

#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "AppLogic/WorkspaceSharing/InvitationPreviewState.h"

namespace quorla::ui {

// The default one is loading. Equal when the states are.
class InvitationPreviewStateValue {
    Q_GADGET
    QML_VALUE_TYPE(invitationPreviewState)

public:
    InvitationPreviewStateValue() = default;
    explicit InvitationPreviewStateValue(app_logic::InvitationPreviewState state)
        : state_(std::move(state)) {}

    [[nodiscard]] const app_logic::InvitationPreviewState& state() const { return state_; }

    bool operator==(const InvitationPreviewStateValue&) const = default;

private:
    app_logic::InvitationPreviewState state_;
};

}  // namespace quorla::ui
