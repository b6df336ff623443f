/*
 * Tracks which task documents have changed, so that a reader with remembered results checks only
 * those again. Temporary triggers on the writing connection note a workspace and document id for
 * each changed row, and the notes are taken from that connection as a list. The log passes such a
 * list to its living followers, each of which gathers the ids of its own workspace until its
 * reader takes them. A follower that cannot name what changed, or has too much to name, falls back
 * to everything being unchecked. The log and each follower have their own lock.
 */
#include "Persistence/Maintenance/TouchedTaskDocuments.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "Persistence/Access/SqlNotedPairs.h"

namespace quorla::persistence {
namespace {

// The writer's own function: its calls cost no table write in every trigger, and its notes are
// kept with the transactions that note them (SqlNotedPairs).
constexpr std::string_view kNotingFunction = "note_touched_task_document";

// Notes the task the row `row` ("NEW" or "OLD") names in `idColumn`.
std::string noteOf(std::string_view row, std::string_view idColumn) {
    // For "NEW" and "task_id" this gives " SELECT note_touched_task_document(NEW.workspace_id,
    // NEW.task_id);". The leading space and the semicolon let several notes follow one another in
    // a trigger's body.
    return " SELECT " + std::string(kNotingFunction) + "(" + std::string(row) + ".workspace_id, " +
           std::string(row) + "." + std::string(idColumn) + ");";
}

// One trigger as data. The views point at string literals, so they stay valid for as long as the
// program runs.
struct NotingTrigger {
    std::string_view name;
    std::string_view event;
    std::string_view table;
    // Left empty, the trigger fires for every row.
    std::string_view when;
    // The rows whose task is noted, and the column naming it.
    std::vector<std::string_view> rows;
    std::string_view idColumn;
};

// Builds, for example, "CREATE TEMP TRIGGER IF NOT EXISTS touched_task_row_deleted AFTER DELETE ON
// main.tasks BEGIN SELECT note_touched_task_document(OLD.workspace_id, OLD.id); END".
std::string triggerStatement(const NotingTrigger& trigger) {
    // A TEMP trigger belongs to its connection and is not stored in the database file. It
    // therefore sees only writes made through this connection, and has to be made again for each
    // new one.
    std::string statement = "CREATE TEMP TRIGGER IF NOT EXISTS " + std::string(trigger.name) +
                            " AFTER " + std::string(trigger.event) + " ON main." +
                            std::string(trigger.table);
    if (!trigger.when.empty()) {
        statement += " WHEN " + std::string(trigger.when);
    }
    statement += " BEGIN";
    for (const auto row : trigger.rows) {
        statement += noteOf(row, trigger.idColumn);
    }
    return statement + " END";
}

}  // namespace

bool noteTouchedTaskDocuments(SqlConnection& writer) {
    // A trigger on a missing table cannot be created, so all six are looked for first; with one
    // missing, no trigger is made and the answer is false.
    for (const char* table : {"firestore_raw_documents", "tasks", "outbox", "subtasks",
                              "task_reminders", "task_assignees"}) {
        if (!writer.tableExists(table)) {
            return false;
        }
    }
    (void)writer.notePairsBy(kNotingFunction);
    // An update notes both the old and the new row: one that moves from task a to task b changes
    // what is shown for both. For the same reason the raw document's update fires when either side
    // is a task. A note too many costs just one more check.
    const std::vector<NotingTrigger> triggers{
        {"touched_raw_task_inserted",
         "INSERT",
         "firestore_raw_documents",
         "NEW.entity_kind = 'TASK'",
         {"NEW"},
         "document_id"},
        {"touched_raw_task_updated",
         "UPDATE",
         "firestore_raw_documents",
         "NEW.entity_kind = 'TASK' OR OLD.entity_kind = 'TASK'",
         {"NEW", "OLD"},
         "document_id"},
        {"touched_raw_task_deleted",
         "DELETE",
         "firestore_raw_documents",
         "OLD.entity_kind = 'TASK'",
         {"OLD"},
         "document_id"},
        {"touched_task_row_inserted", "INSERT", "tasks", "", {"NEW"}, "id"},
        {"touched_task_row_updated", "UPDATE", "tasks", "", {"NEW", "OLD"}, "id"},
        {"touched_task_row_deleted", "DELETE", "tasks", "", {"OLD"}, "id"},
        {"touched_outbox_inserted", "INSERT", "outbox", "", {"NEW"}, "task_id"},
        {"touched_outbox_updated", "UPDATE", "outbox", "", {"NEW", "OLD"}, "task_id"},
        {"touched_outbox_deleted", "DELETE", "outbox", "", {"OLD"}, "task_id"},
        // A list's rows show their subtasks, reminders and assignees.
        {"touched_subtask_inserted", "INSERT", "subtasks", "", {"NEW"}, "task_id"},
        {"touched_subtask_updated", "UPDATE", "subtasks", "", {"NEW", "OLD"}, "task_id"},
        {"touched_subtask_deleted", "DELETE", "subtasks", "", {"OLD"}, "task_id"},
        {"touched_reminder_inserted", "INSERT", "task_reminders", "", {"NEW"}, "task_id"},
        {"touched_reminder_updated", "UPDATE", "task_reminders", "", {"NEW", "OLD"}, "task_id"},
        {"touched_reminder_deleted", "DELETE", "task_reminders", "", {"OLD"}, "task_id"},
        {"touched_assignee_inserted", "INSERT", "task_assignees", "", {"NEW"}, "task_id"},
        {"touched_assignee_updated", "UPDATE", "task_assignees", "", {"NEW", "OLD"}, "task_id"},
        {"touched_assignee_deleted", "DELETE", "task_assignees", "", {"OLD"}, "task_id"},
    };
    for (const NotingTrigger& trigger : triggers) {
        writer.execute(triggerStatement(trigger));
    }
    return true;
}

std::vector<TouchedTaskDocument> takeTouchedTaskDocuments(SqlConnection& writer) {
    std::vector<TouchedTaskDocument> touched;
    for (auto& [workspaceId, documentId] : writer.notePairsBy(kNotingFunction).take()) {
        // The same document may be noted several times in a transaction; a follower's set of ids
        // keeps it once.
        touched.push_back({.workspaceId = domain::WorkspaceId{std::move(workspaceId)},
                           .documentId = std::move(documentId)});
    }
    return touched;
}

UncheckedTaskDocuments TouchedTaskDocumentLog::Follower::take() {
    const std::lock_guard guard(lock_);
    // Reads and empties in one step under the lock, so an id added just afterwards waits for the
    // next take instead of being lost. `all` is set to false explicitly because a default-made
    // value means everything is unchecked.
    return std::exchange(unchecked_, UncheckedTaskDocuments{.all = false, .documentIds = {}});
}

// Drops the gathered ids as well, since a full scan covers them.
void TouchedTaskDocumentLog::Follower::uncheckAll() {
    const std::lock_guard guard(lock_);
    unchecked_ = UncheckedTaskDocuments{};
}

void TouchedTaskDocumentLog::Follower::add(const std::vector<TouchedTaskDocument>& touched) {
    const std::lock_guard guard(lock_);
    // Everything is to be checked anyway, so ids would add nothing but memory.
    if (unchecked_.all) {
        return;
    }
    for (const TouchedTaskDocument& document : touched) {
        if (document.workspaceId == workspaceId_) {
            unchecked_.documentIds.insert(document.documentId);
        }
    }
    // Keeps the set bounded when no one reads for a long time: at the limit the ids are still
    // kept, and one more turns them into a single full scan.
    if (unchecked_.documentIds.size() > kMostUncheckedDocuments) {
        unchecked_ = UncheckedTaskDocuments{};
    }
}

std::shared_ptr<TouchedTaskDocumentLog::Follower> TouchedTaskDocumentLog::follow(
    const domain::WorkspaceId& workspaceId) {
    // The caller holds the only owning pointer, as the log stores a weak one; a caller that drops
    // it stops following.
    auto follower = std::make_shared<Follower>(workspaceId);
    const std::lock_guard guard(lock_);
    followers_.push_back(follower);
    return follower;
}

// Gives owning pointers, so the callers can work on the followers after the log's lock is
// released, and no follower can end while it is being told.
std::vector<std::shared_ptr<TouchedTaskDocumentLog::Follower>> TouchedTaskDocumentLog::followers() {
    std::vector<std::shared_ptr<Follower>> alive;
    const std::lock_guard guard(lock_);
    std::erase_if(followers_, [](const std::weak_ptr<Follower>& weak) { return weak.expired(); });
    for (const auto& weak : followers_) {
        // The log's lock does not keep followers alive: one may end between the clearing above and
        // this line, so the pointer is tested again.
        if (auto follower = weak.lock()) {
            alive.push_back(std::move(follower));
        }
    }
    return alive;
}

void TouchedTaskDocumentLog::record(const std::vector<TouchedTaskDocument>& touched) {
    if (touched.empty()) {
        return;
    }
    for (const auto& follower : followers()) {
        follower->add(touched);
    }
}

// Reaches followers of every workspace, for a change that comes without a list of documents; each
// one's next read is then a full scan.
void TouchedTaskDocumentLog::recordAll() {
    for (const auto& follower : followers()) {
        follower->uncheckAll();
    }
}

}  // namespace quorla::persistence
