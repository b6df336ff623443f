// How test failures show invitation preview states.
#pragma once

#include <ostream>
#include <variant>

#include "AppLogic/WorkspaceSharing/InvitationPreviewState.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of the state type rather than in the testing one.
inline void PrintTo(const InvitationPreviewState& state, std::ostream* out) {
    using State = InvitationPreviewState;
    if (const auto* unavailable = std::get_if<State::Unavailable>(&state.value)) {
        // The reason's numeric value is the index, so the names must stand in the order of the
        // enumerators, and a new enumerator needs its name here at the same position; a reason of
        // value 1 prints as "unavailable(expired)".
        constexpr const char* reasons[] = {"missing", "expired", "used", "alreadyMember"};
        *out << "unavailable(" << reasons[static_cast<int>(unavailable->reason)] << ")";
    } else if (const auto* ready = std::get_if<State::Ready>(&state.value)) {
        *out << "ready(" << ready->document.id << " of " << ready->document.workspaceId.value
             << " until " << ready->document.expiresAt.seconds() << "s "
             << ready->document.expiresAt.nanoseconds() << "ns, "
             << domain::toRawValue(ready->document.status) << ")";
    } else if (std::holds_alternative<State::Loading>(state.value)) {
        *out << "loading";
    } else {
        *out << "failed";
    }
}

}  // namespace quorla::app_logic
