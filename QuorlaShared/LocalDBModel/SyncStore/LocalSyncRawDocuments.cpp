/*
 * Converts raw documents between JSON, the stored row and the input form. The timestamp is coded
 * through plain json but the input through ordered_json, so the input's two functions cross over
 * with the ordered-JSON helpers. A stored row comes back through rawDocumentInput, which joins the
 * split update time and puts the workspace text through the identifier rule again.
 */
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::json& json, const LocalSyncTimestamp& timestamp) {
    json = nlohmann::json{{"nanoseconds", timestamp.nanoseconds}, {"seconds", timestamp.seconds}};
}

void from_json(const nlohmann::json& json, LocalSyncTimestamp& timestamp) {
    timestamp = LocalSyncTimestamp{.nanoseconds = domain::requireInt64(json, "nanoseconds"),
                                   .seconds = domain::requireInt64(json, "seconds")};
}

void to_json(nlohmann::ordered_json& json, const LocalSyncRawDocumentInput& input) {
    // The members are written in the order of the lines below, because ordered_json keeps
    // insertion order; moving a line changes the written text.
    json = nlohmann::ordered_json::object();
    json["documentId"] = input.documentId;
    json["documentPath"] = input.documentPath;
    json["entityKind"] = input.entityKind;
    json["receivedAtMilliseconds"] = input.receivedAtMilliseconds;
    json["recordState"] = input.recordState;
    json["taggedPayload"] = input.taggedPayload;
    json["updatedAt"] = domain::toOrderedJson(input.updatedAt);
    json["workspaceId"] = input.workspaceId ? nlohmann::ordered_json(*input.workspaceId)
                                            : nlohmann::ordered_json(nullptr);
}

void from_json(const nlohmann::ordered_json& json, LocalSyncRawDocumentInput& input) {
    // The whole input is built before it is assigned, so a missing key or a wrong type throws and
    // leaves `input` as it was.
    input = LocalSyncRawDocumentInput{
        .documentId = json.at("documentId").get<domain::CanonicalText>(),
        .documentPath = json.at("documentPath").get<domain::CanonicalText>(),
        .entityKind = json.at("entityKind").get<LocalSyncEntityKind>(),
        .receivedAtMilliseconds = domain::requireInt64(json, "receivedAtMilliseconds"),
        .recordState = json.at("recordState").get<LocalSyncRecordState>(),
        .taggedPayload = json.at("taggedPayload").get<domain::CanonicalText>(),
        .updatedAt = domain::fromOrderedJson<LocalSyncTimestamp>(json.at("updatedAt")),
        .workspaceId = domain::optionalMember<domain::WorkspaceId>(json, "workspaceId")};
}

LocalSyncRawDocumentInput rawDocumentInput(const LocalRawDocumentRecord& record) {
    std::optional<domain::WorkspaceId> workspaceId;
    if (record.workspaceId) {
        // The row keeps the workspace as plain text, so it becomes a WorkspaceId only by passing
        // the rule; a row without one skips this.
        auto validated = domain::Identifiers::createWorkspaceId(record.workspaceId->value);
        if (!validated) {
            throw validated.error();
        }
        workspaceId = std::move(*validated);
    }
    return LocalSyncRawDocumentInput{
        .documentId = record.documentId,
        .documentPath = record.documentPath,
        .entityKind = record.entityKind,
        .receivedAtMilliseconds = record.receivedAtMilliseconds,
        .recordState = record.recordState,
        .taggedPayload = record.taggedPayload,
        .updatedAt = LocalSyncTimestamp{.nanoseconds = record.updatedAtNanoseconds,
                                        .seconds = record.updatedAtSeconds},
        .workspaceId = std::move(workspaceId)};
}

const domain::CanonicalText& LocalRawDocumentReadResult::documentPath() const {
    // Each of the three alternatives has a documentPath, so one generic visitor serves them. The
    // spelled-out reference return type matters: a deduced one would copy the text and leave the
    // caller a dangling reference.
    return std::visit(
        [](const auto& record) -> const domain::CanonicalText& { return record.documentPath; },
        value);
}

}  // namespace quorla::local_db
