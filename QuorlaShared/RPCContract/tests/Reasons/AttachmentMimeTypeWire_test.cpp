/*
 * Checks the mapping between the domain's attachment types and their wire numbers in both
 * directions, and what a grant must contain. The plain mapping answers an unknown number with
 * nullopt, while the grant readers turn it into an INVALID_RESPONSE error.
 */
#include "RPCContract/Reasons/AttachmentMimeTypeWire.h"

#include <gtest/gtest.h>

#include <set>

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

TEST(AttachmentMimeTypeWireTest, MapsEachTypeByItsMimeString) {
    const std::pair<const char*, int> table[] = {
        {"image/jpeg", 1}, {"image/png", 2},  {"application/pdf", 3}, {"image/gif", 4},
        {"image/heic", 5}, {"image/heif", 6}, {"image/webp", 7},
    };
    std::set<domain::AttachmentMimeType> covered;
    for (const auto& [mime, number] : table) {
        SCOPED_TRACE(mime);
        const auto type = domain::fromRawValue<domain::AttachmentMimeType>(mime);
        // The lines below dereference the type, so a MIME string unknown to the domain must end
        // the test here.
        ASSERT_TRUE(type);
        const auto wire = static_cast<v1::AttachmentMimeType>(number);

        EXPECT_EQ(rpcValue(*type), wire);
        EXPECT_EQ(attachmentMimeType(wire), type);
        EXPECT_EQ(readGrantMimeType(wire), *type);
        covered.insert(*type);
    }
    // The set drops duplicates, so equal sizes mean that every domain type has a row; a type added
    // to the domain alone fails here.
    EXPECT_EQ(covered.size(), domain::kAllAttachmentMimeTypes.size());
}

TEST(AttachmentMimeTypeWireTest, RefusesAGrantWithoutAListedTypeOrBearerScheme) {
    const auto invalid = std::unexpected(domain::DomainError{"INVALID_RESPONSE"});
    // Unspecified 0, the first number past the table and a negative one are all refused.
    for (const int number : {0, 8, -1}) {
        SCOPED_TRACE(number);
        const auto wire = static_cast<v1::AttachmentMimeType>(number);

        EXPECT_EQ(attachmentMimeType(wire), std::nullopt);
        EXPECT_EQ(readGrantMimeType(wire), invalid);
    }
    EXPECT_TRUE(requireBearerScheme(v1::WORKSPACE_ATTACHMENT_GRANT_AUTHORIZATION_SCHEME_BEARER));
    for (const int number : {0, 2}) {
        SCOPED_TRACE(number);

        EXPECT_EQ(requireBearerScheme(
                      static_cast<v1::WorkspaceAttachmentGrantAuthorizationScheme>(number)),
                  invalid);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
