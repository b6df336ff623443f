/*
 * Checks which entries of a list of packed `Any` values `TaskAppErrorDetails::unpack` turns into
 * details, and in what order. The helpers pair a hand-written type URL with raw bytes, so a test
 * can join the right name to broken bytes or a wrong name to good ones. Results are compared by
 * message text alone, which makes every message below the mark of the entry it came from.
 */
#include "AppLogic/RPCPolicy/TaskAppErrorDetails.h"

#include <gtest/gtest.h>

#include <google/protobuf/any.pb.h>
#include <google/protobuf/stubs/logging.h>

#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;

google::protobuf::Any anyOf(std::string typeURL, std::string bytes) {
    google::protobuf::Any any;
    any.set_type_url(std::move(typeURL));
    any.set_value(std::move(bytes));
    return any;
}

std::string detailBytes(std::string message) {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(v1::TASK_APP_ERROR_REASON_INVALID_REQUEST);
    detail.set_message(std::move(message));
    return detail.SerializeAsString();
}

std::vector<std::string> unpackedMessages(const std::vector<google::protobuf::Any>& details) {
    std::vector<std::string> messages;
    for (const auto& detail : TaskAppErrorDetails::unpack(details)) {
        messages.push_back(detail.message());
    }
    return messages;
}

TEST(TaskAppErrorDetailsTest, KeepsOnlyDetailsThatDecodeInTheirOrder) {
    // Mutes protobuf's own log output for as long as it is in scope, so it has to stand before the
    // call that parses the corrupt bytes.
    const google::protobuf::LogSilencer silenceInvalidUtf8Report;
    google::protobuf::Any unrelated;
    // `PackFrom` writes the type URL of the packed message, so this entry is well formed and is
    // left out for its type, not its bytes.
    unrelated.PackFrom(v1::ClientUpdateRequired());
    // A message field of 3 bytes of which only 1 arrived.
    const std::string corrupt = "\x2A\x03\x61";

    EXPECT_EQ(unpackedMessages(
                  {unrelated,
                   anyOf("type.googleapis.com/taskapp.v1.TaskAppErrorDetail", detailBytes("kept")),
                   anyOf("type.googleapis.com/taskapp.v1.TaskAppErrorDetail", corrupt)}),
              (std::vector<std::string>{"kept"}));
}

TEST(TaskAppErrorDetailsTest, ReadsTheNameAfterTheLastSlashOrTheWholeTypeURL) {
    // The name has to match as a whole: a letter in front, `V2` behind, or a final slash that
    // leaves an empty name each drop the entry. Empty bytes are a valid encoding of a message with
    // every field at its default, so `x/` with "" yields a detail whose message is "".
    EXPECT_EQ(unpackedMessages({
                  anyOf("taskapp.v1.TaskAppErrorDetail", detailBytes("bare name")),
                  anyOf("a/b/taskapp.v1.TaskAppErrorDetail", detailBytes("deep prefix")),
                  anyOf("/taskapp.v1.TaskAppErrorDetail", detailBytes("empty prefix")),
                  anyOf("x/taskapp.v1.TaskAppErrorDetail", ""),
                  anyOf("xtaskapp.v1.TaskAppErrorDetail", detailBytes("other name")),
                  anyOf("taskapp.v1.TaskAppErrorDetail/", detailBytes("nothing after slash")),
                  anyOf("x/taskapp.v1.TaskAppErrorDetailV2", detailBytes("longer name")),
              }),
              (std::vector<std::string>{"bare name", "deep prefix", "empty prefix", ""}));
}

}  // namespace
}  // namespace quorla::app_logic
