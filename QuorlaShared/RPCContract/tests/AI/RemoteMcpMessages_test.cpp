// Value behaviour of the remote MCP read messages beyond their byte forms.
#include <gtest/gtest.h>

#include <memory>

#include "RPCContract/MessageEquality.h"
#include "WireBytes.h"
#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/remote_mcp.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::fromHex;
using testing::toHex;
namespace v1 = taskapp::v1;

// Gives every message type a factory with the same signature, so that different types can share
// one table of function pointers.
template <class T>
std::unique_ptr<google::protobuf::Message> newRemoteMcpMessage() {
    return std::make_unique<T>();
}

TEST(RemoteMcpMessagesTest, ACopiedDetailChangesAloneAndComparesByValue) {
    v1::RemoteMcpTaskDetail source;
    source.set_note("n");
    v1::RemoteMcpTaskDetail flagged = source;
    v1::RemoteMcpTaskDetail decodedInto = source;

    flagged.set_truncated(true);
    // Merging keeps what is there and lays the new bytes over it: 12 01 78 replaces the note "n"
    // by "x", and 1A 00 brings an empty nested message. The checks below make sure none of this
    // reaches `source`.
    ASSERT_TRUE(decodedInto.MergeFromString(fromHex("12 01 78 1A 00")));

    EXPECT_FALSE(source.truncated());
    EXPECT_EQ(source.note(), "n");
    EXPECT_EQ(source.subtasks_size(), 0);
    EXPECT_EQ(decodedInto.note(), "x");
    EXPECT_FALSE(messagesEqual(flagged, source));
    // This flag has no presence of its own, so setting it back to false equals never having set
    // it.
    flagged.set_truncated(false);
    EXPECT_TRUE(messagesEqual(flagged, source));
    // Reading an unset nested message gives its default instance, not a null.
    EXPECT_TRUE(messagesEqual(v1::RemoteMcpTaskDetail{}, v1::GetTaskResponse{}.task()));
}

TEST(RemoteMcpMessagesTest, AFieldSetToItsDefaultDiffersFromAnAbsentOneUntilCleared) {
    v1::RemoteMcpTaskSummary pinnedAtZero;
    // Asking for the mutable message is enough to make it present, although its value is still
    // zero.
    pinnedAtZero.mutable_pinned_at();
    v1::RemoteMcpComment emptyAuthor;
    emptyAuthor.set_author_user_id("");

    EXPECT_FALSE(messagesEqual(pinnedAtZero, v1::RemoteMcpTaskSummary{}));
    EXPECT_FALSE(messagesEqual(emptyAuthor, v1::RemoteMcpComment{}));
    pinnedAtZero.clear_pinned_at();
    emptyAuthor.clear_author_user_id();
    EXPECT_TRUE(messagesEqual(pinnedAtZero, v1::RemoteMcpTaskSummary{}));
    // Clearing removes the presence too, so not even an empty field is written.
    EXPECT_EQ(emptyAuthor.SerializeAsString(), "");
}

TEST(RemoteMcpMessagesTest, MessagesWithoutFieldsKeepWhateverArrivesAsUnknownBytes) {
    const struct {
        const char* name;
        std::unique_ptr<google::protobuf::Message> (*make)();
    } types[] = {
        {"profile request", &newRemoteMcpMessage<v1::GetRemoteMcpProfileRequest>},
        {"workspace summaries request", &newRemoteMcpMessage<v1::ListWorkspaceSummariesRequest>},
        {"task creation answer", &newRemoteMcpMessage<v1::CreateTasksFromAIResponse>},
    };
    for (const auto& type : types) {
        SCOPED_TRACE(type.name);
        const auto empty = type.make();
        const auto first = type.make();
        const auto same = type.make();
        const auto other = type.make();

        ASSERT_TRUE(empty->ParseFromString(""));
        // Field 1 with the one-byte text "x", which these types do not declare. The parser must
        // still accept it, and the checks below expect the bytes back unchanged.
        ASSERT_TRUE(first->ParseFromString(fromHex("0A 01 78")));
        ASSERT_TRUE(same->ParseFromString(fromHex("0A 01 78")));
        ASSERT_TRUE(other->ParseFromString(fromHex("0A 01 79")));

        EXPECT_EQ(empty->SerializeAsString(), "");
        EXPECT_EQ(toHex(first->SerializeAsString()), "0A 01 78");
        EXPECT_TRUE(messagesEqual(*first, *same));
        // Unknown bytes count in a comparison: 78 against 79 is enough to make two messages
        // differ.
        EXPECT_FALSE(messagesEqual(*first, *other));
        EXPECT_FALSE(messagesEqual(*first, *empty));
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
