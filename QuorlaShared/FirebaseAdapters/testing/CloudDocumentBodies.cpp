/*
 * Builds document bodies for the cloud reader tests by filling domain values and passing them
 * through the serializers of FirestoreContract, so that readers meet the layout those serializers
 * write. The task body is the exception: it is put together by hand from two fields. All
 * serialized bodies share the two fixed times below, which keeps them equal from run to run. A
 * finished body goes through peerFields, which turns each value into its protobuf form and then
 * into the JSON a CloudPeer stores.
 */
#include "FirebaseAdapters/testing/CloudDocumentBodies.h"

#include <stdexcept>

#include "Domain/testing/WorkspaceFixtures.h"
#include "FirebaseAdapters/testing/FirestoreProtoValues.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"

namespace quorla::firebase_adapters::testing {
namespace {

// The two times differ in seconds and in nanoseconds, so a test can tell a creation time from an
// update time and notice lost nanoseconds.
const auto kCreatedAt = *firestore::FirestoreTimestampValue::create(1700000000, 0);
const auto kUpdatedAt = *firestore::FirestoreTimestampValue::create(1700000100, 5);

// Gives an object with one key that names the kind, and calls itself for the elements of arrays
// and maps. 64-bit numbers travel as decimal text, because a JSON number read as a double is exact
// only up to 2^53: the integer 7 becomes {"integerValue": "7"}, while nanos, a 32-bit field, stays
// a number.
nlohmann::json peerValue(const v1::Value& value) {
    switch (value.value_type_case()) {
        case v1::Value::kBooleanValue:
            return {{"booleanValue", value.boolean_value()}};
        case v1::Value::kIntegerValue:
            return {{"integerValue", std::to_string(value.integer_value())}};
        case v1::Value::kDoubleValue:
            return {{"doubleValue", value.double_value()}};
        case v1::Value::kTimestampValue:
            return {{"timestampValue",
                     {{"seconds", std::to_string(value.timestamp_value().seconds())},
                      {"nanos", value.timestamp_value().nanos()}}}};
        case v1::Value::kStringValue:
            return {{"stringValue", value.string_value()}};
        case v1::Value::kArrayValue: {
            // Made as an array from the start, since a default json value is null and an empty
            // list would then be sent as null instead of []. The map case below does the same with
            // object().
            auto values = nlohmann::json::array();
            for (const auto& element : value.array_value().values()) {
                values.push_back(peerValue(element));
            }
            return {{"arrayValue", {{"values", values}}}};
        }
        case v1::Value::kMapValue: {
            auto fields = nlohmann::json::object();
            for (const auto& [key, element] : value.map_value().fields()) {
                fields[key] = peerValue(element);
            }
            return {{"mapValue", {{"fields", fields}}}};
        }
        // Takes the null value and also each kind without a case above, so a body with such a kind
        // reaches the peer as null, without an error.
        default:
            return {{"nullValue", "NULL_VALUE"}};
    }
}

}  // namespace

firestore::FirestoreMap userBody(const std::string& userId,
                                 const std::vector<std::string>& workspaceIds) {
    // The ids "w1", "w2" make "w1" the personal workspace. The empty check comes first because
    // front() on an empty vector is undefined.
    return userBody(
        userId, workspaceIds,
        workspaceIds.empty() ? std::nullopt : std::optional<std::string>(workspaceIds.front()));
}

// The personal id is not compared with `workspaceIds`, so a test can build a user whose personal
// workspace is missing from the list. Ids keep their order and duplicates.
firestore::FirestoreMap userBody(const std::string& userId,
                                 const std::vector<std::string>& workspaceIds,
                                 const std::optional<std::string>& personalWorkspaceId) {
    domain::User user{.id = domain::UserId{userId}, .personalWorkspaceId = {}, .workspaceIds = {}};
    for (const auto& workspaceId : workspaceIds) {
        user.workspaceIds.push_back(domain::WorkspaceId{workspaceId});
    }
    if (personalWorkspaceId) {
        user.personalWorkspaceId = domain::WorkspaceId{*personalWorkspaceId};
    }
    return firestore::serializeUserDocument({.user = user}, kCreatedAt, kUpdatedAt);
}

// The owner is whoever is added while the list is still empty: "a", "b" gives a as owner and b as
// member. The workspace "w1" is named "Team w1".
domain::Workspace sharedWorkspace(const std::string& workspaceId,
                                  const std::vector<std::string>& memberIds) {
    std::vector<domain::Membership> memberships;
    for (const auto& memberId : memberIds) {
        memberships.push_back(domain::testing::membershipOf(
            memberId,
            memberships.empty() ? domain::MembershipRole::owner : domain::MembershipRole::member,
            workspaceId));
    }
    return domain::makeWorkspace(domain::WorkspaceId{workspaceId}, domain::WorkspaceKind::shared,
                                 std::move(memberships), "Team " + workspaceId, false);
}

firestore::FirestoreMap workspaceBody(const domain::Workspace& workspace) {
    auto body = firestore::serializeWorkspaceDocument(
        {.workspace = workspace, .attachmentBytesUsed = 0}, kCreatedAt, kUpdatedAt);
    // A workspace the serializer turns down is a mistake in the test's own data, so it throws here
    // instead of handing the reader an empty body.
    if (!body) {
        throw std::logic_error("a workspace fixture that does not serialise");
    }
    return *body;
}

domain::List listOf(const std::string& workspaceId, const std::string& listId,
                    const std::string& name) {
    // The order key is the id behind an "a", so distinct ids get distinct keys: "l1" has "al1".
    return {.id = domain::ListId{listId},
            .name = domain::ListName{name},
            .orderKey = domain::OrderKey{"a" + listId},
            .workspaceId = domain::WorkspaceId{workspaceId}};
}

firestore::FirestoreMap listBody(const domain::List& list) {
    return firestore::serializeListDocument(list, kCreatedAt, kUpdatedAt, 1);
}

firestore::FirestoreMap listTombstoneBody() {
    return firestore::serializeListTombstoneDocument(kCreatedAt, kUpdatedAt,
                                                     firestore::ListDeletionReason::userDeleted, 2);
}

// `updatedAt` and `nanos` must form a timestamp that create accepts, as its result is dereferenced
// at once. `recordState` is written as given, which lets a test use a state of its own choosing.
firestore::FirestoreMap taskBody(std::int64_t updatedAt, const std::string& recordState,
                                 std::int64_t nanos) {
    return {{"updatedAt", {*firestore::FirestoreTimestampValue::create(updatedAt, nanos)}},
            {"recordState", {recordState}}};
}

nlohmann::json peerFields(const firestore::FirestoreMap& body) {
    auto fields = nlohmann::json::object();
    for (const auto& [key, value] : body.entries()) {
        // The detour over the protobuf value means peerValue has to know just one set of kinds. A
        // body without entries gives {}.
        fields[key] = peerValue(wireValue(value));
    }
    return fields;
}

}  // namespace quorla::firebase_adapters::testing
