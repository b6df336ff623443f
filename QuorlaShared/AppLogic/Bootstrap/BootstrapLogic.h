// The pure bootstrap state machine: transitions, what the screen shows, and how a failed initial
// sync ends a bootstrap.
#pragma once

#include <string_view>

#include "AppLogic/Bootstrap/BootstrapPresentation.h"
#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "AppLogic/Bootstrap/BootstrapState.h"

namespace quorla::app_logic::BootstrapLogic {

// Any state accepts any event: `Start` gives loading and the one command to bootstrap with its
// locale; `Finished` gives the completed result and no command.
[[nodiscard]] BootstrapTransition transition(const BootstrapState& state,
                                             const BootstrapEvent& event);

// Loading and ready show the loading screen; offline its own retryable screen; the other retryable
// results and the rejected or unavailable sign-in a retryable error; an invalid request or a
// configuration error an error without retry; blocked the update screen. Every error screen
// offers support by e-mail, loading and update screens do not.
[[nodiscard]] BootstrapPresentation presentation(const BootstrapState& state);

// The result for a failure code of the initial account sync, compared exactly: "OFFLINE" is
// retryable offline, "ACCESS_DENIED" an authentication rejection, any other code (lower-case
// ones included) a retryable unavailable service.
[[nodiscard]] BootstrapResult syncFailure(std::string_view reason);

}  // namespace quorla::app_logic::BootstrapLogic
