// The keyed forms of the snapshots and apply inputs.
#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"

namespace quorla::local_db {
namespace {

using ordered_json = nlohmann::ordered_json;

// The writer and the readers share these words; any other "kind" is a data-corrupted error.
constexpr char kSnapshotActive[] = "ACTIVE";
constexpr char kSnapshotFailed[] = "FAILED";
constexpr char kSnapshotDeleted[] = "DELETED";

// Takes only the two cases that plain and deletable snapshots have in common. An active one
// becomes {"kind": "ACTIVE", "entity": ...}, a failed one {"kind": "FAILED", "errorCode": ...};
// the entity itself is never written for a failure.
template <class Entity>
void writeActiveOrFailed(
    ordered_json& json,
    const std::variant<LocalSnapshotActive<Entity>, LocalSnapshotFailed>& value) {
    json = ordered_json::object();
    if (const auto* active = std::get_if<LocalSnapshotActive<Entity>>(&value)) {
        json["kind"] = kSnapshotActive;
        json["entity"] = domain::toOrderedJson(active->entity);
    } else {
        json["kind"] = kSnapshotFailed;
        json["errorCode"] = std::get<LocalSnapshotFailed>(value).errorCode;
    }
}

template <class Entity>
LocalSnapshot<Entity> readActiveOrFailed(const ordered_json& json) {
    // `at` throws when "kind" is missing, and "entity" or "errorCode" is looked up only once the
    // kind calls for it, so a failed snapshot needs no "entity".
    const ordered_json& kind = json.at("kind");
    const auto kindText = kind.get<std::string>();
    if (kindText == kSnapshotActive) {
        return {LocalSnapshotActive<Entity>{domain::fromOrderedJson<Entity>(json.at("entity"))}};
    }
    if (kindText == kSnapshotFailed) {
        return {LocalSnapshotFailed{json.at("errorCode").get<domain::CanonicalText>()}};
    }
    // "DELETED" ends here as well when a plain snapshot is read, since only the deletable reader
    // knows that word.
    domain::throwDataCorrupted(nlohmann::json(kind), "Invalid snapshot kind");
}

}  // namespace

template <class T>
void to_json(ordered_json& json, const LocalSnapshot<T>& snapshot) {
    writeActiveOrFailed<T>(json, snapshot.value);
}

template <class T>
void from_json(const ordered_json& json, LocalSnapshot<T>& snapshot) {
    snapshot = readActiveOrFailed<T>(json);
}

// The deletable variant has three cases and the shared writer takes two, so the active or failed
// case is handed over alone and wrapped in a two-case variant for the call. That wrapping copies
// the entity.
template <class T>
void to_json(ordered_json& json, const LocalDeletableSnapshot<T>& snapshot) {
    if (std::holds_alternative<LocalSnapshotDeleted>(snapshot.value)) {
        json = ordered_json{{"kind", kSnapshotDeleted}};
    } else if (const auto* active = std::get_if<LocalSnapshotActive<T>>(&snapshot.value)) {
        writeActiveOrFailed<T>(json, *active);
    } else {
        writeActiveOrFailed<T>(json, std::get<LocalSnapshotFailed>(snapshot.value));
    }
}

template <class T>
void from_json(const ordered_json& json, LocalDeletableSnapshot<T>& snapshot) {
    // Checked before the shared reader, which would reject "DELETED". A "kind" that is not a
    // string merely compares unequal here and then fails in the shared reader.
    if (json.at("kind") == kSnapshotDeleted) {
        snapshot = {LocalSnapshotDeleted{}};
        return;
    }
    // The two-case and three-case variants are different types, so the value is moved across
    // alternative by alternative instead of being assigned whole.
    std::visit([&](auto&& value) { snapshot.value = std::move(value); },
               readActiveOrFailed<T>(json).value);
}

// The converter templates are defined in this source file, so other sources can link only against
// the entities instantiated here. Users, workspaces and comments use the plain snapshot, lists and
// tasks the deletable one; another entity needs its own pair of lines.
template void to_json(ordered_json&, const LocalSnapshot<domain::User>&);
template void from_json(const ordered_json&, LocalSnapshot<domain::User>&);
template void to_json(ordered_json&, const LocalSnapshot<domain::Workspace>&);
template void from_json(const ordered_json&, LocalSnapshot<domain::Workspace>&);
template void to_json(ordered_json&, const LocalSnapshot<domain::TaskComments>&);
template void from_json(const ordered_json&, LocalSnapshot<domain::TaskComments>&);
template void to_json(ordered_json&, const LocalDeletableSnapshot<domain::List>&);
template void from_json(const ordered_json&, LocalDeletableSnapshot<domain::List>&);
template void to_json(ordered_json&, const LocalDeletableSnapshot<domain::Task>&);
template void from_json(const ordered_json&, LocalDeletableSnapshot<domain::Task>&);

// The kind written is that of the variant case, which is what lets the reader choose the matching
// snapshot type. The parsed `placement` is not written, so a document read back has none, yet
// still equals the one written because equality leaves it out.
void to_json(ordered_json& json, const LocalCollectionDocumentInput& document) {
    json = ordered_json::object();
    json["raw"] = document.raw();
    json["entityKind"] = document.entityKind();
    std::visit([&](const auto& each) { json["conversion"] = ordered_json(each.conversion); },
               document.value);
}

// "entityKind" alone selects the case. The raw form and the conversion are both read before
// `document.value` is assigned, so a part that throws leaves `document` as it was.
void from_json(const ordered_json& json, LocalCollectionDocumentInput& document) {
    auto raw = json.at("raw").get<LocalSyncRawDocumentInput>();
    const ordered_json& kind = json.at("entityKind");
    const ordered_json& conversion = json.at("conversion");
    switch (kind.get<LocalSyncEntityKind>()) {
        case LocalSyncEntityKind::list:
            document.value = LocalListDocumentInput{
                .conversion = conversion.get<LocalDeletableSnapshot<domain::List>>(),
                .raw = std::move(raw)};
            return;
        case LocalSyncEntityKind::task:
            document.value = LocalTaskDocumentInput{
                .conversion = conversion.get<LocalDeletableSnapshot<domain::Task>>(),
                .raw = std::move(raw)};
            return;
        case LocalSyncEntityKind::comments:
            document.value = LocalCommentsDocumentInput{
                .conversion = conversion.get<LocalSnapshot<domain::TaskComments>>(),
                .raw = std::move(raw)};
            return;
        // Named instead of left to a `default`, so that a compiler warning about unhandled enum
        // values can point at this switch when a kind is added.
        case LocalSyncEntityKind::user:
        case LocalSyncEntityKind::workspace:
            break;
    }
    domain::throwDataCorrupted(nlohmann::json(kind), "Invalid collection entity kind");
}

void to_json(ordered_json& json, const ApplyLocalCollectionPageInput& input) {
    json = ordered_json::object();
    json["collection"] = input.collection;
    // Both arms must have the same type, hence the explicit `ordered_json(nullptr)`.
    json["cursor"] = input.cursor ? ordered_json(*input.cursor) : ordered_json(nullptr);
    json["documents"] = input.documents;
    json["initialSyncCompleted"] = input.initialSyncCompleted;
    json["workspaceId"] = input.workspaceId;
    if (input.completesReread) {
        json["completesReread"] = true;
    }
}

void from_json(const ordered_json& json, ApplyLocalCollectionPageInput& input) {
    // The whole page is built before it is assigned, so a failing key leaves `input` unchanged.
    // Members are read in the order written: with both "collection" and "documents" missing, the
    // error is about "collection".
    input = ApplyLocalCollectionPageInput{
        .collection = json.at("collection").get<sync::SyncCollection>(),
        .cursor = domain::optionalMember<sync::SyncCursor>(json, "cursor"),
        .documents = json.at("documents").get<std::vector<LocalCollectionDocumentInput>>(),
        .initialSyncCompleted = json.at("initialSyncCompleted").get<bool>(),
        .workspaceId = json.at("workspaceId").get<domain::WorkspaceId>(),
        .completesReread = domain::optionalMember<bool>(json, "completesReread").value_or(false)};
}

void to_json(ordered_json& json, const ApplyLocalUserSnapshotInput& input) {
    // nlohmann::json turns a braced list of pairs that each start with a string into an object,
    // here one with two keys.
    json = ordered_json{{"conversion", input.conversion}, {"raw", input.raw}};
}

void from_json(const ordered_json& json, ApplyLocalUserSnapshotInput& input) {
    input = ApplyLocalUserSnapshotInput{
        .conversion = json.at("conversion").get<LocalSnapshot<domain::User>>(),
        .raw = json.at("raw").get<LocalSyncRawDocumentInput>()};
}

void to_json(ordered_json& json, const ApplyLocalWorkspaceSnapshotInput& input) {
    json = ordered_json::object();
    if (input.attachmentCacheEvictionLedger) {
        json["attachmentCacheEvictionLedger"] = *input.attachmentCacheEvictionLedger;
    }
    json["conversion"] = input.conversion;
    json["raw"] = input.raw;
    json["figures"] = input.figures;
}

void from_json(const ordered_json& json, ApplyLocalWorkspaceSnapshotInput& input) {
    // `find` serves the two keys that may be missing, where `at` would throw. Only a missing key
    // takes the fallback; one that is present with null is still passed to the reader of its type.
    const auto ledger = json.find("attachmentCacheEvictionLedger");
    const auto figures = json.find("figures");
    input = ApplyLocalWorkspaceSnapshotInput{
        .attachmentCacheEvictionLedger =
            ledger == json.end()
                ? std::nullopt
                : std::optional(ledger->get<sync::AttachmentCacheEvictionLedger>()),
        .conversion = json.at("conversion").get<LocalSnapshot<domain::Workspace>>(),
        .raw = json.at("raw").get<LocalSyncRawDocumentInput>(),
        .figures = figures == json.end() ? LocalWorkspaceFigures{}
                                         : figures->get<LocalWorkspaceFigures>()};
}

void to_json(ordered_json& json, const ApplyLocalUserSnapshotResult& result) {
    // An empty vector still writes its key, with [], which the reader needs because it fetches the
    // key with `at`.
    json = ordered_json{{"removedWorkspaceIds", result.removedWorkspaceIds}};
}

void from_json(const ordered_json& json, ApplyLocalUserSnapshotResult& result) {
    result.removedWorkspaceIds =
        json.at("removedWorkspaceIds").get<std::vector<domain::WorkspaceId>>();
}

void to_json(ordered_json& json, const LocalProjectionRebuildResult& result) {
    json = ordered_json{{"processedDocumentCount", result.processedDocumentCount}};
}

void from_json(const ordered_json& json, LocalProjectionRebuildResult& result) {
    result.processedDocumentCount = domain::requireInt64(json, "processedDocumentCount");
}

}  // namespace quorla::local_db
