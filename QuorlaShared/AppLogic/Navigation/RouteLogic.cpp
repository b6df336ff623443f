/*
 * Turns routes into "quorla" URLs and reads such URLs back. Writing goes through url, whose visit
 * picks the urlOfCase overload for the case held. Reading goes through route, which checks the
 * scheme and authority, flattens host and path into one list of segments and hands it with the raw
 * query to routeOfSegments. Routes without values share one table that serves both directions;
 * each route with values has its own writer and its own reading branch, and the host and item
 * names of the two must agree.
 */
#include "AppLogic/Navigation/RouteLogic.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/LegacyMigration/LegacyMigrationRouteLogic.h"
#include "Domain/Text/AsciiCase.h"
#include "RPCContract/Common/UrlPartText.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::app_logic::RouteLogic {
namespace {

// Kept in lower case, since route lowercases a URL's scheme before comparing it with this.
constexpr std::string_view kRouteScheme = "quorla";

// Folds over the indices of Route and keeps the one whose alternative is Case, so the result
// follows the order in which Route lists its cases: AuthRoute gives 2. Case must be one of them,
// because a type that matches nothing leaves 0, the index of TaskListRoute.
template <class Case, std::size_t... Indices>
consteval std::size_t routeIndexOf(std::index_sequence<Indices...>) {
    std::size_t index = 0;
    ((index = std::is_same_v<Case, std::variant_alternative_t<Indices, Route>> ? Indices : index),
     ...);
    return index;
}

// Which case of Route `Case` is.
template <class Case>
constexpr std::size_t kRouteIndex =
    routeIndexOf<Case>(std::make_index_sequence<std::variant_size_v<Route>>{});

// A route without values: its host and, for a settings page, the page as the path's one segment.
struct ValuelessRouteForm {
    std::size_t routeIndex;
    std::string_view host;
    // Empty when the host alone spells the route.
    std::string_view page;
};

// An entry changed here changes both the links written and the links understood. Each pair of host
// and page must stay unique, since reading takes the first match.
constexpr std::array kValuelessRouteForms = {
    ValuelessRouteForm{kRouteIndex<BootstrapRoute>, "bootstrap", ""},
    ValuelessRouteForm{kRouteIndex<AuthRoute>, "auth", ""},
    ValuelessRouteForm{kRouteIndex<ListsRoute>, "lists", ""},
    ValuelessRouteForm{kRouteIndex<SearchRoute>, "search", ""},
    ValuelessRouteForm{kRouteIndex<SettingsRoute>, "settings", ""},
    ValuelessRouteForm{kRouteIndex<AnnouncementsRoute>, "announcements", ""},
    ValuelessRouteForm{kRouteIndex<SettingsDataRoute>, "settings", "data"},
    ValuelessRouteForm{kRouteIndex<SettingsThemeRoute>, "settings", "theme"},
    ValuelessRouteForm{kRouteIndex<SettingsFontRoute>, "settings", "font"},
    ValuelessRouteForm{kRouteIndex<SettingsTaskRowDisplayRoute>, "settings", "task-row-display"},
    ValuelessRouteForm{kRouteIndex<SettingsAdvancedRoute>, "settings", "advanced"},
    ValuelessRouteForm{kRouteIndex<SettingsUsageTipsRoute>, "settings", "usage-tips"},
    ValuelessRouteForm{kRouteIndex<WorkspaceNewRoute>, "workspace-new", ""},
    ValuelessRouteForm{kRouteIndex<WorkspaceSettingsRoute>, "workspace-settings", ""},
};

// The route of case `index`, made with its values defaulted.
Route routeOfCase(std::size_t index) {
    // Built once, on the first call, with one default route per case in index order. The table is
    // what lets an index known only at run time choose a case, as in_place_index takes a constant.
    static const auto routes = []<std::size_t... Indices>(std::index_sequence<Indices...>) {
        return std::array<Route, sizeof...(Indices)>{Route(std::in_place_index<Indices>)...};
    }
    (std::make_index_sequence<std::variant_size_v<Route>>{});
    return routes.at(index);
}

std::string routeLink(std::string_view host, std::string_view path, std::string_view query) {
    std::string link = std::string(kRouteScheme) + "://" + std::string(host) + std::string(path);
    if (!query.empty()) {
        link += "?" + std::string(query);
    }
    return link;
}

// Name and value are encoded separately and the separators added raw, so an "&" inside a value
// cannot end its item: "a&b" is written as "a%26b".
void appendQueryItem(std::string& query, std::string_view name, std::string_view value) {
    if (!query.empty()) {
        query += '&';
    }
    query += rpc_contract::percentEncoded(name, rpc_contract::kUrlQueryItemMarks) + "=" +
             rpc_contract::percentEncoded(value, rpc_contract::kUrlQueryItemMarks);
}

// An absent value leaves no item while an empty one is written as "name=", so the two stay
// distinct when queryValue reads them back.
void appendPresentQueryItem(std::string& query, std::string_view name,
                            const std::optional<std::string>& value) {
    if (value) {
        appendQueryItem(query, name, *value);
    }
}

std::string urlOfCase(const TaskListRoute& route) {
    std::string query;
    if (std::holds_alternative<TaskListRoute::Today>(route.selection)) {
        appendQueryItem(query, "view", "today");
    } else if (const auto* list = std::get_if<TaskListRoute::List>(&route.selection)) {
        appendQueryItem(query, "listId", list->listId);
    }
    appendPresentQueryItem(query, "workspaceId", route.workspaceId);
    return routeLink("", "/", query);
}

std::string urlOfCase(const LegacyMigrationRoute& route) {
    std::string link = routeLink("legacy-migration", "", "");
    // Without an input the link has no fragment at all. With one, the pairs are joined first and
    // encoded in one pass, the expiry as decimal seconds.
    if (const auto& input = route.input) {
        const std::string fragment = "grant=" + input->grant +
                                     "&migrationId=" + input->migrationId +
                                     "&expiresAt=" + std::to_string(input->expiresAtUnixSeconds);
        link += "#" + rpc_contract::percentEncoded(fragment, rpc_contract::kUrlFragmentMarks);
    }
    return link;
}

std::string urlOfCase(const TaskRoute& route) {
    std::string query;
    appendPresentQueryItem(query, "listId", route.listId);
    appendPresentQueryItem(query, "workspaceId", route.workspaceId);
    appendPresentQueryItem(query, "commentId", route.commentId);
    return routeLink(
        "task",
        "/" + rpc_contract::percentEncoded(route.taskId, rpc_contract::kUrlPathSegmentMarks),
        query);
}

std::string urlOfCase(const SupportRoute& route) {
    std::string query;
    if (route.source) {
        appendQueryItem(query, "source", domain::toRawValue(*route.source));
    }
    // Written even for the default kind, so a support link has at least this one query item.
    appendQueryItem(query, "kind", domain::toRawValue(route.kind));
    appendPresentQueryItem(query, "contextReference", route.contextReference);
    return routeLink("support", "", query);
}

// The URL says "joingroup" and "code" for what the route calls a workspace and a token;
// routeOfSegments looks for the same two words.
std::string urlOfCase(const JoinWorkspaceRoute& route) {
    std::string query;
    appendQueryItem(query, "code", route.token);
    return routeLink("joingroup", "", query);
}

std::string urlOfCase(const AttachmentManagementRoute& route) {
    std::string query;
    appendQueryItem(query, "workspaceId", route.workspaceId);
    return routeLink("attachment-management", "", query);
}

template <ValuelessRouteCase Case>
std::string urlOfCase(const Case&) {
    constexpr auto form =
        std::ranges::find(kValuelessRouteForms, kRouteIndex<Case>, &ValuelessRouteForm::routeIndex);
    static_assert(form != kValuelessRouteForms.end(), "every route without values has a form");
    return routeLink(form->host, form->page.empty() ? "" : "/" + std::string(form->page), "");
}

// The value of the first query item named `name` (names and values percent-decoded); none when
// there is no such item or the first has no "=".
std::optional<std::string> queryValue(const std::optional<std::string>& query,
                                      std::string_view name) {
    if (!query) {
        return std::nullopt;
    }
    for (const std::string_view item : rpc_contract::splitUrlText(*query, '&')) {
        const std::size_t equals = item.find('=');
        // Without "=", substr takes the whole item as the name. A bare "view" therefore matches
        // and ends the search as absent, even when "view=today" follows it.
        if (rpc_contract::percentDecoded(item.substr(0, equals)) != name) {
            continue;
        }
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        // Only the first "=" separates, so "code=a=b" gives the value "a=b".
        return rpc_contract::percentDecoded(item.substr(equals + 1));
    }
    return std::nullopt;
}

// The value of `name` when it is present and not empty.
std::optional<std::string> requiredQueryValue(const std::optional<std::string>& query,
                                              std::string_view name) {
    auto value = queryValue(query, name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

Route taskListRouteOf(const std::optional<std::string>& query) {
    TaskListRoute route{.workspaceId = queryValue(query, "workspaceId")};
    // The view wins over the list: "view=today&listId=5" selects Today. Any other view is ignored,
    // and with no listId either the selection stays FirstList, the variant's first case.
    if (queryValue(query, "view") == "today") {
        route.selection = TaskListRoute::Today{};
    } else if (auto listId = queryValue(query, "listId")) {
        route.selection = TaskListRoute::List{std::move(*listId)};
    }
    return route;
}

// Any kind other than the exact text "FEEDBACK" counts as a problem, a missing one included, so
// the query cannot turn a support link into no route.
Route supportRouteOf(const std::optional<std::string>& query) {
    const auto source = queryValue(query, "source");
    return SupportRoute{
        .source = source ? domain::fromRawValue<RouteSupportSource>(*source) : std::nullopt,
        .kind = queryValue(query, "kind") == "FEEDBACK" ? SupportRequestKind::feedback
                                                        : SupportRequestKind::problem,
        .contextReference = queryValue(query, "contextReference"),
    };
}

// Segments are never empty: the host counts only when it is not, and empty path pieces are
// dropped before decoding.
std::optional<Route> routeOfSegments(const std::vector<std::string>& segments,
                                     const std::optional<std::string>& query,
                                     std::string_view url) {
    if (segments.empty()) {
        return taskListRouteOf(query);
    }
    const std::string& first = segments.front();
    // These hosts count only when they stand alone: "support/x" has two segments, passes this
    // block and matches nothing below.
    if (segments.size() == 1) {
        if (first == "legacy-migration") {
            // The input sits in the fragment, which neither the segments nor the query carry, so
            // the whole URL is handed on. The result is a migration route whether or not an input
            // is found.
            return LegacyMigrationRoute{
                LegacyMigrationRouteLogic::resolveSchemeURL(url, kRouteScheme)};
        }
        if (first == "support") {
            return supportRouteOf(query);
        }
        if (first == "joingroup") {
            auto code = requiredQueryValue(query, "code");
            return code ? std::optional<Route>(JoinWorkspaceRoute{std::move(*code)}) : std::nullopt;
        }
        if (first == "attachment-management") {
            auto workspaceId = requiredQueryValue(query, "workspaceId");
            return workspaceId
                       ? std::optional<Route>(AttachmentManagementRoute{std::move(*workspaceId)})
                       : std::nullopt;
        }
    }
    if (segments.size() == 2 && first == "task") {
        return TaskRoute{
            .taskId = segments[1],
            .listId = queryValue(query, "listId"),
            .workspaceId = queryValue(query, "workspaceId"),
            .commentId = queryValue(query, "commentId"),
        };
    }
    // "settings" alone is the settings route and "settings/font" its font page, while
    // "settings/other" and "search/x" fit no form and give none.
    for (const auto& form : kValuelessRouteForms) {
        const bool samePage = form.page.empty() ? segments.size() == 1
                                                : segments.size() == 2 && segments[1] == form.page;
        if (first == form.host && samePage) {
            return routeOfCase(form.routeIndex);
        }
    }
    return std::nullopt;
}

}  // namespace

// A new case of Route needs its own urlOfCase or, when it has no values, a table entry; otherwise
// this does not compile. For a case with values nothing checks the reading side, so
// routeOfSegments must be extended by hand.
std::string url(const Route& route) {
    return std::visit([](const auto& each) { return urlOfCase(each); }, route);
}

std::optional<Route> route(std::string_view url) {
    const auto parts = rpc_contract::parseUrlParts(url);
    if (!parts || !parts->scheme || domain::asciiLowercased(*parts->scheme) != kRouteScheme ||
        parts->user || parts->password || parts->port) {
        return std::nullopt;
    }
    std::vector<std::string> segments;
    if (parts->host && !parts->host->empty()) {
        segments.push_back(*parts->host);
    }
    for (const std::string_view piece : rpc_contract::splitUrlText(parts->path, '/')) {
        if (!piece.empty()) {
            segments.push_back(rpc_contract::percentDecoded(piece));
        }
    }
    return routeOfSegments(segments, parts->query, url);
}

}  // namespace quorla::app_logic::RouteLogic
