// Links opened from outside: any text either reads as no route, or as a route whose own URL reads
// back to the same route and hash, and which the navigation reducers accept; a legacy-migration
// fragment either gives no input, or an input within its rules that its own fragment gives again;
// a link whose grant is read is always one that the link test recognises.
//
// Input: the link text as it is, read as a route URL, as a fragment and as a migration link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "AppLogic/LegacyMigration/LegacyMigrationRouteLogic.h"
#include "AppLogic/Navigation/NavigationLogic.h"
#include "AppLogic/Navigation/RouteLogic.h"

namespace quorla::app_logic {
namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkRoute(std::string_view text) {
    const auto route = RouteLogic::route(text);
    if (!route) {
        return;
    }
    const auto again = RouteLogic::route(RouteLogic::url(*route));
    require(again == route && std::hash<Route>{}(*again) == std::hash<Route>{}(*route));

    const AppNavigationState state =
        NavigationLogic::navigate(*route, AppNavigationState{.taskList = TaskListRoute{}});
    require(!state.taskDetail || std::holds_alternative<TaskRoute>(*state.taskDetail));
    const AppNavigationState back = NavigationLogic::goBack(state);
    require(back != state || (state.path.empty() && !state.taskDetail && !state.listsPresented &&
                              !state.newWorkspacePresented));
}

void checkFragment(std::string_view text) {
    const auto input = LegacyMigrationRouteLogic::resolveFragment(text);
    if (!input) {
        return;
    }
    require(!input->grant.empty() && input->grant.size() <= 256);
    require(!input->migrationId.empty() && input->migrationId.size() <= 256);
    require(input->expiresAtUnixSeconds > 0 && input->expiresAtUnixSeconds <= 9999999999);
    const std::string own = "#grant=" + input->grant + "&migrationId=" + input->migrationId +
                            "&expiresAt=" + std::to_string(input->expiresAtUnixSeconds);
    require(LegacyMigrationRouteLogic::resolveFragment(own) == input);
}

void checkMigrationLinks(std::string_view text) {
    const std::optional<std::string> origin = "https://example.com";
    require(!LegacyMigrationRouteLogic::resolveURL(text, origin) ||
            LegacyMigrationRouteLogic::isUniversalLink(text, origin));
    require(!LegacyMigrationRouteLogic::resolveSchemeURL(text, "quorla") ||
            LegacyMigrationRouteLogic::isSchemeLink(text, "quorla"));
}

}  // namespace
}  // namespace quorla::app_logic

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quorla::app_logic::checkRoute(text);
    quorla::app_logic::checkFragment(text);
    quorla::app_logic::checkMigrationLinks(text);
    return 0;
}
