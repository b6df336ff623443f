/*
 * Maps each preview state to one screen variant with its message, retry flag or form. The result
 * holds message identifiers rather than text, so no locale is needed.
 */
#include "UI/Workspace/InvitationJoinContent.h"

#include <type_traits>
#include <variant>

namespace quorla::ui {

namespace {

// A missing invitation leaves the switch and shares the final return, which also serves any value
// outside the listed cases.
InvitationJoinContent::Message joinContentReasonMessage(
    app_logic::InvitationPreviewUnavailableReason reason) {
    using Reason = app_logic::InvitationPreviewUnavailableReason;
    using Message = InvitationJoinContent::Message;
    switch (reason) {
        case Reason::expired:
            return Message::invitationExpired;
        case Reason::used:
            return Message::invitationUsed;
        case Reason::alreadyMember:
            return Message::invitationAlreadyMember;
        case Reason::missing:
            break;
    }
    return Message::invitationMissing;
}

}  // namespace

InvitationJoinContent InvitationJoinContent::of(const app_logic::InvitationPreviewState& state) {
    using State = app_logic::InvitationPreviewState;
    return std::visit(
        [](const auto& value) -> InvitationJoinContent {
            using Case = std::decay_t<decltype(value)>;
            // The branches must be `if constexpr`: the lambda is instantiated for each
            // alternative, and `reason` or `document` need exist only on the type whose branch is
            // kept.
            if constexpr (std::is_same_v<Case, State::Loading>) {
                return {.variant = Variant::loading};
            } else if constexpr (std::is_same_v<Case, State::Failed>) {
                return {
                    .variant = Variant::error, .message = Message::networkFailed, .retry = true};
            } else if constexpr (std::is_same_v<Case, State::Unavailable>) {
                return {.variant = Variant::empty,
                        .message = joinContentReasonMessage(value.reason)};
            } else {
                // Takes every alternative not named above, so a newly added state would have to
                // carry a `document` to compile.
                return {.variant = Variant::form,
                        .form = Form{value.document.workspaceName,
                                     value.document.inviterProfile.displayName}};
            }
        },
        state.value);
}

}  // namespace quorla::ui
