// "list_tasks", "search_tasks" and "get_task".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPJSONCoding.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPPagination.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPReadBodies.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTaskListPosition.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Text/GraphemeLogic.h"
#include "Domain/Time/DueLogic.h"
#include "Domain/Time/TimeErrorCodes.h"

namespace quorla::app_logic {
namespace {

// Excerpt lengths in user-perceived characters (extended grapheme clusters).
constexpr std::size_t kNoteExcerptGraphemes = 4096;
constexpr std::size_t kCommentExcerptGraphemes = 256;

// Only the JSON boolean true counts as true.
bool argumentIsTrue(const LocalMCPJSONObject& arguments, std::string_view key) {
    const LocalMCPJSON* member = findMember(arguments, key);
    return member != nullptr && member->boolean() == true;
}

// Takes a single result from a reactive query and throws its failure with its own type, so that
// toolFailureCode can still tell the kinds of error apart.
template <class Value, class Failure>
QCoro::Task<Value> readQueryOnce(local_db::ReactiveQuery<Value, Failure> query) {
    auto reading = read(std::move(query));
    auto result = co_await std::move(reading);
    if (!result) {
        throw result.error();
    }
    co_return std::move(*result);
}

// The first second of the next local day in `zone` after `now`, as the store's Today read bounds
// its dues. A fixed offset is read as UTC shifted by that offset.
std::int64_t todayBoundSeconds(const std::string& zone, const domain::Instant& now) {
    // Called only for its failure: an invalid zone name throws here, before a calendar is looked
    // up for it.
    valueOrThrow(domain::DueLogic::createIanaTimeZone(zone));
    const auto calendar = TaskScheduleDateTimeLogic::calendar(zone);
    if (!calendar) {
        throw LocalMCPToolError::withCode(domain::kInvalidIanaTimeZone);
    }
    // The shift is added before the day is searched and taken off again after. With an extra of
    // 3600 and now at 84600 (23:30 UTC), the local second is 88200, already 00:30 of the next day;
    // the following local day starts at 172800, so the bound is 169200.
    const double extra = calendar->extraOffsetSeconds;
    const auto nextDay = TaskScheduleDateTimeLogic::startOfNextDay(
        *calendar, static_cast<double>(now.seconds) + extra);
    if (!nextDay) {
        throw LocalMCPToolError::invalidArguments();
    }
    return static_cast<std::int64_t>(*nextDay - extra);
}

// Texts cut to `count` grapheme clusters: the excerpt and whether anything was cut.
std::pair<std::string, bool> graphemeExcerpt(const std::string& text, std::size_t count) {
    // Only a longer text counts as cut: with a count of 256, a text of exactly 256 clusters comes
    // back whole with false, and one of 257 gives true.
    return {domain::GraphemeLogic::firstGraphemes(text, count),
            domain::GraphemeLogic::countGraphemes(text) > count};
}

// A missing value becomes JSON null, so the member is still present in the answer and the client
// need not tell absent from empty.
LocalMCPJSON encodedOrNullMember(const auto& value) {
    if (!value) {
        return nullptr;
    }
    return valueOrThrow(encoding(*value));
}

// Flattens the parts of a task into one array, in the fixed order subtasks, comments, reminders,
// attachments, with "kind" telling them apart. Pages are cut from this array and it is rebuilt on
// each call, so the order has to come out the same for unchanged data; that is why subtasks and
// comments are sorted first.
LocalMCPJSONArray taskDetailItems(const domain::Task& task, std::vector<domain::Comment> comments) {
    LocalMCPJSONArray items;
    // A copy, because the sort works in place and the task is const.
    std::vector<domain::Subtask> subtasks = task.subtasks;
    std::ranges::sort(subtasks, domain::precedesInSiblingOrder<domain::Subtask>);
    for (const domain::Subtask& subtask : subtasks) {
        items.emplace_back(LocalMCPJSONObject{{"kind", "subtask"},
                                              {"id", subtask.id.value},
                                              {"text", subtask.text.value},
                                              {"completed", subtask.completed}});
    }
    // UTF-8 byte order is the order of Unicode scalars.
    std::ranges::sort(comments, {},
                      [](const domain::Comment& comment) { return comment.id.value; });
    for (const domain::Comment& comment : comments) {
        auto [text, truncated] = graphemeExcerpt(comment.text.value, kCommentExcerptGraphemes);
        items.emplace_back(LocalMCPJSONObject{
            {"kind", "comment"},
            {"id", comment.id.value},
            {"text_excerpt", std::move(text)},
            {"text_truncated", truncated},
            {"author_user_id",
             comment.authorUserId ? LocalMCPJSON(comment.authorUserId->value) : nullptr},
            {"created_at", valueOrThrow(encoding(comment.createdAt))},
            {"updated_at", valueOrThrow(encoding(comment.updatedAt))}});
    }
    for (const domain::Reminder& reminder : task.reminders) {
        items.emplace_back(LocalMCPJSONObject{
            {"kind", "reminder"},
            {"id", reminder.id.value},
            {"offset_seconds_before_due", reminder.offsetSecondsBeforeDue.value}});
    }
    for (const domain::TaskAttachment& attachment : task.attachments) {
        items.emplace_back(
            LocalMCPJSONObject{{"kind", "attachment"},
                               {"id", attachment.id.value},
                               {"file_name", attachment.fileName.value},
                               {"mime_type", attachment.mimeType.value},
                               {"byte_size", attachment.byteSize},
                               {"created_at", valueOrThrow(encoding(attachment.createdAt))}});
    }
    return items;
}

// The page of the list's tasks after the page's position, read a page's worth at a time and
// summarised as each fits.
QCoro::Task<LocalMCPJSON> positionPage(const LocalMCPToolCall& call, LocalMCPReadPage page,
                                       domain::WorkspaceId workspaceID, domain::ListId listID,
                                       local_db::ListTaskPageRequest request) {
    // Without a token both keys stay empty, which is the start of the list.
    LocalMCPTaskListPosition position;
    if (page.position) {
        auto held = decodedPosition(*page.position);
        if (!held) {
            throw LocalMCPToolError::withCode(kInvalidPageToken);
        }
        position = std::move(*held);
    }
    // Checked before the cast, since a negative size would turn into a huge unsigned one. A size
    // of zero would leave no last task from which to make the next token.
    if (page.limits.pageSize <= 0) {
        throw LocalMCPToolError::withCode(kInvalidPageToken);
    }
    const auto pageSize = static_cast<std::size_t>(page.limits.pageSize);
    // One step more than the page tells whether another page follows.
    const std::size_t wanted = pageSize + 1;
    std::vector<LocalMCPTaskListStep> steps;
    // Reads on until there are enough steps or the list ends, as one read may place fewer tasks
    // than asked. With a page size of 50, 51 steps are wanted; if the first read gives 30, the
    // next one asks for 21 and starts at the resumed position.
    while (steps.size() < wanted) {
        request.placesAfter = position.place;
        request.openAfter = position.open;
        request.limit = static_cast<std::int64_t>(wanted - steps.size());
        auto reading =
            readQueryOnce(call.store().observeListTaskPage(workspaceID, listID, request));
        // The walk has to get the same position the read was made with, because the rows in it are
        // those after these keys.
        LocalMCPTaskListWalk walk =
            taskListSteps(co_await std::move(reading), position, wanted - steps.size());
        // Worked out before the position is replaced below; afterwards it would always equal the
        // resumed one, and a read without progress could no longer be told from one that passed
        // over rows.
        const bool moved = !walk.steps.empty() || (walk.resume && *walk.resume != position);
        std::ranges::move(walk.steps, std::back_inserter(steps));
        // A read that neither placed a task nor passed a row (keys that do not read) ends it.
        if (!walk.resume || !moved) {
            break;
        }
        position = std::move(*walk.resume);
    }
    // The extra step is only a sign that more follows and is never shown. A shorter last page
    // takes all steps there are.
    const std::size_t length = std::min(steps.size(), pageSize);
    LocalMCPJSONArray summaries;
    summaries.reserve(length);
    for (std::size_t index = 0; index < length; ++index) {
        summaries.push_back(taskSummary(steps[index].task));
    }
    co_return valueOrThrow(LocalMCPPagination::fittedPage(
        summaries, "tasks", steps.size() > length,
        [&](std::size_t kept) {
            // The token is made from the last task that was kept, not from the last one read. If
            // 50 tasks were read but only 40 fit into the response, it holds the position after
            // steps[39], and the next page begins with the forty-first.
            return LocalMCPPagination::positionToken(
                page.scope, encodedPosition(steps[kept - 1].after), call.paginationKey());
        },
        page.limits.responseBytes, {}));
}

}  // namespace

// Only a plain "list_tasks" goes on by position. Searches and the Today list are read whole,
// sorted and then cut into pages, as their order is made here and not by the store's keyset read.
bool LocalMCPReadTools::pagesByPosition(std::string_view name,
                                        const LocalMCPJSONObject& arguments) {
    return name == "list_tasks" && !argumentIsTrue(arguments, "today");
}

// Takes one of two paths. A plain list is handed to positionPage, which reads only as much as a
// page needs. Search and Today load all matches, filter and sort them here, and leave the cutting
// to page().
QCoro::Task<LocalMCPJSON> LocalMCPReadTools::listTasks(
    LocalMCPToolCall& call, std::string name, LocalMCPJSONObject arguments, LocalMCPReadPage page,
    local_db::LocalReadyTaskListState workspace) {
    // This refers into the workspace parameter, which lives as long as the coroutine; do not move
    // the workspace away while the id is still used.
    const domain::WorkspaceId& workspaceID = workspace.workspace.id;
    const domain::Instant now = call.now();
    const LocalMCPJSON* zoneMember = findMember(arguments, "time_zone");
    const std::string zone = zoneMember != nullptr && zoneMember->string() != nullptr
                                 ? *zoneMember->string()
                                 : call.defaultTimeZone();
    // The name is part of the test, so a "today" member on "search_tasks" has no effect.
    const bool today = name == "list_tasks" && argumentIsTrue(arguments, "today");
    if (pagesByPosition(name, arguments)) {
        const domain::ListId listID{valueOrThrow(requiredString("list_id", arguments))};
        // Checks that the user may read the list.
        auto access = call.workspaceState(workspaceID, listID, false);
        co_await std::move(access);
        // Tasks of a list the workspace does not hold are never shown.
        if (std::ranges::find(workspace.lists, listID, &domain::List::id) ==
            workspace.lists.end()) {
            // An unknown list gives an empty page and not an error. Nothing follows it, so the
            // token maker has nothing to encode.
            co_return valueOrThrow(LocalMCPPagination::fittedPage(
                {}, "tasks", false, [](std::size_t) { return std::string(); },
                page.limits.responseBytes, {}));
        }
        // The two keys and the limit are only starting values, which positionPage overwrites
        // before each read. The completed and assignee choices stay the same for all reads of the
        // page.
        local_db::ListTaskPageRequest request{
            .placesAfter = std::nullopt,
            .openAfter = std::nullopt,
            .readsPlaces = argumentIsTrue(arguments, "include_completed"),
            .assignee = argumentIsTrue(arguments, "assigned_to_me") ? std::optional(call.userID())
                                                                    : std::nullopt,
            .limit = 1};
        auto paging = positionPage(call, std::move(page), workspaceID, listID, std::move(request));
        co_return co_await std::move(paging);
    }
    std::vector<domain::Task> tasks;
    if (name == "search_tasks") {
        const std::string query = valueOrThrow(requiredString("query", arguments));
        auto reading =
            readQueryOnce(call.store().observeTaskSearch(workspaceID, query, std::nullopt));
        tasks = co_await std::move(reading);
    } else {
        // For "list_tasks" this branch is reached only with "today" true, since other calls have
        // returned from the paging branch above.
        const std::int64_t bound = todayBoundSeconds(zone, now);
        auto reading = readQueryOnce(call.store().observeOpenTasksDueBefore(workspaceID, bound));
        tasks = co_await std::move(reading);
    }

    // The Today read holds open tasks only, so completed ones are never asked for there.
    if (!argumentIsTrue(arguments, "include_completed") || today) {
        std::erase_if(tasks, [](const domain::Task& task) {
            return task.status == domain::TaskStatus::completed;
        });
    }
    // Done here because neither of the two reads above is given the assignee; the paged path
    // passes it to the store in the request instead.
    if (argumentIsTrue(arguments, "assigned_to_me")) {
        std::erase_if(tasks, [&](const domain::Task& task) {
            return std::ranges::find(task.assigneeUserIds, call.userID()) ==
                   task.assigneeUserIds.end();
        });
    }
    // Holds the same rule as the empty page above: a task shows up only if it belongs to this
    // workspace and its list is among the lists the workspace state holds.
    std::erase_if(tasks, [&](const domain::Task& task) {
        return task.workspaceId != workspaceID ||
               std::ranges::find(workspace.lists, task.listId, &domain::List::id) ==
                   workspace.lists.end();
    });
    // Sorting comes after the filters and before the summaries, because pages are cut from the
    // summaries in exactly this order.
    tasks = today ? TaskListTodayLogic::tasks(std::move(tasks),
                                              TaskListTodayLogic::milliseconds(now), zone)
                  : TaskListReorderLogic::ordered(std::move(tasks));

    LocalMCPJSONArray summaries;
    summaries.reserve(tasks.size());
    for (const domain::Task& task : tasks) {
        summaries.push_back(taskSummary(task));
    }
    co_return LocalMCPReadTools::page(call, page, summaries, "tasks");
}

// The task lookup comes first, as it checks workspace access and throws for an unknown task before
// any comment is read. The detail items are what gets paged; the task summary, note excerpt and
// recurrence are rebuilt on each call and passed along as extra members.
QCoro::Task<LocalMCPJSON> LocalMCPReadTools::getTask(LocalMCPToolCall& call,
                                                     LocalMCPJSONObject arguments,
                                                     LocalMCPReadPage page,
                                                     domain::WorkspaceId workspaceID) {
    const domain::TaskId taskID{valueOrThrow(requiredString("task_id", arguments))};
    auto lookup = call.existingTask(workspaceID, taskID);
    const domain::Task task = co_await std::move(lookup);
    auto reading = readQueryOnce(call.store().observeTaskComments(workspaceID, taskID));
    domain::TaskComments comments = co_await std::move(reading);

    const LocalMCPJSONArray items = taskDetailItems(task, std::move(comments.comments));
    // The note members start as null and false, so a task without a note still answers with both
    // of them.
    LocalMCPJSONObject extra{
        {"task", taskSummary(task)},
        {"note_excerpt", nullptr},
        {"note_truncated", false},
        {"recurrence", encodedOrNullMember(task.recurrence)},
        {"recurrence_due", encodedOrNullMember(task.recurrenceDue)},
    };
    if (task.note) {
        auto [text, truncated] = graphemeExcerpt(task.note->value, kNoteExcerptGraphemes);
        extra["note_excerpt"] = std::move(text);
        extra["note_truncated"] = truncated;
    }
    co_return LocalMCPReadTools::page(call, page, items, "details", extra);
}

}  // namespace quorla::app_logic
