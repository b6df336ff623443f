/*
 * Converts the initial task list state to ordered JSON and back, and finds the user it holds, if
 * any. A status text names the case and decides which other keys are read. The ready case is
 * written flat: its own conversion supplies the keys, which are merged beside the status, and
 * reading hands the same whole object back to that conversion. Both directions must therefore
 * agree on the status texts and key names.
 */
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"

#include <string>
#include <type_traits>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {
namespace {

using ordered_json = nlohmann::ordered_json;

// Writing and reading share these texts, so changing one makes JSON written earlier unreadable.
constexpr char kStatusLoading[] = "LOADING";
constexpr char kStatusNoAccount[] = "NO_ACCOUNT";
constexpr char kStatusNoWorkspaces[] = "NO_WORKSPACES";
constexpr char kStatusReady[] = "READY";

}  // namespace

// Only two of the four cases carry a user. Loading and no account give none, so an empty result
// does not tell these two apart.
std::optional<domain::User> LocalInitialTaskListState::user() const {
    if (const auto* noWorkspaces = std::get_if<NoWorkspaces>(&value)) {
        return noWorkspaces->user;
    }
    if (const auto* ready = std::get_if<LocalReadyTaskListState>(&value)) {
        return ready->user;
    }
    return std::nullopt;
}

void to_json(ordered_json& json, const LocalReadyTaskListState& state) {
    json = ordered_json::object();
    json["lists"] = domain::toOrderedJsonArray(state.lists);
    json["selectedList"] = domain::toOrderedJson(state.selectedList);
    json["tasks"] = domain::toOrderedJsonArray(state.tasks);
    json["taskComments"] = domain::toOrderedJsonArray(state.taskComments);
    json["user"] = domain::toOrderedJson(state.user);
    json["workspace"] = domain::toOrderedJson(state.workspace);
    json["workspaceFigures"] = state.workspaceFigures;
    // The key is written only when the flag is true; reading takes a missing key as false, so both
    // values survive the round trip.
    if (state.tasksArriving) {
        json["tasksArriving"] = true;
    }
}

void from_json(const ordered_json& json, LocalReadyTaskListState& state) {
    // The figures are always written but may be missing on reading, in which case the default
    // figures are used. The keys read with at() are required, and a missing one throws.
    const auto figures = json.find("workspaceFigures");
    state = LocalReadyTaskListState{
        .lists = domain::fromOrderedJsonArray<domain::List>(json.at("lists")),
        .selectedList = domain::fromOrderedJson<domain::List>(json.at("selectedList")),
        .tasks = domain::fromOrderedJsonArray<domain::Task>(json.at("tasks")),
        .taskComments = domain::fromOrderedJsonArray<domain::TaskComments>(json.at("taskComments")),
        .user = domain::fromOrderedJson<domain::User>(json.at("user")),
        .workspace = domain::fromOrderedJson<domain::Workspace>(json.at("workspace")),
        .workspaceFigures =
            figures == json.end() ? LocalWorkspaceFigures{} : figures->get<LocalWorkspaceFigures>(),
        .tasksArriving = json.value("tasksArriving", false)};
}

void to_json(ordered_json& json, const LocalInitialTaskListState& state) {
    json = ordered_json::object();
    std::visit(
        [&json]<class Case>(const Case& payload) {
            // The branch is chosen at compile time for each alternative, so payload.user is
            // compiled only where that member exists. The last branch takes the one case left, the
            // ready state.
            if constexpr (std::is_same_v<Case, LocalInitialTaskListState::Loading>) {
                json["status"] = kStatusLoading;
            } else if constexpr (std::is_same_v<Case, LocalInitialTaskListState::NoAccount>) {
                json["status"] = kStatusNoAccount;
            } else if constexpr (std::is_same_v<Case, LocalInitialTaskListState::NoWorkspaces>) {
                json["status"] = kStatusNoWorkspaces;
                json["user"] = domain::toOrderedJson(payload.user);
            } else {
                json["status"] = kStatusReady;
                // Merging keeps the status set just before; assigning the payload would drop it.
                // As the object keeps insertion order, the status stays the first key.
                json.update(ordered_json(payload));
            }
        },
        state.value);
}

void from_json(const ordered_json& json, LocalInitialTaskListState& state) {
    // The JSON value is kept beside its text so that the error below can report it. A missing
    // status or one that is not a string already throws here.
    const ordered_json& status = json.at("status");
    const auto statusText = status.get<std::string>();
    if (statusText == kStatusLoading) {
        state = LocalInitialTaskListState::loading();
    } else if (statusText == kStatusNoAccount) {
        state = LocalInitialTaskListState::noAccount();
    } else if (statusText == kStatusNoWorkspaces) {
        state = LocalInitialTaskListState::noWorkspaces(
            domain::fromOrderedJson<domain::User>(json.at("user")));
    } else if (statusText == kStatusReady) {
        // The whole object is passed on, and the extra status key is simply not read.
        state = LocalInitialTaskListState::ready(json.get<LocalReadyTaskListState>());
    } else {
        // An unrecognised status is an error and does not fall back to another case such as
        // loading.
        domain::throwDataCorrupted(nlohmann::json(status), "Invalid initial task list status");
    }
}

}  // namespace quorla::local_db
