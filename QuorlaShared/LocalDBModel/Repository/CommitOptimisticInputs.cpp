/*
 * Codes the five commit inputs to and from ordered JSON. Each writer starts from an empty object
 * and adds the members in field order; each reader builds a complete new input and assigns it
 * last, so a failed decode leaves the target untouched. Reading does not compare an entry's
 * mutation with the ids or values beside it; the mutation repositories do that before they call a
 * driver.
 */
#include "LocalDBModel/Repository/CommitOptimisticInputs.h"

#include "Domain/Core/Json.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::local_db {

namespace {

using OrderedJson = nlohmann::ordered_json;
using domain::toOrderedJson;
using sync::requiredMember;

// The queued entry under "outboxEntry"; its own coding refuses any other state.
template <class Entry>
Entry queuedEntryMember(const OrderedJson& json) {
    // Entry picks the coding: the task and comment inputs read a task entry, the two list inputs a
    // list entry.
    return json.at("outboxEntry").get<Entry>();
}

}  // namespace

void to_json(OrderedJson& json, const CommitOptimisticTaskMutationInput& input) {
    // Starting from a fresh object matters because ordered_json keeps insertion order: a key left
    // from earlier use would stay in its old place.
    json = OrderedJson::object();
    json["nextTask"] = toOrderedJson(input.nextTask);
    json["outboxEntry"] = toOrderedJson(input.outboxEntry);
}

void from_json(const OrderedJson& json, CommitOptimisticTaskMutationInput& input) {
    input = CommitOptimisticTaskMutationInput{
        .nextTask = json.at("nextTask").get<domain::Task>(),
        .outboxEntry = queuedEntryMember<sync::QueuedTaskOutboxEntry>(json)};
}

void to_json(OrderedJson& json, const CommitOptimisticTaskDeletionInput& input) {
    json = OrderedJson::object();
    json["outboxEntry"] = toOrderedJson(input.outboxEntry);
    json["taskId"] = input.taskId;
    json["workspaceId"] = input.workspaceId;
}

void from_json(const OrderedJson& json, CommitOptimisticTaskDeletionInput& input) {
    // Braced initialisers run in the order written, so the first bad member decides the error:
    // with both "outboxEntry" and "taskId" missing, the entry's is thrown.
    input = CommitOptimisticTaskDeletionInput{
        .outboxEntry = queuedEntryMember<sync::QueuedTaskOutboxEntry>(json),
        .taskId = requiredMember<domain::TaskId>(json, "taskId"),
        .workspaceId = requiredMember<domain::WorkspaceId>(json, "workspaceId")};
}

void to_json(OrderedJson& json, const CommitOptimisticCommentMutationInput& input) {
    json = OrderedJson::object();
    json["nextComments"] = toOrderedJson(input.nextComments);
    json["outboxEntry"] = toOrderedJson(input.outboxEntry);
}

void from_json(const OrderedJson& json, CommitOptimisticCommentMutationInput& input) {
    // The comments are read as one complete set with their task and workspace, which is why no
    // separate ids are coded.
    input = CommitOptimisticCommentMutationInput{
        .nextComments = requiredMember<domain::TaskComments>(json, "nextComments"),
        .outboxEntry = queuedEntryMember<sync::QueuedTaskOutboxEntry>(json)};
}

void to_json(OrderedJson& json, const CommitOptimisticListMutationInput& input) {
    json = OrderedJson::object();
    json["nextList"] = toOrderedJson(input.nextList);
    json["outboxEntry"] = toOrderedJson(input.outboxEntry);
}

void from_json(const OrderedJson& json, CommitOptimisticListMutationInput& input) {
    input = CommitOptimisticListMutationInput{
        .nextList = requiredMember<domain::List>(json, "nextList"),
        .outboxEntry = queuedEntryMember<sync::QueuedListOutboxEntry>(json)};
}

void to_json(OrderedJson& json, const CommitOptimisticListDeletionAndTaskMoveInput& input) {
    json = OrderedJson::object();
    // The destination is also carried by the entry's move command. Both must name the same list,
    // or the repository refuses the commit.
    json["destinationListId"] = input.destinationListId;
    json["outboxEntry"] = toOrderedJson(input.outboxEntry);
    json["sourceListId"] = input.sourceListId;
    json["workspaceId"] = input.workspaceId;
}

void from_json(const OrderedJson& json, CommitOptimisticListDeletionAndTaskMoveInput& input) {
    input = CommitOptimisticListDeletionAndTaskMoveInput{
        .destinationListId = requiredMember<domain::ListId>(json, "destinationListId"),
        .outboxEntry = queuedEntryMember<sync::QueuedListOutboxEntry>(json),
        .sourceListId = requiredMember<domain::ListId>(json, "sourceListId"),
        .workspaceId = requiredMember<domain::WorkspaceId>(json, "workspaceId")};
}

}  // namespace quorla::local_db
