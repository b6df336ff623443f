// What the invitation join screen shows for a preview state. Pure.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/WorkspaceSharing/InvitationPreviewState.h"

namespace quorla::ui {

struct InvitationJoinContent {
    enum class Variant { loading, error, empty, form };
    // The catalog text of the state view's message; `none` the empty message.
    enum class Message {
        none,
        networkFailed,
        invitationMissing,
        invitationExpired,
        invitationUsed,
        invitationAlreadyMember,
    };
    // The ready preview's texts, shown verbatim.
    struct Form {
        std::string workspaceName;
        std::string inviterName;

        bool operator==(const Form&) const = default;
    };

    Variant variant = Variant::loading;
    Message message = Message::none;
    // The retry action of a failed read.
    bool retry = false;
    std::optional<Form> form{};

    // Loading: the empty message; failed: the offline message and the retry; unavailable: the
    // reason's message alone; ready: the form.
    [[nodiscard]] static InvitationJoinContent of(const app_logic::InvitationPreviewState& state);

    bool operator==(const InvitationJoinContent&) const = default;
};

}  // namespace quorla::ui
