/*
 * Pins the JSON form of the inputs and results of store writes: exact text where the order of keys
 * matters, round trips through `get<T>()` for values, and the message of a refused decode.
 * ordered_json keeps keys in insertion order, so a dump shows the order in which the encoders
 * write them. The tests build their document inputs on one shared raw part and turn a thrown
 * nlohmann exception into text they can compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "Domain/Core/Json.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"

namespace quorla::local_db {
namespace {

using ordered_json = nlohmann::ordered_json;

// The workspace test reuses this value although its kind is task, so its round trip also needs
// workspace decoding to accept a raw part of another kind.
LocalSyncRawDocumentInput taskRawInput() {
    return LocalSyncRawDocumentInput{
        .documentId = "t1",
        .documentPath = "workspaces/w/tasks/t1",
        .entityKind = LocalSyncEntityKind::task,
        .receivedAtMilliseconds = 1000,
        .recordState = LocalSyncRecordState::active,
        .taggedPayload = "{}",
        .updatedAt = LocalSyncTimestamp{.nanoseconds = 2, .seconds = 3},
        .workspaceId = domain::WorkspaceId{"w"}};
}

// The description at the end of a decoding failure, or "" when decoding succeeded.
template <class T>
std::string decodingFailure(const char* text) {
    // Parsing and conversion share the try block, so malformed text is reported just like a value
    // the decoder refuses.
    try {
        (void)ordered_json::parse(text).get<T>();
        return "";
    } catch (const nlohmann::json::exception& error) {
        // nlohmann puts its own exception prefix before the description, which is why the tests
        // compare endings.
        return error.what();
    }
}

TEST(ApplyInputsCodingTest, SnapshotsCodeTheirKindFirst) {
    const LocalSnapshot<domain::TaskComments> failed{
        LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:$"}};
    const LocalDeletableSnapshot<domain::List> deleted{LocalSnapshotDeleted{}};
    const LocalDeletableSnapshot<domain::List> active{
        LocalSnapshotActive<domain::List>{domain::List{.id = domain::ListId{"L1"},
                                                       .name = domain::ListName{"Inbox"},
                                                       .orderKey = domain::OrderKey{"M"},
                                                       .workspaceId = domain::WorkspaceId{"w"}}}};

    // Comparing dumped text makes a `kind` written after `errorCode` or `entity` fail, which
    // comparing decoded values would not notice.
    EXPECT_EQ(ordered_json(failed).dump(),
              R"({"kind":"FAILED","errorCode":"INVALID_FIRESTORE_DOCUMENT:$"})");
    EXPECT_EQ(ordered_json(deleted).dump(), R"({"kind":"DELETED"})");
    EXPECT_EQ(
        ordered_json(active).dump(),
        R"({"kind":"ACTIVE","entity":{"id":"L1","name":"Inbox","orderKey":"M","workspaceId":"w"}})");
    EXPECT_EQ(ordered_json(failed).get<LocalSnapshot<domain::TaskComments>>(), failed);
    EXPECT_EQ(ordered_json(deleted).get<LocalDeletableSnapshot<domain::List>>(), deleted);
    EXPECT_EQ(ordered_json(active).get<LocalDeletableSnapshot<domain::List>>(), active);
}

TEST(ApplyInputsCodingTest, OnlyDeletableSnapshotsReadTheDeletedKind) {
    EXPECT_TRUE(decodingFailure<LocalSnapshot<domain::User>>(R"({"kind":"DELETED"})")
                    .ends_with("Invalid snapshot kind"));
    // The same text now decodes, so the refusal above comes from the snapshot type and not from
    // the JSON.
    EXPECT_EQ(decodingFailure<LocalDeletableSnapshot<domain::Task>>(R"({"kind":"DELETED"})"), "");
    EXPECT_TRUE(decodingFailure<LocalDeletableSnapshot<domain::Task>>(R"({"kind":"GONE"})")
                    .ends_with("Invalid snapshot kind"));
}

TEST(ApplyInputsCodingTest, PagesRoundTripAndWriteTheRereadFlagOnlyWhenSet) {
    ApplyLocalCollectionPageInput input{
        .collection = sync::SyncCollection::tasks,
        .cursor = std::nullopt,
        .documents = {LocalCollectionDocumentInput{LocalTaskDocumentInput{
            .conversion = {LocalSnapshotActive<domain::Task>{domain::testing::fullTask()}},
            .raw = taskRawInput()}}},
        .initialSyncCompleted = true,
        .workspaceId = domain::WorkspaceId{"w"},
        .completesReread = false};

    // Encoded while the flag is still false. `input` changes on the next line, so the last
    // comparison of this test is against a flag of true.
    const ordered_json coded = input;
    input.completesReread = true;
    const ordered_json rereading = input;

    EXPECT_FALSE(coded.contains("completesReread"));
    // An absent cursor is written as an explicit null, unlike the reread flag, which is left out.
    EXPECT_TRUE(coded.at("cursor").is_null());
    EXPECT_EQ(coded.at("documents").at(0).at("entityKind"), "TASK");
    EXPECT_EQ(rereading.at("completesReread"), true);
    // A missing flag must read back as false.
    EXPECT_FALSE(coded.get<ApplyLocalCollectionPageInput>().completesReread);
    EXPECT_EQ(rereading.get<ApplyLocalCollectionPageInput>(), input);
}

TEST(ApplyInputsCodingTest, CollectionDocumentsRefuseTheUserAndWorkspaceKinds) {
    const LocalCollectionDocumentInput document{
        LocalTaskDocumentInput{.conversion = {LocalSnapshotDeleted{}}, .raw = taskRawInput()}};
    // Starts from a document the encoder itself wrote, so the replaced `entityKind` is the one
    // thing that differs when decoding is refused.
    ordered_json coded = document;

    for (const char* kind : {"USER", "WORKSPACE"}) {
        SCOPED_TRACE(kind);
        coded["entityKind"] = kind;
        // The string made by `dump()` lives until the end of the full expression, so the pointer
        // stays valid during the call.
        EXPECT_TRUE(decodingFailure<LocalCollectionDocumentInput>(coded.dump().c_str())
                        .ends_with("Invalid collection entity kind"));
    }
}

TEST(ApplyInputsCodingTest, SnapshotInputsAndResultsRoundTrip) {
    const ApplyLocalWorkspaceSnapshotInput failedWorkspace{
        .attachmentCacheEvictionLedger = std::nullopt,
        .conversion = {LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:name"}},
        .raw = taskRawInput()};
    const ApplyLocalUserSnapshotResult removed{
        {domain::WorkspaceId{"w1"}, domain::WorkspaceId{"w2"}}};

    const ordered_json codedWorkspace = failedWorkspace;

    // An absent ledger leaves no key behind, and the round trip below shows that the missing key
    // decodes to nullopt.
    EXPECT_FALSE(codedWorkspace.contains("attachmentCacheEvictionLedger"));
    EXPECT_EQ(codedWorkspace.get<ApplyLocalWorkspaceSnapshotInput>(), failedWorkspace);
    EXPECT_EQ(ordered_json(removed).dump(), R"({"removedWorkspaceIds":["w1","w2"]})");
    EXPECT_EQ(ordered_json(removed).get<ApplyLocalUserSnapshotResult>(), removed);
    // Checked in the encoding direction alone.
    EXPECT_EQ(ordered_json(LocalProjectionRebuildResult{7}).dump(),
              R"({"processedDocumentCount":7})");
}

}  // namespace
}  // namespace quorla::local_db
