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
    valueOrThrow(domain::DueLogic::createIanaTimeZone(zone));
    const auto calendar = TaskScheduleDateTimeLogic::calendar(zone);
    if (!calendar) {
        throw LocalMCPToolError::withCode(domain::kInvalidIanaTimeZone);
    }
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
    return {domain::GraphemeLogic::firstGraphemes(text, count),
            domain::GraphemeLogic::countGraphemes(text) > count};
}

LocalMCPJSON encodedOrNullMember(const auto& value) {
    if (!value) {
        return nullptr;
    }
    return valueOrThrow(encoding(*value));
}

LocalMCPJSONArray taskDetailItems(const domain::Task& task, std::vector<domain::Comment> comments) {
    LocalMCPJSONArray items;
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

// The page of a list's tasks after the page's position, summarised as each fits.
LocalMCPJSON positionPage(const LocalMCPToolCall& call, const LocalMCPReadPage& page,
                          const std::vector<domain::Task>& tasks) {
    LocalMCPTaskListPosition position;
    if (page.position) {
        auto held = decodedPosition(*page.position);
        if (!held) {
            throw LocalMCPToolError::withCode(kInvalidPageToken);
        }
        position = std::move(*held);
    }
    if (page.limits.pageSize <= 0) {
        throw LocalMCPToolError::withCode(kInvalidPageToken);
    }
    const auto pageSize = static_cast<std::size_t>(page.limits.pageSize);
    // One step more than the page tells whether another page follows.
    const std::vector<LocalMCPTaskListStep> steps = taskListSteps(tasks, position, pageSize + 1);
    const std::size_t length = std::min(steps.size(), pageSize);
    LocalMCPJSONArray summaries;
    summaries.reserve(length);
    for (std::size_t index = 0; index < length; ++index) {
        summaries.push_back(taskSummary(*steps[index].task));
    }
    return valueOrThrow(LocalMCPPagination::fittedPage(
        summaries, "tasks", steps.size() > length,
        [&](std::size_t kept) {
            return LocalMCPPagination::positionToken(
                page.scope, encodedPosition(steps[kept - 1].after), call.paginationKey());
        },
        page.limits.responseBytes, {}));
}

}  // namespace

bool LocalMCPReadTools::pagesByPosition(std::string_view name,
                                        const LocalMCPJSONObject& arguments) {
    return name == "list_tasks" && !argumentIsTrue(arguments, "today");
}

QCoro::Task<LocalMCPJSON> LocalMCPReadTools::listTasks(
    LocalMCPToolCall& call, std::string name, LocalMCPJSONObject arguments, LocalMCPReadPage page,
    local_db::LocalReadyTaskListState workspace) {
    const domain::WorkspaceId& workspaceID = workspace.workspace.id;
    const domain::Instant now = call.now();
    const LocalMCPJSON* zoneMember = findMember(arguments, "time_zone");
    const std::string zone = zoneMember != nullptr && zoneMember->string() != nullptr
                                 ? *zoneMember->string()
                                 : call.defaultTimeZone();
    const bool today = name == "list_tasks" && argumentIsTrue(arguments, "today");
    std::vector<domain::Task> tasks;
    if (name == "search_tasks") {
        const std::string query = valueOrThrow(requiredString("query", arguments));
        auto reading = readQueryOnce(call.store().observeTaskSearch(workspaceID, query));
        tasks = co_await std::move(reading);
    } else if (today) {
        const std::int64_t bound = todayBoundSeconds(zone, now);
        auto reading = readQueryOnce(call.store().observeOpenTasksDueBefore(workspaceID, bound));
        tasks = co_await std::move(reading);
    } else {
        const domain::ListId listID{valueOrThrow(requiredString("list_id", arguments))};
        auto reading = call.workspaceState(workspaceID, listID, true);
        local_db::LocalReadyTaskListState list = co_await std::move(reading);
        tasks = std::move(list.tasks);
    }

    // The Today read holds open tasks only, so completed ones are never asked for there.
    if (!argumentIsTrue(arguments, "include_completed") || today) {
        std::erase_if(tasks, [](const domain::Task& task) {
            return task.status == domain::TaskStatus::completed;
        });
    }
    if (argumentIsTrue(arguments, "assigned_to_me")) {
        std::erase_if(tasks, [&](const domain::Task& task) {
            return std::ranges::find(task.assigneeUserIds, call.userID()) ==
                   task.assigneeUserIds.end();
        });
    }
    std::erase_if(tasks, [&](const domain::Task& task) {
        return task.workspaceId != workspaceID ||
               std::ranges::find(workspace.lists, task.listId, &domain::List::id) ==
                   workspace.lists.end();
    });
    if (pagesByPosition(name, arguments)) {
        co_return positionPage(call, page, tasks);
    }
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
