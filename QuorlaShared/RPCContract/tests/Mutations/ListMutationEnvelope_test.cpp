/*
 * Builds list mutations in two steps, listMutationEnvelope for the ids and then one fill function
 * for the command, and compares the serialized result with exact hex. Wrapping mutations with
 * listPushRequest and measuring with encodedByteLength are checked on the same bytes.
 */
#include "RPCContract/Mutations/ListMutationEnvelope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WireBytes.h"
#include "taskapp/v1/list_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::toHex;
namespace v1 = taskapp::v1;

TEST(ListMutationEnvelopeTest, RenameEnvelopeAndItsPushHaveTheContractBytes) {
    auto mutation = listMutationEnvelope("abc", domain::WorkspaceId{"w"}, domain::ListId{"l"});
    fillRenameList(mutation, domain::ListName{"x"});
    // Four groups of 5 bytes: the operation id as a plain string in field 1, the workspace and
    // list ids as wrapped strings in fields 2 and 3, and the rename command in field 5.
    constexpr char kEnvelope[] = "0A 03 61 62 63 12 03 0A 01 77 1A 03 0A 01 6C 2A 03 0A 01 78";

    const auto request = listPushRequest({mutation});

    EXPECT_EQ(toHex(mutation.SerializeAsString()), kEnvelope);
    // The request adds a tag and a length, 14 hex being the 20 bytes of the envelope, which makes
    // 22 in all.
    EXPECT_EQ(toHex(request.SerializeAsString()), std::string("0A 14 ") + kEnvelope);
    EXPECT_EQ(encodedByteLength(request), 22);
    EXPECT_EQ(encodedByteLength(listPushRequest({})), 0);
}

TEST(ListMutationEnvelopeTest, CommandsCarryTheirValuesAndOnlyTheGivenNeighbours) {
    // The expected bytes start at the command's tag. An absent neighbour leaves no bytes: with p
    // the create holds field 2 (12), with q field 3 (1A). A command with nothing to say, or a flag
    // that is false, still appears with length 0, as in 42 00 and 4A 00, because its presence
    // selects the command.
    const struct {
        const char* name;
        void (*fill)(v1::ListMutation&);
        const char* memberBytes;
    } cases[] = {
        {"create n after p",
         [](v1::ListMutation& m) {
             fillCreateList(m, domain::ListName{"n"}, domain::ListId{"p"}, std::nullopt);
         },
         "22 08 0A 01 6E 12 03 0A 01 70"},
        {"create n first, before q",
         [](v1::ListMutation& m) {
             fillCreateList(m, domain::ListName{"n"}, std::nullopt, domain::ListId{"q"});
         },
         "22 08 0A 01 6E 1A 03 0A 01 71"},
        {"move without neighbours",
         [](v1::ListMutation& m) { fillMoveList(m, std::nullopt, std::nullopt); }, "42 00"},
        {"move between p and q",
         [](v1::ListMutation& m) { fillMoveList(m, domain::ListId{"p"}, domain::ListId{"q"}); },
         "42 0A 0A 03 0A 01 70 12 03 0A 01 71"},
        {"delete and move towards d",
         [](v1::ListMutation& m) { fillDeleteListAndMoveTasks(m, domain::ListId{"d"}); },
         "3A 05 0A 03 0A 01 64"},
        {"delete with tasks", [](v1::ListMutation& m) { fillDeleteListWithTasks(m, false); },
         "4A 00"},
        {"delete only while empty", [](v1::ListMutation& m) { fillDeleteListWithTasks(m, true); },
         "4A 02 08 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mutation = listMutationEnvelope("", domain::WorkspaceId{""}, domain::ListId{""});

        c.fill(mutation);

        // The empty operation id is left out, but the two id wrappers are present and encode with
        // length 0, hence this prefix.
        EXPECT_EQ(toHex(mutation.SerializeAsString()), std::string("12 00 1A 00 ") + c.memberBytes);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
