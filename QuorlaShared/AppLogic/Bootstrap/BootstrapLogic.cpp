/*
 * Decides what a bootstrap does next and what its screen shows, without side effects: `transition`
 * returns the next state with the commands the caller has to run, and `presentation` derives the
 * screen from a state alone. `syncFailure` stands apart from both and turns an initial-sync code
 * into the result that a `Finished` event can later carry.
 */
#include "AppLogic/Bootstrap/BootstrapLogic.h"

namespace quorla::app_logic::BootstrapLogic {
namespace {

constexpr char kNoSupport[] = "NONE";
constexpr char kEmailFallback[] = "EMAIL_FALLBACK";

BootstrapPresentation errorScreen(bool retryable) {
    return {.copy = "error",
            .retryable = retryable,
            .variant = "error",
            .supportAction = kEmailFallback};
}

BootstrapPresentation loadingScreen() {
    return {
        .copy = "loading", .retryable = false, .variant = "loading", .supportAction = kNoSupport};
}

BootstrapPresentation resultScreen(const BootstrapResult& result) {
    using Result = BootstrapResult;
    if (const auto* retry = std::get_if<Result::Retryable>(&result.value)) {
        if (retry->reason == BootstrapRetryReason::offline) {
            return {.copy = "offline",
                    .retryable = true,
                    .variant = "offline",
                    .supportAction = kEmailFallback};
        }
        return errorScreen(true);
    }
    if (const auto* failure = std::get_if<Result::Failed>(&result.value)) {
        // `retryable` on the screen is not the kind of the result: a Failed result still offers a
        // retry for these two reasons. With invalidRequest both comparisons are false, so the
        // screen has none.
        return errorScreen(failure->reason == BootstrapFailureReason::authenticationUnavailable ||
                           failure->reason == BootstrapFailureReason::authenticationRejected);
    }
    if (std::holds_alternative<Result::Blocked>(result.value)) {
        return {.copy = "update",
                .retryable = false,
                .variant = "update-required",
                .supportAction = kNoSupport};
    }
    // Ready alone gets here; a new alternative in the result needs its own branch above, or it
    // would show as loading.
    return loadingScreen();
}

}  // namespace

// The present state is ignored, so a second `Start` while loading issues a second command and each
// `Finished` replaces the result in order of arrival. Late answers have to be dropped before they
// become events.
BootstrapTransition transition(const BootstrapState& /*state*/, const BootstrapEvent& event) {
    if (const auto* start = std::get_if<BootstrapEvent::Start>(&event.value)) {
        return {.state = {BootstrapState::Loading{}},
                .commands = {{BootstrapCommand::Bootstrap{start->locale}}}};
    }
    // What is not `Start` is `Finished`, as the event has two alternatives; a third would make
    // std::get throw here.
    return {.state = {BootstrapState::Completed{
                std::get<BootstrapEvent::Finished>(event.value).result}},
            .commands = {}};
}

BootstrapPresentation presentation(const BootstrapState& state) {
    if (const auto* completed = std::get_if<BootstrapState::Completed>(&state.value)) {
        return resultScreen(completed->result);
    }
    return loadingScreen();
}

BootstrapResult syncFailure(std::string_view reason) {
    if (reason == kOffline) {
        return BootstrapResult::retryable(BootstrapRetryReason::offline);
    }
    if (reason == kAccessDenied) {
        return BootstrapResult::failed(BootstrapFailureReason::authenticationRejected);
    }
    return BootstrapResult::retryable(BootstrapRetryReason::serviceUnavailable);
}

}  // namespace quorla::app_logic::BootstrapLogic
