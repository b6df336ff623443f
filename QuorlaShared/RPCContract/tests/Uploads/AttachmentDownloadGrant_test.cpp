/*
 * Pins the request for a download grant and the reading of the server's answer. The reader gives
 * one of three results: an issued grant, the reason for a refusal, or INVALID_RESPONSE when the
 * message cannot be believed. The grant tests start from one complete valid response and edit a
 * single field, so each result can be traced to that field. Token shape and actual expiry are not
 * judged at this stage; they matter when the grant is used.
 */
#include "RPCContract/Uploads/AttachmentDownloadGrant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "Uploads/UploadSamples.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// The prefix is followed by 64 digits, both letters and numerals, in the lower case that the
// reader demands.
const std::string kGrantContentHash = "sha256:" + std::string(32, 'a') + std::string(32, '9');
// This is 2^53 - 1. The tests accept this size and refuse the next one.
constexpr std::uint64_t kLargestGrantSize = 9'007'199'254'740'991;

// Every field the reader checks has a valid value here, so a test that breaks one field knows that
// no other can cause the refusal.
v1::IssueWorkspaceAttachmentGrantResponse issuedResponse() {
    v1::IssueWorkspaceAttachmentGrantResponse response;
    auto& issued = *response.mutable_issued();
    issued.set_attachment_id(testing::kSampleAttachmentId);
    issued.set_byte_size(4096);
    issued.set_content_hash(kGrantContentHash);
    issued.set_mime_type(v1::ATTACHMENT_MIME_TYPE_PDF);
    issued.set_grant_token("g.g.g");
    issued.set_resource_token("r.r.r");
    issued.set_download_url("https://files.example.com/workspaces/w/attachments/" +
                            testing::kSampleAttachmentId);
    issued.mutable_expires_at()->set_seconds(1'800'000'000);
    issued.mutable_expires_at()->set_nanos(250'000'000);
    issued.set_authorization_scheme(v1::WORKSPACE_ATTACHMENT_GRANT_AUTHORIZATION_SCHEME_BEARER);
    return response;
}

TEST(AttachmentDownloadGrantTest, RequestsAGrantForOneAttachmentOfATask) {
    const auto request = makeIssueWorkspaceAttachmentGrantRequest(
        domain::WorkspaceId{"w"}, domain::TaskId{"t"},
        domain::AttachmentId{testing::kSampleAttachmentId});

    EXPECT_EQ(request.workspace_id().value(), "w");
    EXPECT_EQ(request.task_id().value(), "t");
    EXPECT_EQ(request.attachment_id(), testing::kSampleAttachmentId);
}

TEST(AttachmentDownloadGrantTest, ReadsAWellFormedGrant) {
    // The expiry keeps its nanoseconds unchanged. The expected grant names no authorization
    // scheme, but a scheme other than bearer makes the whole response invalid, as a later test
    // shows.
    EXPECT_EQ(readIssueWorkspaceAttachmentGrantResponse(issuedResponse()),
              (IssueAttachmentGrantOutcome{IssuedAttachmentGrant{
                  .attachmentId = domain::AttachmentId{testing::kSampleAttachmentId},
                  .byteSize = 4096,
                  .contentHash = domain::AttachmentContentHash{kGrantContentHash},
                  .mimeType = domain::AttachmentMimeType::pdf,
                  .grantToken = "g.g.g",
                  .resourceToken = "r.r.r",
                  .downloadUrl = "https://files.example.com/workspaces/w/attachments/" +
                                 testing::kSampleAttachmentId,
                  .expiresAt = {.seconds = 1'800'000'000, .nanoseconds = 250'000'000}}}));
}

using GrantEdit = std::function<void(v1::IssuedWorkspaceAttachmentGrant&)>;

// The edit works in place on the issued part of a fresh valid response, so cases cannot affect
// each other.
struct GrantCase {
    const char* name;
    GrantEdit edit;
};

TEST(AttachmentDownloadGrantTest, AcceptsTheEdgesOfEachRange) {
    // These are the outermost values still accepted. An expiry at second 1 passes although it is
    // long past, because reading checks only the range. The token "x" passes too and is refused
    // only when a download request is built from the grant.
    const GrantCase cases[] = {
        {"largest safe size", [](auto& g) { g.set_byte_size(kLargestGrantSize); }},
        {"size 1", [](auto& g) { g.set_byte_size(1); }},
        {"first second", [](auto& g) { g.mutable_expires_at()->set_seconds(1); }},
        {"last second of 9999",
         [](auto& g) { g.mutable_expires_at()->set_seconds(253'402'300'799); }},
        {"largest nanos", [](auto& g) { g.mutable_expires_at()->set_nanos(999'999'999); }},
        {"malformed tokens, checked on use", [](auto& g) { g.set_grant_token("x"); }},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        auto response = issuedResponse();
        edit(*response.mutable_issued());

        EXPECT_TRUE(readIssueWorkspaceAttachmentGrantResponse(response).has_value());
    }
}

TEST(AttachmentDownloadGrantTest, RefusesAMalformedGrantAsInvalid) {
    // Each case breaks one rule and must spoil the whole grant. The ID ending in B has the full 22
    // characters and is still refused, so length alone does not make an ID valid. Several cases
    // sit right next to an accepted edge: size 0 beside 1, size 2^53 beside 2^53 - 1, second 0
    // beside 1, and 253'402'300'800 beside the last second of 9999.
    const GrantCase cases[] = {
        {"id of 21 characters",
         [](auto& g) { g.set_attachment_id(testing::kSampleAttachmentId.substr(1)); }},
        {"id ending in B", [](auto& g) { g.set_attachment_id("0123456789abcdef_-XYZB"); }},
        {"upper-case hash", [](auto& g) { g.set_content_hash("sha256:" + std::string(64, 'A')); }},
        {"hash without prefix", [](auto& g) { g.set_content_hash(std::string(64, 'a')); }},
        {"hash of 63 digits",
         [](auto& g) { g.set_content_hash("sha256:" + std::string(63, 'a')); }},
        {"unspecified type",
         [](auto& g) { g.set_mime_type(v1::ATTACHMENT_MIME_TYPE_UNSPECIFIED); }},
        {"unlisted type", [](auto& g) { g.set_mime_type(static_cast<v1::AttachmentMimeType>(8)); }},
        {"size 0", [](auto& g) { g.set_byte_size(0); }},
        {"size 2^53", [](auto& g) { g.set_byte_size(kLargestGrantSize + 1); }},
        {"unspecified scheme",
         [](auto& g) {
             g.set_authorization_scheme(
                 v1::WORKSPACE_ATTACHMENT_GRANT_AUTHORIZATION_SCHEME_UNSPECIFIED);
         }},
        {"unlisted scheme",
         [](auto& g) {
             // The cast produces a scheme number other than bearer's, as a server might send. The
             // reader must not fall back to treating it as bearer.
             g.set_authorization_scheme(
                 static_cast<v1::WorkspaceAttachmentGrantAuthorizationScheme>(2));
         }},
        {"no expiry", [](auto& g) { g.clear_expires_at(); }},
        {"second 0", [](auto& g) { g.mutable_expires_at()->set_seconds(0); }},
        {"negative second", [](auto& g) { g.mutable_expires_at()->set_seconds(-1); }},
        {"year 10000", [](auto& g) { g.mutable_expires_at()->set_seconds(253'402'300'800); }},
        {"negative nanos", [](auto& g) { g.mutable_expires_at()->set_nanos(-1); }},
        {"whole second of nanos",
         [](auto& g) { g.mutable_expires_at()->set_nanos(1'000'000'000); }},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        auto response = issuedResponse();
        edit(*response.mutable_issued());

        // The error is the same whichever field is wrong, so callers cannot tell the cases apart
        // by code.
        EXPECT_EQ(readIssueWorkspaceAttachmentGrantResponse(response),
                  std::unexpected(domain::DomainError{"INVALID_RESPONSE"}));
    }
}

TEST(AttachmentDownloadGrantTest, ReadsEveryReasonButZeroAsARefusal) {
    using Reason = v1::IssueWorkspaceAttachmentGrantRejectionReason;
    const auto invalid = std::unexpected(domain::DomainError{"INVALID_RESPONSE"});
    // Builds a refusal with a given reason number. The server's message is set as well, but the
    // expected outcomes below carry only the reason.
    const auto rejected = [](int reason) {
        v1::IssueWorkspaceAttachmentGrantResponse response;
        response.mutable_rejected()->set_reason(static_cast<Reason>(reason));
        response.mutable_rejected()->set_message("server text");
        return response;
    };

    // A response with neither a grant nor a refusal is malformed.
    EXPECT_EQ(
        readIssueWorkspaceAttachmentGrantResponse(v1::IssueWorkspaceAttachmentGrantResponse{}),
        invalid);
    // Reason 0 is the value of a field that was never set, so it says nothing about why the server
    // refused and counts as a malformed response.
    EXPECT_EQ(readIssueWorkspaceAttachmentGrantResponse(rejected(0)), invalid);
    for (const int reason : {1, 10, 11}) {
        SCOPED_TRACE(reason);

        // The number is handed on unchanged, without being mapped to a general failure.
        EXPECT_EQ(readIssueWorkspaceAttachmentGrantResponse(rejected(reason)),
                  (IssueAttachmentGrantOutcome{static_cast<Reason>(reason)}));
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
