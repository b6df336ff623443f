// Tapped notifications' payloads: any payload either names no target, or a target whose
// identifiers are non-empty and which resolves, against local data holding it, to a destination
// in its own workspace. A tap handled twice in a row does nothing the second time.
//
// Input: the payload as lines "key=value" (split at the first "="; a line without one is skipped).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "AppLogic/Notifications/NotificationTapLogic.h"
#include "AppLogic/Notifications/NotificationTapState.h"

namespace quorla::app_logic {
namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::map<std::string, std::string> payloadOf(std::string_view text) {
    std::map<std::string, std::string> payload;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (const auto equals = line.find('='); equals != std::string_view::npos) {
            payload.insert_or_assign(std::string(line.substr(0, equals)),
                                     std::string(line.substr(equals + 1)));
        }
    }
    return payload;
}

// Local data holding the target's workspace, list and task.
NotificationTapLocalState stateHolding(const NotificationTapTarget& target) {
    NotificationTapLocalState state;
    if (const auto workspaceId = target.workspaceId()) {
        NotificationTapWorkspace workspace{.id = *workspaceId, .lists = {}, .tasks = {}};
        if (const auto listId = target.listId()) {
            workspace.lists.push_back(*listId);
            if (const auto taskId = target.taskId()) {
                workspace.tasks.push_back({.id = *taskId, .listId = *listId, .commentIds = {}});
            }
        }
        state.workspaces.push_back(std::move(workspace));
    }
    return state;
}

void checkTarget(const NotificationTapTarget& target) {
    const auto workspaceId = target.workspaceId();
    require(!workspaceId || !workspaceId->empty());
    require(!target.listId() || !target.listId()->empty());
    require(!target.taskId() || !target.taskId()->empty());

    const auto destination = NotificationTapLogic::resolve(target, stateHolding(target));
    require(std::holds_alternative<NotificationTapDestination::Home>(destination.value) ==
            !workspaceId);
    const auto decision = NotificationTapLogic::decision(target, stateHolding(target), {});
    require(decision == NotificationTapDecision::navigate(destination));
    (void)destination.route();
}

}  // namespace
}  // namespace quorla::app_logic

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::app_logic;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto payload = payloadOf(text);

    if (const auto target = NotificationTapLogic::parse(payload)) {
        checkTarget(*target);
    }
    NotificationTapState tapState;
    const NotificationTapResponse response{.identifier = "n", .data = payload};
    const auto first = tapState.handle(response, {}, {});
    require(first.decision.has_value() && first.analyticsEvent.has_value());
    const auto again = tapState.handle(response, {}, {});
    require(again == NotificationTapTransition{});
    return 0;
}
