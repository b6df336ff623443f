/*
 * Turns each tap or retry into a transition while remembering the last response handled and the
 * target still waiting. handle() parses a new response and decides its target; retry() decides the
 * waiting one again against the state the caller passes. Both go through decideTarget(), which
 * keeps pendingTarget in step with the decision.
 */
#include "AppLogic/Notifications/NotificationTapState.h"

#include <variant>

#include "AppLogic/Notifications/NotificationTapLogic.h"

namespace quorla::app_logic {
namespace {

using Event = NotificationAnalyticsEvent;

// Keeps `target` waiting while the decision is pending, lets it go once it navigates.
NotificationTapDecision decideTarget(std::optional<NotificationTapTarget>& pendingTarget,
                                     const NotificationTapTarget& target,
                                     const NotificationTapLocalState& state,
                                     const std::vector<std::string>& knownWorkspaceIds) {
    auto decided = NotificationTapLogic::decision(target, state, knownWorkspaceIds);
    if (std::holds_alternative<NotificationTapDecision::Navigate>(decided.value)) {
        pendingTarget.reset();
    } else {
        pendingTarget = target;
    }
    return decided;
}

}  // namespace

NotificationTapTransition NotificationTapState::handle(
    const NotificationTapResponse& response, const NotificationTapLocalState& state,
    const std::vector<std::string>& knownWorkspaceIds) {
    // An unset identifier equals no string, so the first tap is handled even if its identifier is
    // empty. Only the latest is kept: after taps A, B, A the third is handled again.
    if (lastResponseIdentifier == response.identifier) {
        return {};
    }
    // Stored before parsing, so an unreadable response repeated at once is not reported twice.
    lastResponseIdentifier = response.identifier;
    const auto target = NotificationTapLogic::parse(response.data);
    if (!target) {
        // Drops an earlier tap's target too, so a later retry() cannot lead the user away from
        // home.
        pendingTarget.reset();
        return {
            .decision = NotificationTapDecision::navigate({NotificationTapDestination::Home{}}),
            .analyticsEvent =
                Event{.action = Event::Action::opened, .result = Event::Result::failed},
        };
    }
    // Here succeeded means that the payload gave a target; it is reported even while the decision
    // is pending.
    return {
        .decision = decideTarget(pendingTarget, *target, state, knownWorkspaceIds),
        .analyticsEvent =
            Event{.action = Event::Action::opened, .result = Event::Result::succeeded},
    };
}

NotificationTapTransition NotificationTapState::retry(
    const NotificationTapLocalState& state, const std::vector<std::string>& knownWorkspaceIds) {
    if (!pendingTarget) {
        return {};
    }
    // Copied so that the reference decideTarget() receives does not point into the pendingTarget
    // it resets or assigns.
    const auto target = *pendingTarget;
    return {.decision = decideTarget(pendingTarget, target, state, knownWorkspaceIds)};
}

}  // namespace quorla::app_logic
