/*
 * Checks the requests and answers for removing a member, leaving a workspace and deleting one. The
 * three answers are so alike on the wire that one table of bytes is parsed as each type in turn,
 * with an expected text for each reader, which brings out where their rules differ.
 */
#include "RPCContract/Sharing/MembershipExit.h"

#include <gtest/gtest.h>

#include "Sharing/SharingTestText.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using testing::readText;
using testing::toHex;

TEST(MembershipExitTest, RequestsNameTheWorkspaceAndMember) {
    EXPECT_EQ(toHex(makeRemoveWorkspaceMemberRequest({"w1"}, {"u1"}).SerializeAsString()),
              "0A 04 0A 02 77 31 12 04 0A 02 75 31");
    // Leaving and deleting give identical bytes, so the payload alone does not tell which call it
    // belongs to.
    EXPECT_EQ(toHex(makeLeaveWorkspaceRequest({"w1"}).SerializeAsString()), "0A 04 0A 02 77 31");
    EXPECT_EQ(toHex(makeDeleteWorkspaceRequest({"w1"}).SerializeAsString()), "0A 04 0A 02 77 31");
}

TEST(MembershipExitTest, ReadsEachAnswerWithItsOwnRuleForReasonZero) {
    // 12 00 is a rejection with reason 0: removal calls it invalid, while the other two report it.
    // 0A 02 08 01 shows that content inside a success is ignored. Where the text arrives under a
    // field number the type does not use for it, the rejection is still read, with an empty
    // message.
    const struct {
        const char* answer;
        const char* removed;
        const char* left;
        const char* deleted;
    } cases[] = {
        {"0A 00", "ok", "ok", "ok"},
        {"0A 02 08 01", "ok", "ok", "ok"},
        {"", "INVALID_RESPONSE", "INVALID_RESPONSE", "INVALID_RESPONSE"},
        {"12 00", "INVALID_RESPONSE", "rejected 0: ", "rejected 0: "},
        {"12 02 08 13", "rejected 19: ", "rejected 19: ", "rejected 19: "},
        // The leave refusal's text is field 3; the others' is field 2.
        {"12 05 08 01 12 01 6D", "rejected 1: m", "rejected 1: ", "rejected 1: m"},
        {"12 05 08 01 1A 01 6D", "rejected 1: ", "rejected 1: m", "rejected 1: "},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.answer);

        EXPECT_EQ(readText<v1::RemoveWorkspaceMemberResponse>(row.answer,
                                                              readRemoveWorkspaceMemberResponse),
                  row.removed);
        EXPECT_EQ(readText<v1::LeaveWorkspaceResponse>(row.answer, readLeaveWorkspaceResponse),
                  row.left);
        EXPECT_EQ(readText<v1::DeleteWorkspaceResponse>(row.answer, readDeleteWorkspaceResponse),
                  row.deleted);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
