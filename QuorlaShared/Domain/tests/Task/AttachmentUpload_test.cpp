#include "Domain/Task/AttachmentUpload.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quorla::domain {
namespace {

AuthorizeAttachmentUploadInput request() {
    return AuthorizeAttachmentUploadInput{
        3, 1000, "caf\u00E9.jpg", true, "image/jpeg", AttachmentUploadPolicy{5000, 8000, 1e5, 10},
        0};
}

TEST(AttachmentUploadTest, NamesCompareCanonicallyAndHashAlike) {
    auto decomposed = request();
    decomposed.fileName = "cafe\u0301.jpg";
    auto negativeZero = request();
    negativeZero.workspaceAttachmentBytesUsed = -0.0;
    const AuthorizedAttachmentUpload composedUpload{1, "caf\u00E9.jpg", AttachmentMimeType::jpeg};
    const AuthorizedAttachmentUpload decomposedUpload{1, "cafe\u0301.jpg",
                                                      AttachmentMimeType::jpeg};

    EXPECT_EQ(request(), decomposed);
    EXPECT_EQ(std::hash<AuthorizeAttachmentUploadInput>{}(request()),
              std::hash<AuthorizeAttachmentUploadInput>{}(decomposed));
    EXPECT_EQ(std::hash<AuthorizeAttachmentUploadInput>{}(request()),
              std::hash<AuthorizeAttachmentUploadInput>{}(negativeZero));
    EXPECT_EQ(composedUpload, decomposedUpload);
    EXPECT_EQ(std::hash<AuthorizedAttachmentUpload>{}(composedUpload),
              std::hash<AuthorizedAttachmentUpload>{}(decomposedUpload));
    EXPECT_NE(composedUpload,
              (AuthorizedAttachmentUpload{1, "caf\u00E9.jpg", AttachmentMimeType::png}));
    auto otherPolicy = request();
    otherPolicy.policy.taskAttachmentCount = 9;
    EXPECT_NE(request(), otherPolicy);
}

TEST(AttachmentUploadTest, CodesKeyedObjectsWithNestedPolicyAndRawType) {
    const nlohmann::json input = request();
    const nlohmann::json upload =
        AuthorizedAttachmentUpload{1000, "a.pdf", AttachmentMimeType::pdf};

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
              (AuthorizedAttachmentUpload{1000, "a.pdf", AttachmentMimeType::pdf}));
    auto unknownType = upload;
    unknownType["mimeType"] = "image/svg+xml";
    EXPECT_THROW(unknownType.get<AuthorizedAttachmentUpload>(), nlohmann::json::exception);
    auto noPolicy = input;
    noPolicy.erase("policy");
    EXPECT_THROW(noPolicy.get<AuthorizeAttachmentUploadInput>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
