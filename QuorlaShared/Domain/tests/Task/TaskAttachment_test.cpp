/*
 * Checks equality and the JSON form of TaskAttachment. The id, content hash and object key are
 * compared by bytes, whereas the file name and MIME type are compared by canonical equivalence.
 * Most tests start from the same attachment() and change one field, so a difference can be traced
 * to that field. Decoding requires every key but does not judge the values.
 */
#include "Domain/Task/TaskAttachment.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using testing::vary;

// Used both as the id and as the tail of the object key, so the two agree in the base attachment.
const std::string kRecordId = "AAAAAAAAAAAAAAAAAAAAAA";

TaskAttachment attachment() {
    return TaskAttachment{.byteSize = 1024,
                          .contentHash = AttachmentContentHash{"sha256:" + std::string(64, 'a')},
                          .createdAt = Instant{1700000000, 5},
                          .fileName = CanonicalText{"caf\u00E9.pdf"},
                          .id = AttachmentId{kRecordId},
                          .mimeType = CanonicalText{"application/pdf"},
                          .objectKey = TaskAttachmentObjectKey{"task-attachments/" + kRecordId}};
}

TEST(TaskAttachmentTest, WrappersCompareBytesWithoutNormalising) {
    EXPECT_NE(AttachmentId{"\u00E9"}, AttachmentId{"e\u0301"});
    EXPECT_EQ(AttachmentId{"\u00E9"}, AttachmentId{"\u00E9"});
    EXPECT_NE(AttachmentContentHash{"\u00E9"}, AttachmentContentHash{"e\u0301"});
    EXPECT_NE(TaskAttachmentObjectKey{"\u00E9"}, TaskAttachmentObjectKey{"e\u0301"});
}

TEST(TaskAttachmentTest, NameAndTypeCompareCanonicallyOtherFieldsExactly) {
    // Each object below is a fresh copy of the base with one field changed.
    auto decomposedName = attachment();
    decomposedName.fileName = CanonicalText{"cafe\u0301.pdf"};
    auto composedType = attachment();
    // Both MIME type variants differ from the base, so they are compared with each other rather
    // than with attachment().
    composedType.mimeType = CanonicalText{"image/\u00E9"};
    auto decomposedType = attachment();
    decomposedType.mimeType = CanonicalText{"image/e\u0301"};
    auto otherName = attachment();
    otherName.fileName = CanonicalText{"cafe.pdf"};
    // The two ids show the same letter in different bytes and the attachments are otherwise alike,
    // so the inequality can only come from the id.
    auto decomposedId = attachment();
    decomposedId.id = AttachmentId{"\u00E9"};
    auto otherId = attachment();
    otherId.id = AttachmentId{"e\u0301"};
    auto otherInstant = attachment();
    otherInstant.createdAt.nanoseconds = 6;
    auto otherSize = attachment();
    otherSize.byteSize = 1025;

    EXPECT_EQ(attachment(), decomposedName);
    EXPECT_EQ(composedType, decomposedType);
    EXPECT_NE(attachment(), otherName);
    EXPECT_NE(decomposedId, otherId);
    EXPECT_NE(attachment(), otherInstant);
    EXPECT_NE(attachment(), otherSize);
}

TEST(TaskAttachmentTest, EveryFieldCountsInEqualityAndCoding) {
    testing::expectEveryFieldCounts(
        attachment(),
        {vary("byteSize", &TaskAttachment::byteSize, 2048.0),
         vary("contentHash", &TaskAttachment::contentHash,
              AttachmentContentHash{"sha256:" + std::string(64, 'b')}),
         vary("createdAt", &TaskAttachment::createdAt, Instant{1700000000, 6}),
         vary("fileName", &TaskAttachment::fileName, CanonicalText{"cafe.pdf"}),
         vary("id", &TaskAttachment::id, AttachmentId{"BAAAAAAAAAAAAAAAAAAAAA"}),
         vary("mimeType", &TaskAttachment::mimeType, CanonicalText{"image/png"}),
         vary("objectKey", &TaskAttachment::objectKey, TaskAttachmentObjectKey{"other"})});
}

TEST(TaskAttachmentTest, CodesWrappersAsStringsAndInstantAsObject) {
    const nlohmann::json json = attachment();

    // The library compares an integer and a floating-point number by value, so 1024 here matches
    // the stored 1024.0, and key order does not matter either. This comparison therefore settles
    // names and values only.
    EXPECT_EQ(json, nlohmann::json::parse(R"({
        "byteSize": 1024,
        "contentHash": "sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        "createdAt": {"seconds": 1700000000, "nanoseconds": 5},
        "fileName": "café.pdf",
        "id": "AAAAAAAAAAAAAAAAAAAAAA",
        "mimeType": "application/pdf",
        "objectKey": "task-attachments/AAAAAAAAAAAAAAAAAAAAAA"})"));
    EXPECT_EQ(json.get<TaskAttachment>(), attachment());
    // The dumped text settles what the comparison above cannot: ordered_json keeps the order in
    // which keys were written, and the size appears as 1024.0 because it is a floating-point
    // number.
    EXPECT_EQ(nlohmann::ordered_json(attachment()).dump(),
              R"({"byteSize":1024.0,"contentHash":"sha256:)" + std::string(64, 'a') +
                  R"(","createdAt":{"seconds":1700000000,"nanoseconds":5},"fileName":"café.pdf",)"
                  R"("id":"AAAAAAAAAAAAAAAAAAAAAA",)"
                  R"("mimeType":"application/pdf","objectKey":"task-attachments/)" +
                  kRecordId + R"("})");
}

TEST(TaskAttachmentTest, ReadingNeedsEveryKeyButValidatesNothing) {
    const nlohmann::json complete = attachment();
    for (const char* key :
         {"byteSize", "contentHash", "createdAt", "fileName", "id", "mimeType", "objectKey"}) {
        SCOPED_TRACE(key);
        auto json = complete;
        json.erase(key);

        EXPECT_THROW(json.get<TaskAttachment>(), nlohmann::json::exception);
    }
    auto emptyId = complete;
    emptyId["id"] = "";
    // A size that is negative and not whole is still read as it stands, as is the empty id. Code
    // that needs valid values has to check them after decoding.
    emptyId["byteSize"] = -2.5;

    const auto read = emptyId.get<TaskAttachment>();

    EXPECT_EQ(read.id, AttachmentId{});
    EXPECT_EQ(read.byteSize, -2.5);
}

}  // namespace
}  // namespace quorla::domain
