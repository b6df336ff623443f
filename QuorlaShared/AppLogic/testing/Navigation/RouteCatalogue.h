// Every shape of route, for tests that must hold for all of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/Navigation/Route.h"

namespace quorla::app_logic::testing {

// Text that a URL must escape to carry: its delimiters, "%", "+", a space and non-ASCII text.
inline constexpr std::string_view kAwkwardRouteText = "a/b%c?d#e&f=g+h i;j,k\u00e9\U0001F600";

// Each case of Route at least once, its optional values absent, empty and set to `text`, every
// support source and kind, and a migration with and without its input. Every entry differs from
// the others, and every one but the required values left empty reads back from its URL.
inline std::vector<Route> routeCatalogue(std::string_view text) {
    const std::string value(text);
    std::vector<Route> routes = {
        BootstrapRoute{},
        AuthRoute{},
        LegacyMigrationRoute{},
        LegacyMigrationRoute{LegacyMigrationInput{
            .expiresAtUnixSeconds = 9999999999, .grant = "G_-9", .migrationId = "m.1:_-"}},
        ListsRoute{},
        SearchRoute{},
        SettingsRoute{},
        AnnouncementsRoute{},
        SettingsDataRoute{},
        SettingsThemeRoute{},
        SettingsFontRoute{},
        SettingsTaskRowDisplayRoute{},
        SettingsAdvancedRoute{},
        SettingsUsageTipsRoute{},
        WorkspaceNewRoute{},
        JoinWorkspaceRoute{value},
        WorkspaceSettingsRoute{},
        AttachmentManagementRoute{value},
    };
    const std::vector<std::optional<std::string>> optionals = {std::nullopt, "", value};
    const std::vector<TaskListRoute::Selection> selections = {
        TaskListRoute::FirstList{}, TaskListRoute::List{value}, TaskListRoute::List{""},
        TaskListRoute::Today{}};
    for (const auto& selection : selections) {
        for (const auto& workspaceId : optionals) {
            routes.emplace_back(TaskListRoute{.selection = selection, .workspaceId = workspaceId});
        }
    }
    for (const auto& taskId : {value, std::string("."), std::string(".."), std::string("%41")}) {
        for (const auto& optional : optionals) {
            routes.emplace_back(TaskRoute{.taskId = taskId,
                                          .listId = optional,
                                          .workspaceId = optional,
                                          .commentId = optional});
        }
    }
    routes.emplace_back(TaskRoute{.taskId = value, .listId = value, .commentId = ""});
    for (const auto kind : domain::allCases<SupportRequestKind>()) {
        for (const auto& contextReference : optionals) {
            routes.emplace_back(SupportRoute{.kind = kind, .contextReference = contextReference});
        }
    }
    for (const auto source : domain::allCases<RouteSupportSource>()) {
        routes.emplace_back(SupportRoute{
            .source = source, .kind = SupportRequestKind::feedback, .contextReference = value});
    }
    return routes;
}

}  // namespace quorla::app_logic::testing
