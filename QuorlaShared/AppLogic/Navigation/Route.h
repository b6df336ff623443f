// The destinations the application window can show, as values: the task list of a workspace and
// the twenty routes. Each has a "quorla" URL (RouteLogic).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "AppLogic/LegacyMigration/LegacyMigrationInput.h"
#include "AppLogic/Support/SupportRequestDraft.h"
#include "Domain/Core/Hashing.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// One task list of one workspace, taken as given (nothing is normalised).
struct TaskListRoute {
    struct FirstList {
        bool operator==(const FirstList&) const = default;
    };
    struct List {
        std::string listId;
        bool operator==(const List&) const = default;
    };
    struct Today {
        bool operator==(const Today&) const = default;
    };
    // Which list of the workspace is shown.
    using Selection = std::variant<FirstList, List, Today>;

    Selection selection{};
    // The workspace shown, when the route names one.
    std::optional<std::string> workspaceId{};

    bool operator==(const TaskListRoute&) const = default;
};

// The screen from which the support form was opened.
enum class RouteSupportSource { bootstrapError, legacyMigration, settings, taskListError };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::RouteSupportSource> {
    using enum quorla::app_logic::RouteSupportSource;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::RouteSupportSource>>({
            {bootstrapError, "BOOTSTRAP_ERROR"},
            {legacyMigration, "LEGACY_MIGRATION"},
            {settings, "SETTINGS"},
            {taskListError, "TASK_LIST_ERROR"},
        });
};

namespace quorla::app_logic {

struct BootstrapRoute {
    bool operator==(const BootstrapRoute&) const = default;
};
struct AuthRoute {
    bool operator==(const AuthRoute&) const = default;
};
// The legacy-data migration, with the link's grant when there is one.
struct LegacyMigrationRoute {
    std::optional<LegacyMigrationInput> input{};
    bool operator==(const LegacyMigrationRoute&) const = default;
};
// The detail of one task, optionally at one of its comments.
struct TaskRoute {
    std::string taskId;
    std::optional<std::string> listId{};
    std::optional<std::string> workspaceId{};
    std::optional<std::string> commentId{};
    bool operator==(const TaskRoute&) const = default;
};
struct ListsRoute {
    bool operator==(const ListsRoute&) const = default;
};
struct SearchRoute {
    bool operator==(const SearchRoute&) const = default;
};
struct SettingsRoute {
    bool operator==(const SettingsRoute&) const = default;
};
struct AnnouncementsRoute {
    bool operator==(const AnnouncementsRoute&) const = default;
};
struct SettingsDataRoute {
    bool operator==(const SettingsDataRoute&) const = default;
};
struct SettingsThemeRoute {
    bool operator==(const SettingsThemeRoute&) const = default;
};
struct SettingsFontRoute {
    bool operator==(const SettingsFontRoute&) const = default;
};
struct SettingsTaskRowDisplayRoute {
    bool operator==(const SettingsTaskRowDisplayRoute&) const = default;
};
struct SettingsAdvancedRoute {
    bool operator==(const SettingsAdvancedRoute&) const = default;
};
struct SettingsUsageTipsRoute {
    bool operator==(const SettingsUsageTipsRoute&) const = default;
};
// The support request form.
struct SupportRoute {
    std::optional<RouteSupportSource> source{};
    SupportRequestKind kind = SupportRequestKind::problem;
    std::optional<std::string> contextReference{};
    bool operator==(const SupportRoute&) const = default;
};
struct WorkspaceNewRoute {
    bool operator==(const WorkspaceNewRoute&) const = default;
};
// Joining a workspace with an invitation token.
struct JoinWorkspaceRoute {
    std::string token;
    bool operator==(const JoinWorkspaceRoute&) const = default;
};
struct WorkspaceSettingsRoute {
    bool operator==(const WorkspaceSettingsRoute&) const = default;
};
// The attachment management of one workspace.
struct AttachmentManagementRoute {
    std::string workspaceId;
    bool operator==(const AttachmentManagementRoute&) const = default;
};

// Equal, and hashed, over the case and all its values; strings compare byte for byte.
using Route =
    std::variant<TaskListRoute, BootstrapRoute, AuthRoute, LegacyMigrationRoute, TaskRoute,
                 ListsRoute, SearchRoute, SettingsRoute, AnnouncementsRoute, SettingsDataRoute,
                 SettingsThemeRoute, SettingsFontRoute, SettingsTaskRowDisplayRoute,
                 SettingsAdvancedRoute, SettingsUsageTipsRoute, SupportRoute, WorkspaceNewRoute,
                 JoinWorkspaceRoute, WorkspaceSettingsRoute, AttachmentManagementRoute>;

namespace route_internal {

template <class Case, class Variant>
inline constexpr bool isCaseOf = false;
template <class Case, class... Cases>
inline constexpr bool isCaseOf<Case, std::variant<Cases...>> = (std::same_as<Case, Cases> || ...);

}  // namespace route_internal

// A case of Route or of a task list's selection that carries no value.
template <class Case>
concept ValuelessRouteCase = std::is_empty_v<Case> &&
    (route_internal::isCaseOf<Case, Route> ||
     route_internal::isCaseOf<Case, TaskListRoute::Selection>);

}  // namespace quorla::app_logic

// The hash of a variant mixes in which case it holds, so a case without values adds nothing.
template <quorla::app_logic::ValuelessRouteCase Case>
struct std::hash<Case> {
    std::size_t operator()(const Case&) const noexcept { return 0; }
};

template <>
struct std::hash<quorla::app_logic::TaskListRoute::List> {
    std::size_t operator()(const quorla::app_logic::TaskListRoute::List& list) const noexcept {
        return quorla::domain::hashFields(list.listId);
    }
};

template <>
struct std::hash<quorla::app_logic::TaskListRoute> {
    std::size_t operator()(const quorla::app_logic::TaskListRoute& route) const noexcept {
        return quorla::domain::hashFields(route.selection, route.workspaceId);
    }
};

template <>
struct std::hash<quorla::app_logic::LegacyMigrationRoute> {
    std::size_t operator()(const quorla::app_logic::LegacyMigrationRoute& route) const noexcept {
        return quorla::domain::hashFields(route.input);
    }
};

template <>
struct std::hash<quorla::app_logic::TaskRoute> {
    std::size_t operator()(const quorla::app_logic::TaskRoute& route) const noexcept {
        return quorla::domain::hashFields(route.taskId, route.listId, route.workspaceId,
                                          route.commentId);
    }
};

template <>
struct std::hash<quorla::app_logic::SupportRoute> {
    std::size_t operator()(const quorla::app_logic::SupportRoute& route) const noexcept {
        return quorla::domain::hashFields(route.source, route.kind, route.contextReference);
    }
};

template <>
struct std::hash<quorla::app_logic::JoinWorkspaceRoute> {
    std::size_t operator()(const quorla::app_logic::JoinWorkspaceRoute& route) const noexcept {
        return quorla::domain::hashFields(route.token);
    }
};

template <>
struct std::hash<quorla::app_logic::AttachmentManagementRoute> {
    std::size_t operator()(
        const quorla::app_logic::AttachmentManagementRoute& route) const noexcept {
        return quorla::domain::hashFields(route.workspaceId);
    }
};
