/*
 * Checks that the request for a personal workspace carries the language as an enum number, and
 * that the answer is read as a workspace id, a rejection or an invalid response.
 */
#include "RPCContract/Sharing/PersonalWorkspace.h"

#include <gtest/gtest.h>

#include "Sharing/SharingTestText.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using testing::readText;
using testing::toHex;

TEST(PersonalWorkspaceTest, RequestCarriesTheLanguage) {
    EXPECT_EQ(toHex(makeEnsurePersonalWorkspaceRequest(BootstrapLocale::ja).SerializeAsString()),
              "08 01");
    // Hex 10 is 16, the number sent for th.
    EXPECT_EQ(toHex(makeEnsurePersonalWorkspaceRequest(BootstrapLocale::th).SerializeAsString()),
              "08 10");
}

TEST(PersonalWorkspaceTest, ReadsTheAnswer) {
    // The second row adds a further field, 10 01, beside the id; it is ignored and the id is still
    // read. An id of "a/b" (61 2F 62) or an empty one makes the answer invalid, as does a
    // rejection without a reason.
    const std::pair<const char*, const char*> cases[] = {
        {"0A 06 0A 04 0A 02 77 31", "ok w1"},
        {"0A 08 0A 06 0A 02 77 31 10 01", "ok w1"},
        {"0A 07 0A 05 0A 03 61 2F 62", "INVALID_RESPONSE"},
        {"0A 02 0A 00", "INVALID_RESPONSE"},
        {"0A 00", "INVALID_RESPONSE"},
        {"", "INVALID_RESPONSE"},
        {"12 00", "INVALID_RESPONSE"},
        {"12 05 08 01 12 01 6D", "rejected 1: m"},
        {"12 02 08 63", "rejected 99: "},
    };
    for (const auto& [answer, result] : cases) {
        SCOPED_TRACE(answer);

        EXPECT_EQ(readText<v1::EnsurePersonalWorkspaceResponse>(
                      answer, readEnsurePersonalWorkspaceResponse),
                  result);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
