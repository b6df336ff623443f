/*
 * Checks the value types around an upload request: the policy, the request that carries it and the
 * authorised result. The tests compare, hash and code these values directly, without running the
 * authorisation rules. They build on one sample request, changing a copy for each variation, so
 * that a difference in the outcome comes from the changed field.
 */
#include "Domain/Task/AttachmentUpload.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using testing::vary;

constexpr AttachmentUploadPolicy kPolicy{.imageBytesPerFile = 5000,
                                         .pdfBytesPerFile = 8000,
                                         .storageBytesPerWorkspace = 1e5,
                                         .taskAttachmentCount = 10};

// The name is in composed form and the used bytes are plain zero, so that the tests can set a
// decomposed name and a negative zero against them and expect equal hashes.
AuthorizeAttachmentUploadInput request() {
    return AuthorizeAttachmentUploadInput{.currentTaskAttachmentCount = 3,
                                          .declaredByteSize = 1000,
                                          .fileName = {"caf\u00E9.jpg"},
                                          .isCurrentMember = true,
                                          .mimeType = {"image/jpeg"},
                                          .policy = kPolicy,
                                          .workspaceAttachmentBytesUsed = 0};
}

// The two spellings of the name differ in bytes, e with a combining accent against one letter, yet
// must be equal and hash alike in both structs. A hash over the raw bytes would break sets and
// maps keyed by these types.
TEST(AttachmentUploadTest, NamesCompareCanonicallyAndHashAlike) {
    auto decomposed = request();
    decomposed.fileName = {"cafe\u0301.jpg"};
    auto negativeZero = request();
    negativeZero.workspaceAttachmentBytesUsed = -0.0;
    const AuthorizedAttachmentUpload composedUpload{1, {"caf\u00E9.jpg"}, AttachmentMimeType::jpeg};
    const AuthorizedAttachmentUpload decomposedUpload{
        1, {"cafe\u0301.jpg"}, AttachmentMimeType::jpeg};

    EXPECT_EQ(request(), decomposed);
    EXPECT_EQ(std::hash<AuthorizeAttachmentUploadInput>{}(request()),
              std::hash<AuthorizeAttachmentUploadInput>{}(decomposed));
    EXPECT_EQ(std::hash<AuthorizeAttachmentUploadInput>{}(request()),
              std::hash<AuthorizeAttachmentUploadInput>{}(negativeZero));
    EXPECT_EQ(composedUpload, decomposedUpload);
    EXPECT_EQ(std::hash<AuthorizedAttachmentUpload>{}(composedUpload),
              std::hash<AuthorizedAttachmentUpload>{}(decomposedUpload));
    // Same size and name but another type, which shows that the tolerance for names does not make
    // unlike uploads equal.
    EXPECT_NE(composedUpload,
              (AuthorizedAttachmentUpload{1, {"caf\u00E9.jpg"}, AttachmentMimeType::png}));
    auto otherPolicy = request();
    // The change lies inside the nested policy, so the request's equality must look into it.
    otherPolicy.policy.taskAttachmentCount = 9;
    EXPECT_NE(request(), otherPolicy);
}

TEST(AttachmentUploadTest, CodesKeyedObjectsWithNestedPolicyAndRawType) {
    const nlohmann::json input = request();
    const nlohmann::json upload =
        AuthorizedAttachmentUpload{1000, {"a.pdf"}, AttachmentMimeType::pdf};

    // The parsed numbers are integers and the fields are doubles; the library compares them by
    // value, so 3 equals 3.0. Strings are compared byte by byte, so the accented letter in this
    // literal has to stay in composed form.
    EXPECT_EQ(input, nlohmann::json::parse(R"({
        "currentTaskAttachmentCount": 3, "declaredByteSize": 1000, "fileName": "café.jpg",
        "isCurrentMember": true, "mimeType": "image/jpeg",
        "policy": {"imageBytesPerFile": 5000, "pdfBytesPerFile": 8000,
                   "storageBytesPerWorkspace": 100000, "taskAttachmentCount": 10},
        "workspaceAttachmentBytesUsed": 0})"));
    EXPECT_EQ(input.get<AuthorizeAttachmentUploadInput>(), request());
    EXPECT_EQ(upload,
              nlohmann::json::parse(
                  R"({"declaredByteSize":1000,"fileName":"a.pdf","mimeType":"application/pdf"})"));
    EXPECT_EQ(upload.get<AuthorizedAttachmentUpload>(),
              (AuthorizedAttachmentUpload{1000, {"a.pdf"}, AttachmentMimeType::pdf}));
    auto unknownType = upload;
    // The type is an enum here, unlike the text in the request, so an unsupported name cannot be
    // held and decoding has to throw.
    unknownType["mimeType"] = "image/svg+xml";
    EXPECT_THROW(unknownType.get<AuthorizedAttachmentUpload>(), nlohmann::json::exception);
    auto noPolicy = input;
    // The nested policy is required: a request without it must not decode with default limits.
    noPolicy.erase("policy");
    EXPECT_THROW(noPolicy.get<AuthorizeAttachmentUploadInput>(), nlohmann::json::exception);
}

TEST(AttachmentUploadTest, EveryFieldCountsInEqualityAndCoding) {
    using Input = AuthorizeAttachmentUploadInput;
    using Upload = AuthorizedAttachmentUpload;
    using Policy = AttachmentUploadPolicy;
    // Differs from kPolicy in one limit, so the request test below fails if the policy is compared
    // or coded only in part at that field.
    AttachmentUploadPolicy otherPolicy = kPolicy;
    otherPolicy.pdfBytesPerFile = 1;

    testing::expectEveryFieldCounts(
        kPolicy, {vary("imageBytesPerFile", &Policy::imageBytesPerFile, 1.0),
                  vary("pdfBytesPerFile", &Policy::pdfBytesPerFile, 1.0),
                  vary("storageBytesPerWorkspace", &Policy::storageBytesPerWorkspace, 1.0),
                  vary("taskAttachmentCount", &Policy::taskAttachmentCount, 1.0)});
    testing::expectEveryFieldCounts(
        request(),
        {vary("currentTaskAttachmentCount", &Input::currentTaskAttachmentCount, 4.0),
         vary("declaredByteSize", &Input::declaredByteSize, 1001.0),
         vary("fileName", &Input::fileName, {"cafe.jpg"}),
         vary("isCurrentMember", &Input::isCurrentMember, false),
         vary("mimeType", &Input::mimeType, {"image/png"}),
         vary("policy", &Input::policy, otherPolicy),
         vary("workspaceAttachmentBytesUsed", &Input::workspaceAttachmentBytesUsed, 1.0)});
    testing::expectEveryFieldCounts(
        Upload{
            .declaredByteSize = 1000, .fileName = {"a.pdf"}, .mimeType = AttachmentMimeType::pdf},
        {vary("declaredByteSize", &Upload::declaredByteSize, 1.0),
         vary("fileName", &Upload::fileName, {"b.pdf"}),
         vary("mimeType", &Upload::mimeType, AttachmentMimeType::png)});
}

}  // namespace
}  // namespace quorla::domain
