/*
 * Checks how error details attached to a failed call are found, decoded and interpreted. Payloads
 * pair a type name with encoded bytes; those that match and decode become details, from which the
 * server's message or a demand to update the app is read. The tests build details in memory and
 * use raw bytes for payloads that must fail.
 */
#include "RPCContract/ErrorDetails.h"

#include <gtest/gtest.h>

#include <google/protobuf/stubs/logging.h>

#include "WireBytes.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::fromHex;
namespace v1 = taskapp::v1;

std::string encodedDetail(v1::TaskAppErrorReason reason, std::string message) {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(reason);
    detail.set_message(std::move(message));
    return detail.SerializeAsString();
}

// Reduces details to their messages, which the tests use as labels to show which payloads were
// kept and in what order.
std::vector<std::string> messagesOf(const std::vector<v1::TaskAppErrorDetail>& details) {
    std::vector<std::string> messages;
    for (const auto& detail : details) {
        messages.push_back(detail.message());
    }
    return messages;
}

TEST(ErrorDetailsTest, FindsExactTypesFirstThenTypeURLs) {
    // Exact type names and type URLs alternate in the input, so the expected order shows two
    // groups, each keeping its input order.
    const std::vector<ErrorDetailPayload> details = {
        {"type.googleapis.com/taskapp.v1.TaskAppErrorDetail",
         encodedDetail(v1::TASK_APP_ERROR_REASON_INVALID_REQUEST, "url 1")},
        {"taskapp.v1.TaskAppErrorDetail",
         encodedDetail(v1::TASK_APP_ERROR_REASON_UNSPECIFIED, "exact 1")},
        {"x/taskapp.v1.TaskAppErrorDetail",
         encodedDetail(v1::TASK_APP_ERROR_REASON_UNSPECIFIED, "url 2")},
        {"taskapp.v1.TaskAppErrorDetail",
         encodedDetail(v1::TASK_APP_ERROR_REASON_UNSPECIFIED, "exact 2")},
    };

    EXPECT_EQ(messagesOf(extractTaskAppErrorDetails(details)),
              (std::vector<std::string>{"exact 1", "exact 2", "url 1", "url 2"}));
}

TEST(ErrorDetailsTest, IgnoresOtherTypesAndSkipsPayloadsThatDoNotDecode) {
    // Protobuf logs an error when a string is not valid UTF-8; this keeps the expected one out of
    // the output while it is in scope.
    const google::protobuf::LogSilencer silenceInvalidUtf8Report;
    const auto payload = encodedDetail(v1::TASK_APP_ERROR_REASON_UNSPECIFIED, "kept");
    // A URL matches only if the text after its slash is the full type name. "2A 05 61" announces
    // five bytes but holds one, and "2A 01 FF" holds a string that is not UTF-8. The empty payload
    // is skipped too, although zero bytes are a valid protobuf message. One bad payload does not
    // stop the later ones from being read.
    const std::vector<ErrorDetailPayload> details = {
        {"xtaskapp.v1.TaskAppErrorDetail", payload},
        {"taskapp.v1.TaskAppErrorDetail/", payload},
        {"x/taskapp.v1.TaskAppErrorDetailV2", payload},
        {"google.rpc.RetryInfo", payload},
        {"taskapp.v1.TaskAppErrorDetail", fromHex("2A 05 61")},
        {"x/taskapp.v1.TaskAppErrorDetail", fromHex("2A 01 FF")},
        {"x/taskapp.v1.TaskAppErrorDetail", ""},
        {"x/taskapp.v1.TaskAppErrorDetail", payload},
    };

    EXPECT_EQ(messagesOf(extractTaskAppErrorDetails(details)), (std::vector<std::string>{"kept"}));
}

TEST(ErrorDetailsTest, ServerMessageIsTheFirstNonEmptyOne) {
    // The first detail keeps its empty message, so the search has to pass over it to reach
    // "first".
    std::vector<v1::TaskAppErrorDetail> details(3);
    details[1].set_message("first");
    details[2].set_message("second");

    EXPECT_EQ(firstServerMessage(details), "first");
    EXPECT_EQ(firstServerMessage({v1::TaskAppErrorDetail{}}), std::nullopt);
    EXPECT_EQ(firstServerMessage({}), std::nullopt);
}

// An absent argument leaves the field unset, while an empty string sets it to empty; the cases
// need both, as the field has presence.
v1::TaskAppErrorDetail updateDetail(v1::TaskAppErrorReason reason,
                                    std::optional<std::string> version,
                                    std::optional<std::string> storeURL) {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(reason);
    if (version) {
        detail.set_minimum_supported_app_version(*version);
    }
    if (storeURL) {
        detail.set_store_url(*storeURL);
    }
    return detail;
}

// Status, reason, version and store link must all fit, and an empty version or link counts as
// missing.
TEST(ErrorDetailsTest, ClientUpdateRequiredNeedsReasonVersionLinkAndStatus) {
    const auto required = v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED;
    const auto complete = updateDetail(required, "2.0.0", "https://example.com/app");
    const ClientUpdateRequirement expected{"2.0.0", "https://example.com/app"};
    // In the last case the 1.0.0 detail lacks a link and is passed over, then 2.0.0 is taken
    // before 3.0.0: order decides, not the higher version.
    const struct {
        const char* name;
        const char* code;
        std::vector<v1::TaskAppErrorDetail> details;
        std::optional<ClientUpdateRequirement> result;
    } cases[] = {
        {"complete detail", "failed_precondition", {complete}, expected},
        {"other status", "permission_denied", {complete}, std::nullopt},
        {"unset store link",
         "failed_precondition",
         {updateDetail(required, "2.0.0", {})},
         std::nullopt},
        {"empty store link",
         "failed_precondition",
         {updateDetail(required, "2.0.0", "")},
         std::nullopt},
        {"empty version",
         "failed_precondition",
         {updateDetail(required, "", "https://a")},
         std::nullopt},
        {"other reason",
         "failed_precondition",
         {updateDetail(v1::TASK_APP_ERROR_REASON_INVALID_REQUEST, "2.0.0", "https://a")},
         std::nullopt},
        {"first usable detail wins",
         "failed_precondition",
         {updateDetail(required, "1.0.0", {}), complete,
          updateDetail(required, "3.0.0", "https://b")},
         expected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clientUpdateRequirement(c.code, c.details), c.result);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
